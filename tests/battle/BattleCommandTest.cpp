/*
 * Event commands for battles are run here through the script command table, and their effects are
 * checked on real save data. The fixture builds a small troop, then registers itself as the battle
 * control, so requests to change the backdrop or end the battle land in its own fields. run()
 * turns a code and parameters into a script line, calls the handler and hands back the branch
 * result.
 */
#include "runtime/battle/BattleControl.h"
#include "runtime/battle/Monster.h"
#include "runtime/battle/Player.h"
#include "runtime/database/LD_EventScript.h"
#include "runtime/script/ScriptCommands.h"
#include "runtime/script/ScriptData.h"
#include "runtime/script/ScriptServices.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/SaveData.h"

#include <gtest/gtest.h>

#include "tests/battle/BattleFixture.h"

namespace {

class BattleCommandTest : public ::testing::Test, public TBattleControl {
protected:
    BattleCommandTest()
    {
        FillBattleDataBase(db);
        // This switch is static and shared by all monsters, so the destructor must turn it back on
        // for other tests.
        TLcfgMonsterItem::LoadPictures = false;
        db.Monster.Item(1).Name = "Imp";
        db.Monster.Item(1).Stats = {40, 20, 10, 10, 10, 10};
        db.MonGroup.Item(1).Members.Item(1).Monster = 1;
        db.MonGroup.Item(1).Members.Item(2).Monster = 1;
        db.MonGroup.Item(1).Members.Item(2).Hidden = 1;
        db.Animation.Item(3);
        // Save data is created only now because its actors and troop are built from the database
        // filled above.
        data = std::make_unique<TLcfgSaveData>();
        data->Monster().Build(1);
        SetBattleControl(this);
    }
    ~BattleCommandTest() override
    {
        SetBattleControl(nullptr);
        TLcfgMonsterItem::LoadPictures = true;
    }

    // Runs one line in a frame of its own; returns the frame's result byte of indent 0.
    uint8_t run(int32_t code, std::vector<int32_t> params, std::string text = {})
    {
        TLcfEventScriptLine line;
        line.Code = code;
        line.Text = std::move(text);
        line.SetParamCount(static_cast<int32_t>(params.size()));
        for (size_t i = 0; i < params.size(); ++i) {
            line.SetParam(static_cast<int32_t>(i), params[i]);
        }
        // A missing handler is reported as a failure, and the check below keeps the null pointer
        // from being called.
        TLcfScriptHandler handler = ScriptCommands().Find(code);
        EXPECT_NE(handler, nullptr) << code;
        if (handler) {
            handler(scripter, frame, line);
        }
        return frame.BranchResult(0);
    }

    void ChangeBackdrop(const std::string& name) override { backdrop = name; }
    void AbortBattle() override { aborted = true; }

    TLcfgMonsterItem& enemy(int32_t i) { return data->Monster().GetAt(i); }

    // Declared before data, so the database outlives the save data built on it.
    TLcfDataBase db;
    std::unique_ptr<TLcfgSaveData> data;
    TLcfgBattleScripter scripter;
    TLcfgScriptData frame{1};
    std::string backdrop;
    bool aborted = false;
};

TEST_F(BattleCommandTest, EnemyHpSpAndConditions)
{
    struct Case {
        std::vector<int32_t> params;
        int32_t hp;
    };
    // p0 position, p1 0 heal / 1 damage, p2 constant / variable, p3 amount, p4 may kill.
    const Case cases[] = {
        {{0, 1, 0, 15, 0}, 25}, {{0, 0, 0, 100, 0}, 40}, {{0, 1, 0, 999, 0}, 1}, {{0, 1, 0, 999, 1}, 0}};
    // The cases share one enemy and depend on their order: 40 HP falls to 25, is healed back to
    // its maximum of 40, stops at 1 when killing is not allowed, and then reaches 0.
    for (const Case& c : cases) {
        run(13110, c.params);
        EXPECT_EQ(enemy(0).Hp, c.hp);
    }
    EXPECT_TRUE(enemy(0).HasCondition(1));
    EXPECT_EQ(enemy(0).CollapseTimer, 36);
    run(13120, {0, 1, 0, 5});
    EXPECT_EQ(enemy(0).Sp, 15);
    // The second parameter chooses between adding the condition (0) and removing it (1).
    run(13130, {1, 0, 2});
    EXPECT_TRUE(enemy(1).HasCondition(2));
    run(13130, {1, 1, 2});
    EXPECT_FALSE(enemy(1).HasCondition(2));
    // A position the troop lacks does nothing.
    run(13110, {7, 1, 0, 5});
}

TEST_F(BattleCommandTest, HiddenEnemyAppearsAndBattleBranchTests)
{
    EXPECT_FALSE(enemy(1).Alive());
    run(13150, {1});
    EXPECT_TRUE(enemy(1).Alive());
    // A result of 0 means the branch condition holds, and 1 means it does not. Kind 3 names an
    // enemy by position from 0, kind 2 an actor by number.
    EXPECT_EQ(run(13310, {3, 1}), 0);
    enemy(1).AddCondition(4); // rage: berserk
    EXPECT_EQ(run(13310, {3, 1}), 1);
    EXPECT_EQ(run(13310, {2, 1}), 0); // actor 1 acts normally
    data->Player().Get(1).AddCondition(3);
    EXPECT_EQ(run(13310, {2, 1}), 1);
    EXPECT_EQ(run(13310, {9, 1}), 1); // unknown kinds are false
}

TEST_F(BattleCommandTest, BackdropAnimationAndEndOfBattle)
{
    run(13210, {}, "Cave");
    EXPECT_EQ(backdrop, "Cave");
    run(13260, {3, -1, 1});
    EXPECT_TRUE(data->Monster().AnimationRunning());
    EXPECT_EQ(data->Monster().AnimationTarget(), -1);
    // The script is left waiting for twice the animation's frame count.
    EXPECT_EQ(scripter.WaitFrames, db.Animation.Get(3).FrameCount() * 2);
    run(13410, {});
    EXPECT_TRUE(aborted);
}

} // namespace
