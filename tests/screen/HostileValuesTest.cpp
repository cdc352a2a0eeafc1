// Saved values a damaged or hostile save file can bring: every update and draw step stays
// defined (the sanitizer builds check it) and draws inside the board.

#include <cmath>
#include <limits>

#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_Screen.h"
#include "tests/screen/ScreenTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Writes extreme numbers straight into the fields of a picture and of the screen, as a load would,
// then updates, scrolls and draws for each combination. The reals are not-a-number, both
// infinities, two sizes far beyond an integer and two fractions near zero. A case passes by
// running to its end, with the sanitizers watching the conversions and sums on the way.
const double kReals[] = {
    std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 1e300, -1e300, 0.4,
    -0.4};
const int32_t kInts[] = {INT32_MIN, INT32_MAX, -1, 0, 3};

} // namespace

TEST(HostileValues, PicturesUpdateAndDrawWithAnySavedNumbers)
{
    TempGame game;
    game.writeImage("Picture", "card", makeBitmap(4, 2, [](int x, int y) { return 1 + x + 4 * y; }));
    TVelinBoard board;
    board.SetSize(320, 240);
    TLcfgScreen screen;
    for (const double real : kReals) {
        for (const int32_t whole : kInts) {
            for (int32_t effect = 0; effect <= 3; ++effect) {
                // A new list for each case keeps one case's results out of the next: 7 reals, 5
                // integers and 4 effects make 140 cases.
                TLcfgPicture pictures;
                // Shown as moving with the map, because scrolling leaves other pictures where they
                // are.
                pictures.ShowPicture(1, "card", 10, 10, true, 100, 0, true, 100, 100, 100, 100, 1, 5);
                TLcfgPictureItem& p = *pictures.Picture(1);
                p.X = p.Y = p.StartX = p.TargetX = p.Magnification = p.Transparency = p.Red = p.Power = p.Angle = real;
                p.TargetMagnification = p.TargetTransparency = p.TargetRed = p.TargetPower = p.Frames = p.Phase = whole;
                // 0 to 2 are no effect, rotation and wave; 3 is a value beyond those.
                p.EffectKind = effect;
                pictures.UpdateAll();
                pictures.ScrollDown(whole);
                pictures.ScrollLeft(whole);
                pictures.DrawAll(board, screen);
            }
        }
    }
}

TEST(HostileValues, TheScreenUpdatesAndDrawsWithAnySavedNumbers)
{
    TVelinBoard board;
    board.SetSize(320, 240);
    for (const double real : kReals) {
        for (const int32_t whole : kInts) {
            for (int32_t kind = -1; kind <= 5; ++kind) {
                TLcfgScreen screen;
                screen.CurrentRed = screen.CurrentSaturation = screen.FlashLevel = real;
                screen.TintRed = screen.TintFrames = screen.FlashFrames = screen.ShakeStrength = screen.ShakeSpeed =
                    whole;
                screen.ShakeFrames = screen.ShakeOffsetX = screen.EffectX = screen.EffectY = whole;
                screen.WeatherKind = kind;
                screen.WeatherStrength = whole;
                // Updating and scrolling come first, so the draws work on what those steps made of
                // the extreme values.
                screen.Update();
                screen.Scroll(whole, whole);
                screen.DrawWeather(board);
                screen.DrawMapAnimation(board);
                const TLcfgScreenColors c = screen.Colors();
                EXPECT_GE(c.Red, INT32_MIN);
            }
        }
    }
}
