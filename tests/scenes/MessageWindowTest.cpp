/*
 * Steps the message window frame by frame in a fake environment and checks its text codes, typing
 * speed, colours, choices, number input, placement and opening. A test calls Start, adds lines and
 * then a choice or number input, and runs frames, each of which reads the keys before it updates
 * the window. AddLine replaces names and variables at once, while colour, speed and wait codes
 * stay in the line and act when typing reaches them. Drawn text is checked by its palette index,
 * 40 plus the colour.
 */
#include "runtime/scenes/LS_Message.h"

#include "runtime/app/MainLoop.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/platform/CodePage.h"
#include "tests/scenes/SceneRig.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A message window outside the field (placed at the bottom at once, no opening animation) with
// the input under the test's hand.
struct MessageRig {
    EnvironmentScope scope;
    InputRig keys;
    TLcfMessageWindow window;
    FakeEnvironment& env = scope.environment;

    // Start reads the scene when it places the window, so a field test changes it after building
    // the rig and before Start.
    MessageRig() { env.scene = SceneNumber::Menu; }

    // One frame: input, then the window.
    void frame()
    {
        keys.frame();
        window.Update();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    // Frames until the page is typed (at most a limit).
    int framesToType(int limit = 500)
    {
        // Returns 0 for a page already typed and the limit for one that never finishes; it does
        // not fail the test by itself.
        int n = 0;
        while (!window.Typed() && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
    void tap(int key)
    {
        keys.keys.setDown(key, true);
        frame();
        keys.keys.setDown(key, false);
        frame();
    }
    // The palette indices found in a rectangle of the contents.
    std::set<int> inks(const TRect& r)
    {
        std::set<int> found;
        for (int y = r.Top; y < r.Bottom; ++y) {
            for (int x = r.Left; x < r.Right; ++x) {
                // Index 0 is the empty background, so an empty set means that nothing was drawn
                // there.
                if (int v = window.Contents().Row(y)[x]; v != 0) {
                    found.insert(v);
                }
            }
        }
        return found;
    }
};

TEST(MessagePool, FirstInFirstOut)
{
    TLcfMessagePool pool;
    pool.Add("one");
    pool.Add("two");
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.Take(), "one");
    EXPECT_EQ(pool.Take(), "two");
    EXPECT_EQ(pool.Take(), "");
    pool.Add("x");
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
}

TEST(MessageWindow, AddLineExpandsNamesVariablesAndSpaces)
{
    MessageRig rig;
    rig.env.names = {{0, "Aki"}, {2, "Bo"}};
    rig.env.variables = {{3, -12}};
    struct Case {
        const char* text;
        const char* expanded;
    };
    // Codes work in either case, and a variable that is not set reads as 0. A doubled backslash
    // stays doubled here and becomes one when typed; the half space turns into the single byte 01.
    const Case cases[] = {
        {"\\N[2] and \\n[0]", "Bo and Aki"},
        {"v=\\V[3] w=\\v[0] x=\\V[99]", "v=-12 w=0 x=0"},
        {"a\\\\b", "a\\\\b"},
        {"a\\_b", "a\x01"
                  "b"},
        {"\\C[3]red\\S[4]", "\\C[3]red\\S[4]"},
        {"\\V[1x]", "0"},
    };
    for (const Case& c : cases) {
        rig.window.Start();
        rig.window.AddLine(c.text);
        EXPECT_EQ(rig.window.Line(0), c.expanded) << c.text;
    }
    rig.window.Start();
    // Unlike a variable, a name that does not exist is an error, and AddLine lets the exception
    // out.
    EXPECT_THROW(rig.window.AddLine("\\N[7]"), std::runtime_error);
}

TEST(MessageWindow, CodesAreFoundByWalkingTheGamesCodePage)
{
    // "\xA5\x5C" is one character of Big5 ("功") and of GBK, whose trail byte is a backslash;
    // in Shift-JIS it is the middle dot and a real backslash that starts a code.
    MessageRig rig;
    rig.env.names = {{2, "Bo"}};
    struct Case {
        CodePage page;
        const char* expanded; // "\xA5\x5CN[2]" after AddLine
        int colour;           // the ink of the "A" of "\xA5\x5CC[3]A" once typed
        int letterLeft;       // and where it stands
    };
    // In Shift-JIS the first byte takes 6 pixels and the colour code none, so A stands at 14 in
    // colour 3. In the Chinese pages the pair is one 12-pixel character and C[3] is four plain
    // letters, so A stands at 8 + 12 + 24 = 44 in colour 0.
    const Case cases[] = {
        {CodePage::ShiftJis,
         "\xA5"
         "Bo",
         43, 8 + 6},
        {CodePage::TraditionalChinese, "\xA5\x5CN[2]", 40, 8 + 12 + 6 * 4},
        {CodePage::SimplifiedChinese, "\xA5\x5CN[2]", 40, 8 + 12 + 6 * 4},
    };
    for (const Case& c : cases) {
        SetGameCodePage(c.page);
        rig.window.Start();
        rig.window.AddLine("\xA5\x5CN[2]");
        EXPECT_EQ(rig.window.Line(0), c.expanded) << CodePageName(c.page);
        rig.window.Start();
        // Split because a hex escape takes in all hex digits that follow, and the C would become
        // part of it. The N above is no hex digit.
        rig.window.AddLine("\xA5\x5C"
                           "C[3]A");
        rig.framesToType();
        EXPECT_EQ(rig.inks(Bounds(c.letterLeft, 8, 6, 16)), std::set<int>{c.colour}) << CodePageName(c.page);
    }
    // The code page is global; later tests type Shift-JIS bytes and need it back.
    SetGameCodePage(CodePage::ShiftJis);
}

TEST(MessageWindow, AFifthLineIsIgnored)
{
    MessageRig rig;
    rig.window.Start();
    for (const char* line : {"1", "2", "3", "4", "5"}) {
        rig.window.AddLine(line);
    }
    EXPECT_EQ(rig.window.LineCount(), 4);
    EXPECT_EQ(rig.window.Line(3), "4");
}

TEST(MessageWindow, TypingSpeedFrameByFrame)
{
    MessageRig rig;
    // Speed 1: two half-width letters per frame.
    rig.window.Start();
    rig.window.AddLine("ABCD");
    rig.frame();
    EXPECT_EQ(rig.window.TypingPosition(), 2);
    rig.frame();
    EXPECT_TRUE(rig.window.Typed());

    // Speed 4: a full-width character, then a wait of 4 frames before the next one.
    rig.window.Start();
    rig.window.AddLine("\\S[4]\x82\xa0\x82\xa2");
    rig.frame(); // the speed code, then the first character
    EXPECT_EQ(rig.window.TextSpeed(), 4);
    // The position counts bytes, codes included: 5 for the speed code and 2 for the first
    // character.
    EXPECT_EQ(rig.window.TypingPosition(), 7);
    EXPECT_EQ(rig.window.WaitCounter(), 4);
    // These four frames use up the wait; the second character comes in the fifth.
    rig.frames(4);
    EXPECT_EQ(rig.window.TypingPosition(), 7);
    rig.frame();
    EXPECT_TRUE(rig.window.Typed());
}

TEST(MessageWindow, SpeedCodesAreClamped)
{
    MessageRig rig;
    for (auto [text, speed] : {std::pair{"\\S[0]a", 1}, std::pair{"\\S[99]a", 20}, std::pair{"\\s[7]a", 7}}) {
        rig.window.Start();
        rig.window.AddLine(text);
        // The speed changes when typing reaches the code, so one frame has to run first.
        rig.frame();
        EXPECT_EQ(rig.window.TextSpeed(), speed) << text;
    }
}

TEST(MessageWindow, ColourCodesColourTheLettersAfterThem)
{
    MessageRig rig;
    rig.window.Start();
    rig.window.AddLine("\\C[3]ABC\\C[0]D\\C[25]E");
    rig.framesToType();
    // Text starts at x 8, six pixels a letter; colour c's ink is palette index 40 + c.
    EXPECT_EQ(rig.inks(Bounds(8, 8, 18, 16)), std::set<int>{43});
    EXPECT_EQ(rig.inks(Bounds(26, 8, 6, 16)), std::set<int>{40});
    // Colour 25 falls back to 0; it is not held at a highest value as the speed is.
    EXPECT_EQ(rig.inks(Bounds(32, 8, 6, 16)), std::set<int>{40});
    EXPECT_EQ(rig.window.TextColour(), 0);
}

TEST(MessageWindow, DoubleBackslashAndHalfSpaceOffsets)
{
    MessageRig rig;
    rig.window.Start();
    rig.window.AddLine("a\\\\b");
    rig.framesToType();
    // One backslash typed: a, \, b advance 18 pixels.
    EXPECT_FALSE(rig.inks(Bounds(20, 8, 6, 16)).empty());
    // The letters fill 8 to 25, so a second backslash would push b into this cell.
    EXPECT_TRUE(rig.inks(Bounds(26, 8, 6, 16)).empty());

    rig.window.Start();
    rig.window.AddLine("ab\\_cd");
    rig.framesToType();
    // c lands 3 pixels after b's cell, not 6.
    EXPECT_FALSE(rig.inks(Bounds(23, 8, 1, 16)).empty() && rig.inks(Bounds(24, 8, 1, 16)).empty());
    // The half space puts c at 23 and d at 29, which ends at 34; a whole space would carry d into
    // this cell.
    EXPECT_TRUE(rig.inks(Bounds(35, 8, 6, 16)).empty());
}

TEST(MessageWindow, WaitCodesAndInstantMode)
{
    MessageRig rig;
    rig.window.Start();
    rig.window.AddLine("a\\.b\\|c");
    int normal = rig.framesToType();
    EXPECT_GE(normal, 15 + 60);

    // In test play a held Shift types both lines and skips the waits in one frame. The flag is
    // global, so it is reset below; a failed EXPECT still gets there, a failed ASSERT would not.
    IsTestPlay = true;
    rig.keys.keys.setDown(vk::Shift, true);
    rig.window.Start();
    rig.window.AddLine("a\\.b\\|c");
    rig.window.AddLine("second line");
    EXPECT_EQ(rig.framesToType(), 1);
    rig.keys.keys.setDown(vk::Shift, false);
    IsTestPlay = false;
}

TEST(MessageWindow, KeyWaitAndClose)
{
    MessageRig rig;
    rig.window.Start();
    rig.window.AddLine("ab\\!cd");
    rig.frames(3);
    EXPECT_TRUE(rig.window.WaitForKey);
    // Two letters and the two bytes of the wait code; typing stops behind it.
    EXPECT_EQ(rig.window.TypingPosition(), 4);
    rig.tap('Z');
    EXPECT_FALSE(rig.window.WaitForKey);
    rig.framesToType();
    rig.frames(2);
    EXPECT_TRUE(rig.window.IsOpen());
    rig.tap('Z');
    EXPECT_TRUE(rig.window.IsClosing());
    rig.frames(8);
    EXPECT_FALSE(rig.window.IsCreated());
    EXPECT_FALSE(rig.window.OpenedBefore);
}

TEST(MessageWindow, NoKeyCodeClosesByItself)
{
    MessageRig rig;
    rig.window.Start();
    rig.window.AddLine("ab\\^");
    // ab, the code, the end of the line, the page's one-frame wait, then the close.
    rig.frames(4);
    EXPECT_FALSE(rig.window.IsClosing());
    rig.frame();
    EXPECT_TRUE(rig.window.IsClosing());
}

TEST(MessageWindow, ChoicesWithCancel)
{
    struct Case {
        int cancelValue;
        int key;
        int downs;
        int answer; // -1: none, stays open
    };
    // A cancel value of 0 forbids cancelling, and any other value n answers n - 1, so 5 gives 4
    // although there are two choices. Two Downs wrap back to the first choice. Decide ignores the
    // cancel value.
    const Case cases[] = {
        {5, 'X', 0, 4}, {0, 'X', 0, -1}, {2, 'X', 1, 1}, {0, 'Z', 1, 1}, {0, 'Z', 2, 0}, {1, 'Z', 0, 0},
    };
    for (const Case& c : cases) {
        MessageRig rig;
        int answer = -1;
        rig.window.Start();
        rig.window.AddLine("Which?");
        rig.window.AddChoice("Yes");
        rig.window.AddChoice("No");
        rig.window.SetCancelValue(c.cancelValue);
        rig.window.SetChoiceTarget([&](int v) { answer = v; });
        // The usual 8 plus 16 for the one line of text above the choices.
        EXPECT_EQ(rig.window.TopMargin, 24);
        rig.framesToType();
        EXPECT_TRUE(rig.window.Active);
        rig.frames(2);
        for (int i = 0; i < c.downs; ++i) {
            rig.tap(vk::Down);
        }
        rig.tap(c.key);
        EXPECT_EQ(answer, c.answer) << c.cancelValue << " " << c.key << " " << c.downs;
        EXPECT_EQ(rig.window.IsClosing(), c.answer >= 0);
    }
}

TEST(MessageWindow, GoldCheckKeepsTheChoiceOpen)
{
    MessageRig rig;
    rig.env.gold = 10;
    int answer = -1;
    rig.window.Start();
    rig.window.AddChoice("Stay (20)");
    rig.window.AddChoice("Leave");
    rig.window.SetGoldCheck(20);
    rig.window.SetChoiceTarget([&](int v) { answer = v; });
    rig.framesToType();
    rig.frames(2);
    // Decide on the first choice costs 20 with 10 in hand, so the target is not called.
    rig.tap('Z');
    EXPECT_EQ(answer, -1);
    EXPECT_FALSE(rig.window.IsClosing());
    EXPECT_EQ(rig.env.sounds.back(), SystemSound::Buzzer);
}

TEST(MessageWindow, NumberInput)
{
    MessageRig rig;
    rig.window.Start();
    rig.window.AddLine("How many?");
    rig.window.SetNumberInput(3, 5);
    rig.framesToType();
    rig.frames(2);
    ASSERT_TRUE(rig.window.Active);
    EXPECT_EQ(rig.window.Columns, 3);
    EXPECT_EQ(rig.window.LeftMargin, 20);
    EXPECT_EQ(rig.window.TopMargin, 24);
    rig.tap(vk::Right);
    rig.tap(vk::Right);
    EXPECT_EQ(rig.window.Cursor, 2);
    // The cursor is on the last digit, so seven Ups make 007.
    for (int i = 0; i < 7; ++i) {
        rig.tap(vk::Up);
    }
    EXPECT_EQ(rig.window.NumberValue(), 7);
    rig.tap(vk::Up);
    EXPECT_EQ(rig.window.NumberValue(), 8);
    rig.tap(vk::Down);
    rig.tap(vk::Left);
    rig.tap(vk::Left);
    // Down on the first digit wraps from 0 to 9, which turns 007 into 907.
    rig.tap(vk::Down);
    EXPECT_EQ(rig.window.NumberValue(), 907);
    TVelinBoard board;
    board.SetSize(320, 240);
    // The picture is not compared; this runs the drawing of the digits and the cursor.
    rig.window.Draw(board);
    rig.tap('Z');
    // The second argument of SetNumberInput is the variable that takes the number on Decide.
    EXPECT_EQ(rig.env.variables[5], 907);
    EXPECT_TRUE(rig.window.IsClosing());
}

TEST(MessageWindow, PlacementInTheField)
{
    struct Case {
        int position;
        bool avoid;
        std::optional<int> playerY;
        int top;
    };
    // Without avoiding, positions 0, 1 and 2 give the tops 0, 80 and 160. With it, the player's
    // height can move the window: position 2 stays at 160 for a player at 151 but goes to 0 for
    // one at 160.
    const Case cases[] = {
        {0, true, 100, 160}, {1, true, 100, 160}, {2, true, 160, 0},   {1, true, 130, 80},
        {0, false, 100, 0},  {1, false, 200, 80}, {0, true, 112, 160}, {2, true, 151, 160},
    };
    for (const Case& c : cases) {
        MessageRig rig;
        rig.env.scene = SceneNumber::Field;
        rig.env.message.Position = c.position;
        rig.env.message.AvoidPlayer = c.avoid;
        rig.env.playerY = c.playerY;
        rig.window.Start();
        EXPECT_EQ(rig.window.Top, c.top) << c.position << " " << c.avoid << " " << *c.playerY;
    }
}

TEST(MessageWindow, OpensOverSevenFramesOnlyTheFirstTime)
{
    MessageRig rig;
    rig.env.scene = SceneNumber::Field;
    rig.window.Start();
    rig.window.AddLine("ab");
    EXPECT_EQ(rig.window.OpeningState, 1);
    rig.frames(6);
    EXPECT_FALSE(rig.window.IsOpen());
    EXPECT_EQ(rig.window.TypingPosition(), 0);
    // The seventh frame ends the opening and types at once, two letters at speed 1, so the page is
    // complete in the same frame.
    rig.frame();
    EXPECT_TRUE(rig.window.IsOpen());
    EXPECT_TRUE(rig.window.Typed());
    rig.window.Start();
    // A window that is already open skips the opening and starts in its end state, 8; Close makes
    // the next Start begin at 1 again.
    EXPECT_EQ(rig.window.OpeningState, 8);
    rig.window.Close();
    rig.window.Start();
    EXPECT_EQ(rig.window.OpeningState, 1);
}

} // namespace
