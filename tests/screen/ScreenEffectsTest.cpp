/*
 * Steps a bare screen record by hand and compares its tint, flash, shake and effect layer offset
 * with values worked out in the test. The Start calls store targets and a number of frames, each
 * Update brings the current values one frame closer, and Colors gives them as rounded integers.
 * The saving tests write a record to bytes, load these into a second one and expect the same
 * state, also when both are updated further.
 */
#include <cmath>

#include "runtime/database/LD_DataBase.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/velin/VelinTrig.h"
#include "tests/screen/ScreenTestSupport.h"

#include <gtest/gtest.h>

using screentest::load;
using screentest::saved;

TEST(ScreenRecord, ClearedScreenSavesOnlyTheEndMark)
{
    TLcfgScreen screen;
    // Fields that hold their default are left out, so nothing but the closing zero byte remains.
    EXPECT_EQ(saved(screen), std::vector<uint8_t>{0});
    EXPECT_EQ(screen.Colors(), (TLcfgScreenColors{100, 100, 100, 100, 0, 0, 0, 0}));
}

TEST(ScreenRecord, EveryChunkComesBackAndResavesTheSameBytes)
{
    TLcfgScreen screen;
    screen.StartTint(10, 20, 30, 40, 50);
    // The fields are moved off their defaults, since a default would not be written and its loss
    // would go unnoticed. Fractions such as 21.25 and 31.125 are exact in binary, so they can be
    // compared without a tolerance.
    screen.CurrentRed = 11.5;
    screen.CurrentGreen = 21.25;
    screen.CurrentBlue = 31.125;
    screen.CurrentSaturation = 41;
    screen.StartFlash(1, 2, 3, 4, 5);
    screen.FlashLevel = 3.5;
    screen.StartShake(6, 7, 8);
    screen.ShakeOffsetX = -3;
    screen.ShakeOffsetY = 1;
    screen.EffectX = 5000;
    screen.EffectY = 2500;
    screen.Animation = 3;
    screen.AnimationTarget = 10001;
    screen.AnimationCounter = 9;
    screen.AnimationPlaying = 1;
    screen.AnimationWholeScreen = 1;
    screen.SetWeather(2, 1);
    const std::vector<uint8_t> bytes = saved(screen);

    TLcfgScreen copy;
    load(copy, bytes);
    EXPECT_EQ(saved(copy), bytes);
    EXPECT_EQ(copy.TintFrames, 50);
    EXPECT_EQ(copy.CurrentBlue, 31.125);
    EXPECT_EQ(copy.FlashLevel, 3.5);
    EXPECT_EQ(copy.ShakeOffsetX, -3);
    EXPECT_EQ(copy.AnimationTarget, 10001);
    EXPECT_EQ(copy.WeatherKind, 2);

    // After the load has filled the copy, clearing must reset every saved field, or its chunk
    // would show up in these bytes.
    copy.Clear();
    EXPECT_EQ(saved(copy), std::vector<uint8_t>{0});
}

TEST(ScreenTint, BlackOverSixtyFramesIsHalfWayAtThirtyAndThereAtSixty)
{
    TLcfgScreen screen;
    screen.StartTint(0, 0, 0, 100, 60);
    for (int frame = 1; frame <= 60; ++frame) {
        screen.Update();
        // A linear fade: after k of 60 frames, (60 - k) / 60 of the way is left.
        const double expected = 100.0 * (60 - frame) / 60;
        // At frame 30 this expects 100 * 30 / 60 = 50. The tolerance allows for rounding that adds
        // up over the steps, while saturation starts at its target and must not move at all.
        ASSERT_NEAR(screen.CurrentRed, expected, 1e-9) << "frame " << frame;
        ASSERT_EQ(screen.CurrentSaturation, 100.0);
    }
    EXPECT_EQ(screen.Colors().Red, 0);
    EXPECT_EQ(screen.TintFrames, 0);
}

TEST(ScreenTint, ZeroFramesJumpsAtOnceAndColoursRound)
{
    TLcfgScreen screen;
    screen.StartTint(150, 50, 0, 0, 0);
    // No Update has run yet, so StartTint itself has set the colours.
    EXPECT_EQ(screen.Colors(), (TLcfgScreenColors{150, 50, 0, 0, 0, 0, 0, 0}));
    // Rounding to nearest, ties to even.
    screen.CurrentRed = 12.5;
    screen.CurrentGreen = 13.5;
    screen.CurrentBlue = 99.49;
    EXPECT_EQ(screen.Colors().Red, 12);
    EXPECT_EQ(screen.Colors().Green, 14);
    EXPECT_EQ(screen.Colors().Blue, 99);
}

TEST(ScreenFlash, FadesLinearlyToNothing)
{
    TLcfgScreen screen;
    screen.StartFlash(31, 10, 5, 31, 10);
    for (int frame = 1; frame <= 10; ++frame) {
        screen.Update();
        // The level drops by 31 / 10 = 3.1 a frame, which leaves 27.9 after the first frame and
        // nothing after the tenth.
        ASSERT_NEAR(screen.FlashLevel, 31.0 - 3.1 * frame, 1e-9) << "frame " << frame;
    }
    // Only the level fades. The flash colour 31, 10, 5 stays in the record, without effect at
    // level 0.
    EXPECT_EQ(screen.Colors(), (TLcfgScreenColors{100, 100, 100, 100, 31, 10, 5, 0}));
    // With no frames the flash is gone at the next update.
    screen.StartFlash(1, 1, 1, 20, 0);
    EXPECT_EQ(screen.Colors().FlashLevel, 20);
    screen.Update();
    EXPECT_EQ(screen.FlashLevel, 0.0);
}

TEST(ScreenShake, FollowsTheSineAtLimitedSpeedAndEndsAtZero)
{
    TLcfgScreen screen;
    screen.StartShake(5, 5, 30);
    int offset = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        screen.Update();
        const int left = 30 - frame;
        int expected = 0;
        // The last frame goes straight to zero instead of following the sine.
        if (left > 0) {
            // On frame 1, left is 29 and the angle is 29 * 28 % 256 = 44. Whatever the sine asks
            // for, clamp keeps the first offset within 7 of zero.
            const int d = static_cast<int>(std::trunc(Sin256((left * 7 * 4) % 256) * 11));
            expected = std::clamp(d, offset - 7, offset + 7);
        }
        ASSERT_EQ(screen.ShakeX(), expected) << "frame " << frame;
        ASSERT_LE(std::abs(screen.ShakeX() - offset), 7);
        ASSERT_EQ(screen.ShakeY(), 0);
        // The limit is relative to the frame before, so the expected offset has to be carried
        // along.
        offset = expected;
    }
    EXPECT_EQ(screen.ShakeX(), 0);
}

TEST(ScreenShake, HostileSavedValuesStayDefined)
{
    TLcfgScreen screen;
    // Products of such values do not fit in 32 bits. No offset is expected here, the update only
    // has to get through.
    screen.StartShake(INT32_MAX, INT32_MAX, INT32_MAX);
    screen.TintFrames = -1;
    screen.FlashFrames = -1;
    // Converting NaN to an integer is undefined in C++, so Colors has to settle on 0 before it
    // converts.
    screen.CurrentRed = std::nan("");
    screen.Update();
    EXPECT_EQ(screen.Colors().Red, 0);
    screen.StartShake(INT32_MIN, INT32_MIN, 2);
    screen.Update();
}

TEST(ScreenEffectLayer, FollowsTheMapAndWraps)
{
    struct Case {
        void (TLcfgScreen::*scroll)(int32_t);
        int32_t amount, x, y;
    };
    // The layer wraps at 5120 across and 2560 down, and offsets stay at zero or above. Down 16
    // gives 2560 - 16 = 2544, left 5121 gives 1, and up by -2561 gives -1, which wraps to 2559.
    const Case cases[] = {
        {&TLcfgScreen::ScrollDown, 16, 0, 2544},  {&TLcfgScreen::ScrollUp, 16, 0, 16},
        {&TLcfgScreen::ScrollRight, 32, 5088, 0}, {&TLcfgScreen::ScrollLeft, 5121, 1, 0},
        {&TLcfgScreen::ScrollUp, -2561, 0, 2559},
    };
    for (const Case& c : cases) {
        TLcfgScreen screen;
        (screen.*c.scroll)(c.amount);
        EXPECT_EQ(screen.EffectX, c.x);
        EXPECT_EQ(screen.EffectY, c.y);
    }
}

TEST(ScreenTransfer, ResetForNewMapEndsTintFlashShakeAndWeather)
{
    TLcfgScreen screen;
    screen.StartTint(0, 0, 0, 0, 30);
    // One update moves the current colours off 100, so the reset has something to undo.
    screen.Update();
    screen.StartFlash(31, 31, 31, 31, 30);
    screen.StartShake(9, 9, 60);
    screen.Update();
    screen.SetWeather(1, 2);
    screen.ResetForNewMap();
    EXPECT_EQ(screen.Colors(), (TLcfgScreenColors{100, 100, 100, 100, 0, 0, 0, 0}));
    EXPECT_EQ(screen.ShakeX(), 0);
    EXPECT_EQ(screen.WeatherKind, 0);
    // Another update shows that the targets and counters were reset too. A leftover tint would
    // start to darken the screen again here.
    screen.Update();
    EXPECT_EQ(screen.Colors(), (TLcfgScreenColors{100, 100, 100, 100, 0, 0, 0, 0}));
}

TEST(ScreenSave, ATintFlashAndShakeContinueAfterALoad)
{
    TLcfgScreen screen;
    screen.StartTint(0, 50, 200, 20, 40);
    screen.StartFlash(31, 0, 0, 31, 25);
    screen.StartShake(4, 6, 50);
    for (int i = 0; i < 13; ++i) {
        screen.Update();
    }
    TLcfgScreen restored;
    load(restored, saved(screen));
    // The effects last 40, 25 and 50 frames. 13 before the save and 45 after it make 58, so all
    // three also end within the comparison.
    for (int i = 0; i < 45; ++i) {
        screen.Update();
        restored.Update();
        ASSERT_EQ(restored.CurrentGreen, screen.CurrentGreen);
        ASSERT_EQ(restored.FlashLevel, screen.FlashLevel);
        ASSERT_EQ(restored.ShakeX(), screen.ShakeX());
    }
    EXPECT_EQ(restored.Colors(), (TLcfgScreenColors{0, 50, 200, 20, 31, 0, 0, 0}));
}

TEST(ScreenEffectLayer, AScrollByDeltasIsTheFourNotifications)
{
    TLcfgScreen screen;
    // A negative x counts as a scroll to the left and a positive y as one down, hence 32 and 2560
    // - 16.
    screen.Scroll(-32, 16);
    EXPECT_EQ(screen.EffectX, 32);
    EXPECT_EQ(screen.EffectY, 2544);
    screen.Scroll(INT32_MIN, 0);
    // INT32_MIN has no positive counterpart in 32 bits, so it counts as INT32_MAX to the left: the
    // remainder 2047 added to 32 gives 2079.
    EXPECT_EQ(screen.EffectX, (32 + INT32_MAX % 5120) % 5120);
}
