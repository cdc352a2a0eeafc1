/*
 * Checks the sizes a window derives in Setup and the rectangles it gives for its items. The first
 * test varies columns and size, and the second moves TopRow by hand to tell the cursor's place on
 * the window from an item's place in the contents.
 */
#include "runtime/scenes/GameWindows.h"

#include "tests/scenes/SceneRig.h"

#include <gtest/gtest.h>

namespace {

struct GeometryCase {
    int columns, width, height;
    int visibleRows, columnWidth, itemWidth;
};

TEST(WindowGeometry, SetupDerivesRowsColumnsAndSheets)
{
    EnvironmentScope scope;
    // Rows are (height - 16) / 16, so 208 gives 12. A column is width / columns, and an item is 16
    // narrower: 96 / 3 = 32 and 16.
    const GeometryCase cases[] = {
        {1, 320, 80, 4, 320, 304},
        {1, 100, 32, 1, 100, 84},
        {2, 320, 208, 12, 160, 144},
        {3, 96, 64, 3, 32, 16},
    };
    for (const GeometryCase& c : cases) {
        TLcfWindow window;
        window.Columns = c.columns;
        window.Setup(10, 20, c.width, c.height, false);
        EXPECT_EQ(window.VisibleRows, c.visibleRows) << c.width << "x" << c.height;
        EXPECT_EQ(window.ColumnWidth, c.columnWidth);
        EXPECT_EQ(window.ItemWidth, c.itemWidth);
        EXPECT_EQ(window.ItemCount, c.visibleRows);
        EXPECT_EQ(window.WindowSheet().Width(), c.width);
        EXPECT_EQ(window.Contents().Height(), c.height + 16);
        EXPECT_TRUE(window.Contents().Transparent);
        EXPECT_TRUE(window.IsOpen());
    }
}

TEST(WindowGeometry, CursorAndRingRectangles)
{
    EnvironmentScope scope;
    TLcfWindow window;
    window.Columns = 2;
    window.Setup(0, 0, 320, 80, false); // 4 visible rows, a ring of 5
    window.ItemCount = 20;
    struct Case {
        int topRow, index;
        TRect cursor, item;
    };
    // The cursor's y counts rows from TopRow, the item's y counts them modulo 5. Item 10 is in row
    // 5: with TopRow 3 the cursor is at 8 + 2 x 16 = 40, while the item wraps to 8.
    const Case cases[] = {
        {0, 0, Bounds(4, 8, 152, 16), Bounds(4, 8, 152, 16)},
        {0, 3, Bounds(164, 24, 152, 16), Bounds(164, 24, 152, 16)},
        {2, 5, Bounds(164, 8, 152, 16), Bounds(164, 40, 152, 16)},
        {3, 10, Bounds(4, 40, 152, 16), Bounds(4, 8, 152, 16)},
    };
    for (const Case& c : cases) {
        window.TopRow = c.topRow;
        EXPECT_EQ(window.GetCursorRect(c.index), c.cursor) << c.index;
        EXPECT_EQ(window.GetItemRect(c.index), c.item) << c.index;
    }
}

} // namespace
