/*
 * These tests check actor state and the actor list: levels, equipment, conditions, HP and SP
 * limits, and the saved form. An actor is built from an id alone, so its curves, items and
 * conditions come from the current database, and its inventory, step count and messages go through
 * the installed battler world. BattleTest sets up both before each test body, so an actor must be
 * created inside the body. Expected values are worked out from the flat curves and item bonuses of
 * the fixture, and a change there shifts numbers here.
 */
#include "runtime/battle/Player.h"

#include <gtest/gtest.h>

#include "runtime/catalog/CatalogStream.h"
#include "tests/battle/BattleFixture.h"

namespace {

class ActorTest : public BattleTest {};

// Aldo's curves give base + level, so level 1 means 100 + 1 HP and 20 + 1 SP. Of his three
// learning entries only skill 1 has a level he has reached.
TEST_F(ActorTest, ResetStartsFromTheDatabase)
{
    TLcfgPlayerItem aldo(1);
    EXPECT_EQ(aldo.Level, 1);
    EXPECT_EQ(aldo.Experience, 0);
    EXPECT_EQ(aldo.Hp, 101);
    EXPECT_EQ(aldo.Sp, 21);
    EXPECT_EQ(aldo.Skills, (std::vector<int16_t>{1}));
    EXPECT_EQ(aldo.Equipped(0), kSword);
    EXPECT_EQ(aldo.Equipped(1), kShield);
    EXPECT_EQ(aldo.Name(), "Aldo");
    // This one-byte marker stands for "no name of its own", which is why Name() still answers with
    // the database name. SetName() puts it back when it is given the database name.
    EXPECT_EQ(aldo.NameOverride, "\x01");

    // Level 5 learns what the list offers up to it; the daggers go into both hands.
    TLcfgPlayerItem bea(2);
    EXPECT_EQ(bea.Level, 5);
    // An actor who starts above level 1 gets that level's experience threshold. With 0 experience
    // the next gain or loss would pull the level back down.
    EXPECT_EQ(bea.Experience, bea.ExperienceFor(5));
    EXPECT_EQ(bea.Equipped(0), kDagger);
    EXPECT_EQ(bea.Equipped(1), kDagger);
    // No item was taken from the inventory.
    EXPECT_TRUE(world.Inventory.empty());
}

TEST_F(ActorTest, ParametersAreClampedToTheirLimits)
{
    struct Case {
        int stat;
        int32_t bonus;
        int32_t expected;
    };
    // Level 1 curves: HP 101, SP 21, attack 11 (+5 sword), defence 11 (+3 shield).
    const Case cases[] = {
        {0, 0, 101}, {0, -500, 1}, {0, 999, 999}, {1, 0, 21}, {1, -999, 0}, {1, 990, 999},
        {2, 0, 16},  {2, -100, 1}, {2, 999, 999}, {3, 0, 14}, {4, 0, 11},   {5, -11, 1},
    };
    // Stats 0 and 1 are maximum HP and SP, and stats 2 to 5 map to parameters 0 to 3, hence the
    // c.stat - 2. The lower limit is 1 for everything except SP, which may reach 0; the upper
    // limit is 999. For example, 21 + 990 = 1011 SP becomes 999, and 11 - 11 = 0 in stat 5 becomes
    // 1.
    for (const Case& c : cases) {
        TLcfgPlayerItem aldo(1);
        aldo.ChangeBonus(c.stat, c.bonus);
        int32_t value = c.stat == 0 ? aldo.MaxHp() : c.stat == 1 ? aldo.MaxSp() : aldo.BaseParameter(c.stat - 2);
        EXPECT_EQ(value, c.expected) << "stat " << c.stat << " bonus " << c.bonus;
    }
    // Bonuses themselves stay within -999 .. 999, and HP follows a lower maximum.
    TLcfgPlayerItem aldo(1);
    aldo.ChangeBonus(0, 5000);
    EXPECT_EQ(aldo.MaxHpBonus, 999);
    // The stored bonus is clamped, not just the result: 999 - 5000 = -4001 is kept as -999. The
    // maximum is then 101 - 999, raised to 1, and current HP is cut to it.
    aldo.ChangeBonus(0, -5000);
    EXPECT_EQ(aldo.MaxHpBonus, -999);
    EXPECT_EQ(aldo.Hp, 1);
}

TEST_F(ActorTest, BattleModifiersAreBoundedByTheBaseValue)
{
    struct Case {
        int32_t attackBonus;
        int32_t change;
        int32_t expectedChange;
        int32_t expectedEffective;
    };
    // Base attack 16 (11 + sword 5): the modifier stays within -8 .. +16.
    const Case cases[] = {
        {0, 5, 5, 21},   {0, 100, 16, 32}, {0, -100, -8, 8}, {-100, -5, 0, 1}, // attack 1: lower bound 0
        {-100, 3, 1, 2},
    };
    // ChangeModifier() returns the change that took effect, not the one asked for. The range runs
    // from minus half the base, in whole numbers, to plus the base. With a bonus of -100 the base
    // is clamped to 1, so the range is 0 to 1: -5 changes nothing and 3 counts as 1.
    for (const Case& c : cases) {
        TLcfgPlayerItem aldo(1);
        aldo.ChangeBonus(2, c.attackBonus);
        EXPECT_EQ(aldo.ChangeModifier(TLcfgUnitItem::Attack, c.change), c.expectedChange);
        EXPECT_EQ(aldo.EffectiveAttack(), c.expectedEffective);
    }
    // A condition that halves attack halves the effective value.
    TLcfgPlayerItem aldo(1);
    // Condition 5 halves only the first of the four parameters, so attack goes from 16 to 8 while
    // defence stays at 11 + 3 = 14.
    aldo.AddCondition(5);
    EXPECT_EQ(aldo.EffectiveAttack(), 8);
    EXPECT_EQ(aldo.EffectiveDefence(), 14);
}

TEST_F(ActorTest, EquipTestFollowsSlotTypesUsersAndTwoWeapons)
{
    struct Case {
        int32_t actor;
        int32_t item;
        int slot;
        bool expected;
    };
    // Item 0 means an empty slot and fits wherever the slot exists. Slot 1 depends on the actor:
    // Aldo takes a shield there and no weapon, while Bea, who fights with two weapons, takes a
    // weapon and no shield. The dagger's user list {0, 1} is indexed by actor id - 1, so it admits
    // actor 2 only; the sword has no list and suits both. Item 99, absent from the database, and
    // slots outside 0 to 4 are refused.
    const Case cases[] = {
        {1, 0, 3, true},        {1, kSword, 0, true},  {1, kSword, 1, false},  {1, kShield, 1, true},
        {1, kShield, 0, false}, {1, kMail, 2, true},   {1, kRing, 4, true},    {1, kRing, 3, false},
        {1, kDagger, 0, false}, // not in the dagger's user list
        {2, kDagger, 0, true},  {2, kDagger, 1, true}, {2, kShield, 1, false}, {2, kSword, 1, true},
        {1, kPotion, 0, false}, {1, 99, 0, false},     {1, kSword, 5, false},  {1, 0, -1, false},
    };
    for (const Case& c : cases) {
        TLcfgPlayerItem actor(c.actor);
        EXPECT_EQ(actor.CanEquip(c.item, c.slot), c.expected)
            << "actor " << c.actor << " item " << c.item << " slot " << c.slot;
    }
}

TEST_F(ActorTest, EquippingSwapsWithTheInventory)
{
    TLcfgPlayerItem aldo(1);
    world.Inventory = {{kGreatAxe, 1}, {kMail, 2}};
    // Slot 2 was empty, so one mail leaves the stock of two and nothing comes back.
    aldo.Equip(2, kMail);
    EXPECT_EQ(aldo.Equipped(2), kMail);
    EXPECT_EQ(world.Count(kMail), 1);
    // A two-handed weapon in slot 0 sends the shield back.
    aldo.Equip(0, kGreatAxe);
    EXPECT_EQ(aldo.Equipped(0), kGreatAxe);
    EXPECT_EQ(aldo.Equipped(1), 0);
    // The sword was never in the inventory, because starting equipment is not taken from it. Its
    // count of 1 therefore comes from the swap alone.
    EXPECT_EQ(world.Count(kSword), 1);
    EXPECT_EQ(world.Count(kShield), 1);
    EXPECT_EQ(world.Count(kGreatAxe), 0);
    // Taking up the shield again gives up the axe.
    aldo.Equip(1, kShield);
    EXPECT_EQ(aldo.Equipped(1), kShield);
    EXPECT_EQ(aldo.Equipped(0), 0);
    EXPECT_EQ(world.Count(kGreatAxe), 1);
    // What cannot go into a slot leaves everything as it was.
    aldo.Equip(1, kMail);
    // The fit must be tested before anything moves. Otherwise the shield would already be back in
    // the inventory, or a mail gone from it, when the slot refuses the item.
    EXPECT_EQ(aldo.Equipped(1), kShield);
    EXPECT_EQ(world.Count(kMail), 1);
    aldo.Unequip(2);
    EXPECT_EQ(world.Count(kMail), 2);
}

TEST_F(ActorTest, EquipmentChoicesListMatchingInventoryItems)
{
    world.Inventory = {{kShield, 1}, {kDagger, 1}, {kSword, 3}, {kGreatAxe, 1}, {kPotion, 5}};
    TLcfgPlayerItem aldo(1);
    // The choices keep inventory order and leave out the dagger, which Aldo may not use. Worn
    // items are not added: the sword is listed because the inventory holds some.
    EXPECT_EQ(aldo.EquipmentChoices(0), (std::vector<int32_t>{kSword, kGreatAxe}));
    EXPECT_EQ(aldo.EquipmentChoices(1), (std::vector<int32_t>{kShield}));
    TLcfgPlayerItem bea(2);
    // Bea's second hand is a weapon slot, so the shield drops out and even the two-handed axe is
    // offered.
    EXPECT_EQ(bea.EquipmentChoices(1), (std::vector<int32_t>{kDagger, kSword, kGreatAxe}));
}

TEST_F(ActorTest, WeaponsDecideHitRateCriticalsAndAnimations)
{
    TLcfgPlayerItem aldo(1);
    EXPECT_EQ(aldo.HitRate(), 80);
    // The base chance is one in 30, given as a percentage, and the sword adds 5 points. Once the
    // weapon is off, only the base chance remains and the hit rate is the unarmed 90.
    EXPECT_DOUBLE_EQ(aldo.CriticalChance(), 100.0 / 30 + 5);
    EXPECT_EQ(aldo.WeaponAnimation(), 7);
    EXPECT_EQ(aldo.SecondWeaponAnimation(), 0);
    aldo.Unequip(0);
    EXPECT_EQ(aldo.HitRate(), 90);
    EXPECT_EQ(aldo.WeaponAnimation(), 1);
    EXPECT_DOUBLE_EQ(aldo.CriticalChance(), 100.0 / 30);

    // Two weapons: the better hit rate and critical bonus of the two.
    TLcfgPlayerItem bea(2);
    // Writing Equipment directly skips the slot checks and the inventory, which lets a test set up
    // any combination.
    bea.Equipment = {kDagger, kSword, 0, 0, 0};
    EXPECT_EQ(bea.HitRate(), 80);
    // The larger bonus counts, not the sum: the dagger's 10 beats the sword's 5, giving 5 + 10 =
    // 15. In the same way the sword's hit rate of 80 beats the dagger's 70.
    EXPECT_DOUBLE_EQ(bea.CriticalChance(), 100.0 / 20 + 10);
    EXPECT_EQ(bea.WeaponAnimation(), 3);
    EXPECT_EQ(bea.SecondWeaponAnimation(), 7);
    EXPECT_TRUE(bea.FirstStrike());
    bea.Equipment = {0, kSword, 0, 0, 0};
    // A lone weapon in the second hand counts as the first weapon, so its animation moves up and
    // no second one is reported.
    EXPECT_EQ(bea.WeaponAnimation(), 7);
    EXPECT_EQ(bea.SecondWeaponAnimation(), 0);
    bea.Equipment = {0, 0, 0, 0, 0};
    EXPECT_EQ(bea.WeaponAnimation(), 4);
}

TEST_F(ActorTest, EquipmentGivesAttributesConditionsAndFlags)
{
    TLcfgPlayerItem aldo(1);
    // The shield's attribute raises the rank by one (C to D).
    EXPECT_EQ(aldo.AttributeRank(1), 3);
    EXPECT_EQ(aldo.AttributeRank(2), 2);
    // The shield's attribute works for defence only; an attack takes its attributes from weapons.
    EXPECT_FALSE(aldo.AttackHasAttribute(1));
    aldo.Equipment = {kPoisonBlade, 0, kMail, 0, kRing};
    // Attribute and condition lists are indexed by id - 1, so the blade's {0, 1} names number 2 in
    // both. The blade inflicts condition 2 at 30, the ring wards it off at 40, and condition 3,
    // listed nowhere, gives 0.
    EXPECT_TRUE(aldo.AttackHasAttribute(2));
    EXPECT_EQ(aldo.AttackConditionChance(2), 30);
    EXPECT_EQ(aldo.ConditionProtection(2), 40);
    EXPECT_EQ(aldo.AttackConditionChance(3), 0);
    EXPECT_TRUE(aldo.HalfSpCost());
    EXPECT_TRUE(aldo.PreventsCritical());
    EXPECT_FALSE(aldo.FirstStrike());
    aldo.Equipment = {kGreatAxe, 0, 0, 0, 0};
    EXPECT_EQ(aldo.AttackSpCost(), 2);
}

TEST_F(ActorTest, HealingAndDamageKeepTheirLimits)
{
    TLcfgPlayerItem aldo(1);
    aldo.Hp = 50;
    // Healing and damage return the amount that took effect: 101 - 50 = 51 here. Further down, 500
    // points that may not kill take 100 and leave 1 HP.
    EXPECT_EQ(aldo.HealHp(1000), 51);
    EXPECT_EQ(aldo.Hp, 101);
    EXPECT_EQ(aldo.DamageHp(500, TLcfgUnitItem::Kill::NotAllowed), 100);
    EXPECT_EQ(aldo.Hp, 1);
    EXPECT_FALSE(aldo.HasCondition(1));
    EXPECT_EQ(aldo.DamageHp(5, TLcfgUnitItem::Kill::Allowed), 1);
    EXPECT_EQ(aldo.Hp, 0);
    // Reaching 0 HP brings on condition 1, the knock-out, so the two always go together in this
    // test.
    EXPECT_TRUE(aldo.HasCondition(1));
    // At 0 HP neither healing nor damage does anything.
    EXPECT_EQ(aldo.HealHp(10), 0);
    EXPECT_EQ(aldo.DamageHp(10, TLcfgUnitItem::Kill::Allowed), 0);
    EXPECT_EQ(aldo.Hp, 0);
    // Removing the knock-out brings HP to 1.
    aldo.RemoveCondition(1);
    EXPECT_EQ(aldo.Hp, 1);
    EXPECT_EQ(aldo.LoseSp(100), 21);
    EXPECT_EQ(aldo.GainSp(5), 5);
}

TEST_F(ActorTest, ColoursOfHpAndSp)
{
    struct Case {
        int32_t hp, sp, hpColor, spColor;
    };
    // Max HP 101 (a quarter is 25), max SP 21 (5).
    const Case cases[] = {{101, 21, 0, 0}, {26, 6, 0, 0}, {25, 5, 4, 4}, {1, 0, 4, 4}, {0, 0, 5, 4}};
    // The warning colour 4 starts at exactly a quarter of the maximum, rounded down: 25 of 101 HP
    // has it and 26 does not. Only HP has a separate colour for 0; SP at 0 keeps 4.
    for (const Case& c : cases) {
        TLcfgPlayerItem aldo(1);
        aldo.Hp = c.hp;
        aldo.Sp = c.sp;
        EXPECT_EQ(aldo.HpColor(), c.hpColor) << c.hp;
        EXPECT_EQ(aldo.SpColor(), c.spColor) << c.sp;
    }
}

TEST_F(ActorTest, PriorityPushesMinorConditionsOut)
{
    struct Case {
        std::vector<int32_t> held;
        int32_t added;
        std::vector<int32_t> expected;
    };
    // Priorities: 1 → 100, 2 → 90, 3 → 91, 4, 5, 6 → 50.
    const Case cases[] = {
        {{2, 3}, 1, {1, 3}}, // 100 removes 90, keeps 91
        {{4, 5}, 2, {2}},    // 90 removes both 50s
        {{2}, 4, {2}},       // a 50 under a 90 goes at once
        {{4}, 5, {4, 5}},    // equal priorities stay together
        {{}, 3, {3}},
    };
    // A gap of 10 in priority is enough to push a condition out, while a gap of 9 is not: 100
    // removes 90 but keeps 91.
    for (const Case& c : cases) {
        TLcfgPlayerItem aldo(1);
        // The held conditions are set through SetConditionLevel(), so AddCondition() runs just
        // once per case.
        for (int32_t condition : c.held) {
            aldo.SetConditionLevel(condition, 1);
        }
        aldo.AddCondition(c.added);
        EXPECT_EQ(aldo.CurrentConditions(), c.expected) << "adding " << c.added;
    }
}

TEST_F(ActorTest, LeadingConditionTakesTheHigherIdAmongEquals)
{
    TLcfgPlayerItem aldo(1);
    EXPECT_EQ(aldo.LeadingCondition(), 0);
    EXPECT_EQ(aldo.LeadingConditionName(), "Normal");
    EXPECT_EQ(aldo.LeadingConditionColor(), 0);
    aldo.AddCondition(4);
    aldo.AddCondition(5);
    EXPECT_EQ(aldo.LeadingCondition(), 5);
    EXPECT_EQ(aldo.LeadingConditionName(), "Weak");
    // Sleep has priority 91, which outranks both 50s and removes them. With condition 5 gone, its
    // hit rate of 60 no longer applies.
    aldo.AddCondition(3);
    EXPECT_EQ(aldo.LeadingCondition(), 3);
    EXPECT_FALSE(aldo.CanAct());
    EXPECT_FALSE(aldo.PermanentlyDisabled()); // sleep wears off
    EXPECT_EQ(aldo.HitRateFactor(), 100);     // the 50s went
}

TEST_F(ActorTest, LevelUpLearnsSkillsInListOrderAndShowsLines)
{
    TLcfgPlayerItem aldo(1);
    // One gain crosses three levels, yet only one level line appears, naming the final level. The
    // skill lines and an empty line follow it. Skills themselves are kept sorted by id, whatever
    // the order of learning.
    aldo.GainExperience(aldo.ExperienceFor(4), TLcfgPlayerItem::ShowMessages::Yes);
    EXPECT_EQ(aldo.Level, 4);
    EXPECT_EQ(aldo.Skills, (std::vector<int16_t>{1, 2, 3}));
    // Learning-list order: skill 3 (level 4) stands before skill 2 (level 3).
    EXPECT_EQ(world.Messages, (std::vector<std::string>{"Aldo\x82\xcdLv\x01"
                                                        "4\x01 up!",
                                                        "Bolt learnt!", "Fire learnt!", ""}));
    // HP is not raised by a level-up, only cut to the maximum.
    EXPECT_EQ(aldo.Hp, 101);
}

TEST_F(ActorTest, ExperienceMovesLevelsBothWays)
{
    TLcfgPlayerItem aldo(1);
    aldo.GainLevels(9, TLcfgPlayerItem::ShowMessages::No);
    EXPECT_EQ(aldo.Level, 10);
    EXPECT_EQ(aldo.Experience, aldo.ExperienceFor(10));
    EXPECT_TRUE(world.Messages.empty());
    // Level 10 was reached with exactly its threshold, so losing a single point drops the actor to
    // level 9.
    aldo.LoseExperience(1);
    EXPECT_EQ(aldo.Level, 9);
    aldo.LoseLevels(100);
    EXPECT_EQ(aldo.Level, 1);
    EXPECT_EQ(aldo.Experience, 0);
    // Skills stay learnt.
    EXPECT_EQ(aldo.SkillCount(), 3);
    aldo.GainExperience(5000000, TLcfgPlayerItem::ShowMessages::No);
    // Experience is capped at 999999 and the level at the database's maximum.
    EXPECT_EQ(aldo.Experience, 999999);
    EXPECT_EQ(aldo.Level, 50);
    // Above the levels the curve can reach, the maximum comes down to the last reachable one.
    db.Player.Get(1).MaxLevel = 99;
    // Experience is already at its cap, so this call adds nothing and only makes the level settle
    // under the new maximum.
    aldo.GainExperience(1, TLcfgPlayerItem::ShowMessages::No);
    EXPECT_EQ(aldo.Level, aldo.EffectiveMaxLevel());
    EXPECT_GT(aldo.Level, 50);
    EXPECT_LT(aldo.Level, 99);
    EXPECT_LE(aldo.ExperienceFor(aldo.Level), 999999);
    EXPECT_GT(aldo.ExperienceFor(aldo.Level + 1), 999999);
}

TEST_F(ActorTest, LevelsFromDamagedSavesSettleAtOnce)
{
    struct Case {
        int32_t level;
        int32_t expected;
    };
    // Experience 0 is level 1's; a level far outside comes back to it without walking every level.
    const Case cases[] = {{INT32_MAX, 1}, {INT32_MIN, 1}, {-5, 1}, {70, 1}};
    for (const Case& c : cases) {
        TLcfgPlayerItem aldo(1);
        aldo.Level = c.level;
        aldo.Experience = 0;
        // Level and experience disagree on purpose. A level that is too high is settled on the way
        // down by a loss, one that is too low on the way up by a gain; the amount 0 leaves
        // experience alone.
        if (c.level > 1) {
            aldo.LoseExperience(0);
        } else {
            aldo.GainExperience(0, TLcfgPlayerItem::ShowMessages::No);
        }
        EXPECT_EQ(aldo.Level, c.expected) << c.level;
        EXPECT_GE(aldo.NextLevelExperience(), 0);
    }
}

TEST_F(ActorTest, NamesAndGraphicsFallBackToTheDatabase)
{
    TLcfgPlayerItem aldo(1);
    aldo.SetName("Al");
    EXPECT_EQ(aldo.Name(), "Al");
    aldo.SetName("Aldo");
    EXPECT_EQ(aldo.NameOverride, "\x01");
    aldo.SetTitle("King");
    EXPECT_EQ(aldo.Title(), "King");
    EXPECT_EQ(aldo.CharSetName(), "Hero");
    EXPECT_EQ(aldo.CharIndex(), 2);
    aldo.SetCharacter("Other", 5, 3);
    EXPECT_EQ(aldo.CharSetName(), "Other");
    EXPECT_EQ(aldo.CharTransparency(), 3);
    // The override is dropped only when the whole choice equals the database's. "Faces" with index
    // 1 is the database face, but the same file with index 3 has to be stored.
    aldo.SetCharacter("Hero", 2, 0);
    EXPECT_TRUE(aldo.CharSetOverride.empty());
    aldo.SetFace("Faces", 1);
    EXPECT_TRUE(aldo.FaceOverride.empty());
    aldo.SetFace("Faces", 3);
    EXPECT_EQ(aldo.FaceIndex(), 3);
}

TEST_F(ActorTest, SkillsStaySortedWithoutDuplicates)
{
    TLcfgPlayerItem aldo(1);
    // Skill 1 is already known and 9 comes twice, so five calls leave four skills. SkillListCount
    // has to follow the list.
    for (int32_t skill : {9, 3, 9, 5, 1}) {
        aldo.LearnSkill(skill);
    }
    EXPECT_EQ(aldo.Skills, (std::vector<int16_t>{1, 3, 5, 9}));
    EXPECT_EQ(aldo.SkillListCount, 4);
    aldo.ForgetSkill(3);
    EXPECT_EQ(aldo.SkillAt(1), 5);
    // Forgetting skill 3 leaves {1, 5, 9}, so position 3 is past the end and answers 0 instead of
    // failing.
    EXPECT_EQ(aldo.SkillAt(3), 0);
    EXPECT_FALSE(aldo.KnowsSkill(3));
}

TEST_F(ActorTest, WalkingDamageNeverKills)
{
    TLcfgPlayerItem aldo(1);
    aldo.AddCondition(2);
    // Condition 2 acts on every second step: step 3 does nothing, step 4 takes its 500 points but
    // stops at 1 HP. The screen flashes only when damage was done.
    world.Steps = 3;
    aldo.WalkingDamage();
    EXPECT_EQ(aldo.Hp, 101);
    EXPECT_EQ(world.Flashes, 0);
    world.Steps = 4;
    aldo.WalkingDamage();
    EXPECT_EQ(aldo.Hp, 1);
    EXPECT_EQ(world.Flashes, 1);
}

// The reset actor's chunks, byte for byte.
TEST_F(ActorTest, SavesItsChunks)
{
    TLcfgPlayerItem aldo(1);
    TCatalogWriter out;
    aldo.SaveToStream(out);
    // Each chunk is an id, a length and that many bytes. List entries are 16-bit with the low byte
    // first, so five equipment slots make 10 bytes. Experience and bonuses are written even at 0,
    // and a single 0 ends the record.
    const std::vector<uint8_t> expected = {
        1,  1,  1,                               // name: code 1
        2,  1,  1,                               // title: code 1
        31, 1,  1,                               // level
        32, 1,  0,                               // experience
        33, 1,  0,   34, 1, 0,                   // HP and SP bonuses
        51, 1,  1,                               // one skill
        52, 2,  1,   0,                          // skill 1
        61, 10, 1,   0,  2, 0, 0, 0, 0, 0, 0, 0, // sword, shield
        71, 1,  101,                             // HP
        72, 1,  21,                              // SP
        82, 0,                                   // no condition entries: the array chunk is still written
        0,
    };
    EXPECT_EQ(out.Vector(), expected);
}

TEST_F(ActorTest, RoundTripKeepsEveryField)
{
    TLcfgPlayerItem aldo(1);
    aldo.SetName("Al");
    aldo.SetCharacter("Other", 5, 3);
    aldo.SetFace("F", 2);
    aldo.GainLevels(3, TLcfgPlayerItem::ShowMessages::No);
    aldo.ChangeBonus(0, 7);
    aldo.ChangeBonus(5, -3);
    aldo.Equipment = {0, 0, kMail, 0, kRing};
    aldo.AddCondition(2);
    TCatalogWriter first;
    aldo.SaveToStream(first);

    TLcfgPlayerItem copy(1);
    TCatalogReader in(first.Bytes());
    copy.LoadFromStream(in);
    TCatalogWriter second;
    copy.SaveToStream(second);
    // Equal bytes show that loading and saving agree, but a field that the writer left out would
    // go unnoticed. The checks on single fields below cover that.
    EXPECT_EQ(first.Vector(), second.Vector());
    EXPECT_EQ(copy.Name(), "Al");
    EXPECT_EQ(copy.Level, 4);
    // Stat 5 is stored at index 3, since HP and SP, stats 0 and 1, have bonus fields of their own.
    EXPECT_EQ(copy.Bonus[3], -3);
    EXPECT_TRUE(copy.HasCondition(2));
    EXPECT_EQ(copy.Equipped(4), kRing);
}

TEST_F(ActorTest, ListHoldsEveryDatabaseActorAndAddsMissingOnLoad)
{
    TLcfgPlayer actors;
    EXPECT_EQ(actors.Count(), 2);
    EXPECT_EQ(actors.Get(2).Name(), "Bea");
    // GetAt() takes a position from 0 and Get() an actor number. Both throw when there is no such
    // actor.
    EXPECT_EQ(actors.GetAt(0).Number, 1);
    try {
        actors.Get(3);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "無効な主人公が指定されました。");
    }
    EXPECT_THROW(actors.GetAt(2), std::exception);

    // A save holding actor 1 only (from a database with fewer actors).
    actors.Get(1).SetName("Al");
    actors.Delete(2);
    TCatalogWriter out;
    actors.SaveToStream(out);
    TLcfgPlayer loaded;
    TCatalogReader in(out.Bytes());
    loaded.LoadFromStream(in);
    // This must stop the test on a mismatch, because Get(2) below throws if actor 2 was not filled
    // in. The level of 5 shows that it came from the database.
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Get(1).Name(), "Al");
    EXPECT_EQ(loaded.Get(2).Level, 5);
}

} // namespace
