/*
 * Drives the interpreter frame by frame through commands that wait for the player and checks what
 * reaches the test game. Small helpers build the scripts, and a frame runs until a window, a key
 * or a wait holds the script. The test then plays the player's part by answering a choice, closing
 * the window or setting key bits, and runs another frame to see the script go on. The game is
 * never passed to the interpreter but is reached all the same, so it has to exist while frames
 * run.
 */
#include <gtest/gtest.h>

#include "runtime/script/Scripter.h"
#include "tests/script/ScriptTestGame.h"

// Messages, choices, number input and key input.

namespace {

// The first line has a code of its own and the following ones use the continuation code, which
// keeps them in one message. A count below 1 still gives one line.
std::vector<ScriptLineRow> message(int lines)
{
    std::vector<ScriptLineRow> script{{10110, 0, {}, "line1"}};
    for (int i = 2; i <= lines; ++i) {
        script.push_back({20110, 0, {}, "line" + std::to_string(i)});
    }
    return script;
}

// Appends a choice block in which each case leaves its own mark in variable 1: case i stores 10 +
// i, so choice 2 gives 12. The case bodies sit one indent deeper than their headers, and the
// closing line comes after the last case.
std::vector<ScriptLineRow> withChoices(std::vector<ScriptLineRow> script, int choices, int cancel)
{
    script.push_back({10140, 0, {cancel}});
    for (int i = 0; i < choices; ++i) {
        script.push_back({20140, 0, {i}, "c" + std::to_string(i)});
        script.push_back({10220, 1, {0, 1, 0, 0, 0, 10 + i}});
        script.push_back({10, 1});
    }
    // Cancel value 5 means that cancelling has a case of its own. That case is numbered 4, after
    // the possible choices 0 to 3, and stores 99.
    if (cancel == 5) {
        script.push_back({20140, 0, {4}, ""});
        script.push_back({10220, 1, {0, 1, 0, 0, 0, 99}});
        script.push_back({10, 1});
    }
    script.push_back({20141, 0});
    return script;
}

struct FitCase {
    const char* name;
    int lines;
    int choices;
    int cancel;
    // 1 when message and choices share a page, 2 when the choices have to wait for a second one.
    // The test derives its other expectations from this.
    size_t pagesAfterFirstFrame;
};

class ChoiceFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ChoiceFit, ChoicesShareTheWindowWhenTheyFit)
{
    ScriptTestGame game;
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript(withChoices(message(GetParam().lines), GetParam().choices, GetParam().cancel)));
    scripter.RunMapFrame();
    // Even when the choices don't fit, the first frame shows the message alone. This is an
    // assertion because pages[0] is read below.
    ASSERT_EQ(game.pages.size(), 1u);
    const bool shared = GetParam().pagesAfterFirstFrame == 1;
    EXPECT_EQ(game.choices.size(), shared ? static_cast<size_t>(GetParam().choices) : 0u);
    EXPECT_EQ(game.pages[0].size(), static_cast<size_t>(GetParam().lines + (shared ? GetParam().choices : 0)));
    if (!shared) {
        // After the player dismisses the message the choices come in a page of their own.
        game.CloseWindow();
        scripter.RunMapFrame();
        ASSERT_EQ(game.pages.size(), 2u);
        EXPECT_EQ(game.choices.size(), static_cast<size_t>(GetParam().choices));
    }
    EXPECT_EQ(game.cancelValue, GetParam().cancel);
}

// A page has four lines. 2 + 2 fills it exactly and is shared, while 3 + 2, 1 + 4 and 4 + 1 all
// need five and are split.
INSTANTIATE_TEST_SUITE_P(Interpreter, ChoiceFit,
                         ::testing::Values(FitCase{"TwoLinesTwoChoices", 2, 2, 0, 1},
                                           FitCase{"ThreeLinesTwoChoices", 3, 2, 0, 2},
                                           FitCase{"OneLineFourChoices", 1, 4, 1, 2},
                                           // The separate cancel case does not count.
                                           FitCase{"TwoLinesTwoChoicesSeparateCancel", 2, 2, 5, 1},
                                           FitCase{"FourLinesOneChoice", 4, 1, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Interpreter, ChosenCaseRuns)
{
    ScriptTestGame game;
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript(withChoices(message(1), 3, 5)));
    scripter.RunMapFrame();
    ASSERT_TRUE(game.choiceTarget);
    // The answer is given while the script still waits on the open window. Closing the window then
    // lets the next frame enter the chosen case.
    game.choiceTarget(2);
    game.CloseWindow();
    scripter.RunMapFrame();
    EXPECT_EQ(game.Variable(1), 12);
    EXPECT_FALSE(scripter.IsRunning());
    // The cancel case of a separate cancel.
    scripter.StartScript(0, MakeScript(withChoices(message(1), 3, 5)));
    scripter.RunMapFrame();
    // The script was started again, so this is the target set by the second run. Value 4 picks the
    // separate cancel case.
    game.choiceTarget(4);
    game.CloseWindow();
    scripter.RunMapFrame();
    EXPECT_EQ(game.Variable(1), 99);
}

TEST(Interpreter, AnAnswerAfterTheFrameEndedGoesNowhere)
{
    ScriptTestGame game;
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript(withChoices(message(1), 2, 0)));
    scripter.RunMapFrame();
    // A copy of the callback, kept to be called after Clear has dropped the frame that asked for
    // the answer.
    auto target = game.choiceTarget;
    scripter.Clear();
    target(1); // nothing to write into, and no fault
    EXPECT_FALSE(scripter.IsRunning());
}

TEST(Interpreter, NumberInputAfterAMessage)
{
    // Number input needs one line of the page. After three lines it fits and opens in the same
    // frame; after four the page is full, so it waits until the message is closed and comes on a
    // second page.
    for (int lines : {3, 4}) {
        ScriptTestGame game;
        TLcfgScripter scripter;
        std::vector<ScriptLineRow> script = message(lines);
        script.push_back({10150, 0, {3, 7}});
        scripter.StartScript(0, MakeScript(script));
        scripter.RunMapFrame();
        EXPECT_EQ(game.digits, lines < 4 ? 3 : 0) << lines;
        if (lines == 4) {
            game.CloseWindow();
            scripter.RunMapFrame();
            EXPECT_EQ(game.pages.size(), 2u);
            EXPECT_EQ(game.digits, 3);
            EXPECT_EQ(game.numberVariable, 7);
        }
    }
}

TEST(Interpreter, MessagesWaitInTheParallelInterpreter)
{
    ScriptTestGame game;
    TLcfgRegularScripter scripter;
    // The long wait at the end holds the script after the variable is set, so it can't start over
    // and show the message again in the checked frame.
    scripter.StartScript(3, MakeScript({{10110, 0, {}, "hi"}, {10220, 0, {0, 1, 0, 0, 0, 5}}, {11410, 0, {100}}}));
    scripter.RunParallelFrame();
    EXPECT_EQ(game.pages.size(), 1u);
    EXPECT_EQ(game.messageMarks, 1);
    // The window is still open, so this frame must not get past the message.
    scripter.RunParallelFrame();
    EXPECT_EQ(game.Variable(1), 0);
    game.CloseWindow();
    scripter.RunParallelFrame();
    EXPECT_EQ(game.Variable(1), 5);
}

TEST(Interpreter, ConsecutiveMessagesReuseAClosingWindow)
{
    ScriptTestGame game;
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript({{10110, 0, {}, "a"}, {10110, 0, {}, "b"}}));
    scripter.RunMapFrame();
    EXPECT_EQ(game.pages.size(), 1u);
    // Dismissed: closing, the window still open before.
    game.closingState = 1;
    scripter.RunMapFrame();
    EXPECT_EQ(game.pages.size(), 2u);
}

TEST(Interpreter, OptionsAndFace)
{
    ScriptTestGame game;
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript({{10120, 0, {1, 0, 0, 1}}, {10130, 0, {5, 1, 0}, "Face1"}, {11410, 0, {9}}}));
    scripter.RunMapFrame();
    EXPECT_EQ(game.messageOptions, (std::vector<int32_t>{1, 0, 0, 1}));
    EXPECT_EQ(game.face, "Face1");
    EXPECT_EQ(game.faceIndex, 5);
    EXPECT_TRUE(game.faceRight);
    EXPECT_FALSE(game.faceMirrored);
}

TEST(Interpreter, PooledLinesBecomePages)
{
    // No script is started here: the frame itself takes the lines from the pool. A page takes at
    // most four, so a to d fill the first and e moves to the next. The entry between e and f ends
    // that page early, which leaves f for a third.
    ScriptTestGame game;
    game.pool = {"", "a", "b", "c", "d", "e", "", "f"};
    TLcfgScripter scripter;
    scripter.RunMapFrame();
    ASSERT_EQ(game.pages.size(), 1u);
    EXPECT_EQ(game.pages[0], (std::vector<std::string>{"a", "b", "c", "d"}));
    scripter.RunMapFrame(); // the window is open and not closing: nothing
    EXPECT_EQ(game.pages.size(), 1u);
    game.closingState = 1;
    scripter.RunMapFrame();
    EXPECT_EQ(game.pages.back(), (std::vector<std::string>{"e"}));
    game.CloseWindow();
    scripter.RunMapFrame();
    EXPECT_EQ(game.pages.back(), (std::vector<std::string>{"f"}));
    EXPECT_TRUE(game.pool.empty());
}

// One held-key situation. The stored result is not the direction itself: direction 2 is stored as
// 1 and direction 8 as 4, while decision gives 5 and cancel gives 6.
struct KeyCase {
    const char* name;
    uint16_t buttons;
    int32_t direction;
    std::vector<int32_t> accepts; // directions, decision, cancel
    int32_t expected;
};

class KeyInputHeld : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyInputHeld, StoresTheKeyAtOnce)
{
    ScriptTestGame game;
    // A value that no key produces, so a stored zero can be told from a variable that was never
    // written.
    game.variables[4] = 77;
    game.pressed = GetParam().buttons;
    game.direction = GetParam().direction;
    const auto& a = GetParam().accepts;
    TLcfgScripter scripter;
    // The second parameter is 0, which means the command doesn't wait: it stores a result in this
    // frame even if nothing is held.
    scripter.StartScript(0, MakeScript({{11610, 0, {4, 0, a[0], a[1], a[2]}}}));
    scripter.RunMapFrame();
    EXPECT_EQ(game.Variable(4), GetParam().expected);
    EXPECT_EQ(game.pageRefreshes, 1);
}

// The button bits are 0x001 down, 0x008 up, 0x010 decision and 0x020 cancel. 0x031 holds down,
// decision and cancel together, and cancel wins with 6.
INSTANTIATE_TEST_SUITE_P(Interpreter, KeyInputHeld,
                         ::testing::Values(KeyCase{"NothingHeldStoresZero", 0, 0, {1, 1, 1}, 0},
                                           KeyCase{"Down", 0x001, 2, {1, 1, 1}, 1},
                                           KeyCase{"Up", 0x008, 8, {1, 1, 1}, 4},
                                           KeyCase{"DirectionNotAccepted", 0x008, 8, {0, 1, 1}, 0},
                                           KeyCase{"DecisionOverridesDirection", 0x011, 2, {1, 1, 1}, 5},
                                           KeyCase{"CancelOverridesAll", 0x031, 2, {1, 1, 1}, 6},
                                           KeyCase{"CancelNotAccepted", 0x020, 0, {1, 1, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Interpreter, KeyInputWaitsForAnAcceptedKey)
{
    ScriptTestGame game;
    TLcfgScripter scripter;
    // Here the second parameter is 1, so the command waits, and only directions are accepted.
    // Variable 1 is set by the next command and shows whether the script got past the wait.
    scripter.StartScript(0, MakeScript({{11610, 0, {4, 1, 1, 0, 0}}, {10220, 0, {0, 1, 0, 0, 0, 1}}}));
    scripter.RunMapFrame();
    EXPECT_EQ(scripter.WaitingForKey, 1);
    EXPECT_EQ(game.inputUpdates, 1);
    game.triggered = 0x010; // decision, not accepted
    scripter.RunMapFrame();
    EXPECT_EQ(game.Variable(1), 0);
    // Several directions at once: up wins over right, right over left, left over down.
    game.triggered = 0x007;
    scripter.RunMapFrame();
    EXPECT_EQ(game.Variable(4), 3);
    EXPECT_EQ(game.Variable(1), 1);
}

} // namespace
