/*
 * Checks the rules for the party's members, inventory, gold, timer and turn conditions. Each test
 * builds its own SaveRig, takes the party from the rig's save data and changes it through its
 * methods, then reads the public fields back, so the stored arrays and their separate counts are
 * checked along with the query methods. Actors, items and skills come from the rig's database,
 * which the tests adjust before the calls that depend on them. Many tests run a table of cases,
 * and in the inventory table each row builds on the one before.
 */
#include "runtime/state/LGD_PartyInfo.h"

#include <gtest/gtest.h>

#include "runtime/app/MainLoop.h"
#include "runtime/battle/Player.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/LGD_Teleport.h"
#include "tests/state/StateTestSupport.h"

using statetest::SaveRig;

TEST(PartyInfo, ANewGameTakesTheDatabasesInitialPartyLeavingOutUnknownActors)
{
    SaveRig rig;
    rig.database->System.PartySize = 4;
    // Actor 9 is unknown and 0 is an empty place, so four entries shrink to {2, 1} with the order
    // kept. Asking for a place past the end gives 0.
    rig.database->System.Party = {2, 9, 1, 0};
    TLcfgPartyInfo& party = rig.data->PartyInfo();
    party.Reset();
    EXPECT_EQ(party.Size(), 2);
    EXPECT_EQ(party.MemberId(0), 2);
    EXPECT_EQ(party.MemberId(1), 1);
    EXPECT_EQ(party.MemberId(2), 0);
    ASSERT_NE(party.MemberAt(0), nullptr);
    EXPECT_EQ(party.MemberAt(0)->Number, 2);
}

TEST(PartyInfo, ThePartyHoldsFourDistinctMembersAndClosesUpOnRemoval)
{
    SaveRig rig;
    TLcfgPartyInfo& party = rig.data->PartyInfo();
    party.Clear();
    // The second 3 is ignored, and so is the last 1, which leaves 3, 1, 4, 2 in the order they
    // joined.
    for (int32_t actor : {3, 1, 3, 4, 2, 1}) {
        party.AddMember(actor);
    }
    EXPECT_EQ(party.Members, (std::vector<int16_t>{3, 1, 4, 2}));
    party.AddMember(5); // full
    EXPECT_EQ(party.Size(), 4);
    party.RemoveMember(1);
    // Actor 9 is not a member, so this removal changes nothing.
    party.RemoveMember(9);
    EXPECT_EQ(party.Members, (std::vector<int16_t>{3, 4, 2}));
    // The count is a field of its own beside the array and has to follow each change.
    EXPECT_EQ(party.MemberCount, 3);
    EXPECT_TRUE(party.HasMember(4));
    EXPECT_FALSE(party.HasMember(1));
}

TEST(PartyInfo, ItemsStayInIdOrderUpTo99AndLeaveAtZero)
{
    SaveRig rig;
    TLcfgPartyInfo& party = rig.data->PartyInfo();
    // One call and the whole inventory expected after it. The rows share one party, so a row
    // cannot be moved or dropped without working out those after it again.
    struct Step {
        char op; // '+' add, '-' remove
        int32_t item;
        int32_t n;
        std::vector<int16_t> ids;
        std::vector<uint8_t> quantities;
    };
    // 60 + 50 stops at 99, and item 2 goes in before 5 although it came later. Item 0 and amounts
    // of zero or less change nothing. Taking 98 from 99 leaves 1, and taking 7 from that 1 removes
    // the entry instead of going negative.
    const std::vector<Step> steps = {
        {'+', 5, 60, {5}, {60}},
        {'+', 5, 50, {5}, {99}},
        {'+', 2, 150, {2, 5}, {99, 99}},
        {'+', 9, 1, {2, 5, 9}, {99, 99, 1}},
        {'+', 0, 5, {2, 5, 9}, {99, 99, 1}},
        {'+', 3, 0, {2, 5, 9}, {99, 99, 1}},
        {'+', 3, -4, {2, 5, 9}, {99, 99, 1}},
        {'-', 5, 98, {2, 5, 9}, {99, 1, 1}},
        {'-', 5, 7, {2, 9}, {99, 1}},
        {'-', 9, 0, {2, 9}, {99, 1}},
        {'-', 4, 1, {2, 9}, {99, 1}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (s.op == '+') {
            party.AddItems(s.item, s.n);
        } else {
            party.RemoveItems(s.item, s.n);
        }
        EXPECT_EQ(party.ItemIds, s.ids) << "step " << i;
        EXPECT_EQ(party.ItemQuantities, s.quantities) << "step " << i;
        // InventoryCount is stored apart from the arrays, so it is checked after each step as
        // well.
        EXPECT_EQ(party.InventoryCount, static_cast<int32_t>(s.ids.size())) << "step " << i;
    }
    EXPECT_EQ(party.Quantity(2), 99);
    EXPECT_EQ(party.Quantity(3), 0);
}

TEST(PartyInfo, AnItemOfThreeUsesGoesPieceByPieceAndRemovingResetsTheUses)
{
    SaveRig rig;
    // Uses is the number of uses in one piece. Zero means the item is not consumed by use, which
    // the ten uses of item 8 below confirm.
    rig.database->Item.Item(7).Uses = 3;
    rig.database->Item.Item(8).Uses = 0;
    TLcfgPartyInfo& party = rig.data->PartyInfo();
    party.AddItems(7, 2);
    party.AddItems(8, 1);
    // Pairs of pieces left and uses spent on the current piece. The third use takes a piece and
    // sets the spent uses back to 0, so two pieces last six uses.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 0}};
    for (size_t i = 0; i < expected.size(); ++i) {
        party.UseItem(7);
        EXPECT_EQ(party.Quantity(7), expected[i].first) << "use " << i;
        EXPECT_EQ(party.UsesSpent(7), expected[i].second) << "use " << i;
    }
    // The item had left the inventory and starts afresh here. Two uses are spent, then one of
    // three pieces is removed: two remain and the spent uses are forgotten.
    party.AddItems(7, 3);
    party.UseItem(7);
    party.UseItem(7);
    party.RemoveItems(7, 1);
    EXPECT_EQ(party.Quantity(7), 2);
    EXPECT_EQ(party.UsesSpent(7), 0);
    for (int i = 0; i < 10; ++i) {
        party.UseItem(8); // never used up
    }
    EXPECT_EQ(party.Quantity(8), 1);
}

TEST(PartyInfo, GoldStaysWithin0And999999)
{
    SaveRig rig;
    TLcfgPartyInfo& party = rig.data->PartyInfo();
    struct Case {
        int32_t start;
        bool add;
        int32_t n;
        int32_t expected;
    };
    // A negative amount works the other way round: adding -30 to 10 ends at 0. 10 + INT32_MAX and
    // 10 - INT32_MIN do not fit in 32 bits, so the sum must be limited without wrapping to a
    // negative number.
    for (const Case c : {Case{0, true, 500, 500}, Case{999000, true, 5000, 999999}, Case{10, false, 30, 0},
                         Case{10, true, INT32_MAX, 999999}, Case{10, false, INT32_MIN, 999999}, Case{10, true, -30, 0},
                         Case{999999, false, -1, 999999}}) {
        party.Gold = c.start;
        if (c.add) {
            party.AddGold(c.n);
        } else {
            party.RemoveGold(c.n);
        }
        EXPECT_EQ(party.Gold, c.expected) << c.start << (c.add ? " + " : " - ") << c.n;
    }
}

TEST(PartyInfo, TheTimerHoldsSecondsAndStopsAtZero)
{
    SaveRig rig;
    TLcfgPartyInfo& party = rig.data->PartyInfo();
    struct Case {
        int32_t seconds;
        int32_t frames;
    };
    // The frames are seconds * 60 + 59, held within 0 and 359999: 1 gives 119, 5999 gives 359999,
    // and -5 would give -241 and becomes 0. The extra 59 frames let the starting second show in
    // full.
    for (const Case c : {Case{0, 59}, Case{1, 119}, Case{-5, 0}, Case{5999, 359999}, Case{6000, 359999},
                         Case{INT32_MAX, 359999}, Case{INT32_MIN, 0}}) {
        party.SetTimer(c.seconds);
        EXPECT_EQ(party.TimerFrames, c.frames) << c.seconds;
    }
    party.SetTimer(0);
    party.StartTimer(true, false);
    EXPECT_EQ(party.TimerVisible, 1);
    // The tick takes 59 to 58, and with no whole second left the timer stops and hides. A stopped
    // timer no longer counts, so the next tick leaves 58.
    party.TickTimer();
    EXPECT_EQ(party.TimerFrames, 58);
    EXPECT_EQ(party.TimerActive, 0);
    EXPECT_EQ(party.TimerVisible, 0);
    party.TickTimer();
    EXPECT_EQ(party.TimerFrames, 58);

    party.SetTimer(2);
    party.StartTimer(false, true);
    int ticks = 0;
    while (party.TimerActive != 0) {
        party.TickTimer();
        ++ticks;
    }
    // From 179 frames down to 59: two whole seconds.
    EXPECT_EQ(ticks, 120);
}

TEST(PartyInfo, TurnConditionsMatchEveryAthTurnFromB)
{
    SaveRig rig;
    TLcfgPartyInfo& party = rig.data->PartyInfo();
    struct Case {
        int32_t turn, a, b;
        bool matches;
    };
    // With a = 0 only turn b itself matches. Otherwise the turn must have reached b and turn - b
    // must be a multiple of a: for a = 2 and b = 3, turns 3 and 5 match but 2 and 6 do not. The
    // last two cases show that a negative step and the lowest turn number work too.
    for (const Case c :
         {Case{3, 0, 3, true}, Case{4, 0, 3, false}, Case{2, 2, 3, false}, Case{3, 2, 3, true}, Case{5, 2, 3, true},
          Case{6, 2, 3, false}, Case{0, 1, 0, true}, Case{9, -1, 2, true}, Case{INT32_MIN, -1, INT32_MIN, true}}) {
        party.TurnCount = c.turn;
        EXPECT_EQ(party.TurnMatches(c.a, c.b), c.matches) << c.turn << " " << c.a << " " << c.b;
    }
}

TEST(PartyInfo, AveragesAndExhaustionOverTheMembers)
{
    SaveRig rig;
    TLcfgPartyInfo& party = rig.data->PartyInfo();
    party.Clear();
    // An empty party has nothing to divide by, so it gets fixed answers: level 1 and full
    // exhaustion.
    EXPECT_EQ(party.AverageLevel(), 1);
    EXPECT_EQ(party.Exhaustion(), 100);
    party.AddMember(1);
    party.AddMember(2);
    TLcfgPlayer& actors = rig.data->Player();
    actors.Get(1).Level = 3;
    actors.Get(2).Level = 6;
    // (3 + 6) / 2 is 4.5, and the fraction is dropped.
    EXPECT_EQ(party.AverageLevel(), 4);
    // Full HP and no SP: 100 - trunc((1 * 2 + 0) * 100 / 3) = 34.
    for (int32_t actor : {1, 2}) {
        actors.Get(actor).Hp = actors.Get(actor).MaxHp();
        actors.Get(actor).Sp = 0;
    }
    ASSERT_GT(actors.Get(1).MaxHp(), 0);
    EXPECT_EQ(party.Exhaustion(), 34);
    // Half the HP: 100 - trunc(100 / 3) = 67.
    const int32_t total = actors.Get(1).MaxHp() + actors.Get(2).MaxHp();
    // Half of an odd total cannot be set exactly, so the check is made only for an even one.
    if (total % 2 == 0) {
        // The whole half goes to actor 1, since the formula takes the HP of the party as a sum.
        actors.Get(1).Hp = total / 2;
        actors.Get(2).Hp = 0;
        EXPECT_EQ(party.Exhaustion(), 67);
    }
    actors.Get(1).Hp = 0;
    actors.Get(2).Hp = 0;
    EXPECT_EQ(party.Exhaustion(), 100);
}

TEST(PartyInfo, ItemUseDependsOnTheSceneAndTheItemsKind)
{
    SaveRig rig;
    TLcfgSaveData& data = *rig.data;
    TLcfDataBase& db = *rig.database;
    // Returns the record by reference so that a flag can be set in the same statement. A second
    // call for the same id reaches the same record, which is how item 4 gets both of its switch
    // flags.
    auto item = [&](int32_t id, uint8_t type) -> TLcfItemItem& {
        TLcfItemItem& it = db.Item.Item(id);
        it.ItemType = type;
        return it;
    };
    item(1, TLcfItemItem::Medicine);
    item(2, TLcfItemItem::Medicine).MapOnly = 1;
    item(3, TLcfItemItem::SwitchItem).SwitchOnMap = 1;
    item(4, TLcfItemItem::SwitchItem).SwitchOnMap = 0;
    item(4, TLcfItemItem::SwitchItem).SwitchInBattle = 1;
    // A Special item is judged by the skill it points to: item 5 by the teleport skill 1, item 6
    // by the ordinary skill 2.
    item(5, TLcfItemItem::Special).Skill = 1;
    item(6, TLcfItemItem::Special).Skill = 2;
    item(7, TLcfItemItem::Weapon);
    item(8, TLcfItemItem::Book);
    db.Skill.Item(1).SkillKind = TLcfSkillItem::Teleport;
    db.Skill.Item(2).SkillKind = TLcfSkillItem::Normal;
    db.Skill.Item(2).SkillScope = TLcfSkillItem::OneAlly;
    db.Skill.Item(2).Affects[0] = 1;
    data.Teleport().SetDestination(1, 2, 3, false, 0);
    TLcfgPartyInfo& party = data.PartyInfo();

    struct Case {
        uint8_t scene;
        int32_t item;
        bool usable;
    };
    // The menu takes medicine, books and the switch item meant for the map. Battle turns down the
    // MapOnly medicine, the book and the teleport, but takes the switch item meant for battle.
    // Item 0 and item 99 are refused without an error, and on the field even plain medicine is
    // refused.
    for (const Case c :
         {Case{SceneNumber::Menu, 1, true}, Case{SceneNumber::Menu, 2, true}, Case{SceneNumber::Menu, 3, true},
          Case{SceneNumber::Menu, 4, false}, Case{SceneNumber::Menu, 5, true}, Case{SceneNumber::Menu, 6, true},
          Case{SceneNumber::Menu, 7, false}, Case{SceneNumber::Menu, 8, true}, Case{SceneNumber::Menu, 0, false},
          Case{SceneNumber::Menu, 99, false}, Case{SceneNumber::Battle, 1, true}, Case{SceneNumber::Battle, 2, false},
          Case{SceneNumber::Battle, 3, false}, Case{SceneNumber::Battle, 4, true}, Case{SceneNumber::Battle, 5, false},
          Case{SceneNumber::Battle, 6, true}, Case{SceneNumber::Battle, 8, false},
          Case{SceneNumber::Field, 1, false}}) {
        data.System().Scene = c.scene;
        EXPECT_EQ(party.CanUseItem(c.item), c.usable) << "scene " << int(c.scene) << " item " << c.item;
    }
    data.System().Scene = SceneNumber::Menu;
    data.System().TeleportAllowed = 0;
    EXPECT_FALSE(party.CanUseItem(5));
    // Teleporting is allowed again before Flying is set, so that flying alone accounts for the
    // second refusal.
    data.System().TeleportAllowed = 1;
    data.Party().Flying = 1;
    EXPECT_FALSE(party.CanUseItem(5));
}

TEST(PartyInfo, ArraysShorterThanTheirCountsHoldOnlyWhatTheyHold)
{
    SaveRig rig;
    TLcfgPartyInfo& party = rig.data->PartyInfo();
    // Five members claimed, two stored; three items claimed, one of each array, no uses.
    statetest::load(party, {1, 1, 5, 2, 4, 1, 0, 2, 0, 11, 1, 3, 12, 2, 4, 0, 13, 1, 9, 0});
    // Chunk 1 claims 5 members but chunk 2 holds four bytes, the 16-bit ids 1 and 2, so the size
    // is 2. Likewise chunk 11 claims 3 items while chunks 12 and 13 hold one entry each: item 4,
    // nine pieces. Chunk 14 is absent, so its uses read as 0.
    EXPECT_EQ(party.Size(), 2);
    EXPECT_EQ(party.MemberId(1), 2);
    EXPECT_EQ(party.InventorySize(), 1);
    EXPECT_EQ(party.Quantity(4), 9);
    EXPECT_EQ(party.UsesSpent(4), 0);
    // The saved bytes stay as they came until the party or the inventory changes.
    EXPECT_EQ(statetest::saved(party),
              (std::vector<uint8_t>{1, 1, 5, 2, 4, 1, 0, 2, 0, 11, 1, 3, 12, 2, 4, 0, 13, 1, 9, 14, 0, 0}));
    // The first change brings the arrays and the count into line: the claimed 3 becomes the real
    // 2, and the missing uses are filled in with zeros.
    party.AddItems(6, 1);
    EXPECT_EQ(party.InventoryCount, 2);
    EXPECT_EQ(party.ItemUses, (std::vector<uint8_t>{0, 0}));
}
