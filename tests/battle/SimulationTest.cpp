#include "runtime/battle/BattleSimulation.h"

#include <gtest/gtest.h>

#include "tests/battle/BattleFixture.h"

namespace {

class SimulationTest : public BattleTest {
protected:
    SimulationTest()
    {
        db.Vocabulary.Texts[TLcfVocabulary::EnemyAppears] = " appears";
        db.Vocabulary.Texts[TLcfVocabulary::NormalAttack] = " attacks";
        db.Vocabulary.Texts[TLcfVocabulary::Victory] = "Won";
        db.Status.Get(1).EnemyMessage = " falls";
        TLcfMonsterItem& rat = db.Monster.Item(1);
        rat.Name = "Rat";
        rat.Stats = {30, 0, 30, 5, 5, 5};
        TLcfMonGroupItem& group = db.MonGroup.Item(1);
        group.Members.Item(1).Monster = 1;
        group.Members.Item(2).Monster = 1;
        TLcfTestPlayerItem& entry = db.System.BattleTestParty.Item(1);
        entry.Actor = 1;
        entry.Level = 10;
        entry.Equip = {kSword, kShield, kMail, 0, 0};
    }
};

TEST_F(SimulationTest, SameSeedSameBattle)
{
    BattleSimulation first = SimulateBattle(1, 42);
    BattleSimulation again = SimulateBattle(1, 42);
    EXPECT_EQ(first.Log, again.Log);
    EXPECT_EQ(first.Result, BattleResult::Victory);
    ASSERT_GE(first.Log.size(), 4u);
    // The test party at its level with its equipment, full HP; then the opening lines.
    EXPECT_EQ(first.Log[0], "Aldo Lv 10 HP 110/110");
    EXPECT_EQ(first.Log[1], "  Rat appears");
    EXPECT_EQ(first.Log[2], "  Rat appears");
    EXPECT_EQ(first.Log[3], "turn 1");
    EXPECT_EQ(first.Log.back(), "result victory after " + std::to_string(first.Turns) + " turns");
    // Some seed plays out differently.
    bool differs = false;
    for (uint32_t seed = 1; seed < 20 && !differs; ++seed) {
        differs = SimulateBattle(1, seed).Log != first.Log;
    }
    EXPECT_TRUE(differs);
}

TEST_F(SimulationTest, UnwinnableBattleStopsAtTheTurnLimit)
{
    db.Monster.Get(1).Stats = {999, 0, 1, 999, 5, 5};
    BattleSimulation battle = SimulateBattle(1, 1, 5);
    EXPECT_EQ(battle.Result, BattleResult::Aborted);
    EXPECT_EQ(battle.Turns, 5);
}

TEST_F(SimulationTest, UnknownTroopIsTheTroopError)
{
    try {
        SimulateBattle(7, 1);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "無効な敵グループが指定されました。");
    }
}

} // namespace
