/*
 * Drives the debug screen by key presses and checks its windows. The left one lists blocks of ten
 * ids, the right one shows the ids of the chosen block, and a third edits a variable digit by
 * digit. Confirming goes deeper, or toggles a switch in place; cancelling steps back, and from the
 * left window leaves for the field or the battle. The rig's key driver, scene and game state are
 * shared within a test, so each press builds on the ones before.
 */
#include "runtime/scenes/LS_Debug.h"

#include "runtime/battle/Monster.h"
#include "tests/scenes/ShopRig.h"

#include <gtest/gtest.h>

namespace {

// 150 switches and 20 variables, each named by its number.
struct DebugRig : GameStateRig {
    TLcfDebugScene scene{display.draw};
    SceneDriver<TLcfDebugScene> drive{*this, scene};

    DebugRig()
    {
        // Emptied first, so that ids run exactly from 1 to 150 and from 1 to 20 and the limits
        // tested below hold.
        database.Switch.Clear();
        database.Variable.Clear();
        for (int i = 1; i <= 150; ++i) {
            database.Switch.Add().Name = "s" + std::to_string(i);
        }
        for (int i = 1; i <= 20; ++i) {
            database.Variable.Add().Name = "v" + std::to_string(i);
        }
        start();
        scene.Initialize();
        env.scene = SceneNumber::Debug;
        drive.frame();
    }
    TLcfgSystem& system() { return data->System(); }
};

TEST(DebugScene, PagesRunIntoTheOtherModeAtBothEnds)
{
    struct Step {
        int key;
        DebugMode mode;
        // Block index across the pages of a mode, page * 10 + row: 11 is page 1, row 1.
        int position;
    };
    // From switches page 0, block row 0. Switches have pages 0 and 1, variables only page 0.
    const Step steps[] = {
        {vk::Right, DebugMode::Switches, 10}, {vk::Right, DebugMode::Variables, 0}, {vk::Right, DebugMode::Switches, 0},
        {vk::Left, DebugMode::Variables, 0},  {vk::Left, DebugMode::Switches, 10},  {vk::Down, DebugMode::Switches, 11},
        {vk::Left, DebugMode::Switches, 1},   {vk::Left, DebugMode::Variables, 1},  {vk::Up, DebugMode::Variables, 0},
        {vk::Up, DebugMode::Variables, 9},
    };
    DebugRig rig;
    // Each row starts from the state the previous one left, so their order matters. Left and Right
    // keep the row, as from switches 11 to 1 and on to variables 1, while Up from row 0 wraps to
    // row 9 of the same page.
    for (const Step& step : steps) {
        rig.drive.tap(step.key);
        EXPECT_EQ(rig.scene.Mode(), step.mode);
        EXPECT_EQ(rig.scene.Position(), step.position);
        EXPECT_EQ(rig.scene.LeftWindow().Cursor, step.position % 10);
    }
}

TEST(DebugScene, RowsPastTheLastSwitchAreEmptyAndCannotBeChosen)
{
    DebugRig rig;
    TLcfDebugRightWindow& right = rig.scene.RightWindow();
    EXPECT_EQ(right.IdAt(0), 1);
    EXPECT_EQ(right.IdAt(9), 10);
    rig.drive.tap(vk::Right);    // page 1: 101 ... 200
    rig.drive.taps(vk::Down, 5); // block 15: 151 ... 160, none of them there
    ASSERT_EQ(rig.scene.Position(), 15);
    // Row r of block p stands for id p * 10 + r + 1, here 151. Past the last switch the answer is
    // 0, while block 14 is still full and ends at 150.
    EXPECT_EQ(right.IdAt(0), 0);
    rig.drive.tap(vk::Up);
    EXPECT_EQ(right.IdAt(9), 150);
    rig.drive.tap(vk::Down);
    rig.drive.tap('Z');
    // The first Z enters the right window. Its sound is taken here, so the check below hears the
    // second Z alone.
    rig.heard();
    rig.drive.tap('Z');
    EXPECT_TRUE(rig.heard().empty()) << "nothing to choose";
    EXPECT_EQ(rig.system().GetSwitch(151), 0);
}

TEST(DebugScene, SwitchesToggleInPlace)
{
    DebugRig rig;
    rig.drive.tap(vk::Down); // 11 ... 20
    rig.drive.tap('Z');
    EXPECT_TRUE(rig.scene.RightWindow().Active);
    rig.drive.taps(vk::Down, 2);
    rig.drive.tap('Z');
    // Block 1, row 2: 10 + 2 + 1 = 13.
    EXPECT_EQ(rig.system().GetSwitch(13), 1);
    rig.drive.tap('Z');
    EXPECT_EQ(rig.system().GetSwitch(13), 0);
    rig.drive.tap('Z');
    EXPECT_EQ(rig.system().GetSwitch(13), 1);
    EXPECT_TRUE(rig.scene.RightWindow().Active);
    // Cancel back to the blocks, cancel again out to the field with the pages selected anew.
    rig.drive.tap('X');
    EXPECT_TRUE(rig.scene.LeftWindow().Active);
    EXPECT_FALSE(rig.scene.RightWindow().CursorVisible);
    // The key is held for exactly one frame, so the frame that leaves the screen is the last one
    // before the checks.
    rig.input.keys.setDown('X', true);
    rig.drive.frame();
    EXPECT_EQ(rig.env.scene, SceneNumber::Field);
    EXPECT_EQ(rig.env.log, "refresh-pages ");
    EXPECT_FALSE(rig.scene.IsSetUp());
}

TEST(DebugScene, VariablesAreTypedDigitByDigit)
{
    struct Case {
        int32_t before;
        std::vector<int> keys;
        int32_t after;
    };
    const Case cases[] = {
        // Sign to minus, then 1, 2, 3 into the last three digits: -000123.
        {0,
         {vk::Left, vk::Left, vk::Left, vk::Left, vk::Left, vk::Left, vk::Up, vk::Right, vk::Right, vk::Right,
          vk::Right, vk::Up, vk::Right, vk::Up, vk::Up, vk::Right, vk::Up, vk::Up, vk::Up},
         -123},
        {5, {vk::Down}, 4}, // the last digit down
        {0, {vk::Down}, 9}, // and round, without carrying
        {19, {vk::Up}, 10}, // 9 up is 0, the tens stay
        {-7, {vk::Left, vk::Up}, -17},
        {2000000, {}, 999999}, // cut to the six digits
        {42, {'X'}, 42},       // cancelled: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // A new rig for each case keeps cursors and values from carrying over.
        DebugRig rig;
        rig.system().SetVariable(3, c.before);
        rig.drive.taps(vk::Right, 2); // past the switches' second page: the variables
        ASSERT_EQ(rig.scene.Mode(), DebugMode::Variables);
        rig.drive.tap('Z');
        rig.drive.taps(vk::Down, 2);
        rig.drive.tap('Z');
        ASSERT_TRUE(rig.scene.ValueWindow().Active);
        // Cursor 0 is the sign and 1 to 6 are the digits, so editing opens on the last digit and
        // six presses of Left reach the sign.
        EXPECT_EQ(rig.scene.ValueWindow().Cursor, 6);
        for (int key : c.keys) {
            rig.drive.tap(key);
        }
        // Confirms unless the case ended in a cancel. After a cancel the right window is active
        // again, and another Z would reopen the editor.
        if (c.keys.empty() || c.keys.back() != 'X') {
            rig.drive.tap('Z');
        }
        EXPECT_FALSE(rig.scene.ValueWindow().IsCreated());
        EXPECT_TRUE(rig.scene.RightWindow().Active);
        EXPECT_EQ(rig.system().GetVariable(3), c.after);
    }
}

TEST(DebugScene, ReopensWhereItWasLeftAndReturnsToTheBattle)
{
    DebugRig rig;
    rig.drive.tap(vk::Right);
    rig.drive.tap(vk::Down);
    rig.drive.tap('Z');
    rig.drive.taps(vk::Down, 4);
    // Back to the left window, because only a cancel there leaves the screen. The right cursor is
    // hidden now but keeps its row 4.
    rig.drive.tap('X');
    // An enemy list that is not empty: the screen was opened in battle.
    rig.data->Monster().Add();
    rig.input.keys.setDown('X', true);
    rig.drive.frame();
    // Released before the screen reopens, or the held key would cancel it again.
    rig.input.keys.setDown('X', false);
    EXPECT_EQ(rig.env.scene, SceneNumber::Battle);
    rig.env.scene = SceneNumber::Debug;
    rig.drive.frames(2);
    EXPECT_EQ(rig.scene.Mode(), DebugMode::Switches);
    EXPECT_EQ(rig.scene.Position(), 11);
    // Position 11 is row 1 of page 1, so both the page and the row were remembered.
    EXPECT_EQ(rig.scene.LeftWindow().Cursor, 1);
    EXPECT_EQ(rig.scene.RightWindow().Cursor, 4);
}

} // namespace
