/*
 * Runs single script command lines through their registered handlers and checks what each leaves
 * in the screen, the pictures, the teleport list and the interpreter's wait counter. The fixture
 * starts an empty script first, because a handler works on the interpreter's current frame.
 * Effects started this way stand still until a test calls Update on the screen and UpdateAll on
 * the pictures. Both objects live inside the fixture's save data, so saving that data in the
 * middle of an effect captures exactly what the commands have set up.
 */
#include "runtime/database/LD_Animation.h"
#include "runtime/graphics/GR_Panorama.h"
#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/script/ScriptCommands.h"
#include "runtime/script/ScriptMapWorld.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/LGD_Teleport.h"
#include "runtime/state/SaveData.h"
#include "tests/screen/ScreenTestSupport.h"
#include "tests/script/ScriptTestGame.h"

#include <gtest/gtest.h>

namespace {

class ScreenCommandsTest : public ::testing::Test {
protected:
    // Prepares what the commands refer to by name or number: the picture card, the battle image
    // bolt with animation 2, and two characters that an animation can be aimed at.
    ScreenCommandsTest()
    {
        files.writeImage("Picture", "card", makeBitmap(4, 2, [](int x, int y) { return 1 + x + 4 * y; }));
        files.writeImage("Battle", "bolt", makeBitmap(96, 96, [](int, int) { return 3; }));
        TLcfAnimationItem& animation = game.database.Animation.Item(2);
        animation.Picture = "bolt";
        animation.Frames.Clear();
        // Asking for an item is enough to create it. The count of seven matters: the waiting
        // animation test expects 14 frames from it.
        for (int i = 1; i <= 7; ++i) {
            animation.Frames.Item(i);
        }
        // 10001 is the player character and 4 is the event whose script runs below. Any other
        // target, such as 99, does not exist for the screen.
        targets.Positions[10001] = TPoint{100, 100};
        targets.Positions[4] = TPoint{50, 60};
        data.Screen().SetTargets(&targets);
        // Gives the handlers a current frame that belongs to event 4, which is what target 10005
        // resolves to.
        scripter.StartScript(4, MakeScript({{0, 0}}));
    }

    // Runs one command line in the map interpreter's frame.
    void run(int32_t code, std::vector<int32_t> params, std::string text = {})
    {
        TLcfEventScriptLine line;
        line.Code = code;
        line.Parameters.assign(params.begin(), params.end());
        line.Text = std::move(text);
        TLcfScriptHandler handler = ScriptCommands().Find(code);
        // An unregistered code has to stop here, before the call through the handler. The
        // assertion leaves only this helper, so the test itself goes on after the failure.
        ASSERT_NE(handler, nullptr) << code;
        handler(scripter, scripter.CurrentFrame(), line);
    }

    TempGame files;
    ScriptTestGame game;
    TLcfgSaveData data;
    screentest::FakeTargets targets;
    TLcfgScripter scripter;
    // References into data, so a change made by a command is seen here and in the next save alike.
    TLcfgScreen& screen = data.Screen();
    TLcfgPicture& pictures = data.Picture();
};

} // namespace

TEST_F(ScreenCommandsTest, TintFlashAndShakeTakeTenthsOfASecondAndMayWait)
{
    // The values are red, green, blue, saturation, tenths of a second and the wait flag. At 60
    // frames a second, 10 tenths make 60 frames.
    run(11030, {0, 50, 100, 20, 10, 1});
    EXPECT_EQ(screen.TintGreen, 50);
    EXPECT_EQ(screen.TintSaturation, 20);
    EXPECT_EQ(screen.TintFrames, 60);
    EXPECT_EQ(scripter.WaitFrames, 60);

    // The 60 left by the tint is cleared, so that the zero checked after the flash shows that a
    // flash without the wait flag sets no wait.
    scripter.WaitFrames = 0;
    run(11040, {31, 0, 5, 20, 5, 0});
    EXPECT_EQ(screen.Colors().FlashLevel, 20);
    EXPECT_EQ(screen.FlashFrames, 30);
    EXPECT_EQ(scripter.WaitFrames, 0);

    run(11050, {5, 6, 0, 1});
    EXPECT_EQ(screen.ShakeStrength, 5);
    EXPECT_EQ(screen.ShakeSpeed, 6);
    EXPECT_EQ(scripter.WaitFrames, 1); // an immediate effect with wait still waits a frame

    // With a duration of zero the tint is back at the neutral 100 without an update in between.
    run(11030, {100, 100, 100, 100, 0, 0});
    EXPECT_EQ(screen.Colors().Green, 100);
}

TEST_F(ScreenCommandsTest, Weather)
{
    run(11070, {2, 1});
    EXPECT_EQ(screen.WeatherKind, 2);
    EXPECT_EQ(screen.WeatherStrength, 1);
}

TEST_F(ScreenCommandsTest, PicturesShowMoveAndEraseWithPositionsFromVariables)
{
    game.variables[7] = 40;
    game.variables[8] = 30;
    // The 1 after the picture number makes 7 and 8 variable numbers instead of coordinates, so the
    // picture lands at (40, 30).
    run(11110, {3, 1, 7, 8, 1, 150, 20, 1, 90, 100, 110, 80, 1, 12}, "card");
    // The reference is kept across the move and the erase below, so both must work on the same
    // slot in place.
    const TLcfgPictureItem& p = *pictures.Picture(3);
    EXPECT_TRUE(p.Shown());
    EXPECT_EQ(p.Name, "card");
    EXPECT_EQ(p.X, 40.0);
    EXPECT_EQ(p.Y, 30.0);
    EXPECT_EQ(p.MovesWithMap, 1);
    EXPECT_EQ(p.Magnification, 150.0);
    EXPECT_EQ(p.Transparency, 20.0);
    EXPECT_TRUE(p.TransparentColor);
    EXPECT_EQ(p.Red, 90.0);
    EXPECT_EQ(p.Saturation, 80.0);
    EXPECT_EQ(p.EffectKind, TLcfgPictureItem::Rotation);
    EXPECT_EQ(p.Power, 12.0);

    // Here the 0 after the picture number makes 100 and 50 plain coordinates. The two 999s sit
    // where the show command has its map and transparent colour flags. 15 tenths make 90 frames.
    run(11120, {3, 0, 100, 50, 999, 100, 0, 999, 100, 100, 100, 100, 1, 20, 15, 1});
    EXPECT_EQ(p.TargetX, 100.0);
    EXPECT_EQ(p.TargetY, 50.0);
    EXPECT_EQ(p.TargetMagnification, 100);
    EXPECT_EQ(p.TargetPower, 20);
    EXPECT_EQ(p.Frames, 90);
    EXPECT_EQ(scripter.WaitFrames, 90);

    run(11130, {3});
    EXPECT_FALSE(p.Shown());
    EXPECT_EQ(p.Name, "");
}

TEST_F(ScreenCommandsTest, ShowAnimationOnTheFramesEventWaitsTwiceItsFrames)
{
    // 10005 is replaced by the event of the running frame, so 4 is stored. Seven animation frames
    // at two screen frames each give the wait of 14.
    run(11210, {2, 10005, 1, 0});
    EXPECT_TRUE(screen.AnimationPlaying);
    EXPECT_EQ(screen.AnimationTarget, 4);
    EXPECT_EQ(scripter.WaitFrames, 14);

    scripter.WaitFrames = 0;
    run(11210, {2, 10001, 0, 1});
    EXPECT_EQ(screen.AnimationTarget, 10001);
    EXPECT_TRUE(screen.AnimationWholeScreen);
    EXPECT_EQ(scripter.WaitFrames, 0);

    // The fake targets hold no position for 99, and the command reports that by throwing.
    EXPECT_ANY_THROW(run(11210, {2, 99, 0, 0}));
}

TEST_F(ScreenCommandsTest, ASaveMidEffectRestoresTintPictureMoveAndAnimation)
{
    // The tint and the picture move both last 60 frames and the animation 14, so a save after 10
    // updates catches all three on their way.
    run(11030, {0, 0, 0, 100, 10, 0});
    run(11110, {1, 0, 10, 10, 0, 100, 0, 0, 100, 100, 100, 100, 0, 0}, "card");
    run(11120, {1, 0, 110, 10, 0, 100, 0, 0, 100, 100, 100, 100, 0, 0, 10, 0});
    run(11210, {2, 10001, 0, 0});
    run(11070, {1, 2});
    for (int i = 0; i < 10; ++i) {
        screen.Update();
        pictures.UpdateAll();
    }
    const std::vector<uint8_t> file = data.SaveToMemory();

    TLcfgSaveData restored;
    // The targets are a pointer to a live object and do not come from the file, so the restored
    // screen has to be given them again.
    restored.Screen().SetTargets(&targets);
    restored.LoadFromMemory(file);
    // Comparing the images before any further update separates a loading error from one that shows
    // only while the effects run on.
    EXPECT_EQ(restored.WriteImage(), data.WriteImage());
    ASSERT_TRUE(restored.Picture().Picture(1)->Shown());
    EXPECT_TRUE(restored.Screen().AnimationPlaying);
    // 50 frames of tint and move are left, so 60 updates also cover the moment they end and ten
    // frames of rest after it.
    for (int i = 0; i < 60; ++i) {
        screen.Update();
        pictures.UpdateAll();
        restored.Screen().Update();
        restored.Picture().UpdateAll();
        ASSERT_EQ(restored.Screen().CurrentRed, screen.CurrentRed);
        ASSERT_EQ(restored.Picture().Picture(1)->X, pictures.Picture(1)->X);
        ASSERT_EQ(restored.Screen().AnimationPlaying, screen.AnimationPlaying);
    }
    EXPECT_EQ(restored.Screen().Colors().Red, 0);
    EXPECT_EQ(restored.Picture().Picture(1)->X, 110.0);
    EXPECT_EQ(restored.Screen().WeatherKind, 1);

    // A cleared save data holds twenty empty pictures and no effects.
    restored.ResetAll();
    EXPECT_EQ(restored.Picture().Count(), 20);
    EXPECT_FALSE(restored.Picture().Picture(1)->Shown());
    EXPECT_EQ(restored.Screen().Colors(), TLcfgScreenColors{});
}

TEST_F(ScreenCommandsTest, TeleportsGoToTheSaveDataWithoutAFieldOfTheirOwn)
{
    // The addresses are compared, so an equal copy of the teleport list would not pass.
    EXPECT_EQ(ScriptMapWorld().Teleport(), &data.Teleport());
    run(11810, {0, 6, 1, 2, 0, 0});
    ASSERT_NE(data.Teleport().Find(6), nullptr);
    run(11840, {0});
    EXPECT_EQ(data.System().EscapeAllowed, 0);
}

// A negative duration is taken as none: each effect is at its end after one frame instead of
// stepping away from its target.
TEST_F(ScreenCommandsTest, ANegativeDurationActsAtOnce)
{
    // The picture has to be shown first, at x 10, for the move below to have something to act on.
    run(11110, {1, 0, 10, 10, 0, 100, 0, 0, 100, 100, 100, 100, 0, 0}, "card");
    run(11030, {0, 50, 100, 100, -5, 0});
    run(11040, {31, 31, 31, 31, -5, 0});
    run(11050, {9, 9, -5, 0});
    run(11120, {1, 0, 110, 60, 0, 200, 0, 0, 100, 100, 100, 100, 0, 0, -5, 0});
    // Three updates are checked, not one, because a negative counter could reach the target and
    // then run past it.
    for (int i = 0; i < 3; ++i) {
        screen.Update();
        pictures.UpdateAll();
        EXPECT_EQ(screen.Colors().Red, 0) << i;
        EXPECT_EQ(screen.Colors().Green, 50) << i;
        EXPECT_EQ(screen.Colors().FlashLevel, 0) << i;
        EXPECT_EQ(screen.ShakeOffsetX, 0) << i;
        EXPECT_EQ(pictures.Picture(1)->X, 110.0) << i;
        EXPECT_EQ(pictures.Picture(1)->Magnification, 200.0) << i;
    }
}
