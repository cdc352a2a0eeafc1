/*
 * Runs the switch command (10210) and the variable command (10220) through a scripter and compares
 * the game's switches and variables afterwards. Two tables hold most of the work: a case gives the
 * state before, the command's parameters and the values to look up after one map frame. The
 * variable cases share one fixed game state, so their expected numbers are tied to the values set
 * in the test body. The remaining tests call ApplyVariableOperation directly for 32-bit extremes
 * and run single scripts for very large ranges and random spans.
 */
#include <gtest/gtest.h>

#include <map>

#include "runtime/script/ScriptOperands.h"
#include "runtime/script/Scripter.h"
#include "tests/script/ScriptTestGame.h"

// The switch and variable commands: every target kind, operand and operation.

namespace {

// One run of the variable command. An operand that cannot be resolved counts as 0 and is still
// applied, so UnknownOperand turns 4 into 0, whereas an unknown operation leaves the target as it
// was.
struct VariableCase {
    const char* name;
    std::map<int32_t, int32_t> before;
    // Target kind 0 is one variable, 1 a range and 2 a variable that holds the target's id. For
    // {2, 1, 0, 0, 0, 77} variable 1 holds 8, so 77 goes to variable 8. A range that starts below
    // 1 begins at 1, and one whose last id is below its first writes nothing.
    std::vector<int32_t> params;
    // Lists neighbours of the target as well, so that a write outside the range fails the case:
    // Range covers 2 to 4 and expects 1 and 5 to be 0.
    std::map<int32_t, int32_t> after; // variables checked afterwards
};

class VariableTable : public ::testing::TestWithParam<VariableCase> {};

TEST_P(VariableTable, Command)
{
    ScriptTestGame game;
    game.variables = GetParam().before;
    game.gold = 1234;
    // 190 frames are read as 3 seconds, since the remainder is dropped.
    game.timerFrames = 3 * 60 + 10;
    game.party = {2, 3};
    game.saves = 7;
    // Four different values, in the order battles, victories, defeats, escapes, so that a mixed-up
    // index shows.
    game.counters = {11, 12, 13, 14};
    game.items[5] = 9;
    game.equipped[5] = 2;
    // The fields are map, x, y, facing, screen x and screen y. Facing is stored as 0 to 3 but
    // reaches a variable as another number: 1 becomes 6 and 3 becomes 4.
    game.characters[10001] = {4, 10, 11, 1, 168, 128};
    game.characters[6] = {4, 3, 8, 3, 56, 136};
    game.midiTick = 480;
    // Taken in order and added to the lower bound: with bounds 10 and 20 the first draw gives 10 +
    // 3 = 13, whichever bound is written first.
    game.randomValues = {3, 1, 4, 1, 5};
    TLcfgScripter scripter;
    // Started as event 6, so that 10005 and 6 name the same character in the table.
    scripter.StartScript(6, MakeScript({{10220, 0, GetParam().params}}));
    scripter.RunMapFrame();
    for (const auto& [id, value] : GetParam().after) {
        EXPECT_EQ(game.Variable(id), value) << "variable " << id;
    }
    // One refresh for the whole command, whether it wrote three variables, one or none.
    EXPECT_EQ(game.pageRefreshes, 1);
}

// params: target kind, first, last, operation, operand kind, operand a, operand b
INSTANTIATE_TEST_SUITE_P(
    Interpreter, VariableTable,
    ::testing::Values(VariableCase{"SetConstant", {}, {0, 3, 0, 0, 0, -42}, {{3, -42}}},
                      VariableCase{"Add", {{3, 5}}, {0, 3, 0, 1, 0, 7}, {{3, 12}}},
                      VariableCase{"Subtract", {{3, 5}}, {0, 3, 0, 2, 0, 7}, {{3, -2}}},
                      VariableCase{"Multiply", {{3, 5}}, {0, 3, 0, 3, 0, -7}, {{3, -35}}},
                      VariableCase{"DivideTruncates", {{3, -7}}, {0, 3, 0, 4, 0, 2}, {{3, -3}}},
                      VariableCase{"RemainderHasTheSignOfV", {{3, -7}}, {0, 3, 0, 5, 0, 2}, {{3, -1}}},
                      VariableCase{"RemainderPositiveV", {{3, 7}}, {0, 3, 0, 5, 0, -2}, {{3, 1}}},
                      VariableCase{"DivideByZeroDividesByOne", {{3, 9}}, {0, 3, 0, 4, 0, 0}, {{3, 9}}},
                      VariableCase{"DivideByAVariableHoldingZero", {{3, 9}, {4, 0}}, {0, 3, 0, 4, 1, 4}, {{3, 9}}},
                      VariableCase{"RemainderByZeroIsZero", {{3, 9}}, {0, 3, 0, 5, 0, 0}, {{3, 0}}},
                      VariableCase{"UnknownOperationLeavesV", {{3, 9}}, {0, 3, 0, 6, 0, 5}, {{3, 9}}},
                      VariableCase{"AddClampsHigh", {{3, 999990}}, {0, 3, 0, 1, 0, 100}, {{3, 999999}}},
                      VariableCase{"SubtractClampsLow", {{3, -999990}}, {0, 3, 0, 2, 0, 100}, {{3, -999999}}},
                      VariableCase{"SetClamps", {}, {0, 3, 0, 0, 0, 5000000}, {{3, 999999}}},
                      // 999999 * 999999 needs 64 bits before the clamp.
                      VariableCase{"MultiplyIn64Bits", {{3, 999999}, {4, 999999}}, {0, 3, 0, 3, 1, 4}, {{3, 999999}}},
                      VariableCase{"MultiplyNegativeIn64Bits", {{3, 999999}}, {0, 3, 0, 3, 0, -999999}, {{3, -999999}}},
                      VariableCase{"Range",
                                   {{2, 1}, {3, 1}, {4, 1}},
                                   {1, 2, 4, 1, 0, 10},
                                   {{1, 0}, {2, 11}, {3, 11}, {4, 11}, {5, 0}}},
                      VariableCase{"EmptyRange", {{2, 1}}, {1, 4, 2, 0, 0, 10}, {{2, 1}, {3, 0}, {4, 0}}},
                      VariableCase{"RangeFromBelowOne", {}, {1, -3, 2, 0, 0, 10}, {{1, 10}, {2, 10}}},
                      VariableCase{"TargetByVariable", {{1, 8}}, {2, 1, 0, 0, 0, 77}, {{8, 77}, {1, 8}}},
                      VariableCase{"OperandVariable", {{9, 21}}, {0, 3, 0, 0, 1, 9}, {{3, 21}}},
                      VariableCase{"OperandVariableByVariable", {{9, 10}, {10, 33}}, {0, 3, 0, 0, 2, 9}, {{3, 33}}},
                      // Random values 3, 1, 4: one draw per variable of the range.
                      VariableCase{"RandomPerVariable", {}, {1, 1, 3, 0, 3, 10, 20}, {{1, 13}, {2, 11}, {3, 14}}},
                      VariableCase{"RandomBoundsEitherOrder", {}, {0, 1, 0, 0, 3, 20, 10}, {{1, 13}}},
                      VariableCase{"RandomSingleValue", {}, {0, 1, 0, 0, 3, -5, -5}, {{1, -5}}},
                      VariableCase{"ItemHeld", {}, {0, 1, 0, 0, 4, 5, 0}, {{1, 9}}},
                      VariableCase{"ItemEquipped", {}, {0, 1, 0, 0, 4, 5, 1}, {{1, 2}}},
                      VariableCase{"ItemOther", {{1, 4}}, {0, 1, 0, 0, 4, 5, 2}, {{1, 0}}},
                      VariableCase{"PlayerMap", {}, {0, 1, 0, 0, 6, 10001, 0}, {{1, 4}}},
                      VariableCase{"PlayerX", {}, {0, 1, 0, 0, 6, 10001, 1}, {{1, 10}}},
                      VariableCase{"PlayerY", {}, {0, 1, 0, 0, 6, 10001, 2}, {{1, 11}}},
                      VariableCase{"PlayerFacingRightIs6", {}, {0, 1, 0, 0, 6, 10001, 3}, {{1, 6}}},
                      VariableCase{"ThisEventFacingLeftIs4", {}, {0, 1, 0, 0, 6, 10005, 3}, {{1, 4}}},
                      VariableCase{"EventScreenX", {}, {0, 1, 0, 0, 6, 6, 4}, {{1, 56}}},
                      VariableCase{"EventScreenY", {}, {0, 1, 0, 0, 6, 6, 5}, {{1, 136}}},
                      VariableCase{"CharacterOther", {{1, 4}}, {0, 1, 0, 0, 6, 6, 6}, {{1, 0}}},
                      VariableCase{"Gold", {}, {0, 1, 0, 0, 7, 0}, {{1, 1234}}},
                      VariableCase{"TimerSeconds", {}, {0, 1, 0, 0, 7, 1}, {{1, 3}}},
                      VariableCase{"PartySize", {}, {0, 1, 0, 0, 7, 2}, {{1, 2}}},
                      VariableCase{"Saves", {}, {0, 1, 0, 0, 7, 3}, {{1, 7}}},
                      VariableCase{"Battles", {}, {0, 1, 0, 0, 7, 4}, {{1, 11}}},
                      VariableCase{"Victories", {}, {0, 1, 0, 0, 7, 5}, {{1, 12}}},
                      VariableCase{"Defeats", {}, {0, 1, 0, 0, 7, 6}, {{1, 13}}},
                      VariableCase{"Escapes", {}, {0, 1, 0, 0, 7, 7}, {{1, 14}}},
                      VariableCase{"MidiTick", {}, {0, 1, 0, 0, 7, 8}, {{1, 480}}},
                      VariableCase{"OtherUnknown", {{1, 4}}, {0, 1, 0, 0, 7, 9}, {{1, 0}}},
                      VariableCase{"UnknownOperand", {{1, 4}}, {0, 1, 0, 0, 9, 9}, {{1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// One run of the switch command, with the state before it and the switches to look up afterwards.
struct SwitchCase {
    const char* name;
    std::map<int32_t, bool> before;
    std::vector<int32_t> params;
    std::map<int32_t, bool> after;
};

class SwitchTable : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTable, Command)
{
    ScriptTestGame game;
    game.switches = GetParam().before;
    // Used by the ByVariable case: variable 9 names switch 4 as the target, and switch 9 itself
    // must stay off.
    game.variables[9] = 4;
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript({{10210, 0, GetParam().params}}));
    scripter.RunMapFrame();
    for (const auto& [id, on] : GetParam().after) {
        EXPECT_EQ(game.Switch(id), on) << "switch " << id;
    }
    // Holds also for the cases that change no switch, such as EmptyRange.
    EXPECT_EQ(game.pageRefreshes, 1);
}

// The parameters are target kind, first, last and operation, with 0 for on, 1 for off and 2 for
// toggle. Toggle flips each switch by its own state: 2 goes from on to off while 3 goes from off
// to on.
INSTANTIATE_TEST_SUITE_P(
    Interpreter, SwitchTable,
    ::testing::Values(SwitchCase{"On", {}, {0, 2, 0, 0}, {{2, true}}},
                      SwitchCase{"Off", {{2, true}}, {0, 2, 0, 1}, {{2, false}}},
                      SwitchCase{"Toggle", {{2, true}, {3, false}}, {1, 2, 3, 2}, {{2, false}, {3, true}}},
                      SwitchCase{"UnknownOperationLeaves", {{2, true}}, {0, 2, 0, 3}, {{2, true}}},
                      SwitchCase{"Range", {}, {1, 2, 4, 0}, {{1, false}, {2, true}, {4, true}, {5, false}}},
                      SwitchCase{"EmptyRange", {}, {1, 4, 2, 0}, {{2, false}, {3, false}, {4, false}}},
                      SwitchCase{"ByVariable", {}, {2, 9, 0, 0}, {{4, true}, {9, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The arguments are the current value, the operand and the operation. Inputs here may lie far
// outside the range of 999999 either way; the result is what gets clamped.
TEST(Interpreter, VariableOperationsArithmetic)
{
    EXPECT_EQ(ApplyVariableOperation(7, -2, 4), -3);
    EXPECT_EQ(ApplyVariableOperation(-7, -2, 4), 3);
    EXPECT_EQ(ApplyVariableOperation(-7, -2, 5), -1);
    // The product is about 4.6 * 10^18, which fits in 64 bits but not in 32.
    EXPECT_EQ(ApplyVariableOperation(INT32_MAX, INT32_MAX, 3), 999999);
    EXPECT_EQ(ApplyVariableOperation(INT32_MIN, 1, 2), -999999);
    // The quotient 2147483648 is one more than a 32-bit integer holds, and in 32 bits this
    // division and the remainder below would be undefined behaviour. A wider type is needed before
    // the clamp.
    EXPECT_EQ(ApplyVariableOperation(INT32_MIN, -1, 4), 999999);
    EXPECT_EQ(ApplyVariableOperation(INT32_MIN, -1, 5), 0);
}

// The range asks for over two billion switches, but writing stops after id 100000. Without that
// bound the command would fill the map entry by entry, and a 32-bit loop counter could not pass
// INT32_MAX to end.
TEST(Interpreter, HugeRangesStayBounded)
{
    ScriptTestGame game;
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript({{10210, 0, {1, 1, INT32_MAX, 0}}}));
    scripter.RunMapFrame();
    EXPECT_TRUE(game.Switch(100000));
    EXPECT_FALSE(game.Switch(100001));
}

TEST(Interpreter, RandomOverTheWholeIntegerRange)
{
    ScriptTestGame game;
    // A span this wide takes two 16-bit values per draw, high half first: 0x8000 and 5 make
    // 0x80000005, which is 2^31 + 5. Small spans in the table above use up one value per draw.
    game.randomValues = {0xFFFF, 0xFFFF, 0x8000, 5};
    TLcfgScripter scripter;
    // The first 32-bit draw (2^32 - 1) is past the span of 2^32 - 1 values and is drawn again:
    // 2^31 + 5 above the low bound is 5.
    scripter.StartScript(0, MakeScript({{10220, 0, {0, 1, 0, 0, 3, INT32_MIN, INT32_MAX - 1}}}));
    scripter.RunMapFrame();
    EXPECT_EQ(game.Variable(1), 5);
}

} // namespace
