#include "runtime/battle/BattleSimulation.h"

#include <gtest/gtest.h>

#include "runtime/database/LD_EventScript.h"
#include "tests/battle/BattleFixture.h"

namespace {

class SimulationTest : public BattleTest {
protected:
    SimulationTest()
    {
        db.Vocabulary.Texts[TLcfVocabulary::EnemyAppears] = " appears";
        db.Vocabulary.Texts[TLcfVocabulary::NormalAttack] = " attacks";
        db.Vocabulary.Texts[TLcfVocabulary::EnemyDamaged] = "damage";
        db.Vocabulary.Texts[TLcfVocabulary::ActorDamaged] = "damage";
        db.Vocabulary.Texts[TLcfVocabulary::SkillFailure3] = " dodges";
        db.Vocabulary.Texts[TLcfVocabulary::Victory] = "Won";
        db.Vocabulary.Texts[TLcfVocabulary::ExpGained] = "EXP";
        db.Vocabulary.Texts[TLcfVocabulary::MoneyPrefix] = "Found";
        db.Vocabulary.Texts[TLcfVocabulary::MoneyUnit] = "G";
        db.Status.Get(1).EnemyMessage = " falls";
        TLcfMonsterItem& rat = db.Monster.Item(1);
        rat.Name = "Rat";
        rat.Stats = {30, 0, 30, 8, 5, 5};
        rat.Exp = 3;
        rat.Money = 5;
        TLcfMonGroupItem& group = db.MonGroup.Item(1);
        group.Members.Item(1).Monster = 1;
        group.Members.Item(2).Monster = 1;
        // Aldo knows no skill and lands no critical hit, and his sword never misses: he only
        // attacks, and only the damage variance is left to chance.
        TLcfPlayerItem& aldo = db.Player.Get(1);
        aldo.Learning.Clear();
        aldo.CanCritical = 0;
        db.Item.Get(kSword).HitRate = 100;
        db.Item.Get(kSword).CriticalBonus = 0;
        TLcfTestPlayerItem& entry = db.System.BattleTestParty.Item(1);
        entry.Actor = 1;
        entry.Level = 10;
        entry.Equip = {kSword, kShield, kMail, 0, 0};
    }

    // A battle page of troop 1 that runs in the first turn.
    TLcfEventScriptList& firstTurnPage()
    {
        TLcfBattleEventPageItem& page = db.MonGroup.Get(1).Pages.Item(1);
        page.Trigger.Flags = TLcfBattleEventTrigger::TurnFlag;
        page.Trigger.TurnPeriod = 0;
        page.Trigger.FirstTurn = 1;
        page.Script.Clear();
        return page.Script;
    }
    static void addLine(TLcfEventScriptList& script, int32_t code, TLcfScriptParams parameters,
                        const std::string& text = {})
    {
        TLcfEventScriptLine line;
        line.Code = code;
        line.Parameters = std::move(parameters);
        line.Text = text;
        script.AddLine(line);
    }
};

TEST_F(SimulationTest, SeededBattleLogIsTheHandCheckedOne)
{
    // Checked by hand against the damage and hit rules:
    // - Aldo at level 10 (flat curves: base + level) has attack 10 + 10 + 5 (sword) = 25 and
    //   defence 10 + 10 + 3 (shield) + 10 (mail) = 33, agility 20; the rats have attack 30,
    //   defence 8, agility 5, 30 HP.
    // - Aldo on a rat: 25 div 2 - 8 div 4 = 12 - 2 = 10; variance k = max(1, 10 * 4 div 10) = 4,
    //   so 10 + random(5) - 2 = 8 ... 12: 10, 11, 10 (31, the first rat falls in turn 3), then
    //   12, 8, 9, 11 (40, the second falls in turn 7). His sword's hit rate 100 leaves a miss
    //   chance of 100 - 100 = 0, so he never misses; with agility 20 against 5 he always acts
    //   first, and he aims at the first living rat (the first enemy's rating is raised).
    // - A rat on Aldo: 30 div 2 - 33 div 4 = 15 - 8 = 7; k = max(1, 7 * 4 div 10) = 2, so
    //   7 + random(3) - 1 = 6 ... 8: 8, 7, 6, 7, 7, 8 = 43 of his 110 HP (67 left). Its miss
    //   chance is (100 - 90) scaled by the agilities, ((20 / 5 - 1) / 2 + 1) * 10 = 25 %: two
    //   of its eight blows miss.
    // - The rewards of the two rats: 2 * 3 experience and 2 * 5 gold.
    BattleSimulation battle = SimulateBattle(1, 42);
    const std::vector<std::string> expected = {
        "Aldo Lv 10 HP 110/110",
        "  Rat appears",
        "  Rat appears",
        "turn 1",
        "  Aldo attacks",
        "  Ratに 10 damage",
        "  Rat attacks",
        "  Aldoは 8 damage",
        "  Rat attacks",
        "  Aldoは 7 damage",
        "turn 2",
        "  Aldo attacks",
        "  Ratに 11 damage",
        "  Rat attacks",
        "  Aldoは 6 damage",
        "  Rat attacks",
        "  Aldo dodges",
        "turn 3",
        "  Aldo attacks",
        "  Ratに 10 damage",
        "  Rat falls",
        "  Rat attacks",
        "  Aldoは 7 damage",
        "turn 4",
        "  Aldo attacks",
        "  Ratに 12 damage",
        "  Rat attacks",
        "  Aldoは 7 damage",
        "turn 5",
        "  Aldo attacks",
        "  Ratに 8 damage",
        "  Rat attacks",
        "  Aldoは 8 damage",
        "turn 6",
        "  Aldo attacks",
        "  Ratに 9 damage",
        "  Rat attacks",
        "  Aldo dodges",
        "turn 7",
        "  Aldo attacks",
        "  Ratに 11 damage",
        "  Rat falls",
        "  Won",
        "  6 EXP",
        "  Found 10G",
        "result victory after 7 turns",
        "Aldo HP 67/110",
    };
    EXPECT_EQ(battle.Log, expected);
    EXPECT_EQ(battle.Result, BattleResult::Victory);
    EXPECT_EQ(battle.Turns, 7);
}

TEST_F(SimulationTest, SameSeedSameBattleAnotherSeedAnother)
{
    BattleSimulation first = SimulateBattle(1, 42);
    BattleSimulation again = SimulateBattle(1, 42);
    EXPECT_EQ(first.Log, again.Log);
    bool differs = false;
    for (uint32_t seed = 1; seed < 20 && !differs; ++seed) {
        differs = SimulateBattle(1, seed).Log != first.Log;
    }
    EXPECT_TRUE(differs);
}

TEST_F(SimulationTest, BattlePagesRunAndTheirMessagesReadAsShown)
{
    // In turn 1, before anyone acts: a message with a colour, a name, a variable, a doubled
    // backslash and a pause, then both rats lose all their HP.
    TLcfEventScriptList& script = firstTurnPage();
    addLine(script, 10110, {}, "\\C[2]\\N[1] counts \\V[3] rats\\|!");
    addLine(script, 20110, {}, "Back\\\\slash\\.");
    addLine(script, 13110, {0, 1, 0, 999, 1});
    addLine(script, 13110, {1, 1, 0, 999, 1});
    script.AddLine();
    BattleSimulation battle = SimulateBattle(1, 42);
    const std::vector<std::string> expected = {
        "Aldo Lv 10 HP 110/110", "  Rat appears", "  Rat appears", "turn 1",      "  Aldo counts 0 rats!",
        "  Back\\slash",         "  Won",         "  6 EXP",       "  Found 10G", "result victory after 1 turns",
        "Aldo HP 110/110",
    };
    EXPECT_EQ(battle.Log, expected);
}

TEST_F(SimulationTest, EndBattleCommandAbortsTheBattle)
{
    TLcfEventScriptList& script = firstTurnPage();
    addLine(script, 13410, {});
    script.AddLine();
    BattleSimulation battle = SimulateBattle(1, 42);
    EXPECT_EQ(battle.Result, BattleResult::Aborted);
    EXPECT_EQ(battle.Turns, 1);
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

namespace {

bool contains(const std::vector<std::string>& log, const std::string& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

TEST(SimulationDemo, TheGuardiansThreeBattleEventsHappen)
{
    // The demo's guardian against Aren and Lysa at level 3: its eyes glow in the first turn,
    // it cracks below half its HP, and Aren rallies (and is healed) below a quarter of his.
    // Only its database: the simulation needs none of the game's pictures.
    TLcfDataBase db;
    db.LoadFromFile(std::string(NORVALE_BINARY_DIR) + "/demo/" + TLcfDataBase::kFileName);
    TLcfTestPlayer& party = db.System.BattleTestParty;
    while (party.Count() > 2) {
        party.Delete(party.ItemAt(party.Count() - 1)->Number);
    }
    for (int32_t i = 0; i < party.Count(); ++i) {
        party.ItemAt(i)->Level = 3;
    }
    BattleSimulation battle = SimulateBattle(5, 2);
    EXPECT_TRUE(contains(battle.Log, "  The guardian's eyes glow red!"));
    EXPECT_TRUE(contains(battle.Log, "  Cracks spread over the guardian!"));
    auto resolve = std::find(battle.Log.begin(), battle.Log.end(), "  Aren: I won't give up now!");
    ASSERT_NE(resolve, battle.Log.end());
    EXPECT_EQ(battle.Result, BattleResult::Victory);
}

} // namespace
