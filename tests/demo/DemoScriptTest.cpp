// The script builder writes the block structure the interpreter walks: case headers and block
// ends at the opener's indent, bodies one level in, each case closed by an empty line.

#include "kit/demo/Script.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Lines = std::vector<std::tuple<int, int, std::vector<int32_t>>>; // code, indent, parameters

// Flattens a script into plain tuples, so one EXPECT_EQ compares a whole script, order and length
// included. Text is left out; tests that care about it check it on the line itself.
Lines shape(const TLcfEventScriptList& list)
{
    Lines lines;
    for (const TLcfEventScriptLine& line : list) {
        lines.emplace_back(line.Code, line.Indent,
                           std::vector<int32_t>(line.Parameters.begin(), line.Parameters.end()));
    }
    return lines;
}

TEST(DemoScript, ChoicesWriteOneCasePerChoiceAndCloseTheBlock)
{
    const TLcfEventScriptList list =
        demo::Script().choices({"Yes", "No"}, 2).choice(0).switchOn(3).choice(1).wait(5).end().build();
    // Each case's body ends with code 10 at indent 1, written when the next choice() or end()
    // closes it. The last entry, code 0 at indent 0, ends the whole script.
    const Lines expected = {
        {10140, 0, {2}}, {20140, 0, {0}}, {10210, 1, {0, 3, 3, 0}}, {10, 1, {}}, {20140, 0, {1}},
        {11410, 1, {5}}, {10, 1, {}},     {20141, 0, {}},           {0, 0, {}},
    };
    EXPECT_EQ(shape(list), expected);
    EXPECT_EQ(list.Line(0).Text, "Yes/No");
    EXPECT_EQ(list.Line(4).Text, "No");
}

TEST(DemoScript, ConditionsNestWithTheirElseAtTheOpenersIndent)
{
    const TLcfEventScriptList list =
        demo::Script().ifSwitch(1).ifGold(50).gold(-50).end().otherwise().message({"Off"}).end().build();
    // The first end() closes only the inner condition, so 22011 stands at indent 1 and otherwise()
    // then belongs to ifSwitch. gold(-50) is written as {1, 0, 50}: the amount is positive and the
    // sign moves into the first parameter.
    const Lines expected = {
        {12010, 0, {0, 1, 0}},
        {12010, 1, {3, 50, 0}},
        {10310, 2, {1, 0, 50}},
        {10, 2, {}},
        {22011, 1, {}},
        {10, 1, {}},
        {22010, 0, {}},
        {10110, 1, {}},
        {10, 1, {}},
        {22011, 0, {}},
        {0, 0, {}},
    };
    EXPECT_EQ(shape(list), expected);
}

TEST(DemoScript, BattleResultsAreCasesOfTheBattleBlock)
{
    const TLcfEventScriptList list = demo::Script()
                                         .battle(5, demo::Script::Escape::Branch, true)
                                         .onVictory()
                                         .switchOn(5)
                                         .onEscape()
                                         .onDefeat()
                                         .gameOver()
                                         .end()
                                         .build();
    std::vector<std::pair<int, int>> codes;
    for (const TLcfEventScriptLine& line : list) {
        codes.emplace_back(line.Code, line.Indent);
    }
    // The escape case has no commands, yet still gets its empty line at indent 1 before 20712. No
    // empty line comes between the opener and the first case.
    EXPECT_EQ(codes, (std::vector<std::pair<int, int>>{{10710, 0},
                                                       {20710, 0},
                                                       {10210, 1},
                                                       {10, 1},
                                                       {20711, 0},
                                                       {10, 1},
                                                       {20712, 0},
                                                       {12420, 1},
                                                       {10, 1},
                                                       {20713, 0},
                                                       {0, 0}}));
    EXPECT_EQ(std::get<2>(shape(list)[0]), (std::vector<int32_t>{0, 5, 0, 2, 1, 0}));
}

TEST(DemoScript, MessagesContinueOnLinesOfTheirOwnAndTextBecomesShiftJis)
{
    const TLcfEventScriptList list = demo::Script().message({"One", "二"}).build();
    // Two message lines plus the closing code 0 line. This is an ASSERT because the checks below
    // index into the list.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Line(0).Code, 10110);
    EXPECT_EQ(list.Line(1).Code, 20110);
    EXPECT_EQ(list.Line(1).Text, "\x93\xf1"); // 二 in Shift-JIS
}

TEST(DemoScript, AnOpenBlockIsAnError)
{
    // Both directions of imbalance throw: build() with a block still open, and end() with none to
    // close.
    EXPECT_THROW(demo::Script().ifSwitch(1).build(), std::logic_error);
    EXPECT_THROW(demo::Script().end(), std::logic_error);
}

} // namespace
