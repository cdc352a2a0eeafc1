/*
 * Checks the weather's sprite sheet, the way its particles move and return, and how the screen
 * draws them. The particles live in a field of 320 x 160 that is repeated over the 320 x 240
 * screen, so one near the top appears twice. Most drawing tests therefore kill all particles but
 * one, which makes the number of lit pixels predictable.
 */
#include "runtime/graphics/GR_Screen.h"
#include "runtime/graphics/GR_Weather.h"
#include "tests/screen/ScreenTestSupport.h"

#include <gtest/gtest.h>

namespace {

const uint16_t kWhite = 0xFFFF;

// How many board pixels are not black.
int litPixels(const TVelinBoard& board)
{
    int n = 0;
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width(); ++x) {
            n += board.Row(y)[x] != 0;
        }
    }
    return n;
}

// One particle alive, the others dead.
void onlyParticle(TLcfgWeather& weather, int index, int life, int x, int y)
{
    // A default particle has no life left, so it is not drawn, but an update may bring it back at
    // a random place.
    for (TLcfgWeather::Particle& p : weather.Particles()) {
        p = TLcfgWeather::Particle{};
    }
    weather.Particles()[static_cast<size_t>(index)] = TLcfgWeather::Particle{life, x, y};
}

} // namespace

TEST(WeatherSheet, HoldsTheStreakAndTheFlake)
{
    TLcfgWeather weather;
    TVelinSheet& sheet = weather.Sheet();
    ASSERT_EQ(sheet.Width(), 6);
    ASSERT_EQ(sheet.Height(), 26);
    EXPECT_TRUE(sheet.Transparent);
    for (int r = 0; r < 24; ++r) {
        for (int x = 0; x < 6; ++x) {
            // The streak is one pixel wide and moves a column left every four rows: column 5 in
            // rows 0 to 3, column 0 in rows 20 to 23.
            EXPECT_EQ(sheet.Row(r)[x], x == 5 - r / 4 ? 1 : 0) << x << "," << r;
        }
    }
    EXPECT_EQ(sheet.Row(24)[0], 1);
    EXPECT_EQ(sheet.Row(25)[1], 1);
    EXPECT_EQ(sheet.Palette()[1], (TVelinRgb{255, 255, 255}));
}

TEST(WeatherParticles, RainAndSnowMoveAndComeBackByTheirRules)
{
    TLcfgWeather weather;
    weather.Seed(7);
    onlyParticle(weather, 0, 5, 100, 50);
    weather.Update(TLcfgWeather::Rain);
    // Rain moves by a fixed step, one left and four down, and loses one life. Snow below varies by
    // a pixel each way, so two results are accepted for each coordinate.
    EXPECT_EQ(weather.Particles()[0], (TLcfgWeather::Particle{4, 99, 54}));

    onlyParticle(weather, 0, 5, 100, 50);
    weather.Update(TLcfgWeather::Snow);
    const TLcfgWeather::Particle& p = weather.Particles()[0];
    EXPECT_EQ(p.Life, 4);
    EXPECT_TRUE(p.X == 100 || p.X == 99);
    EXPECT_TRUE(p.Y == 52 || p.Y == 53);

    // Dead particles come back at about one in ten (rain) and one in twenty (snow) per frame,
    // with the kind's full life.
    struct Case {
        int32_t kind, life, reborn;
    };
    for (const Case c : {Case{TLcfgWeather::Rain, 12, 10}, Case{TLcfgWeather::Snow, 30, 20}}) {
        // A fixed seed makes the random count the same on every run.
        weather.Seed(1);
        int total = 0;
        for (int round = 0; round < 100; ++round) {
            onlyParticle(weather, 0, 0, 0, 0);
            weather.Particles()[0].Life = 1; // one living particle, 99 dead
            weather.Update(c.kind);
            for (int i = 1; i < TLcfgWeather::kParticles; ++i) {
                const TLcfgWeather::Particle& q = weather.Particles()[static_cast<size_t>(i)];
                if (q.Life > 0) {
                    ++total;
                    // A particle that returns is not aged in the same update, so it still has its
                    // full life.
                    ASSERT_EQ(q.Life, c.life);
                    ASSERT_TRUE(q.X >= 0 && q.X < 320 && q.Y >= 0 && q.Y < 160);
                }
            }
        }
        // 100 rounds with 99 dead particles give 9900 chances. Rain should bring back about 990,
        // give or take 198, and snow about 495, give or take 99.
        EXPECT_NEAR(total, 9900 / c.reborn, 9900 / c.reborn / 5) << c.kind;
    }
}

TEST(WeatherParticles, AClearedScreenScattersThemWithLivesBelowForty)
{
    TLcfgScreen screen;
    for (const TLcfgWeather::Particle& p : screen.Weather().Particles()) {
        EXPECT_TRUE(p.Life >= 0 && p.Life < 40);
        EXPECT_TRUE(p.X >= 0 && p.X < 320 && p.Y >= 0 && p.Y < 160);
    }
}

TEST(WeatherDraw, StrengthChoosesHowManyParticlesShow)
{
    EXPECT_EQ(TLcfgWeather::VisibleCount(0), 20);
    EXPECT_EQ(TLcfgWeather::VisibleCount(1), 60);
    EXPECT_EQ(TLcfgWeather::VisibleCount(2), 100);
    EXPECT_EQ(TLcfgWeather::VisibleCount(7), 100);
    // The counts fit 20 + 40 * strength held between 0 and 100: strength 7 would give 300 and -3
    // would give -100.
    EXPECT_EQ(TLcfgWeather::VisibleCount(-3), 0);

    TVelinBoard board;
    board.SetSize(320, 240);
    for (int strength = 0; strength <= 2; ++strength) {
        // These are the last particle shown and the first one hidden at strengths 0 and 1.
        for (const int index : {19, 20, 59, 60}) {
            TLcfgScreen screen;
            onlyParticle(screen.Weather(), index, 30, 50, 50);
            screen.SetWeather(TLcfgWeather::Snow, strength);
            board.Clear();
            screen.DrawWeather(board);
            const bool shown = index < TLcfgWeather::VisibleCount(strength);
            // A flake is 2 x 2, drawn once per tile of the particle field that meets the screen.
            EXPECT_EQ(litPixels(board), shown ? 4 * 2 : 0) << strength << " " << index;
        }
    }
}

TEST(WeatherDraw, RainStreakOpacityAndTiling)
{
    TLcfgScreen screen;
    screen.SetWeather(TLcfgWeather::Rain, 2);
    onlyParticle(screen.Weather(), 0, 12, 10, 20);
    TVelinBoard board;
    board.SetSize(320, 240);
    screen.DrawWeather(board);
    // Drawing leaves the opacity it used on the sheet, where it can be read afterwards.
    EXPECT_EQ(screen.Weather().Sheet().Opacity, 84);
    // The streak's top pixel at (x + 5, y) in each copy: y = 20 and y = 180 meet the screen.
    const uint16_t c = board.Row(20)[15];
    EXPECT_NE(c, 0);
    EXPECT_EQ(board.Row(180)[15], c);
    // The lowest row of the streak, 23, is in column 0, so it lands on the particle's own x.
    EXPECT_EQ(board.Row(20 + 23)[10], c);
    // 24 pixels for each copy. The second one starts at y 180 and ends at 203, still on the board.
    EXPECT_EQ(litPixels(board), 24 * 2);

    // The effect layer moves the field with the map; the shake moves it too.
    screen.ScrollLeft(16 * 3);
    screen.ShakeOffsetX = 2;
    board.Clear();
    screen.DrawWeather(board);
    // Scrolling by 48 sixteenths moves the field 3 pixels and the shake 2 more, so the top pixel
    // goes from x 15 to 20.
    EXPECT_EQ(board.Row(20)[20], c);
}

TEST(WeatherDraw, ASnowflakeWithFullLifeIsSolidAndFollowsTheTint)
{
    TLcfgScreen screen;
    screen.SetWeather(TLcfgWeather::Snow, 2);
    screen.StartTint(0, 0, 0, 100, 0);
    onlyParticle(screen.Weather(), 0, 30, 10, 10);
    TVelinBoard board;
    board.SetSize(320, 240);
    // On the usual black board a flake tinted black could not be seen.
    board.FillRect(board.GetBounds(), TVelinRgb{255, 255, 255});
    screen.DrawWeather(board);
    EXPECT_EQ(screen.Weather().Sheet().Opacity, 255);
    EXPECT_EQ(board.Row(10)[10], 0); // white tinted black, drawn solid
    // The flake covers x 10 and 11, so the pixel beside it keeps the background.
    EXPECT_EQ(board.Row(10)[12], kWhite);
}

TEST(WeatherDraw, FogAndSandstormDrawAndNoneDrawsNothing)
{
    TVelinBoard board;
    board.SetSize(320, 240);
    TLcfgScreen screen;
    screen.SetWeather(TLcfgWeather::None, 2);
    screen.DrawWeather(board);
    EXPECT_EQ(litPixels(board), 0);

    screen.SetWeather(TLcfgWeather::Fog, 1);
    screen.Update();
    screen.DrawWeather(board);
    // Fog covers the whole board, not just the places where particles are.
    EXPECT_EQ(litPixels(board), 320 * 240);

    board.Clear();
    screen.SetWeather(TLcfgWeather::Sandstorm, 2);
    onlyParticle(screen.Weather(), 0, 16, 100, 50);
    screen.DrawWeather(board);
    // A grain lights three pixels in each of the two copies. The rest stays black, so a sandstorm
    // has no full layer as fog does.
    EXPECT_EQ(litPixels(board), 3 * 2);
    screen.Update();
    // With 16 lives left the grain survives the update, so its x shows a real move of at least 6
    // pixels to the left.
    EXPECT_LE(screen.Weather().Particles()[0].X, 94);
}
