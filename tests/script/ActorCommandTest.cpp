/*
 * Runs one-line scripts through the map interpreter against a fake game and compares what reached
 * the actors. The fake turns actor operations into text in call order, so a case can state its
 * whole expected effect as a list of strings. Two tables cover the plain commands and the damage
 * formula; separate tests cover the empty party and the choice of equipment slot. Each test makes
 * the game before the scripter and fills in party, variables, random values or equipment before
 * the frame that reads them.
 */
#include <gtest/gtest.h>

#include <map>

#include "runtime/app/MainLoop.h"
#include "runtime/script/Scripter.h"
#include "tests/script/ScriptTestGame.h"

// The actor commands: who they reach, the values they take, equipment slots, damage by formula.

namespace {

// Records each actor operation as "operation actor value...".
struct ActorGame : ScriptTestGame {
    std::vector<std::string> calls;
    // Five slots per actor, numbered 0 to 4, with 0 for an empty slot. Equip writes here, so one
    // command's result is visible to the next.
    std::map<int32_t, std::array<int32_t, 5>> equipment;
    // One value for all actors: Actor() ignores which actor is asked for and answers 0 for any
    // other ActorValue.
    int32_t defence = 0, mind = 0;

    void log(const std::string& what, int32_t actor, std::initializer_list<int32_t> values)
    {
        // For example, log("equip", 1, {3, 0}) records "equip 1 3 0". Flags pass through as
        // int32_t and therefore appear as 1 or 0.
        std::string line = what + " " + std::to_string(actor);
        for (int32_t v : values) {
            line += " " + std::to_string(v);
        }
        calls.push_back(line);
    }
    int32_t Actor(int32_t actor, ActorValue value) const override
    {
        return value == ActorValue::Defence ? defence : value == ActorValue::Mind ? mind : 0;
    }
    int32_t ActorEquipment(int32_t actor, int32_t slot) const override
    {
        // A lookup with find keeps this const method from adding entries; an actor without an
        // entry reads as having every slot empty. The slot is not range-checked here, so it must
        // be 0 to 4.
        auto it = equipment.find(actor);
        return it != equipment.end() ? it->second[static_cast<size_t>(slot)] : 0;
    }
    void GainExperience(int32_t a, int32_t n, bool show) override { log("gainExp", a, {n, show}); }
    void LoseExperience(int32_t a, int32_t n) override { log("loseExp", a, {n}); }
    void GainLevels(int32_t a, int32_t n, bool show) override { log("gainLevels", a, {n, show}); }
    void LoseLevels(int32_t a, int32_t n) override { log("loseLevels", a, {n}); }
    void ChangeBonus(int32_t a, int32_t p, int32_t n) override { log("bonus", a, {p, n}); }
    void LearnSkill(int32_t a, int32_t s) override { log("learn", a, {s}); }
    void ForgetSkill(int32_t a, int32_t s) override { log("forget", a, {s}); }
    void Equip(int32_t a, int32_t slot, int32_t item) override
    {
        log("equip", a, {slot, item});
        // The first write for an actor creates its entry with all five slots at 0, then fills this
        // one.
        equipment[a][static_cast<size_t>(slot)] = item;
    }
    void HealHp(int32_t a, int32_t n) override { log("heal", a, {n}); }
    void DamageHp(int32_t a, int32_t n, bool kill) override { log("damage", a, {n, kill}); }
    void GainSp(int32_t a, int32_t n) override { log("gainSp", a, {n}); }
    void LoseSp(int32_t a, int32_t n) override { log("loseSp", a, {n}); }
    void AddCondition(int32_t a, int32_t c) override { log("addCondition", a, {c}); }
    void RemoveCondition(int32_t a, int32_t c) override { log("removeCondition", a, {c}); }
    void FullRecovery(int32_t a) override { log("recover", a, {}); }
    void SetActorName(int32_t a, const std::string& t) override
    {
        // Text operations build their line by hand, since log() takes only numbers after the
        // actor.
        calls.push_back("name " + std::to_string(a) + " " + t);
    }
    void SetActorTitle(int32_t a, const std::string& t) override
    {
        calls.push_back("title " + std::to_string(a) + " " + t);
    }
    void SetActorSprite(int32_t a, const std::string& f, int32_t i, bool t) override
    {
        calls.push_back("sprite " + std::to_string(a) + " " + f + " " + std::to_string(i) + " " + std::to_string(t));
    }
    void SetActorFace(int32_t a, const std::string& f, int32_t i) override
    {
        calls.push_back("face " + std::to_string(a) + " " + f + " " + std::to_string(i));
    }
    void ReloadPartyFaces() override { calls.push_back("faces"); }
};

// One command line and the exact calls it must cause, in order; an empty list means that no actor
// may be touched.
struct ActorCase {
    const char* name;
    ScriptLineRow line;
    std::vector<std::string> calls;
};

class ActorTable : public ::testing::TestWithParam<ActorCase> {};

// The fixed state gives the rows their numbers: the party is actors 2 and 4, variable 9 names
// actor 3 and variable 10 holds the amount 25.
TEST_P(ActorTable, Command)
{
    ActorGame game;
    game.party = {2, 4};
    game.variables[9] = 3;
    game.variables[10] = 25;
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript({GetParam().line}));
    scripter.RunMapFrame();
    EXPECT_EQ(game.calls, GetParam().calls);
    // Commands below 10610 ask for one defeat check even when they reach nobody, as in
    // UnknownTarget; the name, title, sprite and face commands ask for none.
    EXPECT_EQ(game.defeatChecks, GetParam().line.code >= 10610 ? 0 : 1);
}

// The first parameter picks the target in the rows below 10610: 0 the whole party, 1 the actor
// given next, 2 the actor whose number is in the variable given next. So {2, 9, ...} reaches actor
// 3. Where a row has an operand kind, 1 reads the amount from a variable: {1, 1, 1, 5, 1, 10}
// lowers parameter 5 of actor 1 by variable 10, recorded as -25. For unequipping, 0 to 4 is a
// slot, 5 clears all five in ascending order and 6 does nothing.
INSTANTIATE_TEST_SUITE_P(
    Interpreter, ActorTable,
    ::testing::Values(
        ActorCase{"ExperienceToTheParty", {10410, 0, {0, 0, 0, 0, 50, 1}}, {"gainExp 2 50 1", "gainExp 4 50 1"}},
        ActorCase{"ExperienceFromAVariable", {10410, 0, {1, 7, 1, 1, 10}}, {"loseExp 7 25"}},
        ActorCase{"ActorByVariable", {10420, 0, {2, 9, 0, 0, 2, 0}}, {"gainLevels 3 2 0"}},
        ActorCase{"LoseLevels", {10420, 0, {1, 1, 1, 0, 2}}, {"loseLevels 1 2"}},
        ActorCase{"RaiseParameter", {10430, 0, {1, 1, 0, 2, 0, 30}}, {"bonus 1 2 30"}},
        ActorCase{"LowerParameterFromVariable", {10430, 0, {1, 1, 1, 5, 1, 10}}, {"bonus 1 5 -25"}},
        ActorCase{"LearnSkill", {10440, 0, {1, 1, 0, 0, 6}}, {"learn 1 6"}},
        ActorCase{"ForgetSkillFromVariable", {10440, 0, {1, 1, 1, 1, 9}}, {"forget 1 3"}},
        ActorCase{"UnequipOneSlot", {10450, 0, {1, 1, 1, 3}}, {"equip 1 3 0"}},
        ActorCase{"UnequipAll",
                  {10450, 0, {1, 1, 1, 5}},
                  {"equip 1 0 0", "equip 1 1 0", "equip 1 2 0", "equip 1 3 0", "equip 1 4 0"}},
        ActorCase{"UnequipOutOfRange", {10450, 0, {1, 1, 1, 6}}, {}},
        ActorCase{"Heal", {10460, 0, {1, 1, 0, 0, 40}}, {"heal 1 40"}},
        ActorCase{"DamageThatMayKill", {10460, 0, {1, 1, 1, 0, 40, 1}}, {"damage 1 40 1"}},
        ActorCase{"DamageThatCannotKill", {10460, 0, {1, 1, 1, 0, 40, 0}}, {"damage 1 40 0"}},
        ActorCase{"GainSp", {10470, 0, {1, 1, 0, 0, 5}}, {"gainSp 1 5"}},
        ActorCase{"LoseSp", {10470, 0, {1, 1, 1, 0, 5}}, {"loseSp 1 5"}},
        ActorCase{"AddCondition", {10480, 0, {1, 1, 0, 4}}, {"addCondition 1 4"}},
        ActorCase{"RemoveCondition", {10480, 0, {0, 0, 1, 4}}, {"removeCondition 2 4", "removeCondition 4 4"}},
        ActorCase{"FullRecovery", {10490, 0, {0}}, {"recover 2", "recover 4"}},
        ActorCase{"UnknownTarget", {10490, 0, {3, 1}}, {}}, ActorCase{"Name", {10610, 0, {2}, "Ria"}, {"name 2 Ria"}},
        ActorCase{"Title", {10620, 0, {2}, "Mage"}, {"title 2 Mage"}},
        ActorCase{"Sprite", {10630, 0, {2, 5, 1}, "Heroes"}, {"sprite 2 Heroes 5 1"}},
        ActorCase{"Face", {10640, 0, {2, 3}, "Faces"}, {"face 2 Faces 3", "faces"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The target is the whole party and the party is left empty, so no recovery is recorded, yet the
// defeat check still happens once.
TEST(Interpreter, ActorCommandsOnAnEmptyPartyDoNothing)
{
    ActorGame game;
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript({{10490, 0, {0}}}));
    scripter.RunMapFrame();
    EXPECT_TRUE(game.calls.empty());
    EXPECT_EQ(game.defeatChecks, 1);
}

// The parameters start at p2 because the test itself supplies the target. Trailing ones may be
// left out, as in Plain, which gives only p2.
struct DamageCase {
    const char* name;
    std::vector<int32_t> params; // p2 ... p7
    int32_t defence, mind;
    std::vector<int32_t> random;
    int32_t expected;
};

class DamageTable : public ::testing::TestWithParam<DamageCase> {};

// DefenceAndMind, for example, gives 100 - 200 * 100 / 400 - 400 * 60 / 800 = 100 - 50 - 30 = 20.
TEST_P(DamageTable, Formula)
{
    ActorGame game;
    game.defence = GetParam().defence;
    game.mind = GetParam().mind;
    // The random draws are fixed in advance, which makes the variance exact; cases without
    // variance supply none.
    game.randomValues.assign(GetParam().random.begin(), GetParam().random.end());
    // Target kind 1 with actor 3, which is why the expected call below names actor 3.
    std::vector<int32_t> params{1, 3};
    params.insert(params.end(), GetParam().params.begin(), GetParam().params.end());
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript({{10500, 0, params}}));
    scripter.RunMapFrame();
    // Damage of 0 must still produce a call. The assertion also stops the test before calls[0] is
    // read from an empty list.
    ASSERT_EQ(game.calls.size(), 1u);
    EXPECT_EQ(game.calls[0], "damage 3 " + std::to_string(GetParam().expected) + " 1");
    // params[4] is p6, the flag for storing the result; only IntoAVariable sets it, with variable
    // 5 as p7. In the other cases variable 5 must stay 0.
    EXPECT_EQ(game.Variable(5), GetParam().params.size() > 4 && GetParam().params[4] ? GetParam().expected : 0);
}

// d = p2 - p3 * defence / 400 - p4 * mind / 800, at least 0; with p5 a variance of
// c = max(1, d * p5 / 10): d + random(c + 1) - c / 2.
INSTANTIATE_TEST_SUITE_P(Interpreter, DamageTable,
                         ::testing::Values(DamageCase{"Plain", {100}, 50, 50, {}, 100},
                                           DamageCase{"DefenceAndMind", {100, 200, 400}, 100, 60, {}, 20},
                                           DamageCase{"NeverBelowZero", {10, 400, 0}, 100, 0, {}, 0},
                                           // c = 20, random(21) = 0: 100 - 10.
                                           DamageCase{"VarianceLow", {100, 0, 0, 2}, 0, 0, {0}, 90},
                                           DamageCase{"VarianceHigh", {100, 0, 0, 2}, 0, 0, {20}, 110},
                                           // d = 0: c = 1, random(2) = 1: 0 + 1 - 0.
                                           DamageCase{"VarianceOfZero", {0, 0, 0, 5}, 0, 0, {1}, 1},
                                           DamageCase{"IntoAVariable", {70, 0, 0, 0, 1, 5}, 0, 0, {}, 70},
                                           // Factors that would overflow 32 bits.
                                           DamageCase{"HugeFactors", {1000, 2000000000, 0}, 9999, 0, {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The steps build on each other: the game keeps its equipment from one call to the next, so their
// order matters until a line below resets an actor's slots.
TEST(Interpreter, EquippingChoosesTheSlotByTheItemType)
{
    ActorGame game;
    TLcfDataBase& db = game.database;
    db.Player.Item(1).TwoWeapons = 1;
    // TwoWeapons is not set for actor 2, which the last case relies on.
    db.Player.Item(2);
    db.Item.Item(1).ItemType = TLcfItemItem::Weapon;
    db.Item.Item(2).ItemType = TLcfItemItem::Weapon;
    db.Item.Item(3).ItemType = TLcfItemItem::Weapon;
    db.Item.Item(3).TwoHanded = 1;
    db.Item.Item(4).ItemType = 3; // armour
    db.Item.Item(5).ItemType = 6; // not equipment
    // Clears the old records and uses a new scripter, so the returned copy holds only this
    // command's calls while the equipment stays.
    auto equip = [&](int32_t actor, int32_t item) {
        game.calls.clear();
        TLcfgScripter scripter;
        scripter.StartScript(0, MakeScript({{10450, 0, {1, actor, 0, 0, item}}}));
        scripter.RunMapFrame();
        return game.calls;
    };
    // Item type 3 lands in slot 2. The weapon slots 0 and 1 stay empty for the steps that follow.
    EXPECT_EQ(equip(1, 4), std::vector<std::string>{"equip 1 2 4"});
    EXPECT_EQ(equip(1, 5), std::vector<std::string>{});
    EXPECT_EQ(equip(1, 1), std::vector<std::string>{"equip 1 0 1"});
    // A second one-handed weapon goes into the free second hand of a two-weapon actor.
    EXPECT_EQ(equip(1, 2), std::vector<std::string>{"equip 1 1 2"});
    // With both hands full it replaces the first.
    EXPECT_EQ(equip(1, 1), std::vector<std::string>{"equip 1 0 1"});
    // Empties the second hand again, so that a free slot 1 is there for the two-handed weapon to
    // pass over.
    game.equipment[1] = {1, 0, 0, 0, 0};
    // A two-handed weapon never goes into the second hand.
    EXPECT_EQ(equip(1, 3), std::vector<std::string>{"equip 1 0 3"});
    game.equipment[1] = {3, 0, 0, 0, 0};
    // Slot 1 is empty here too, but the two-handed item 3 in slot 0 blocks it, so the one-handed
    // weapon replaces item 3.
    EXPECT_EQ(equip(1, 2), std::vector<std::string>{"equip 1 0 2"});
    // An actor with one weapon hand.
    game.equipment[2] = {1, 0, 0, 0, 0};
    EXPECT_EQ(equip(2, 2), std::vector<std::string>{"equip 2 0 2"});
}

} // namespace
