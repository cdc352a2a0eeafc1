/*
 * Checks the battle flow apart from the scene: set-up, escape, the end check, rewards, the victory
 * messages and the turn order. The flow works on a troop of three rats, one of them hidden, and
 * sends its messages to a recording stage whose log the tests read. SetUp has to come first, since
 * it builds the enemies that the later calls look at; only the escape formula is tested without
 * it. Scripted draws decide escapes and item drops.
 */
#include "runtime/battle/BattleFlow.h"
#include "runtime/battle/Monster.h"
#include "runtime/battle/Player.h"

#include <gtest/gtest.h>

#include "tests/battle/BattleFixture.h"
#include "tests/battle/RecordingStage.h"

namespace {

class FlowTest : public BattleTest {
protected:
    FlowTest() : flow(stage, troop)
    {
        TLcfgMonsterItem::LoadPictures = false;
        db.Vocabulary.Texts[TLcfVocabulary::EnemyAppears] = " appears";
        db.Vocabulary.Texts[TLcfVocabulary::EscapeSuccess] = "Got away";
        db.Vocabulary.Texts[TLcfVocabulary::EscapeFailure] = "No way out";
        db.Vocabulary.Texts[TLcfVocabulary::Victory] = "Won";
        db.Vocabulary.Texts[TLcfVocabulary::ExpGained] = "exp";
        db.Vocabulary.Texts[TLcfVocabulary::MoneyPrefix] = "Found";
        db.Vocabulary.Texts[TLcfVocabulary::MoneyUnit] = "G";
        db.Vocabulary.Texts[TLcfVocabulary::ItemFound] = " found";
        TLcfMonsterItem& rat = db.Monster.Item(1);
        rat.Name = "Rat";
        rat.Stats = {10, 0, 5, 5, 5, 30};
        rat.Exp = 7;
        rat.Money = 3;
        rat.DropItem = kPotion;
        rat.DropChance = 40;
        db.Item.Get(kPotion).Name = "Potion";
        TLcfMonGroupItem& group = db.MonGroup.Item(1);
        group.Members.Item(1).Monster = 1;
        group.Members.Item(2).Monster = 1;
        group.Members.Item(3).Monster = 1;
        group.Members.Item(3).Hidden = 1;
        world.Scene = 2;
        world.Party = {&aldo};
    }
    ~FlowTest() override { TLcfgMonsterItem::LoadPictures = true; }

    // Members are constructed in the order written, and the flow's constructor takes the stage and
    // the troop, so both must stay above it.
    RecordingStage stage;
    TLcfgMonster troop;
    TBattleFlow flow;
    TLcfgPlayerItem aldo{1};
};

TEST_F(FlowTest, EscapeChanceComparesAverageAgilities)
{
    struct Case {
        int32_t enemies, party, expected;
    };
    // The chance is 150 - 100 * enemies / party, held between 0 and 100. For 45 against 60 that is
    // 150 - 75 = 75; for 2 against 3 it is 150 - 67 = 83; for 120 against 60 it would be -50 and
    // becomes 0.
    const Case cases[] = {{30, 60, 100},
                          {60, 60, 50},
                          {120, 60, 0},
                          {45, 60, 75},
                          {1, 200, 100},
                          // 100 * 1 / 3 = 33.3 and 100 * 2 / 3 = 66.7 round to the nearest.
                          {1, 3, 100},
                          {2, 3, 83},
                          {3, 2, 0},
                          {5, 4, 25}};
    for (const Case& c : cases) {
        EXPECT_EQ(TBattleFlow::EscapeChanceFor(c.enemies, c.party), c.expected) << c.enemies << " " << c.party;
    }
}

TEST_F(FlowTest, SetUpAnnouncesPresentEnemies)
{
    flow.SetUp(1, false);
    // The hidden third rat is not announced.
    EXPECT_EQ(stage.Shown(), (std::vector<std::string>{"0:Rat appears", "1:Rat appears"}));
    // Rats 30 and the hidden one count: 30 average; Aldo's agility 11: 150 - 273 → 0.
    EXPECT_EQ(flow.EscapeChance, 0);
}

TEST_F(FlowTest, FailedEscapesRaiseTheChanceAndFirstStrikeAlwaysEscapes)
{
    flow.SetUp(1, false);
    flow.EscapeChance = 30;
    // The draw must be below the chance: 30 against 30 fails and adds 10, then 39 against 40
    // succeeds.
    ScriptedRandom random({30, 39});
    TScopedBattleRandom scope(random);
    EXPECT_FALSE(flow.TryEscape());
    EXPECT_EQ(flow.EscapeChance, 40);
    EXPECT_TRUE(flow.TryEscape());
    // At chance 0 no draw could succeed, so this escape can come only from the first strike.
    flow.EscapeChance = 0;
    flow.FirstStrike = true;
    EXPECT_TRUE(flow.TryEscape());
}

TEST_F(FlowTest, DefeatTakesPrecedenceOverVictory)
{
    flow.SetUp(1, false);
    EXPECT_EQ(flow.EndCheck(), std::nullopt);
    troop.GetAt(0).Hp = 0;
    troop.GetAt(1).Hp = 0;
    // The hidden rat does not keep the battle going.
    EXPECT_EQ(flow.EndCheck(), BattleResult::Victory);
    // Now both sides are down, and the defeat must win. A party with no members, tested next,
    // counts as beaten too.
    aldo.AddCondition(1);
    EXPECT_EQ(flow.EndCheck(), BattleResult::Defeat);
    world.Party.clear();
    EXPECT_EQ(flow.EndCheck(), BattleResult::Defeat);
}

TEST_F(FlowTest, RewardsComeFromPresentEnemiesOnly)
{
    flow.SetUp(1, false);
    troop.GetAt(0).Hp = 0;
    troop.GetAt(1).Hp = 0;
    // Drop chance 40 against random(100): 40 drops, 41 does not.
    ScriptedRandom random({40, 41});
    TScopedBattleRandom scope(random);
    BattleRewards rewards = flow.CollectRewards();
    // Two rats at 7 experience and 3 gold give 14 and 6; the hidden third one would have made them
    // 21 and 9.
    EXPECT_EQ(rewards.Experience, 14);
    EXPECT_EQ(rewards.Gold, 6);
    EXPECT_EQ(rewards.Items, (std::vector<int32_t>{kPotion}));
}

TEST_F(FlowTest, VictoryMessageAndExperience)
{
    flow.SetUp(1, false);
    ScriptedRandom random({0, 99});
    TScopedBattleRandom scope(random);
    // Drops what SetUp logged, so that entry 0 is the first line of the victory.
    stage.Log.clear();
    // The rats still have their HP here: the rewards follow from the enemies being present, not
    // from their having fallen.
    flow.Victory();
    // A line each for the victory, the experience, the gold and every item dropped.
    ASSERT_GE(stage.Log.size(), 4u);
    EXPECT_EQ(stage.Log[0], "message Won\\|");
    // The literal is split because a hex escape takes in every hex digit after it: the "e" of
    // "exp", and the "6" in the next message, would become part of the escape.
    EXPECT_EQ(stage.Log[1], "message 14\x01"
                            "exp\\.");
    EXPECT_EQ(stage.Log[2], "message Found\x01"
                            "6G\\.");
    EXPECT_EQ(stage.Log[3], "message Potion found\\.");
    EXPECT_EQ(aldo.Experience, 14);
}

TEST_F(FlowTest, TurnOrderFollowsInitiative)
{
    flow.SetUp(1, false);
    ScriptedRandom random;
    TScopedBattleRandom scope(random);
    aldo.Action.ActionKind = TLcfgUnitActItem::Basic;
    // The order does not hang on the draws: a rat gets at least 30, while Aldo gets at most 11
    // plus a draw below 11 div 4 + 3 = 5, which makes 15.
    flow.StartTurn();
    // Rats (agility 30) before Aldo (11); the hidden rat is not in the list.
    ASSERT_EQ(flow.Order.size(), 3u);
    EXPECT_EQ(flow.Order[0], &troop.GetAt(0));
    EXPECT_EQ(flow.Order[1], &troop.GetAt(1));
    EXPECT_EQ(flow.Order[2], &aldo);
}

} // namespace
