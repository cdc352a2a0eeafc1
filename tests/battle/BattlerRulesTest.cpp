/*
 * Checks the rules that battlers share, without running a battle: which skills they may use, how
 * conditions rewrite a pending action, initiative, damage and effect formulas, and the automatic
 * choice of an action. Tests build actors from database records or plain dummies with given
 * parameters, and set the world's scene, party and enemies where a rule reads them. Where chance
 * matters, a scripted random source is put in place by a scope object; it supplies the draws in
 * order and records the bound of each request, so both the result and the range asked for can be
 * checked.
 */
#include "runtime/battle/ActorActionChoice.h"
#include "runtime/battle/Player.h"

#include <gtest/gtest.h>

#include "tests/battle/BattleFixture.h"

namespace {

class BattlerRulesTest : public BattleTest {};

TEST_F(BattlerRulesTest, SkillUseDependsOnSceneSpSealsAndWeapons)
{
    TLcfSkillItem& teleport = db.Skill.Item(4);
    teleport.SkillKind = TLcfSkillItem::Teleport;
    TLcfSkillItem& lever = db.Skill.Item(5);
    lever.SkillKind = TLcfSkillItem::Switch;
    // Makes the switch skill usable in battle too, which the table checks by expecting it to work
    // in scene 1 and in scene 2.
    lever.UsableInBattle = 1;
    TLcfSkillItem& slash = db.Skill.Item(6); // needs a weapon of attribute 1
    slash.SkillScope = TLcfSkillItem::OneEnemy;
    slash.IntelligenceInfluence = 0;
    slash.AttributeCount = 1;
    slash.Attributes = {1};
    struct Case {
        uint8_t scene;
        int32_t skill;
        int32_t sp;
        int32_t condition;
        bool expected;
    };
    // Each row gives the scene, skill, SP, condition to add (0 for none) and the expected answer.
    // Skill numbers 0 and 99 must be refused quietly, without an exception.
    const Case cases[] = {
        {1, 1, 21, 0, true},                       // healing one ally from the menu
        {1, 2, 21, 0, false},                      // an attack skill in the menu
        {2, 2, 21, 0, true},  {2, 2, 2, 0, false}, // 3 SP needed
        {2, 2, 21, 6, false},                      // sealed: intelligence influence 3 reaches silence's limit 3
        {1, 4, 21, 0, false},                      // teleporting is not allowed in this world
        {2, 4, 21, 0, false}, {1, 5, 21, 0, true},   {2, 5, 21, 0, true},
        {0, 1, 21, 0, false}, {2, 6, 21, 0, false}, // the sword has no attribute 1
        {2, 0, 21, 0, false}, {2, 99, 21, 0, false},
    };
    for (const Case& c : cases) {
        // A new actor for each row, so that SP and conditions from one row cannot affect the next.
        TLcfgPlayerItem aldo(1);
        world.Scene = c.scene;
        aldo.Sp = c.sp;
        if (c.condition) {
            aldo.AddCondition(c.condition);
        }
        EXPECT_EQ(aldo.CanUseSkill(c.skill), c.expected) << "scene " << int(c.scene) << " skill " << c.skill;
    }
    // Half SP cost rounds up: 3 costs 2.
    TLcfgPlayerItem aldo(1);
    // The mail is what halves the cost. The table shows the same skill refused at 2 SP without it;
    // here the cost is (3 + 1) div 2 = 2 and those 2 SP are just enough.
    aldo.Equipment[2] = kMail;
    world.Scene = 2;
    aldo.Sp = 2;
    EXPECT_TRUE(aldo.CanUseSkill(2));
    EXPECT_EQ(aldo.SkillSpCost(db.Skill.Get(2)), 2);
}

TEST_F(BattlerRulesTest, ConditionsInBattleCorrectThePendingAction)
{
    world.Scene = 2;
    DummyBattler enemy;
    // Rage picks its target as soon as it is added, so the enemy list has to be filled before
    // AddCondition.
    world.Enemies = {&enemy};
    TLcfgPlayerItem aldo(1);
    world.Party = {&aldo};

    aldo.Action.ActionKind = TLcfgUnitActItem::UseSkill;
    aldo.Action.Skill = 2;
    aldo.AddCondition(4); // rage: chooses an attack on an enemy at once
    EXPECT_EQ(aldo.Action.ActionKind, TLcfgUnitActItem::Basic);
    EXPECT_EQ(aldo.Action.TargetKind, TLcfgUnitActItem::OneEnemy);
    // The attack was forced by the rage, so it goes when the rage does; the skill chosen earlier
    // does not come back.
    aldo.RemoveCondition(4);
    EXPECT_EQ(aldo.Action.ActionKind, TLcfgUnitActItem::Nothing);

    aldo.Action.ActionKind = TLcfgUnitActItem::Basic;
    aldo.Charged = 1;
    aldo.AddCondition(3); // sleep: no action
    EXPECT_EQ(aldo.Action.ActionKind, TLcfgUnitActItem::Nothing);
    // Losing the turn also loses the charge, so it cannot strengthen a later attack.
    EXPECT_EQ(aldo.Charged, 0);

    TLcfgPlayerItem bea(2);
    bea.Action.ActionKind = TLcfgUnitActItem::UseSkill;
    bea.Action.Skill = 2;
    bea.AddCondition(6); // silence seals the skill
    EXPECT_EQ(bea.Action.ActionKind, TLcfgUnitActItem::Nothing);

    // A modifier and a lowered resistance are set first, so that the fall caused by condition 1
    // has something to clear besides the HP.
    bea.ChangeModifier(TLcfgUnitItem::Defence, 5);
    bea.LowerResistance(1);
    bea.AddCondition(1);
    EXPECT_EQ(bea.Hp, 0);
    EXPECT_EQ(bea.Modifiers, (std::array<int32_t, 4>{}));
    EXPECT_EQ(bea.AttributeShift(1), 0);
}

TEST_F(BattlerRulesTest, InitiativeAddsAgilityDrawAndFirstStrike)
{
    // One value for each of the two rolls. Agility 25 gives the bound 25 div 4 + 3 = 9, and the
    // draw of 4 brings both rolls to 29 before any bonus.
    ScriptedRandom random({4, 4});
    TScopedBattleRandom scope(random);
    TLcfgPlayerItem bea(2); // agility 25: draws random(25 div 4 + 3)
    bea.Action.ActionKind = TLcfgUnitActItem::Basic;
    bea.RollInitiative();
    EXPECT_EQ(bea.Initiative, 25 + 4 + 9999);
    // The 9999 goes with attacking only, so defending leaves 25 + 4 = 29.
    bea.Action.ActionSubKind = TLcfgUnitActItem::Defend;
    bea.RollInitiative();
    EXPECT_EQ(bea.Initiative, 29);
    EXPECT_EQ(random.Asked, (std::vector<int32_t>{9, 9}));
}

TEST_F(BattlerRulesTest, EndOfBattleKeepsOnlyLastingConditions)
{
    TLcfgPlayerItem aldo(1);
    aldo.SetConditionLevel(2, 3); // kind 1, never wears off: stays
    aldo.SetConditionLevel(3, 1); // kind 0: goes
    // Every piece of battle state is moved off its resting value before the cleanup; otherwise the
    // zero checks would pass even if nothing were cleared.
    aldo.ChangeModifier(TLcfgUnitItem::Attack, 4);
    aldo.RaiseResistance(2);
    aldo.Charged = 1;
    aldo.Action.ActionKind = TLcfgUnitActItem::UseSkill;
    aldo.EndOfBattleCleanup();
    EXPECT_EQ(aldo.CurrentConditions(), (std::vector<int32_t>{2}));
    EXPECT_EQ(aldo.Modifiers[0], 0);
    EXPECT_EQ(aldo.AttributeShift(2), 0);
    EXPECT_EQ(aldo.Charged, 0);
    EXPECT_EQ(aldo.Action.ActionKind, TLcfgUnitActItem::Nothing);
}

TEST_F(BattlerRulesTest, ResistanceShiftsStayWithinOneStep)
{
    TLcfgPlayerItem aldo(1);
    // Aldo's own rank here is 2. Lowering takes it to 1, and two raises lead back through 2 to 3.
    // A further step at either end returns false and leaves the rank where it was.
    EXPECT_TRUE(aldo.LowerResistance(2));
    EXPECT_FALSE(aldo.LowerResistance(2));
    EXPECT_EQ(aldo.EffectiveAttributeRank(2), 1);
    EXPECT_TRUE(aldo.RaiseResistance(2));
    EXPECT_TRUE(aldo.RaiseResistance(2));
    EXPECT_FALSE(aldo.RaiseResistance(2));
    EXPECT_EQ(aldo.EffectiveAttributeRank(2), 3);
    // Rank 4 cannot be raised, rank 0 cannot be lowered.
    DummyBattler dummy;
    dummy.Rank = 4;
    EXPECT_FALSE(dummy.RaiseResistance(1));
    dummy.Rank = 0;
    EXPECT_FALSE(dummy.LowerResistance(1));
}

TEST_F(BattlerRulesTest, PhysicalDamageEstimateUsesTheBestRateOfEachKind)
{
    struct Case {
        int32_t attack, defence;
        int32_t targetRank;
        int32_t weapon;
        int32_t expected;
    };
    // Rates by rank: 300, 200, 100, 50, 0. The poison blade has attribute 2 (kind 1).
    const Case cases[] = {
        {100, 40, 2, 0, 40}, // 100 div 2 - 40 div 4
        {10, 100, 2, 0, 0},  // never below 0
        {100, 40, 0, kPoisonBlade, 120},
        {100, 40, 3, kPoisonBlade, 20},
        {100, 40, 4, kPoisonBlade, 0},
    };
    for (const Case& c : cases) {
        DummyBattler attacker(100, {c.attack, 10, 10, 10});
        DummyBattler target(100, {10, c.defence, 10, 10});
        target.Rank = c.targetRank;
        TLcfgPlayerItem aldo(1);
        aldo.Equipment = {static_cast<int16_t>(c.weapon), 0, 0, 0, 0};
        // Adds the gap between the base attack and the wanted one, so the row's attack applies
        // whatever the actor's level gives. ChangeBonus numbers attack as 2, BaseParameter as 0.
        aldo.ChangeBonus(2, c.attack - aldo.BaseParameter(0));
        EXPECT_EQ(aldo.PhysicalDamageEstimate(target), c.expected) << c.attack << " " << c.defence << " " << c.weapon;
    }
}

TEST_F(BattlerRulesTest, SkillEffectValueWithDefenceAndVariance)
{
    TLcfSkillItem& fire = db.Skill.Get(2);
    fire.BasePower = 50;
    fire.AttackInfluence = 4;
    fire.IntelligenceInfluence = 8;
    fire.Variance = 2;
    // The parameters are attack, defence, intelligence and agility: the user's 100 and 60 raise
    // the value, the target's 80 and 40 reduce it.
    DummyBattler user(100, {100, 10, 60, 10});
    DummyBattler target(100, {10, 80, 40, 10});
    // 50 + 100 * 4 div 20 + 60 * 8 div 40 = 82; - (80 * 4 div 40 + 40 * 8 div 80) = 70.
    // Variance 2: h = 70 * 2 div 10 = 14; v = random(15) + 70 - 7.
    ScriptedRandom random({14});
    TScopedBattleRandom scope(random);
    // 14 is the largest answer random(15) can give, so 77 is the top of the range; a draw of 0
    // would give 63.
    EXPECT_EQ(user.SkillEffectValue(fire, target), 77);
    EXPECT_EQ(random.Asked, (std::vector<int32_t>{15}));
    // Ignoring defence, no variance.
    fire.IgnoresDefence = 1;
    fire.Variance = 0;
    // The 12 points of defence stay in, and without variance the 82 comes out unchanged.
    EXPECT_EQ(user.SkillEffectValue(fire, target), 82);
    // Own-side skills never subtract the target's defence.
    fire.IgnoresDefence = 0;
    fire.SkillScope = TLcfSkillItem::OneAlly;
    EXPECT_EQ(user.SkillEffectValue(fire, target), 82);
}

TEST_F(BattlerRulesTest, SkillWorthUsingOnATarget)
{
    DummyBattler user;
    DummyBattler alive;
    DummyBattler dead;
    dead.Hp = 0;
    TLcfSkillItem& revive = db.Skill.Item(7);
    revive.SkillScope = TLcfSkillItem::OneAlly;
    revive.ConditionCount = 1;
    // The list holds a flag per condition, counted from 1: a first entry of 1 means condition 1,
    // the fallen state, which makes a dead target worth using the skill on.
    revive.Conditions = {1};
    TLcfSkillItem& cure = db.Skill.Item(8);
    cure.SkillScope = TLcfSkillItem::OneAlly;
    cure.ConditionCount = 2;
    // The flags 0, 1 leave out condition 1 and select condition 2, so the cure becomes worth using
    // only after condition 2 is added below.
    cure.Conditions = {0, 1};
    EXPECT_TRUE(user.SkillWorthUsing(revive, dead));
    EXPECT_FALSE(user.SkillWorthUsing(db.Skill.Get(1), dead));
    EXPECT_TRUE(user.SkillWorthUsing(db.Skill.Get(1), alive));
    EXPECT_FALSE(user.SkillWorthUsing(cure, alive));
    alive.AddCondition(2);
    EXPECT_TRUE(user.SkillWorthUsing(cure, alive));
    EXPECT_TRUE(user.SkillWorthUsing(db.Skill.Get(2), alive));
    EXPECT_FALSE(user.SkillWorthUsing(db.Skill.Get(2), dead));
}

TEST_F(BattlerRulesTest, AutomaticActorAttacksUnlessASkillRatesHigher)
{
    world.Scene = 2;
    TLcfgPlayerItem aldo(1);
    DummyBattler weak(8, {10, 0, 10, 10});
    DummyBattler strong(900, {10, 0, 10, 10});
    // Attack 16 against defence 0 estimates 8 damage. It kills the weak one: 1.5, then
    // * 1.5 + jitter, at least 2.25. The strong one, first living enemy, gets 8 / 900 * 1.5 +
    // 0.5, then * 1.5 + jitter: below 1.8. So the attack goes to enemy 1 whatever the draws.
    std::vector<TLcfgUnitItem*> party = {&aldo};
    // The weak enemy stands second, so picking index 1 shows that the rating decided and not the
    // order of the list.
    std::vector<TLcfgUnitItem*> enemies = {&strong, &weak};
    ChooseActorAction(aldo, party, enemies);
    EXPECT_EQ(aldo.Action.ActionKind, TLcfgUnitActItem::Basic);
    EXPECT_EQ(aldo.Action.TargetKind, TLcfgUnitActItem::OneEnemy);
    EXPECT_EQ(aldo.Action.TargetIndex, 1);

    // A hurt actor with a strong heal and nothing to hit prefers the heal on itself.
    TLcfSkillItem& heal = db.Skill.Get(1);
    heal.BasePower = 200;
    heal.Variance = 0;
    // With 1 HP left the heal rates high, and with both enemies at 0 HP an attack has no target to
    // compete with it.
    aldo.Hp = 1;
    strong.Hp = 0;
    weak.Hp = 0;
    ChooseActorAction(aldo, party, enemies);
    EXPECT_EQ(aldo.Action.ActionKind, TLcfgUnitActItem::UseSkill);
    EXPECT_EQ(aldo.Action.Skill, 1);
    EXPECT_EQ(aldo.Action.TargetKind, TLcfgUnitActItem::OneMember);
    EXPECT_EQ(aldo.Action.TargetIndex, 0);

    // Berserk: an enemy by random(number of enemies).
    ScriptedRandom random({1});
    TScopedBattleRandom scope(random);
    // Both enemies are still at 0 HP, yet the bound asked for is 2: this draw counts the whole
    // enemy list and not just the living.
    aldo.SetConditionLevel(4, 1);
    ChooseActorAction(aldo, party, enemies);
    EXPECT_EQ(aldo.Action.TargetKind, TLcfgUnitActItem::OneEnemy);
    EXPECT_EQ(aldo.Action.TargetIndex, 1);
    EXPECT_EQ(random.Asked, (std::vector<int32_t>{2}));
}

} // namespace
