/*
 * Checks how enemies are built from troop and monster records, how they transform and flash, and
 * how they choose their actions. The fixture writes two monsters and a troop of three members, the
 * last one hidden; a test calls Build to turn the troop into battlers, then works on those. The
 * action tests call ChooseEnemyAction with a party and the enemy list, and read the outcome from
 * the enemy's Action. A scripted random source fixes the draws and records their bounds.
 */
#include "runtime/battle/EnemyActionChoice.h"
#include "runtime/battle/Monster.h"
#include "runtime/battle/Player.h"

#include <gtest/gtest.h>

#include "tests/battle/BattleFixture.h"

namespace {

class EnemyTest : public BattleTest {
protected:
    EnemyTest()
    {
        // Static, so it would stay off for later tests if the destructor did not set it again.
        TLcfgMonsterItem::LoadPictures = false;
        TLcfMonsterItem& slime = db.Monster.Item(1);
        slime.Name = "Slime";
        // In order: hit points, spell points, attack, defence, intelligence, agility.
        slime.Stats = {30, 10, 12, 8, 5, 20};
        TLcfMonsterItem& bat = db.Monster.Item(2);
        bat.Name = "Bat";
        bat.Stats = {20, 0, 9, 4, 3, 40};
        bat.CanCritical = 1;
        // One chance in 4, which the enemy reports as 25 percent.
        bat.CriticalChance = 4;
        // Costs the bat 20 points of hit rate: 70 where the slime has 90.
        bat.MissesOften = 1;
        TLcfMonGroupItem& troop = db.MonGroup.Item(1);
        troop.Members.Item(1).Monster = 1;
        troop.Members.Item(1).X = 100;
        troop.Members.Item(2).Monster = 2;
        troop.Members.Item(3).Monster = 1;
        troop.Members.Item(3).Hidden = 1;
    }
    ~EnemyTest() override { TLcfgMonsterItem::LoadPictures = true; }
};

TEST_F(EnemyTest, TroopBuildsEnemiesFromTheRecords)
{
    TLcfgMonster enemies;
    enemies.Build(1);
    ASSERT_EQ(enemies.Count(), 3);
    const TLcfgMonsterItem& slime = enemies.GetAt(0);
    EXPECT_EQ(slime.Number, 1);
    EXPECT_EQ(slime.DisplayName(), "Slime");
    EXPECT_EQ(slime.Hp, 30);
    EXPECT_EQ(slime.Sp, 10);
    EXPECT_EQ(slime.X, 100);
    EXPECT_EQ(slime.BaseParameter(TLcfgUnitItem::Agility), 20);
    EXPECT_EQ(slime.HitRate(), 90);
    EXPECT_EQ(slime.ConditionRank(3), 1); // enemies default to rank B
    const TLcfgMonsterItem& bat = enemies.GetAt(1);
    EXPECT_EQ(bat.HitRate(), 70);
    EXPECT_DOUBLE_EQ(bat.CriticalChance(), 25.0);
    // The hidden one is there but not alive.
    EXPECT_FALSE(enemies.GetAt(2).Alive());
    EXPECT_EQ(enemies.LivingCount(), 2);
    // The hidden member counts towards the average although LivingCount leaves it out: 80 / 3 is
    // 26 in whole numbers.
    EXPECT_EQ(enemies.AverageAgility(), (20 + 40 + 20) / 3);
    EXPECT_THROW(enemies.GetAt(3), std::exception);
    try {
        enemies.Build(9);
        // FAIL leaves the test at once, so it is reached only if Build accepts the unknown troop
        // number 9.
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "無効な敵グループが指定されました。");
    }
}

TEST_F(EnemyTest, TransformKeepsHpUnderTheNewMaximum)
{
    TLcfgMonster enemies;
    enemies.Build(1);
    TLcfgMonsterItem& slime = enemies.GetAt(0);
    slime.Transform(2);
    // The slime's 30 HP are cut to the bat's maximum of 20. The change back further down keeps 5
    // HP, so transforming limits HP but does not refill them.
    EXPECT_EQ(slime.Hp, 20);
    EXPECT_EQ(slime.Sp, 0);
    EXPECT_EQ(slime.FlashFrames, 20);
    slime.Hp = 5;
    slime.Transform(1);
    EXPECT_EQ(slime.Hp, 5);
    // The flash fades to 0 over its frames.
    slime.Flash(31, 31, 31, 10, 10);
    for (int frame = 0; frame < 9; ++frame) {
        slime.UpdateFrame();
    }
    // Strength 10 over 10 frames drops by 1 a frame, leaving 1 after nine updates; the tenth has
    // to land on exactly 0.
    EXPECT_NEAR(slime.FlashStrength, 1.0, 1e-9);
    slime.UpdateFrame();
    EXPECT_EQ(slime.FlashStrength, 0);
}

TEST_F(EnemyTest, ActionChoiceKeepsOnlyEntriesNearTheBest)
{
    TLcfMonsterItem& slime = db.Monster.Get(1);
    slime.Actions.Clear();
    auto add = [&](uint8_t kind, uint8_t basic, int32_t rating) -> TLcfMonsterActItem& {
        TLcfMonsterActItem& entry = slime.Actions.Add();
        entry.ActKind = kind;
        entry.BasicAction = basic;
        entry.Rating = rating;
        return entry;
    };
    add(TLcfMonsterActItem::Basic, TLcfMonsterActItem::Attack, 50);  // weight 10
    add(TLcfMonsterActItem::Basic, TLcfMonsterActItem::Defend, 45);  // weight 5
    add(TLcfMonsterActItem::Basic, TLcfMonsterActItem::Observe, 40); // weight 0: never
    // Its 90 would be the best rating and push the others out, so entries whose condition fails
    // must be dropped before the best is found. The weights are then rating - (50 - 10): 10, 5 and
    // 0, which add up to 15.
    TLcfMonsterActItem& late = add(TLcfMonsterActItem::Basic, TLcfMonsterActItem::Charge, 90);
    late.ConditionKind = TLcfMonsterActItem::Turn; // only on turn 3
    late.ConditionA = 0;
    late.ConditionB = 3;

    world.Scene = 2;
    TLcfgMonster enemies;
    enemies.Build(1);
    TLcfgPlayerItem aldo(1);
    TLcfgPlayerItem bea(2);
    bea.Hp = 0;
    // The fallen member stands first, so the target index must be a place in the party: the single
    // living member is choice 0 of the draw but index 1 here.
    std::vector<TLcfgUnitItem*> party = {&bea, &aldo};
    struct Case {
        int32_t draw;
        uint8_t subKind;
    };
    // The draw is random(15): 0-9 the attack, 10-14 defend.
    const Case cases[] = {{0, TLcfgUnitActItem::Attack},
                          {9, TLcfgUnitActItem::Attack},
                          {10, TLcfgUnitActItem::Defend},
                          {14, TLcfgUnitActItem::Defend}};
    for (const Case& c : cases) {
        // The first value picks the action and the second the target, which only the attack needs.
        ScriptedRandom random({c.draw, 0});
        TScopedBattleRandom scope(random);
        TLcfgMonsterItem& enemy = enemies.GetAt(0);
        ChooseEnemyAction(enemy, party, enemies.Battlers());
        EXPECT_EQ(enemy.Action.ActionKind, TLcfgUnitActItem::Basic);
        EXPECT_EQ(enemy.Action.ActionSubKind, c.subKind) << c.draw;
        EXPECT_EQ(random.Asked.front(), 15);
        if (c.subKind == TLcfgUnitActItem::Attack) {
            // The only living member, drawn from a list of one.
            EXPECT_EQ(enemy.Action.TargetKind, TLcfgUnitActItem::OneMember);
            EXPECT_EQ(enemy.Action.TargetIndex, 1);
            EXPECT_EQ(random.Asked, (std::vector<int32_t>{15, 1}));
        }
    }
}

TEST_F(EnemyTest, ActionChoiceFollowsConditions)
{
    TLcfgMonster enemies;
    enemies.Build(1);
    TLcfgMonsterItem& slime = enemies.GetAt(0);
    TLcfgPlayerItem aldo(1);
    std::vector<TLcfgUnitItem*> party = {&aldo};
    // Asleep: nothing, and no draw at all.
    ScriptedRandom random;
    TScopedBattleRandom scope(random);
    slime.SetConditionLevel(3, 1);
    ChooseEnemyAction(slime, party, enemies.Battlers());
    EXPECT_EQ(slime.Action.ActionKind, TLcfgUnitActItem::Nothing);
    // Sleep has to end the choice before the entries are weighed, or a draw would have been
    // recorded.
    EXPECT_TRUE(random.Asked.empty());
    // Charged: a plain attack on a living member.
    slime.SetConditionLevel(3, 0);
    slime.Charged = 1;
    ChooseEnemyAction(slime, party, enemies.Battlers());
    EXPECT_TRUE(slime.Action.IsAttack());
    EXPECT_EQ(slime.Action.TargetKind, TLcfgUnitActItem::OneMember);
}

} // namespace
