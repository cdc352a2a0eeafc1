/*
 * Runs small scripts on the interpreters and reads the path they took from variable 1. Lines add
 * distinct amounts such as 1, 10 and 100, so the sum tells which of them ran. A table covers
 * branches, labels, loops, waits and the command budget; single tests cover calls, parallel
 * scripts, starting of events, the stop key and the message gate. A script is started or requested
 * first, and each run call then stands for one game frame.
 */
#include <gtest/gtest.h>

#include "runtime/app/StartupSettings.h"
#include "runtime/platform/Exception.h"
#include "runtime/script/Scripter.h"
#include "tests/script/ScriptTestGame.h"

// Flow control on the map interpreter: branches, labels, loops, calls, waits, the budget.

namespace {

// var1 += n
ScriptLineRow add1(int32_t n, int32_t indent = 0)
{
    // The fourth parameter is the operation: 1 adds, while scripts below use 0 to set and 3 to
    // multiply. The last is the constant operand.
    return {10220, indent, {0, 1, 0, 1, 0, n}};
}

// The frame count matters for waits and the budget: the same script appears with different counts
// to pin the frame in which it goes on.
struct FlowCase {
    const char* name;
    std::vector<ScriptLineRow> lines;
    int frames;
    int32_t expected; // variable 1 afterwards
};

class FlowTable : public ::testing::TestWithParam<FlowCase> {};

// Switch 1 is on and switch 2 stays off, so {0, 1, 0} is a branch that holds and {0, 2, 0} one
// that fails.
TEST_P(FlowTable, Variable1AfterFrames)
{
    ScriptTestGame game;
    game.switches[1] = true;
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript(GetParam().lines));
    for (int i = 0; i < GetParam().frames; ++i) {
        scripter.RunMapFrame();
    }
    EXPECT_EQ(game.Variable(1), GetParam().expected);
}

// In NestedBranches the outer test holds and the inner fails, so only the inner else adds its 10.
// JumpToFirstOfTwoLabels reaches 11 and 21, which pass the test against 30 and jump back, then
// ends at 31. In the endless loop the first frame spends one command on the loop line; the other
// 9999 are 4999 full turns and one more addition, giving 5000. A wait of one tenth begun in frame
// 1 lets the next line run in frame 7.
INSTANTIATE_TEST_SUITE_P(
    Interpreter, FlowTable,
    ::testing::Values(
        FlowCase{"BranchTrue",
                 {{12010, 0, {0, 1, 0}}, add1(1, 1), {10, 1}, {22010, 0}, add1(10, 1), {10, 1}, {22011, 0}, add1(100)},
                 1,
                 101},
        FlowCase{"BranchFalse",
                 {{12010, 0, {0, 2, 0}}, add1(1, 1), {10, 1}, {22010, 0}, add1(10, 1), {10, 1}, {22011, 0}, add1(100)},
                 1,
                 110},
        FlowCase{"BranchFalseWithoutElse", {{12010, 0, {0, 2, 0}}, add1(1, 1), {10, 1}, {22011, 0}, add1(100)}, 1, 100},
        FlowCase{"NestedBranches",
                 {{12010, 0, {0, 1, 0}},
                  {12010, 1, {0, 2, 0}},
                  add1(1, 2),
                  {10, 2},
                  {22010, 1},
                  add1(10, 2),
                  {10, 2},
                  {22011, 1},
                  {10, 1},
                  {22010, 0},
                  add1(100, 1),
                  {10, 1},
                  {22011, 0}},
                 1,
                 10},
        FlowCase{"JumpToLabel", {{12120, 0, {7}}, add1(1), {12110, 0, {7}}, add1(10)}, 1, 10},
        FlowCase{"JumpToMissingLabelGoesOn", {{12120, 0, {8}}, add1(1), {12110, 0, {7}}, add1(10)}, 1, 11},
        FlowCase{
            "JumpToFirstOfTwoLabels",
            {add1(1), {12110, 0, {3}}, add1(10), {12010, 0, {1, 1, 0, 30, 4}}, {12120, 1, {3}}, {10, 1}, {22011, 0}},
            1,
            31},
        FlowCase{"LoopWithBreak",
                 {{12210, 0},
                  add1(1, 1),
                  {12010, 1, {1, 1, 0, 5, 1}}, // var1 >= 5
                  {12220, 2},
                  {10, 2},
                  {22011, 1},
                  {10, 1},
                  {22210, 0},
                  add1(100)},
                 1,
                 105},
        // The budget: 10000 commands a frame, 2 per turn of the loop (and the loop line once).
        FlowCase{"EndlessLoopOneFrame", {{12210, 0}, add1(1, 1), {22210, 0}}, 1, 5000},
        FlowCase{"EndlessLoopTwoFrames", {{12210, 0}, add1(1, 1), {22210, 0}}, 2, 10000},
        FlowCase{"CommentSkipsContinuations", {{12410, 0, {}, "a"}, {22410, 0, {}, "b"}, add1(1)}, 1, 1},
        // A wait of 0 tenths still waits one frame.
        FlowCase{"WaitZeroWaitsOneFrame", {{11410, 0, {0}}, add1(1)}, 1, 0},
        FlowCase{"WaitZeroThenGoesOn", {{11410, 0, {0}}, add1(1)}, 2, 1},
        FlowCase{"WaitOneTenthIsSixFrames", {{11410, 0, {1}}, add1(1)}, 6, 0},
        FlowCase{"WaitOneTenthThenGoesOn", {{11410, 0, {1}}, add1(1)}, 7, 1},
        FlowCase{"EndStopsTheScript", {add1(1), {12310, 0}, add1(10)}, 3, 1},
        FlowCase{"UnknownCodesDoNothing", {{31999, 0, {1, 2, 3}}, {15000, 0}, {20110, 0}, add1(1)}, 1, 1},
        // A short line reads its missing parameters as 0: var[0 + p1 = 1] set to the constant 0.
        FlowCase{"ShortVariableLine", {add1(5), {10220, 0, {0, 1}}}, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Result 1 picks the case whose parameter is 1, so 10 is added; the 1000 after the end of the
// cases follows, giving 1010.
TEST(Interpreter, ChoiceCasesSelectByTheResultByte)
{
    ScriptTestGame game;
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript({{20140, 0, {0}, "A"},
                                        add1(1, 1),
                                        {10, 1},
                                        {20140, 0, {1}, "B"},
                                        add1(10, 1),
                                        {10, 1},
                                        {20140, 0, {2}, "C"},
                                        add1(100, 1),
                                        {10, 1},
                                        {20141, 0},
                                        add1(1000)}));
    // The result is stored in the frame, so it can be set only once StartScript has made one.
    // Setting it by hand stands in for a player's answer.
    scripter.CurrentFrame().BranchResult(0) = 1;
    scripter.RunMapFrame();
    EXPECT_EQ(game.Variable(1), 1010);
}

// The caller goes on after the call within the same frame: 1 + 10 + 100 = 111. Only event 5, which
// started the script, is reported as ended, not the called common event.
TEST(Interpreter, CallOfACommonEventRunsItAndReturns)
{
    ScriptTestGame game;
    TLcfCommonEventItem& common = game.database.CommonEvent.Item(2);
    common.Script = MakeScript({add1(10), {0, 0}});
    TLcfgScripter scripter;
    scripter.StartScript(5, MakeScript({add1(1), {12330, 0, {0, 2}}, add1(100)}));
    scripter.RunMapFrame();
    EXPECT_EQ(game.Variable(1), 111);
    EXPECT_FALSE(scripter.IsRunning());
    EXPECT_EQ(game.endedEvents, std::vector<int32_t>{5});
}

// With 1 as first parameter the call takes an event and a page, here event 3, page 2. That page
// ends in a wait, so its frame is still on top of the caller's when the test looks.
TEST(Interpreter, CallOfAMapEventPageTakesItsEvent)
{
    ScriptTestGame game;
    game.eventPages[{3, 2}] = MakeScript({{10220, 0, {0, 1, 0, 0, 0, 0}}, {11410, 0, {5}}});
    TLcfgScripter scripter;
    scripter.StartScript(4, MakeScript({{12330, 0, {1, 3, 2}}}));
    scripter.RunMapFrame();
    ASSERT_EQ(scripter.Frames.Count(), 2);
    EXPECT_EQ(scripter.CurrentFrame().EventId, 3);
    // 10005 names the calling frame's event.
    scripter.StartScript(4, MakeScript({{12330, 0, {1, 10005, 1}}}));
    // Adding the page after StartScript is early enough, because the call looks it up only when
    // the line runs.
    game.eventPages[{4, 1}] = MakeScript({{11410, 0, {5}}});
    scripter.RunMapFrame();
    EXPECT_EQ(scripter.CurrentFrame().EventId, 4);
}

// FAIL is reached only if no exception comes, so the test cannot pass by the call being silently
// ignored.
TEST(Interpreter, CallOfAMissingCommonEventRaises)
{
    ScriptTestGame game;
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript({{12330, 0, {0, 9}}}));
    try {
        scripter.RunMapFrame();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "無効なコモンイベントが指定されました。");
    }
    // The line index has already moved on.
    EXPECT_EQ(scripter.CurrentFrame().LineIndex, 1);
}

TEST(Interpreter, EndlessRecursionStopsAtTheCallLimit)
{
    ScriptTestGame game;
    // Common event 1 calls itself, so every call adds a frame and none returns.
    game.database.CommonEvent.Item(1).Script = MakeScript({{12330, 0, {0, 1}}});
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript({{12330, 0, {0, 1}}}));
    try {
        scripter.RunMapFrame();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "イベントの呼び出しが上限を超えました。");
    }
    // The exception does not unwind the interpreter's own stack: the frames remain, one more than
    // kMaxFrames.
    EXPECT_EQ(scripter.Frames.Count(), TLcfgBaseScripter::kMaxFrames + 1);
}

// Reaching the end of a parallel script finishes the frame but not the script: three frames of two
// additions make 6, and its event is never reported as ended.
TEST(Interpreter, ParallelScriptWithoutWaitRunsOncePerFrame)
{
    ScriptTestGame game;
    TLcfgRegularScripter scripter;
    scripter.StartScript(7, MakeScript({add1(1), add1(1), {0, 0}}));
    for (int i = 0; i < 3; ++i) {
        scripter.RunParallelFrame();
    }
    EXPECT_EQ(game.Variable(1), 6);
    EXPECT_TRUE(scripter.IsRunning());
    EXPECT_TRUE(game.endedEvents.empty());
}

// The event is already inactive before the frame, yet the first addition still runs; the script
// stops before the second, leaving 1 instead of 2.
TEST(Interpreter, ParallelScriptStopsWhenItsEventIsErased)
{
    ScriptTestGame game;
    TLcfgRegularScripter scripter;
    scripter.StartScript(7, MakeScript({add1(1), add1(1), {0, 0}}));
    game.inactiveEvents.insert(7);
    scripter.RunParallelFrame();
    EXPECT_EQ(game.Variable(1), 1);
}

// No script is started by hand: the interpreter takes event 3 from the requests and runs its page
// to the end in the same frame.
TEST(Interpreter, MapInterpreterStartsRequestedEvents)
{
    ScriptTestGame game;
    game.eventPages[{3, 1}] = MakeScript({add1(1), {0, 0}});
    game.startRequests = {3};
    TLcfgScripter scripter;
    scripter.RunMapFrame();
    EXPECT_EQ(game.Variable(1), 1);
    EXPECT_EQ(game.endedEvents, std::vector<int32_t>{3});
    // Starting and ending the event's frame both cleared the face.
    EXPECT_EQ(game.faceChanges, 2);
}

TEST(Interpreter, AutoStartCommonEventComesBeforeMapEvents)
{
    ScriptTestGame game;
    TLcfCommonEventItem& common = game.database.CommonEvent.Item(1);
    common.StartTrigger = TLcfCommonEventItem::AutoStart;
    common.HasSwitchCondition = 1;
    common.ConditionSwitch = 4;
    // After adding 10 the script turns switch 4 off, its own start condition, so that it is not
    // due again once it ends.
    common.Script = MakeScript({add1(10), {10210, 0, {0, 4, 0, 1}}, {0, 0}});
    // var1 *= 2: run first, it would leave 10 instead of 20.
    game.eventPages[{3, 1}] = MakeScript({{10220, 0, {0, 1, 0, 3, 0, 2}}, {0, 0}});
    game.startRequests = {3};
    game.switches[4] = true;
    TLcfgScripter scripter;
    // Neither script waits, so both run in the first frame, one after the other.
    scripter.RunMapFrame();
    EXPECT_EQ(game.Variable(1), 20);
    EXPECT_FALSE(game.Switch(4));
}

// IsTestPlay is shared by the whole process, so the test sets it explicitly for both halves and
// turns it off again before the last checks.
TEST(Interpreter, StopKeyInTestPlayEndsTheFrame)
{
    ScriptTestGame game;
    game.stopKey = true;
    IsTestPlay = false;
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript({add1(1)}));
    // Only in test play.
    scripter.RunMapFrame();
    EXPECT_EQ(game.Variable(1), 1);
    IsTestPlay = true;
    scripter.StartScript(0, MakeScript({add1(1)}));
    scripter.RunMapFrame();
    IsTestPlay = false;
    EXPECT_FALSE(scripter.IsRunning());
    // Still 1 from the first half: the stopped script was dropped before its addition ran.
    EXPECT_EQ(game.Variable(1), 1);
}

// A visible window holds back even the first line. Closing state 3 lets the script through
// although windowVisible is still true.
TEST(Interpreter, MessageGateHoldsTheMapInterpreter)
{
    ScriptTestGame game;
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript({add1(1)}));
    game.windowVisible = true;
    scripter.RunMapFrame();
    EXPECT_EQ(game.Variable(1), 0);
    game.closingState = 3;
    scripter.RunMapFrame();
    EXPECT_EQ(game.Variable(1), 1);
}

// The failed branch has neither an else nor an end line to stop at, so the skip passes both
// additions and the script ends normally with variable 1 at 0.
TEST(Interpreter, MalformedSkipRunsToTheEndOfTheScript)
{
    ScriptTestGame game;
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript({{12010, 0, {0, 2, 0}}, add1(1, 1), add1(1, 1)}));
    scripter.RunMapFrame();
    EXPECT_EQ(game.Variable(1), 0);
    EXPECT_FALSE(scripter.IsRunning());
}

} // namespace

namespace {

// The wait after the branch keeps the frame alive, so that its results can be inspected after the
// run.
TEST(Interpreter, AbsurdIndentsShareOneResultByte)
{
    ScriptTestGame game;
    TLcfgScripter scripter;
    // A branch at an indent no editor makes (a damaged file): no gigabytes of result bytes.
    scripter.StartScript(0, MakeScript({{12010, INT32_MAX, {0, 1, 1}}, {11410, 0, {5}}}));
    scripter.RunMapFrame();
    ASSERT_TRUE(scripter.IsRunning());
    // Indents 0 to kMaxIndent need kMaxIndent + 1 bytes. INT32_MAX falls back to the last one,
    // which then holds this branch's result.
    EXPECT_EQ(scripter.CurrentFrame().BranchResults.size(), TLcfgScriptData::kMaxIndent + 1u);
    EXPECT_EQ(scripter.CurrentFrame().BranchResults.back(), 255);
}

} // namespace
