/*
 * Plays key presses and frames into a TLcfWindow and checks where its cursor and top row end up,
 * how scrolling, blinking and opening run over time, and when closing is done. WindowRig joins a
 * test environment, simulated input and the window, and its frame method is the clock for all of
 * them. Timing is read from the window's fields, from its sheet, or from a board it is drawn on.
 */
#include "runtime/scenes/GameWindows.h"

#include "tests/scenes/SceneRig.h"

#include <gtest/gtest.h>

namespace {

struct WindowRig {
    // Members are built in this order and destroyed in reverse, so the environment is there before
    // the window and outlives it.
    EnvironmentScope scope;
    InputRig keys;
    TLcfWindow window;

    void frame()
    {
        // Input is read before the window updates, so a key set down beforehand acts in this same
        // frame.
        keys.frame();
        window.Update();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    void tap(int key)
    {
        // The key is down for one frame and up for the next, so it counts as a single press.
        keys.keys.setDown(key, true);
        frame();
        keys.keys.setDown(key, false);
        frame();
    }
};

struct MoveCase {
    int columns, height, items, start, key;
    int cursor, topRow;
};

TEST(WindowCursor, MovesAsTheTableSays)
{
    // A single column wraps only when all items fit: with 4 items Down goes from 3 to 0, with 5 it
    // stops at 4. Two columns don't wrap. Down from 5 of 7 items would need item 7: it stays put
    // when all rows are visible, but goes to the last item, 6, when a row is hidden below.
    const MoveCase cases[] = {
        // One column, 4 visible rows.
        {1, 80, 5, 3, vk::Down, 4, 1},
        {1, 80, 5, 4, vk::Down, 4, 1},
        {1, 80, 5, 0, vk::Up, 0, 0},
        {1, 80, 4, 3, vk::Down, 0, 0},
        {1, 80, 4, 0, vk::Up, 3, 0},
        {1, 80, 4, 1, vk::Right, 1, 0},
        // Two columns, 4 visible rows, 7 items.
        {2, 80, 7, 4, vk::Down, 6, 0},
        {2, 80, 7, 5, vk::Down, 5, 0},
        {2, 80, 7, 6, vk::Right, 6, 0},
        {2, 80, 7, 3, vk::Left, 2, 0},
        {2, 80, 7, 0, vk::Left, 0, 0},
        {2, 80, 7, 1, vk::Up, 1, 0},
        {2, 80, 7, 3, vk::Up, 1, 0},
        // Two columns, 2 visible rows, 7 items: a hidden row below lets Down go on.
        {2, 48, 7, 3, vk::Down, 5, 1},
        {2, 48, 7, 5, vk::Down, 6, 2},
    };
    for (const MoveCase& c : cases) {
        WindowRig rig;
        // Columns has to be set before Setup, which derives the column sizes from it, and
        // ItemCount after, because Setup sets it to the number of visible rows.
        rig.window.Columns = c.columns;
        rig.window.Setup(0, 0, 320, c.height, false);
        rig.window.ItemCount = c.items;
        rig.window.SetCursor(c.start);
        rig.window.SetActive(true);
        rig.tap(c.key);
        rig.frames(4); // any slide ends
        EXPECT_EQ(rig.window.Cursor, c.cursor) << c.columns << " cols, " << c.items << " items, from " << c.start;
        EXPECT_EQ(rig.window.TopRow, c.topRow) << c.columns << " cols, " << c.items << " items, from " << c.start;
        bool moved = c.cursor != c.start;
        // A sound is expected exactly when the cursor moved; a blocked key is silent.
        EXPECT_EQ(!rig.scope.environment.sounds.empty(), moved);
    }
}

TEST(WindowCursor, ScrollingSlidesSixteenPixelsInFourFrames)
{
    WindowRig rig;
    rig.window.Setup(0, 0, 320, 80, false);
    rig.window.ItemCount = 5;
    rig.window.SetCursor(3);
    rig.window.SetActive(true);
    rig.keys.keys.setDown(vk::Down, true);
    rig.frame();
    rig.keys.keys.setDown(vk::Down, false);
    // The top row changes at once, and the offset then makes up the 16 pixels at 4 a frame.
    EXPECT_EQ(rig.window.TopRow, 1);
    // The frame of the key already moved the slide by 4.
    EXPECT_EQ(rig.window.ScrollOffset, -12);
    rig.frame();
    EXPECT_EQ(rig.window.ScrollOffset, -8);
    rig.frames(2);
    EXPECT_EQ(rig.window.ScrollOffset, 0);
}

int cursorPixel(const TLcfWindow& window)
{
    // Reads a palette index, not a colour, from a fixed spot inside the cursor's rectangle.
    TRect r = window.GetCursorRect(window.Cursor);
    return window.WindowSheet().Row(r.Top + 8)[r.Left + 12];
}

TEST(WindowCursor, ActiveCursorBlinksInactiveShowsTheSecondPicture)
{
    WindowRig rig;
    rig.window.Setup(0, 0, 320, 80, false);
    rig.window.SetActive(true);
    std::vector<int> seen;
    for (int i = 0; i < 40; ++i) {
        rig.frame();
        seen.push_back(cursorPixel(rig.window));
    }
    // Pictures 0 and 1 are indices 30 and 31: ten frames each.
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(seen[static_cast<size_t>(i)], (i / 10) % 2 == 0 ? 30 : 31) << i;
    }
    rig.window.SetActive(false);
    rig.window.SetCursorVisible(true);
    // 25 frames are more than a full blink of 20, so a cursor that still blinked would show index
    // 30 at some point.
    for (int i = 0; i < 25; ++i) {
        rig.frame();
        EXPECT_EQ(cursorPixel(rig.window), 31);
    }
}

TEST(WindowCursor, DownArrowBlinksWhileItemsLieBelow)
{
    WindowRig rig;
    rig.window.Setup(0, 0, 320, 80, false);
    rig.window.ItemCount = 6;
    TVelinBoard board;
    board.SetSize(320, 240);
    const std::uint16_t arrow = rig.scope.environment.system.Sheet().Colors()[21];
    std::vector<bool> shown;
    for (int i = 0; i < 80; ++i) {
        // Without this an arrow from an earlier draw would still be on the board in the dark half
        // of the blink.
        board.Clear();
        rig.window.Draw(board);
        // Drawing comes before the frame, so entry i shows the window after i updates. The arrow
        // is on for entries 0 ... 19, off for 20 ... 39, and so on.
        shown.push_back(board.Row(76)[156] == arrow);
        rig.frame();
    }
    for (int i = 0; i < 80; ++i) {
        EXPECT_EQ(shown[static_cast<size_t>(i)], (i / 20) % 2 == 0) << i;
    }
}

TEST(WindowCursor, OpeningGrowsFromTheCentreLineOverSevenFrames)
{
    WindowRig rig;
    rig.window.Setup(0, 0, 320, 80, true);
    TVelinBoard board;
    board.SetSize(320, 240);
    std::vector<int> heights;
    for (int i = 0; i < 8; ++i) {
        board.Clear();
        rig.window.Draw(board);
        int rows = 0;
        for (int y = 0; y < 80; ++y) {
            // Column 100 crosses the window, so its non-black pixels give the height. On the
            // second draw the state is 2: trunc(80 x 6 / 14) = 34 rows go at each end, which
            // leaves 12.
            rows += board.Row(y)[100] != 0 ? 1 : 0;
        }
        heights.push_back(rows);
        rig.frame();
    }
    // Shrink trunc(80 x f) at both ends; f = (1 - (state - 1) / 7) / 2.
    EXPECT_EQ(heights, (std::vector<int>{0, 12, 24, 36, 46, 58, 70, 80}));
    EXPECT_TRUE(rig.window.IsOpen());
}

TEST(WindowCursor, StartCloseEndsWithClose)
{
    WindowRig rig;
    rig.window.Setup(0, 0, 320, 80, false);
    rig.window.StartClose();
    // Closing takes seven frames, and the window still exists after the sixth.
    rig.frames(6);
    EXPECT_TRUE(rig.window.IsCreated());
    rig.frame();
    EXPECT_FALSE(rig.window.IsCreated());
}

} // namespace
