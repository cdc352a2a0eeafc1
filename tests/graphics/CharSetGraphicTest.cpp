/*
 * Tests the cache that holds character-set sheets and the drawing of one figure out of a cached
 * sheet. A sheet enters the cache either ready-made through Add or from the game folder through
 * Acquire, which also marks the entry so that Purge spares it. The drawing tests then address the
 * sheet by its cache index, draw on a small board and read 16-bit pixels back, comparing them with
 * the sheet's own colour table. Each test builds its own cache, so no marks or settings carry over
 * between tests.
 */
#include "runtime/graphics/GR_CharSet.h"

#include "tests/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A sheet without a picture is enough for the purge tests, which look at names and marks and draw
// nothing.
std::unique_ptr<TVelinSheet> emptySheet()
{
    return std::make_unique<TVelinSheet>();
}

TEST(CharSetGraphic, PurgeKeepsMarkedEntriesAndTwentyNames)
{
    TLcfCharSetGraphic cache;
    for (int i = 0; i < 25; ++i) {
        cache.Add("c" + std::to_string(i), emptySheet());
    }
    // Clears the marks first, so that the three Acquire calls alone decide which entries are
    // protected. Those names are already cached, so no image file is needed here.
    cache.UnmarkAll();
    for (const char* name : {"c0", "c1", "c2"}) {
        cache.Acquire(name);
    }
    // Purge drops unmarked entries from the front until fewer than 20 are left. Of 25 names it
    // skips the marked c0 to c2 and removes c3 to c8, which leaves 3 + 16 = 19 in their old order.
    cache.Purge();
    ASSERT_EQ(cache.Count(), 19);
    std::vector<std::string> expected = {"c0", "c1", "c2"};
    for (int i = 9; i < 25; ++i) {
        expected.push_back("c" + std::to_string(i));
    }
    for (int i = 0; i < cache.Count(); ++i) {
        EXPECT_EQ(cache.Name(i), expected[i]);
    }
}

TEST(CharSetGraphic, PurgeNeverRemovesTheLastEntryNorBelowTwenty)
{
    struct Case {
        int names;
        int remaining;
    };
    // With no marks at all, 20 names lose one and 21 lose two, both ending at 19. Caches of 19 or
    // fewer stay whole, and an empty one must be accepted too.
    for (Case c : {Case{5, 5}, Case{19, 19}, Case{20, 19}, Case{21, 19}, Case{1, 1}, Case{0, 0}}) {
        TLcfCharSetGraphic cache;
        for (int i = 0; i < c.names; ++i) {
            cache.Add("c" + std::to_string(i), emptySheet());
        }
        cache.UnmarkAll();
        cache.Purge();
        EXPECT_EQ(cache.Count(), c.remaining) << c.names;
        // Removal starts at the front, so the name added last must still close the list: c20 for
        // 21 names.
        if (c.names > 0) {
            EXPECT_EQ(cache.Name(cache.Count() - 1), "c" + std::to_string(c.names - 1));
        }
    }
}

TEST(CharSetGraphic, AcquireLoadsOnceAndMarks)
{
    TempGame game;
    game.writeImage("CharSet", "hero", makeBitmap(288, 256, [](int x, int) { return x % 200 + 1; }));
    TLcfCharSetGraphic cache;
    EXPECT_EQ(cache.IndexOf("hero"), -1);
    int index = cache.Acquire("hero");
    EXPECT_EQ(index, 0);
    EXPECT_EQ(cache.Sheet(0).Width(), 288);
    EXPECT_EQ(cache.Sheet(0).Row(0)[5], 6);
    // The mark left by the first Acquire has to go, or the check after the second one would prove
    // nothing.
    cache.UnmarkAll();
    EXPECT_FALSE(cache.Marked(0));
    // Overwrites the loaded 6 with 99. A second load from the file would bring the 6 back.
    cache.Sheet(0).Row(0)[5] = 99;
    EXPECT_EQ(cache.Acquire("hero"), 0);
    EXPECT_TRUE(cache.Marked(0));
    EXPECT_EQ(cache.Sheet(0).Row(0)[5], 99) << "no second load";
    EXPECT_EQ(cache.Count(), 1);
}

TEST(CharSetGraphic, FailedLoadLeavesTheCacheAsItWas)
{
    TempGame game;
    TLcfCharSetGraphic cache;
    // The exception must leave no half-made entry behind, or a later lookup would find a name
    // without a picture.
    EXPECT_THROW(cache.Acquire("missing"), Exception);
    EXPECT_EQ(cache.Count(), 0);
}

// A character set whose every pixel tells its position: index = 1 + x div 24 + 12 * (y div 32).
TLcfCharSetGraphic& cellSheet(TLcfCharSetGraphic& cache)
{
    auto sheet = std::make_unique<TVelinSheet>();
    // Indices run from 1 to 1 + 11 + 12 * 7 = 96, so they fit in a byte and no cell uses index 0.
    fillSheet(*sheet, 288, 256, [](int x, int y) { return 1 + x / 24 + 12 * (y / 32); });
    cache.Add("cells", std::move(sheet));
    return cache;
}

TEST(CharSetGraphic, FigureFrameAndDirectionPickTheCell)
{
    TLcfCharSetGraphic cache;
    cellSheet(cache);
    TVelinBoard board;
    board.SetSize(48, 48);
    // Figure 5, frame 3 (shows frame 1), direction 2: the cell at (96, 192).
    cache.DrawFigure(board, 24, 40, 0, 5, 3, 2, TLcfCharSetGraphic::kWhole);
    const TVelinSheet& sheet = cache.Sheet(0);
    // Figure 5 is second in the second row of 72 x 128 blocks, at (72, 128). Frame 1 adds 24 and
    // direction 2 adds 64, giving (96, 192) and index 1 + 4 + 72 = 77.
    std::uint16_t cellColour = sheet.Colors()[1 + 96 / 24 + 12 * (192 / 32)];
    // (x, y) is the middle of the bottom edge: the cell covers x 12 ... 35, y 8 ... 39.
    EXPECT_EQ(board.Row(8)[12], cellColour);
    EXPECT_EQ(board.Row(39)[35], cellColour);
    EXPECT_EQ(board.Row(7)[12], 0);
    EXPECT_EQ(board.Row(40)[35], 0);
    EXPECT_EQ(board.Row(20)[11], 0);
    EXPECT_EQ(board.Row(20)[36], 0);
}

// The 5-6-5 blend of a colour over black at an opacity.
std::uint16_t overBlack(std::uint16_t c, int opacity)
{
    if (opacity > 254) {
        return c;
    }
    // Using opacity + 1 lets the division be by 256: opacity 127 gives 128, exactly half, so a red
    // of 31 becomes 15. Each channel keeps its own 5 or 6 bits and is rounded down.
    int a = opacity + 1;
    int r = ((c >> 11) & 31) * a / 256, g = ((c >> 5) & 63) * a / 256, b = (c & 31) * a / 256;
    return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}

TEST(CharSetGraphic, DepthKindsAndTranslucency)
{
    struct Case {
        int kind;
        int level;
        int topOpacity;    // rows 0 ... 15 of the cell
        int row20Opacity;  // row 20
        int bottomOpacity; // rows 21 ... 31
    };
    // The kind decides how far up the halved opacity reaches: nowhere for 0, the rows below 20 for
    // 1, row 20 as well for 2, the whole cell for 3. Halving follows the level and rounds down, so
    // 255 gives 127 and 45 gives 22.
    const Case cases[] = {
        {0, 0, 255, 255, 255}, {1, 0, 255, 255, 127}, {2, 0, 255, 127, 127},
        {3, 0, 127, 127, 127}, {0, 7, 45, 45, 45},    {1, 7, 45, 45, 22},
    };
    for (const Case& c : cases) {
        TLcfCharSetGraphic cache;
        auto sheet = std::make_unique<TVelinSheet>();
        // One index everywhere means that differences between rows can come only from opacity.
        fillSheet(*sheet, 288, 256, [](int, int) { return 200; });
        cache.Add("plain", std::move(sheet));
        cache.Translucency = c.level;
        TVelinBoard board;
        board.SetSize(24, 32);
        // With its bottom middle at (12, 32) the 24 x 32 cell covers the board exactly, so board
        // rows are cell rows.
        cache.DrawFigure(board, 12, 32, 0, 0, 0, 0, c.kind);
        std::uint16_t colour = cache.Sheet(0).Colors()[200];
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " level " << c.level);
        EXPECT_EQ(board.Row(0)[0], overBlack(colour, c.topOpacity));
        EXPECT_EQ(board.Row(20)[5], overBlack(colour, c.row20Opacity));
        EXPECT_EQ(board.Row(31)[23], overBlack(colour, c.bottomOpacity));
    }
}

TEST(CharSetGraphic, OtherDepthKindsAndBadIndicesDrawNothing)
{
    TLcfCharSetGraphic cache;
    cellSheet(cache);
    TVelinBoard board;
    board.SetSize(24, 32);
    // Each call spoils one argument and keeps the others valid: the kind, then the figure (three
    // ways), the frame, the direction and the sheet index. The valid ranges end at 7 for figures
    // and at 3 for frames and directions.
    cache.DrawFigure(board, 12, 32, 0, 0, 0, 0, 4);
    cache.DrawFigure(board, 12, 32, 0, 8, 0, 0, 0);
    cache.DrawFigure(board, 12, 32, 0, -1, 0, 0, 0);
    cache.DrawFigure(board, 12, 32, 0, 0x7fffffff, 0, 0, 0);
    cache.DrawFigure(board, 12, 32, 0, 0, 4, 0, 0);
    cache.DrawFigure(board, 12, 32, 0, 0, 0, 4, 0);
    cache.DrawFigure(board, 12, 32, 1, 0, 0, 0, 0);
    cache.DrawFigure(board, 12, 32, -1, 0, 0, 0, 0);
    // The board is not cleared between the calls, so one scan at the end catches a pixel drawn by
    // any of them.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 24; ++x) {
            ASSERT_EQ(board.Row(y)[x], 0);
        }
    }
}

TEST(CharSetGraphic, GreyAndTransparentApplyToTheSheet)
{
    TLcfCharSetGraphic cache;
    cellSheet(cache);
    TVelinBoard board;
    board.SetSize(24, 32);
    cache.Grey = true;
    cache.Transparent = false;
    // The cache's settings reach the sheet during drawing, so a draw has to come before the
    // checks. The second round shows that grey is undone again and not left on the sheet.
    cache.DrawFigure(board, 12, 32, 0, 0, 0, 0, 0);
    EXPECT_EQ(cache.Sheet(0).PrimaryColor().Saturation(), 0);
    EXPECT_FALSE(cache.Sheet(0).Transparent);
    cache.Grey = false;
    cache.Transparent = true;
    cache.DrawFigure(board, 12, 32, 0, 0, 0, 0, 0);
    EXPECT_EQ(cache.Sheet(0).PrimaryColor().Saturation(), 100);
    EXPECT_TRUE(cache.Sheet(0).Transparent);
}

} // namespace
