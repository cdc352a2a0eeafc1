/*
 * Checks script commands that change or test the game state, by running very short scripts against
 * a ScriptTestGame and reading its fields afterwards. The plain tests go through runLine with one
 * command per script, while the branch tests run a script of four lines and look at whether
 * variable 1 was written. Game fields are prepared first, then the script gets one map frame.
 * Counters such as pageRefreshes add up over a test, so the number of commands run before a check
 * decides the expected total.
 */
#include <gtest/gtest.h>

#include "runtime/app/MainLoop.h"
#include "runtime/platform/Exception.h"
#include "runtime/script/Scripter.h"
#include "tests/script/ScriptTestGame.h"

// Timer, gold, items, party members and the conditions of the conditional branch.

namespace {

// A new scripter for each call means that only the game carries state from one command to the
// next.
void runLine(ScriptTestGame& game, ScriptLineRow line, int32_t eventId = 0)
{
    TLcfgScripter scripter;
    scripter.StartScript(eventId, MakeScript({std::move(line)}));
    scripter.RunMapFrame();
}

TEST(Interpreter, TimerSetStartStop)
{
    ScriptTestGame game;
    game.variables[3] = 2;
    // Variable 3 holds 2, so the timer becomes 2 * 60 + 59 = 179 frames, which still divides down
    // to 2 whole seconds.
    runLine(game, {10230, 0, {0, 1, 3}});
    EXPECT_EQ(game.timerFrames, 2 * 60 + 59);
    // Negative seconds end at 0 frames instead of a negative count.
    runLine(game, {10230, 0, {0, 0, -5}});
    EXPECT_EQ(game.timerFrames, 0);
    runLine(game, {10230, 0, {1, 0, 0, 1, 0}});
    EXPECT_TRUE(game.timerActive);
    EXPECT_TRUE(game.timerVisible);
    EXPECT_FALSE(game.timerInBattle);
    runLine(game, {10230, 0, {2}});
    EXPECT_FALSE(game.timerActive);
    EXPECT_FALSE(game.timerVisible);
    EXPECT_EQ(game.pageRefreshes, 4);
}

TEST(Interpreter, GoldDoesNotRefreshPages)
{
    ScriptTestGame game;
    game.variables[2] = 999990;
    runLine(game, {10310, 0, {0, 1, 2}});
    EXPECT_EQ(game.gold, 999990);
    // 999990 + 50 = 1000040 is over the limit and is held at 999999.
    runLine(game, {10310, 0, {0, 0, 50}});
    EXPECT_EQ(game.gold, 999999);
    runLine(game, {10310, 0, {1, 0, 2000000}});
    EXPECT_EQ(game.gold, 0);
    EXPECT_EQ(game.pageRefreshes, 0);
}

TEST(Interpreter, ItemsAddAndRemove)
{
    ScriptTestGame game;
    game.variables[1] = 4;
    game.variables[2] = 60;
    // Both operands come from variables: item 4 from variable 1 and quantity 60 from variable 2.
    // The next command adds 50, and the sum of 110 is held at 99.
    runLine(game, {10320, 0, {0, 1, 1, 1, 2}});
    runLine(game, {10320, 0, {0, 0, 4, 0, 50}});
    EXPECT_EQ(game.ItemQuantity(4), 99);
    // Removing more than is held erases the map entry, so no item with quantity 0 stays behind.
    runLine(game, {10320, 0, {1, 0, 4, 0, 100}});
    EXPECT_FALSE(game.items.count(4));
    EXPECT_EQ(game.pageRefreshes, 3);
}

TEST(Interpreter, PartyMembers)
{
    ScriptTestGame game;
    game.party = {1, 2, 3};
    game.variables[5] = 4;
    runLine(game, {10330, 0, {0, 1, 5}});
    EXPECT_EQ(game.party, (std::vector<int32_t>{1, 2, 3, 4}));
    runLine(game, {10330, 0, {0, 0, 6}});
    EXPECT_EQ(game.party.size(), 4u); // a fifth member is not added
    runLine(game, {10330, 0, {1, 0, 2}});
    EXPECT_EQ(game.party, (std::vector<int32_t>{1, 3, 4}));
    // A selector other than 0 and 1 names actor 0.
    runLine(game, {10330, 0, {1, 7, 3}});
    EXPECT_EQ(game.party.size(), 3u);
    // The refused fifth member and the removal that matched nobody count here too: refreshes
    // follow the command, not a change of the party.
    EXPECT_EQ(game.spriteRefreshes, 4);
    EXPECT_EQ(game.defeatChecks, 4);
    // In the battle scene the same command leaves the defeat check out, so the count stays at 4.
    game.scene = SceneNumber::Battle;
    runLine(game, {10330, 0, {1, 0, 1}});
    EXPECT_EQ(game.defeatChecks, 4);
}

// The first parameter picks the kind of condition. For kind 1, {1, 3, 1, 5, 2} asks whether
// variable 3 (10) is at most variable 5 (11); a 0 in third place makes the fourth a constant.
struct ConditionCase {
    const char* name;
    std::vector<int32_t> params;
    std::string text;
    bool expected;
};

class ConditionTable : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionTable, Branch)
{
    ScriptTestGame game;
    game.switches[2] = true;
    game.variables[3] = 10;
    game.variables[4] = 10;
    game.variables[5] = 11;
    game.timerFrames = 30 * 60;
    game.gold = 500;
    game.items[6] = 1;
    game.equipped[7] = 1;
    game.party = {1};
    game.characters[10001] = {1, 0, 0, 1, 0, 0};
    game.characters[8] = {1, 0, 0, 3, 0, 0};
    game.musicLooped = true;
    TLcfgScripter scripter;
    // The indented command sets variable 1 to 1, so the variable stays 0 when the condition fails.
    // Event id 8 makes character 10005 resolve to characters[8].
    scripter.StartScript(
        8,
        MakeScript(
            {{12010, 0, GetParam().params, GetParam().text}, {10220, 1, {0, 1, 0, 0, 0, 1}}, {10, 1}, {22011, 0}}),
        true);
    scripter.RunMapFrame();
    EXPECT_EQ(game.Variable(1), GetParam().expected ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Interpreter, ConditionTable,
    ::testing::Values(
        ConditionCase{"SwitchOn", {0, 2, 0}, "", true}, ConditionCase{"SwitchOnButOff", {0, 1, 0}, "", false},
        ConditionCase{"SwitchOff", {0, 1, 1}, "", true},
        ConditionCase{"VariableEqualConstant", {1, 3, 0, 10, 0}, "", true},
        ConditionCase{"VariableAtLeastVariable", {1, 3, 1, 5, 1}, "", false},
        ConditionCase{"VariableAtMostVariable", {1, 3, 1, 5, 2}, "", true},
        ConditionCase{"VariableGreater", {1, 5, 1, 3, 3}, "", true},
        ConditionCase{"VariableLess", {1, 3, 1, 4, 4}, "", false},
        ConditionCase{"VariableNotEqual", {1, 3, 1, 5, 5}, "", true},
        ConditionCase{"VariableUnknownComparison", {1, 3, 1, 4, 6}, "", false},
        ConditionCase{"TimerAtLeast", {2, 30, 0}, "", true}, ConditionCase{"TimerAtMost", {2, 29, 1}, "", false},
        ConditionCase{"GoldAtLeast", {3, 501, 0}, "", false}, ConditionCase{"GoldAtMost", {3, 500, 1}, "", true},
        ConditionCase{"ItemHeld", {4, 6, 0}, "", true}, ConditionCase{"ItemEquipped", {4, 7, 0}, "", true},
        ConditionCase{"ItemNeither", {4, 8, 1}, "", true}, ConditionCase{"ActorInParty", {5, 1, 0}, "", true},
        ConditionCase{"ActorNotInParty", {5, 2, 0}, "", false}, ConditionCase{"ActorUnknownTest", {5, 1, 7}, "", false},
        ConditionCase{"PlayerFacesRight", {6, 10001, 1}, "", true},
        ConditionCase{"ThisEventFacesLeft", {6, 10005, 3}, "", true},
        ConditionCase{"FacingOutOfRange", {6, 10005, 7}, "", false}, ConditionCase{"ActionStart", {8}, "", true},
        ConditionCase{"MusicLooped", {9}, "", true}, ConditionCase{"UnknownKind", {10}, "", false},
        ConditionCase{"NoParameters", {}, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// An unknown facing is merely false, but a character that is absent from the game throws out of
// RunMapFrame.
TEST(Interpreter, ConditionOnAMissingCharacterRaises)
{
    ScriptTestGame game;
    EXPECT_THROW(runLine(game, {12010, 0, {6, 44, 0}}), Exception);
}

} // namespace
