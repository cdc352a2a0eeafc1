/*
 * Tests the battle actions: hits, damage, healing, skills and conditions, with their messages,
 * sounds and shakes. Random numbers come from a scripted list that a scope object installs, so
 * each test fixes the draws in the order the code asks for them. The fixture fills the database
 * and builds a troop with one Orc; a recording stage collects what the player would see and hear.
 * Most tests run one action and then compare hit points, conditions and the stage's log.
 */
#include "runtime/battle/BattleActions.h"
#include "runtime/battle/Monster.h"
#include "runtime/battle/Player.h"
#include "runtime/platform/CodePage.h"

#include <gtest/gtest.h>

#include "tests/battle/BattleFixture.h"
#include "tests/battle/RecordingStage.h"

namespace {

class ActionTest : public BattleTest {
protected:
    ActionTest() : actions(stage, troop)
    {
        // A static switch that outlives the test, so the destructor turns it on again for other
        // tests.
        TLcfgMonsterItem::LoadPictures = false;
        TLcfVocabulary& words = db.Vocabulary;
        words.Texts[TLcfVocabulary::NormalAttack] = " attacks";
        words.Texts[TLcfVocabulary::EnemyDamaged] = "dmg";
        words.Texts[TLcfVocabulary::EnemyUndamaged] = " unhurt";
        words.Texts[TLcfVocabulary::ActorDamaged] = "hurt";
        words.Texts[TLcfVocabulary::SkillFailure0] = " resists";
        words.Texts[TLcfVocabulary::SkillFailure3] = " dodges";
        words.Texts[TLcfVocabulary::CriticalOnEnemy] = "Critical!";
        words.Texts[TLcfVocabulary::HpLong] = "HP";
        words.Texts[TLcfVocabulary::SpLong] = "SP";
        words.Texts[TLcfVocabulary::Recovery] = "+";
        db.Status.Get(1).EnemyMessage = " falls";
        db.Status.Get(2).AlreadyMessage = " is already poisoned";
        db.Status.Get(2).WearsOffMessage = " is cured";
        TLcfMonsterItem& orc = db.Monster.Item(1);
        orc.Name = "Orc";
        orc.Stats = {500, 30, 100, 40, 20, 50};
        db.MonGroup.Item(1).Members.Item(1).Monster = 1;
        // Built only after the monster and the group have been filled in, since the troop takes
        // its Orc from them.
        troop.Build(1);
        aldo.Hp = 101;
        world.Scene = 2;
        world.Party = {&aldo, &bea};
    }
    ~ActionTest() override { TLcfgMonsterItem::LoadPictures = true; }

    TLcfgMonsterItem& orc() { return troop.GetAt(0); }

    RecordingStage stage;
    TLcfgMonster troop;
    TBattleActions actions;
    TLcfgPlayerItem aldo{1};
    TLcfgPlayerItem bea{2};
};

// Attack 100 against defence 40: the base damage is 40, the variance k = 16 gives 32 .. 48.
TEST_F(ActionTest, HitDamageFollowsTheDraws)
{
    struct Case {
        std::deque<int32_t> draws; // miss, critical, variance, apply, cure
        int32_t damage;
    };
    const Case cases[] = {
        {{9999, 9999, 0, 0, 9}, 32},
        {{9999, 9999, 8, 0, 9}, 40},
        {{9999, 9999, 16, 0, 9}, 48},
        {{9999, 0, 24, 0, 9}, 120}, // critical: 40 * 3 = 120, k = 48, draw 24 keeps it
    };
    for (const Case& c : cases) {
        TLcfgMonsterItem& enemy = orc();
        TLcfgPlayerItem attacker(1);
        // The bonus makes up the difference to the base value, so the attack is 100 whatever the
        // database gives the actor.
        attacker.ChangeBonus(2, 100 - attacker.BaseParameter(TLcfgUnitItem::Attack));
        ScriptedRandom random(c.draws);
        TScopedBattleRandom scope(random);
        // Resets the damage of the case before; the Orc is the same object in every round.
        enemy.Hp = 500;
        actions.Hit(attacker, enemy);
        EXPECT_EQ(enemy.Hp, 500 - c.damage);
        // The bounds asked for fix the order of the draws as well. The variance asks for k + 1
        // values: 17 for k = 16 and 49 for k = 48. The damage is base - k / 2 + draw, so draw 0
        // gives 40 - 8 = 32.
        EXPECT_EQ(random.Asked, (std::vector<int32_t>{10000, 10000, c.damage == 120 ? 49 : 17, 100, 10}));
    }
    // The last message belongs to the critical case. The literal is split after \x01 because a hex
    // escape takes in every hex digit that follows, and both 1 and d are such digits.
    EXPECT_EQ(stage.Shown().back(), "2:Orc\x82\xc9\x01"
                                    "120\x01"
                                    "dmg");
}

TEST_F(ActionTest, ChargedCriticalIsTripleNotSixTimes)
{
    TLcfgPlayerItem attacker(1);
    attacker.ChangeBonus(2, 100 - attacker.BaseParameter(TLcfgUnitItem::Attack));
    attacker.Charged = 1;
    // The draws are no miss, a critical, the middle of the variance, then apply and cure. The
    // charge does not multiply on top: 40 * 3 = 120, not 240.
    ScriptedRandom random({9999, 0, 24, 0, 9});
    TScopedBattleRandom scope(random);
    actions.Hit(attacker, orc());
    EXPECT_EQ(orc().Hp, 500 - 120);
    // A hit uses up the charge, so it has to be set again for the second half.
    EXPECT_EQ(attacker.Charged, 0);
    // Charged without a critical: double.
    attacker.Charged = 1;
    // Here the base is 80 and k is 32, so a draw of 16 is the middle and leaves 80.
    ScriptedRandom second({9999, 9999, 16, 0, 9});
    TScopedBattleRandom scope2(second);
    orc().Hp = 500;
    actions.Hit(attacker, orc());
    EXPECT_EQ(orc().Hp, 500 - 80);
}

TEST_F(ActionTest, DefendingWithStrongDefenceTakesAQuarter)
{
    db.Player.Get(1).StrongDefence = 1;
    aldo.Action.ActionKind = TLcfgUnitActItem::Basic;
    aldo.Action.ActionSubKind = TLcfgUnitActItem::Defend;
    ScriptedRandom random({0, 9});
    TScopedBattleRandom scope(random);
    // The damage is passed in ready, so no miss, critical or variance is drawn. Defending with
    // strong defence turns 80 into 20.
    actions.ApplyDamage(aldo, 80, 10, 100);
    EXPECT_EQ(aldo.Hp, 101 - 20);
    EXPECT_EQ(stage.Log, (std::vector<std::string>{"0:Aldo\x82\xcd\x01"
                                                   "20\x01hurt",
                                                   "sound 1", "shake 3 5 8"}));
}

TEST_F(ActionTest, AWindows1252GameReadsTheDamageLineWithoutTheParticle)
{
    SetGameCodePage(CodePage::Windows1252);
    ScriptedRandom random({0, 9});
    TScopedBattleRandom scope(random);
    actions.ApplyDamage(aldo, 20, 10, 100);
    // The code page is global, so it is set back for the tests that follow.
    SetGameCodePage(CodePage::ShiftJis);
    EXPECT_EQ(stage.Shown(), (std::vector<std::string>{"0:Aldo: \x01"
                                                       "20\x01hurt"}));
}

TEST_F(ActionTest, MissChanceScalesWithAgility)
{
    struct Case {
        int32_t attackerAgility, targetAgility;
        double expected;
    };
    // Miss chance 10 (hit rate 90): twice as fast a target 15, half as fast 7.5.
    const Case cases[] = {{50, 50, 10}, {50, 100, 15}, {100, 50, 7.5}};
    for (const Case& c : cases) {
        DummyBattler u(100, {10, 10, 10, c.attackerAgility});
        DummyBattler t(100, {10, 10, 10, c.targetAgility});
        EXPECT_DOUBLE_EQ(TBattleActions::MissChance(u, t, 10), c.expected);
    }
    // A target that cannot act is always hit.
    DummyBattler u;
    DummyBattler t;
    t.AddCondition(3);
    EXPECT_EQ(TBattleActions::MissChance(u, t, 10), 0);
    // Raised evasion adds 25.
    aldo.Equipment[2] = 0;
    EXPECT_DOUBLE_EQ(TBattleActions::MissChance(u, aldo, 10), ((11.0 / 50 - 1) / 2 + 1) * 10);
}

TEST_F(ActionTest, MissShowsTheDodge)
{
    DummyBattler attacker(100, {100, 10, 10, 50});
    // The lowest draw falls under the miss chance, and the hit ends there without asking for more.
    ScriptedRandom random({0});
    TScopedBattleRandom scope(random);
    actions.Hit(attacker, orc());
    EXPECT_EQ(orc().Hp, 500);
    EXPECT_EQ(stage.Log, (std::vector<std::string>{"1:Orc dodges", "sound 2"}));
}

TEST_F(ActionTest, HealingTheDeadWithoutReviveDoesNothingSilently)
{
    TLcfSkillItem& heal = db.Skill.Get(1);
    bea.Hp = 0;
    // Condition 1 is death. The skill does not list it, so the healing is dropped without a
    // message.
    bea.SetConditionLevel(1, 1);
    actions.ApplySkill(aldo, heal, bea);
    EXPECT_EQ(bea.Hp, 0);
    EXPECT_TRUE(stage.Log.empty());
}

TEST_F(ActionTest, ReviveSkillRestoresAPercentOfMaxHp)
{
    TLcfSkillItem& revive = db.Skill.Item(9);
    revive.SkillScope = TLcfSkillItem::OneAlly;
    revive.BasePower = 50;
    revive.IntelligenceInfluence = 0;
    revive.Variance = 0;
    revive.ConditionCount = 1;
    // The list starts at condition 1. On an ally's skill a marked condition is removed, here
    // death.
    revive.Conditions = {1};
    bea.AddCondition(1);
    // Adding condition 1 also sets the hit points to 0, which the percentage below relies on.
    ASSERT_EQ(bea.Hp, 0);
    actions.ApplySkill(aldo, revive, bea);
    EXPECT_FALSE(bea.HasCondition(1));
    EXPECT_EQ(bea.Hp, bea.MaxHp() * 50 / 100);
}

TEST_F(ActionTest, InflictingAHeldConditionCountsAsEffective)
{
    TLcfSkillItem& venom = db.Skill.Item(9);
    venom.SkillScope = TLcfSkillItem::OneEnemy;
    venom.ConditionCount = 2;
    // The second entry stands for condition 2, the poison; on an enemy it is inflicted.
    venom.Conditions = {0, 1};
    orc().AddCondition(2);
    actions.ApplySkill(aldo, venom, orc());
    EXPECT_EQ(stage.Shown(), (std::vector<std::string>{"0:Orc is already poisoned"}));
    // Without the condition, a failed infliction shows the failure text.
    stage.Log.clear();
    orc().RemoveCondition(2);
    // The 99 is too high for the infliction to succeed.
    ScriptedRandom random({0, 99});
    TScopedBattleRandom scope(random);
    actions.ApplySkill(aldo, venom, orc());
    EXPECT_FALSE(orc().HasCondition(2));
    EXPECT_EQ(stage.Shown(), (std::vector<std::string>{"0:Orc resists"}));
}

TEST_F(ActionTest, SpRecoveryAtFullSpStillShowsZero)
{
    // The result is true although nothing was gained, and the message gives the 0 that was really
    // added.
    EXPECT_TRUE(actions.RecoverSp(aldo, 10, 100));
    EXPECT_EQ(stage.Shown(), (std::vector<std::string>{"0:Aldo\x82\xccSP\x82\xaa\x01"
                                                       "0\x01+"}));
}

TEST_F(ActionTest, ZeroDamageShowsTheUnhurtText)
{
    ScriptedRandom random({0, 9});
    TScopedBattleRandom scope(random);
    EXPECT_TRUE(actions.ApplyDamage(orc(), 0, 10, 100));
    EXPECT_EQ(stage.Shown(), (std::vector<std::string>{"0:Orc unhurt"}));
    // A chance not met: no effect, no message.
    stage.Log.clear();
    // The chance is met only by a draw below it: 50 is not below 50, so the action fails.
    ScriptedRandom miss({50});
    TScopedBattleRandom scope2(miss);
    EXPECT_FALSE(actions.ApplyDamage(orc(), 10, 10, 50));
    EXPECT_TRUE(stage.Log.empty());
}

TEST_F(ActionTest, KillingBlowShowsTheCollapse)
{
    ScriptedRandom random({0});
    TScopedBattleRandom scope(random);
    orc().Hp = 5;
    // 50 damage against 5 hit points stops at 0, but the message still shows the full 50.
    actions.ApplyDamage(orc(), 50, 10, 100);
    EXPECT_EQ(orc().Hp, 0);
    EXPECT_EQ(orc().CollapseTimer, 36);
    EXPECT_EQ(stage.Shown(), (std::vector<std::string>{"0:Orc\x82\xc9\x01"
                                                       "50\x01"
                                                       "dmg",
                                                       "1:Orc falls"}));
}

TEST_F(ActionTest, TurnOfASleepingBattlerWearsOffByTheDraw)
{
    orc().SetConditionLevel(3, 1); // sleep: min turns 0, 50 % per turn
    orc().Action.ActionKind = TLcfgUnitActItem::Nothing;
    // Against 50 %, the draw of 60 keeps the sleep and raises its level, the turn count, from 1 to
    // 2; the draw of 10 ends it.
    ScriptedRandom random({60, 10});
    TScopedBattleRandom scope(random);
    actions.PerTurnConditions(orc());
    EXPECT_EQ(orc().ConditionLevel(3), 2);
    actions.PerTurnConditions(orc());
    EXPECT_FALSE(orc().HasCondition(3));
}

} // namespace
