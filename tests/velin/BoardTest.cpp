#include "runtime/velin/VelinBoard.h"

#include "runtime/velin/VelinBlend.h"
#include "runtime/velin/VelinSheet.h"
#include "runtime/velin/VelinTrig.h"
#include "tests/velin/VelinTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

using namespace velintest;

namespace {

constexpr std::uint16_t kMark = 0xFFFF;

void fillBoard(TVelinBoard& board, std::uint16_t value)
{
    for (int y = 0; y < board.Height(); ++y) {
        std::fill(board.Row(y), board.Row(y) + board.Width(), value);
    }
}

// The board as rows of values, for whole-picture comparisons.
std::vector<std::vector<int>> picture(const TVelinBoard& board)
{
    std::vector<std::vector<int>> rows(board.Height());
    for (int y = 0; y < board.Height(); ++y) {
        rows[y].assign(board.Row(y), board.Row(y) + board.Width());
    }
    return rows;
}

// A sheet of indexes in a fixed pattern with holes (index 0) where `hole` says, over a palette
// whose entries all differ, so a pixel taken from the wrong place shows.
template <typename Hole> void patternSheet(TVelinSheet& sheet, int width, int height, Hole hole)
{
    sheet.SetSize(width, height);
    for (int yy = 0; yy < height; ++yy) {
        for (int xx = 0; xx < width; ++xx) {
            sheet.Row(yy)[xx] = static_cast<std::uint8_t>(hole(xx, yy) ? 0 : 1 + (xx * 13 + yy * 29) % 255);
        }
    }
    for (int e = 0; e < 256; ++e) {
        sheet.SetPaletteEntry(e, static_cast<std::uint8_t>(e * 7), static_cast<std::uint8_t>(e),
                              static_cast<std::uint8_t>(255 - e));
    }
    sheet.UpdateColors();
}

// Two boards of the same size filled with the same noise: one to draw on, one for the reference.
void noiseBoards(TVelinBoard& board, TVelinBoard& expected, int width, int height, std::mt19937& random)
{
    board.SetSize(width, height);
    expected.SetSize(width, height);
    for (int yy = 0; yy < height; ++yy) {
        for (int xx = 0; xx < width; ++xx) {
            board.Row(yy)[xx] = expected.Row(yy)[xx] = static_cast<std::uint16_t>(random());
        }
    }
}

} // namespace

TEST(VelinBoard, SizePitchAndClear)
{
    TVelinBoard board;
    board.SetSize(3, 2);
    EXPECT_EQ(board.Pitch(), 8); // rows padded to four bytes
    board.Row(1)[2] = 5;
    board.SetSize(3, 2);
    EXPECT_EQ(board.Row(1)[2], 0); // cleared also when the size stays
    board.SetSize(320, 240);
    EXPECT_EQ(board.Pitch(), 640);
    EXPECT_EQ(board.Row(239) - board.Row(0), 239 * 320);
}

TEST(VelinBoard, OpacityRule)
{
    // Entry 1 has the fields (25, 25, 6); the destination (10, 20, 5) = 21125.
    struct Case {
        int opacity;
        std::uint16_t dest;
        std::uint16_t expected;
    };
    const std::vector<Case> cases = {
        {255, 21125, 52006},
        {254, 0, 24 * 2048 + 24 * 32 + 5}, // (s x 255 + d x 2) div 256
        {254, 0xFFFF, 25 * 2048 + 25 * 32 + 6},
        {128, 21125, 17 * 2048 + 22 * 32 + 5}, // a = 129
        {0, 21125, 21125},                     // (s + d x 256) div 256
        {0, 0xFFFF, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        TVelinSheet sheet;
        sheet.SetSize(1, 1);
        sheet.Row(0)[0] = 1;
        sheet.SetPaletteEntry(1, 200, 100, 50);
        sheet.UpdateColors();
        sheet.Opacity = c.opacity;
        TVelinBoard board;
        board.SetSize(1, 1);
        board.Row(0)[0] = c.dest;
        board.Draw(0, 0, sheet, sheet.GetBounds());
        EXPECT_EQ(board.Row(0)[0], c.expected);
        // The keyed loops blend the same way.
        sheet.Transparent = true;
        board.Row(0)[0] = c.dest;
        board.Draw(0, 0, sheet, sheet.GetBounds());
        EXPECT_EQ(board.Row(0)[0], c.expected);
    }
}

TEST(VelinBoard, TransparentSkipsIndexZero)
{
    TVelinSheet sheet;
    makeIndexSheet(sheet, 3, 1, {0, 5, 0});
    sheet.SetPaletteEntry(0, 255, 255, 255);
    sheet.UpdateColors();
    TVelinBoard board;
    board.SetSize(3, 1);
    fillBoard(board, 7);
    for (int opacity : {255, 100}) {
        sheet.Opacity = opacity;
        sheet.Transparent = true;
        board.Draw(0, 0, sheet, sheet.GetBounds());
        EXPECT_EQ(board.Row(0)[0], 7);
        EXPECT_EQ(board.Row(0)[2], 7);
    }
    // Not transparent: index 0 draws its palette colour.
    sheet.Transparent = false;
    sheet.Opacity = 255;
    board.Draw(0, 0, sheet, sheet.GetBounds());
    EXPECT_EQ(picture(board), (std::vector<std::vector<int>>{{0xFFFF, 5, 0xFFFF}}));
}

TEST(VelinBoard, BrightnessRebuildsTheSheetTable)
{
    TVelinSheet sheet;
    sheet.SetSize(1, 1);
    sheet.Row(0)[0] = 1;
    sheet.SetPaletteEntry(1, 200, 100, 50);
    sheet.UpdateColors();
    TVelinBoard board;
    board.SetSize(1, 1);
    const std::vector<std::pair<int, std::uint16_t>> cases = {{0, 0}, {100, 52006}, {200, 0xFFFF}, {100, 52006}};
    for (const auto& [brightness, expected] : cases) {
        board.Brightness = brightness;
        board.Draw(0, 0, sheet, sheet.GetBounds());
        EXPECT_EQ(board.Row(0)[0], expected) << brightness;
        EXPECT_EQ(sheet.AppliedBrightness(), brightness);
    }
}

TEST(VelinBoard, FillRectAfterBrightness)
{
    TVelinBoard board;
    board.SetSize(4, 2);
    board.FillRect(Rect(-1, -1, 2, 1), TVelinRgb{200, 100, 50});
    EXPECT_EQ(board.Row(0)[1], 52006);
    EXPECT_EQ(board.Row(0)[2], 0);
    EXPECT_EQ(board.Row(1)[0], 0);
    board.Brightness = 50; // channels 100, 50, 25
    board.FillRect(Rect(3, 1, 9, 9), TVelinRgb{200, 100, 50});
    EXPECT_EQ(board.Row(1)[3], (100 >> 3) * 2048 + (50 >> 2) * 32 + (25 >> 3));
    board.Brightness = 150; // 200 + 50 x 55 div 100 = 227, 100 + 77 = 177, 50 + 102 = 152
    board.FillRect(Rect(0, 1, 1, 2), TVelinRgb{200, 100, 50});
    EXPECT_EQ(board.Row(1)[0], (227 >> 3) * 2048 + (177 >> 2) * 32 + (152 >> 3));
}

TEST(VelinBoard, DrawClipsOnEveryEdge)
{
    // A 4 x 4 sheet whose pixel (x, y) draws the value 1 + x + 4 y, onto an 8 x 8 board.
    TVelinSheet sheet;
    makeIndexSheet(sheet, 4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    struct Case {
        const char* name;
        int x, y;
        TRect source;
        TRect drawn;     // the board pixels that change
        TPoint sourceAt; // the sheet pixel that lands on drawn's top left
    };
    const std::vector<Case> cases = {
        {"inside", 2, 3, Rect(0, 0, 4, 4), Rect(2, 3, 6, 7), {0, 0}},
        {"left edge", -3, 1, Rect(0, 0, 4, 4), Rect(0, 1, 1, 5), {3, 0}},
        {"right edge", 6, 1, Rect(0, 0, 4, 4), Rect(6, 1, 8, 5), {0, 0}},
        {"top edge", 1, -2, Rect(0, 0, 4, 4), Rect(1, 0, 5, 2), {0, 2}},
        {"bottom edge", 1, 7, Rect(0, 0, 4, 4), Rect(1, 7, 5, 8), {0, 0}},
        {"corner", -1, -1, Rect(1, 1, 4, 4), Rect(0, 0, 2, 2), {2, 2}},
        {"source left of the sheet", 0, 0, Rect(-2, 0, 2, 1), Rect(2, 0, 4, 1), {0, 0}},
        {"source above the sheet", 0, 0, Rect(0, -3, 1, 2), Rect(0, 3, 1, 5), {0, 0}},
        {"source past the sheet", 5, 5, Rect(2, 2, 9, 9), Rect(5, 5, 7, 7), {2, 2}},
        {"outside", 8, 0, Rect(0, 0, 4, 4), Rect(0, 0, 0, 0), {0, 0}},
        {"outside left", -4, 0, Rect(0, 0, 4, 4), Rect(0, 0, 0, 0), {0, 0}},
        {"empty source", 0, 0, Rect(2, 2, 2, 4), Rect(0, 0, 0, 0), {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVelinBoard board;
        board.SetSize(8, 8);
        fillBoard(board, kMark);
        board.Draw(c.x, c.y, sheet, c.source);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool inside = x >= c.drawn.Left && x < c.drawn.Right && y >= c.drawn.Top && y < c.drawn.Bottom;
                const int sx = c.sourceAt.X + x - c.drawn.Left, sy = c.sourceAt.Y + y - c.drawn.Top;
                EXPECT_EQ(board.Row(y)[x], inside ? 1 + sx + 4 * sy : kMark) << x << "," << y;
            }
        }
    }
}

TEST(VelinBoard, DrawMatchesThePerPixelReferenceAtEveryWidth)
{
    // Narrow rectangles take one loop for all their rows, wide ones the sixteen-at-a-time rows:
    // both against the per-pixel rule, under each pixel rule, placed inside and cut by an edge.
    struct Rule {
        bool transparent;
        int opacity;
    };
    const std::vector<Rule> rules = {{false, 255}, {true, 255}, {false, 100}, {true, 100}};
    const std::vector<TPoint> places = {{3, 2}, {-3, 4}, {30, -2}, {40, 21}};
    TVelinSheet sheet;
    patternSheet(sheet, 40, 12, [](int xx, int yy) { return (xx * 5 + yy * 3) % 7 == 0; });
    std::mt19937 random(5);
    for (const Rule& rule : rules) {
        for (int width : {1, 5, 15, 16, 17, 33}) {
            for (const TPoint& at : places) {
                SCOPED_TRACE(testing::Message() << "width " << width << " at " << at.X << "," << at.Y << " opacity "
                                                << rule.opacity << (rule.transparent ? " keyed" : ""));
                sheet.Transparent = rule.transparent;
                sheet.Opacity = rule.opacity;
                TVelinBoard board, expected;
                noiseBoards(board, expected, 45, 25, random);
                const TRect source = Bounds(2, 1, width, 9);
                board.Draw(at.X, at.Y, sheet, source);
                const TVelinBlend blend(sheet);
                for (int yy = 0; yy < 9; ++yy) {
                    for (int xx = 0; xx < width; ++xx) {
                        const int bx = at.X + xx, by = at.Y + yy;
                        if (bx >= 0 && bx < 45 && by >= 0 && by < 25) {
                            blend.Pixel(expected.Row(by) + bx, sheet.Row(1 + yy)[2 + xx]);
                        }
                    }
                }
                EXPECT_EQ(picture(board), picture(expected));
            }
        }
    }
}

TEST(VelinBoard, StretchDrawNearestWithClipping)
{
    TVelinSheet sheet;
    makeIndexSheet(sheet, 2, 2, {1, 2, 3, 4});
    TVelinBoard board;
    board.SetSize(4, 4);
    board.StretchDraw(Rect(0, 0, 4, 4), sheet, sheet.GetBounds());
    EXPECT_EQ(picture(board), (std::vector<std::vector<int>>{{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}}));
    // Destination 3 x 3 from x = -1: the clipped columns read (j + 1) x 2 div 3 = 0, 1 and the
    // rows k x 2 div 3 = 0, 0, 1.
    board.Clear();
    board.StretchDraw(Rect(-1, 1, 2, 4), sheet, Rect(0, 0, 2, 2));
    EXPECT_EQ(picture(board), (std::vector<std::vector<int>>{{0, 0, 0, 0}, {1, 2, 0, 0}, {1, 2, 0, 0}, {3, 4, 0, 0}}));
    // Same size is a plain Draw.
    board.Clear();
    board.StretchDraw(Rect(2, 2, 4, 4), sheet, sheet.GetBounds());
    EXPECT_EQ(board.Row(3)[3], 4);
    // Shrinking to one pixel takes the top left.
    board.Clear();
    board.StretchDraw(Rect(0, 0, 1, 1), sheet, sheet.GetBounds());
    EXPECT_EQ(board.Row(0)[0], 1);
    EXPECT_EQ(board.Row(0)[1], 0);
}

namespace {

// The stretched blit written the obvious way: every destination pixel on the board takes the
// source pixel its offset scales to, when that lies inside the sheet.
void referenceStretch(TVelinBoard& board, const TRect& destRect, const TVelinSheet& sheet, const TRect& sourceRect)
{
    const long long dw = destRect.Width(), dh = destRect.Height();
    const long long sw = sourceRect.Width(), sh = sourceRect.Height();
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) {
        return;
    }
    const TVelinBlend blend(sheet);
    for (int y = std::max(destRect.Top, 0); y < std::min(destRect.Bottom, board.Height()); ++y) {
        for (int x = std::max(destRect.Left, 0); x < std::min(destRect.Right, board.Width()); ++x) {
            const long long sx = (x - destRect.Left) * sw / dw + sourceRect.Left;
            const long long sy = (y - destRect.Top) * sh / dh + sourceRect.Top;
            if (sx >= 0 && sx < sheet.Width() && sy >= 0 && sy < sheet.Height()) {
                blend.Pixel(board.Row(y) + x, sheet.Row(static_cast<int>(sy))[sx]);
            }
        }
    }
}

} // namespace

TEST(VelinBoard, StretchDrawMatchesThePerPixelReference)
{
    // Widened, narrowed, taller and shorter, cut by each board edge, odd sizes, sources reaching
    // past the sheet and ending at its right edge (where a row's last sixteen bytes would run
    // past the sheet), empty and off-board, under each pixel rule.
    struct Case {
        const char* name;
        int sheetWidth, sheetHeight;
        TRect source, dest;
        bool transparent;
        int opacity;
    };
    const std::vector<Case> cases = {
        {"widened and taller", 40, 30, Bounds(2, 3, 23, 17), Bounds(5, 4, 31, 23), true, 255},
        {"a cell zoomed by a third", 40, 30, Bounds(0, 0, 24, 24), Bounds(6, 5, 32, 32), true, 255},
        {"doubled", 40, 30, Bounds(1, 1, 17, 15), Bounds(3, 2, 34, 30), false, 255},
        {"ten times as wide", 40, 30, Bounds(0, 0, 4, 4), Bounds(2, 2, 40, 9), false, 255},
        {"narrowed", 40, 30, Bounds(0, 0, 40, 30), Bounds(4, 4, 17, 11), true, 255},
        {"wider but shorter", 40, 30, Bounds(3, 3, 21, 27), Bounds(1, 6, 45, 13), true, 128},
        {"narrower but taller", 40, 30, Bounds(0, 0, 39, 7), Bounds(1, 1, 23, 37), false, 200},
        {"cut by the left edge", 40, 30, Bounds(0, 0, 24, 24), Bounds(-9, 5, 31, 31), true, 255},
        {"cut by the right edge", 40, 30, Bounds(0, 0, 24, 24), Bounds(30, 5, 31, 31), true, 255},
        {"cut by the top edge", 40, 30, Bounds(0, 0, 24, 24), Bounds(5, -12, 31, 31), true, 64},
        {"cut by the bottom edge", 40, 30, Bounds(0, 0, 24, 24), Bounds(5, 20, 31, 31), false, 255},
        {"ends at the sheet's right edge", 40, 30, Bounds(20, 10, 20, 20), Bounds(0, 0, 47, 27), true, 255},
        {"the sheet's last rows", 40, 30, Bounds(30, 20, 10, 10), Bounds(3, 3, 29, 31), false, 255},
        {"source past the sheet", 40, 30, Bounds(-6, -4, 52, 40), Bounds(0, 0, 49, 41), true, 255},
        {"odd sizes", 17, 9, Bounds(0, 0, 17, 9), Bounds(7, 3, 33, 19), true, 255},
        {"one column", 40, 30, Bounds(5, 5, 1, 8), Bounds(3, 3, 29, 17), false, 255},
        {"empty destination", 40, 30, Bounds(0, 0, 24, 24), Bounds(5, 5, 0, 30), true, 255},
        {"empty source", 40, 30, Bounds(0, 0, 24, 0), Bounds(5, 5, 30, 30), true, 255},
        {"wholly off the board", 40, 30, Bounds(0, 0, 24, 24), Bounds(60, 5, 31, 31), true, 255},
        {"wholly off the sheet", 40, 30, Bounds(45, 0, 10, 10), Bounds(5, 5, 31, 31), true, 255},
    };
    std::mt19937 random(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVelinSheet sheet;
        patternSheet(sheet, c.sheetWidth, c.sheetHeight, [](int xx, int yy) { return (xx * 5 + yy * 3) % 7 == 0; });
        sheet.Transparent = c.transparent;
        sheet.Opacity = c.opacity;
        TVelinBoard board, expected;
        noiseBoards(board, expected, 49, 41, random);
        board.StretchDraw(c.dest, sheet, c.source);
        referenceStretch(expected, c.dest, sheet, c.source);
        EXPECT_EQ(picture(board), picture(expected));
    }
}

TEST(VelinBoard, DrawZoomed)
{
    TVelinSheet sheet;
    makeIndexSheet(sheet, 2, 2, {1, 2, 3, 4});
    TVelinBoard board;
    board.SetSize(6, 6);
    board.DrawZoomed(3, 3, 1, 1, 1.0, sheet, sheet.GetBounds()); // Draw at (2, 2)
    EXPECT_EQ(board.Row(2)[2], 1);
    EXPECT_EQ(board.Row(3)[3], 4);
    board.Clear();
    board.DrawZoomed(3, 3, 1, 1, 2.0, sheet, sheet.GetBounds()); // Rect(1, 1, 5, 5)
    EXPECT_EQ(picture(board)[1], (std::vector<int>{0, 1, 1, 2, 2, 0}));
    EXPECT_EQ(picture(board)[4], (std::vector<int>{0, 3, 3, 4, 4, 0}));
    EXPECT_EQ(picture(board)[5], (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

TEST(VelinBoard, DrawRotatedQuarterTurn)
{
    // Source rows (1 2 3) and (4 5 6), pivot at its top left, placed at (10, 10), angle 64: the
    // top row runs down column 10, the bottom row down column 9.
    TVelinSheet sheet;
    makeIndexSheet(sheet, 3, 2, {1, 2, 3, 4, 5, 6});
    TVelinBoard board;
    board.SetSize(16, 16);
    board.DrawRotated(10, 10, 0, 0, 64, 1.0, sheet, sheet.GetBounds());
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            int expected = 0;
            if (y >= 10 && y <= 12 && x == 10) {
                expected = 1 + (y - 10);
            } else if (y >= 10 && y <= 12 && x == 9) {
                expected = 4 + (y - 10);
            }
            EXPECT_EQ(board.Row(y)[x], expected) << x << "," << y;
        }
    }
    // Angle 0 at zoom 1 is a plain copy at (x - pivot x, y - pivot y).
    board.Clear();
    board.DrawRotated(5, 5, 1, 1, 0, 1.0, sheet, sheet.GetBounds());
    EXPECT_EQ(picture(board)[4], (std::vector<int>{0, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(picture(board)[5], (std::vector<int>{0, 0, 0, 0, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(picture(board)[6], std::vector<int>(16, 0));
    // A half turn around the sheet's centre pixel.
    board.Clear();
    board.DrawRotated(5, 5, 1, 1, 128, 1.0, sheet, sheet.GetBounds());
    EXPECT_EQ(picture(board)[4], std::vector<int>(16, 0));
    EXPECT_EQ(picture(board)[5], (std::vector<int>{0, 0, 0, 0, 6, 5, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(picture(board)[6], (std::vector<int>{0, 0, 0, 0, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Zoom 0 draws nothing; clipping at the board's corner never writes outside.
    board.Clear();
    board.DrawRotated(5, 5, 0, 0, 0, 0.0, sheet, sheet.GetBounds());
    board.DrawRotated(-2, -1, 0, 0, 0, 1.0, sheet, sheet.GetBounds());
    EXPECT_EQ(picture(board)[0], (std::vector<int>{6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(VelinBoard, DrawWaved)
{
    // Rows (1 2 3 4) and (5 6 7 8), centre (10, 10), half size 2 x 1, zoom 1: destination (8, 9),
    // 4 x 2. Wavelength 2 with phase 64: row 0 reads Sin256(64) = 1, row 1 Sin256(192) = -1;
    // amplitude 2 shifts them right by 2 and left by 2.
    TVelinSheet sheet;
    makeIndexSheet(sheet, 4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
    TVelinBoard board;
    board.SetSize(16, 12);
    board.DrawWaved(10, 10, 2, 1, 1.0, 64, 2, 2, sheet, sheet.GetBounds());
    const auto p = picture(board);
    EXPECT_EQ(p[9], (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 0, 0}));
    EXPECT_EQ(p[10], (std::vector<int>{0, 0, 0, 0, 0, 0, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p[8], std::vector<int>(16, 0));
    EXPECT_EQ(p[11], std::vector<int>(16, 0));
    // Columns pushed past the edges are skipped; a row clipped at the top starts the wave there.
    board.Clear();
    board.DrawWaved(1, 0, 2, 1, 1.0, 64, 2, 2, sheet, sheet.GetBounds());
    // Destination (-1, -1): row -1 is clipped; row 0 is source row 1 with k = 0, shift +2.
    EXPECT_EQ(picture(board)[0], (std::vector<int>{0, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    board.Clear();
    board.DrawWaved(1, 10, 2, 1, 1.0, 64, 2, 2, sheet, sheet.GetBounds());
    EXPECT_EQ(picture(board)[9], (std::vector<int>{0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(picture(board)[10], (std::vector<int>{8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    board.Clear();
    board.DrawWaved(10, 10, 2, 1, 1.0, 64, 0, 2, sheet, sheet.GetBounds());
    EXPECT_EQ(picture(board), std::vector<std::vector<int>>(12, std::vector<int>(16, 0)));
}

TEST(VelinBoard, CopyBoardClipsAndOverlaps)
{
    TVelinBoard source;
    source.SetSize(3, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            source.Row(y)[x] = static_cast<std::uint16_t>(1 + x + 3 * y);
        }
    }
    TVelinBoard board;
    board.SetSize(4, 4);
    board.CopyBoard(2, -1, source, Rect(-1, 0, 3, 3));
    EXPECT_EQ(picture(board), (std::vector<std::vector<int>>{{0, 0, 0, 4}, {0, 0, 0, 7}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    // Within one board, moving down must not smear.
    source.CopyBoard(0, 1, source, Rect(0, 0, 3, 2));
    EXPECT_EQ(picture(source), (std::vector<std::vector<int>>{{1, 2, 3}, {1, 2, 3}, {4, 5, 6}}));
}

TEST(VelinBoard, StretchToDoublesAndClips)
{
    TVelinBoard board;
    board.SetSize(2, 1);
    board.Row(0)[0] = 10;
    board.Row(0)[1] = 20;
    std::vector<std::uint16_t> target(5 * 2, 0);
    board.StretchTo(TVelinPixels16{target.data(), 10, 5, 2}, Rect(1, 0, 5, 2));
    EXPECT_EQ(target, (std::vector<std::uint16_t>{0, 10, 10, 20, 20, 0, 10, 10, 20, 20}));
    std::fill(target.begin(), target.end(), 0);
    board.StretchTo(TVelinPixels16{target.data(), 10, 5, 2}, Rect(4, 1, 6, 2));
    EXPECT_EQ(target, (std::vector<std::uint16_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 10}));
}

TEST(VelinBoard, WideRowsFollowThePixelRule)
{
    // Rows long enough for the sixteen-pixel loops, with tails, runs and zeros in every mix.
    constexpr int kWidth = 53, kHeight = 3;
    TVelinSheet sheet;
    sheet.SetSize(kWidth, kHeight);
    std::mt19937 rng(5);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Row 1 has no zeros at all, row 2 only zeros in its second half.
            const bool zero = y == 0 ? rng() % 3 == 0 : (y == 2 && x >= 16);
            sheet.Row(y)[x] = zero ? 0 : static_cast<std::uint8_t>(1 + rng() % 255);
        }
    }
    for (int i = 0; i < 256; ++i) {
        sheet.SetPaletteEntry(i, static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                              static_cast<std::uint8_t>(rng()));
    }
    sheet.UpdateColors();
    for (bool transparent : {false, true}) {
        for (int opacity : {255, 254, 128, 1, 0}) {
            SCOPED_TRACE(std::to_string(opacity) + (transparent ? " keyed" : ""));
            sheet.Transparent = transparent;
            sheet.Opacity = opacity;
            TVelinBoard board;
            board.SetSize(kWidth + 2, kHeight);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth + 2; ++x) {
                    board.Row(y)[x] = static_cast<std::uint16_t>(rng());
                }
            }
            const auto before = picture(board);
            board.Draw(1, 0, sheet, sheet.GetBounds());
            for (int y = 0; y < kHeight; ++y) {
                EXPECT_EQ(board.Row(y)[0], before[y][0]);
                EXPECT_EQ(board.Row(y)[kWidth + 1], before[y][kWidth + 1]);
                for (int x = 0; x < kWidth; ++x) {
                    const std::uint8_t i = sheet.Row(y)[x];
                    const auto old = static_cast<std::uint16_t>(before[y][x + 1]);
                    const std::uint16_t expected = transparent && i == 0 ? old
                                                   : opacity == 255
                                                       ? sheet.Colors()[i]
                                                       : TVelinBlend::Mix(sheet.Colors()[i], old, opacity + 1);
                    ASSERT_EQ(board.Row(y)[x + 1], expected) << x << "," << y;
                }
            }
        }
    }
}

TEST(VelinBoard, ExtremeArgumentsDrawInsideOnly)
{
    TVelinSheet sheet;
    makeIndexSheet(sheet, 2, 2, {1, 2, 3, 4});
    TVelinBoard board;
    board.SetSize(8, 8);
    board.DrawWaved(4, 4, 1, 1, 1e12, 0, 1, 1000000, sheet, sheet.GetBounds());
    board.DrawRotated(4, 4, 0, 0, 17, 1e-300, sheet, sheet.GetBounds());
    board.DrawZoomed(4, 4, 1, 1, 1e300, sheet, sheet.GetBounds());
    board.StretchDraw(Rect(-2000000000, -2000000000, 2000000000, 2000000000), sheet, Rect(-5, -5, 9, 9));
    board.DrawRotated(4, 4, 1, 1, 200, 3.5, sheet, Rect(-9, -9, 30, 30));
    // Every board pixel holds one of the sheet's values or is untouched.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_LE(board.Row(y)[x], 4);
        }
    }
}

namespace {

// The rotated blit written the obvious way: every pixel of the bounding box (right and bottom
// corner included) maps back to a 16.16 source position stepped per column, and is drawn when
// that position lies inside the source rectangle. The blit must match it pixel for pixel.
void referenceRotated(TVelinBoard& board, int x, int y, int pivotX, int pivotY, int angle, double zoom,
                      const TVelinSheet& sheet, const TRect& sourceRect)
{
    const TRect source = IntersectRect(sourceRect, sheet.GetBounds());
    if (!(zoom > 0.0) || source.IsEmpty()) {
        return;
    }
    const double s = Sin256(angle), c = Cos256(angle);
    const double w = sourceRect.Width(), h = sourceRect.Height();
    const double x0 = x - zoom * (pivotX * c - pivotY * s);
    const double y0 = y - zoom * (pivotX * s + pivotY * c);
    const double cornersX[4] = {x0, x0 + zoom * w * c, x0 - zoom * h * s, x0 - zoom * h * s + zoom * w * c};
    const double cornersY[4] = {y0, y0 + zoom * w * s, y0 + zoom * h * c, y0 + zoom * h * c + zoom * w * s};
    long long left = std::trunc(cornersX[0]), right = left, top = std::trunc(cornersY[0]), bottom = top;
    for (int i = 1; i < 4; ++i) {
        left = std::min<long long>(left, std::trunc(cornersX[i]));
        right = std::max<long long>(right, std::trunc(cornersX[i]));
        top = std::min<long long>(top, std::trunc(cornersY[i]));
        bottom = std::max<long long>(bottom, std::trunc(cornersY[i]));
    }
    left = std::max<long long>(left, 0);
    top = std::max<long long>(top, 0);
    right = std::min<long long>(right, board.Width() - 1);
    bottom = std::min<long long>(bottom, board.Height() - 1);
    const auto du = static_cast<long long>(std::trunc(c * 65536.0 / zoom));
    const auto dv = static_cast<long long>(std::trunc(-s * 65536.0 / zoom));
    const TVelinBlend blend(sheet);
    for (long long row = top; row <= bottom; ++row) {
        const double ox = static_cast<double>(left - x), oy = static_cast<double>(row - y);
        long long u = static_cast<long long>(std::trunc((ox * c + oy * s) / zoom + pivotX + sourceRect.Left)) * 65536;
        long long v = static_cast<long long>(std::trunc((-ox * s + oy * c) / zoom + pivotY + sourceRect.Top)) * 65536;
        for (long long col = left; col <= right; ++col, u += du, v += dv) {
            const long long su = u >> 16, sv = v >> 16;
            if (su >= source.Left && su < source.Right && sv >= source.Top && sv < source.Bottom) {
                blend.Pixel(board.Row(static_cast<int>(row)) + col, sheet.Row(static_cast<int>(sv))[su]);
            }
        }
    }
}

} // namespace

TEST(VelinBoard, DrawRotatedEdgesMatchThePerPixelReference)
{
    // The cases where a row's span or the gathering could go wrong: pictures cut by each edge of
    // the board, odd widths, the quarter turns and angles between them, zooms, empty sources
    // and pictures wholly off the board, under each pixel rule.
    struct Case {
        const char* name;
        int sheetWidth, sheetHeight;
        TRect source; // empty: the whole sheet
        int x, y, angle;
        double zoom;
        bool transparent;
        int opacity;
    };
    const TRect whole{};
    const std::vector<Case> cases = {
        {"cut by the left edge", 24, 20, whole, 3, 20, 32, 1.0, true, 255},
        {"cut by the right edge", 24, 20, whole, 45, 20, 32, 1.0, true, 255},
        {"cut by the top edge", 24, 20, whole, 24, 2, 100, 1.0, false, 255},
        {"cut by the bottom edge", 24, 20, whole, 24, 38, 100, 1.0, true, 128},
        {"cut by a corner", 24, 20, whole, 46, 39, 224, 1.5, true, 255},
        {"odd width, angle 0", 17, 9, whole, 20, 20, 0, 1.0, true, 255},
        {"odd width, quarter turn", 17, 9, whole, 20, 20, 64, 1.0, false, 255},
        {"odd width, half turn", 33, 5, whole, 20, 20, 128, 1.0, true, 200},
        {"odd width, three quarters", 33, 5, whole, 20, 20, 192, 1.0, true, 255},
        {"between quarter turns", 31, 31, whole, 24, 20, 17, 1.0, true, 255},
        {"past one turn", 31, 31, whole, 24, 20, 256 + 45, 1.0, false, 255},
        {"negative angle", 31, 31, whole, 24, 20, -77, 1.0, true, 64},
        {"zoomed in", 9, 7, whole, 24, 20, 40, 3.0, true, 255},
        {"zoomed out", 45, 41, whole, 24, 20, 150, 0.5, true, 255},
        {"part of the sheet", 40, 30, Bounds(5, 3, 11, 9), 24, 20, 90, 1.0, true, 255},
        {"source past the sheet", 12, 12, Bounds(-4, 6, 20, 20), 24, 20, 210, 1.0, true, 255},
        {"one pixel", 1, 1, whole, 24, 20, 33, 1.0, false, 255},
        {"one row", 29, 1, whole, 24, 20, 50, 1.0, false, 255},
        {"empty source", 12, 12, Bounds(3, 3, 0, 5), 24, 20, 30, 1.0, true, 255},
        {"wholly left of the board", 24, 20, whole, -60, 20, 32, 1.0, true, 255},
        {"wholly below the board", 24, 20, whole, 24, 100, 96, 1.0, true, 255},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVelinSheet sheet;
        // Index 0 in a ring and a few holes, so keying shows at the span ends too.
        patternSheet(sheet, c.sheetWidth, c.sheetHeight,
                     [](int xx, int yy) { return xx == 0 || yy == 0 || (xx * 5 + yy * 3) % 11 == 0; });
        sheet.Transparent = c.transparent;
        sheet.Opacity = c.opacity;
        const TRect source = c.source == whole ? sheet.GetBounds() : c.source;
        TVelinBoard board, expected;
        noiseBoards(board, expected, 49, 41, random);
        const int pivotX = source.Width() / 2, pivotY = source.Height() / 2;
        board.DrawRotated(c.x, c.y, pivotX, pivotY, c.angle, c.zoom, sheet, source);
        referenceRotated(expected, c.x, c.y, pivotX, pivotY, c.angle, c.zoom, sheet, source);
        EXPECT_EQ(picture(board), picture(expected));
    }
}

TEST(VelinBoard, DrawRotatedMatchesPerPixelReference)
{
    // Random pictures, boards, angles (also beyond one turn and negative), zooms, pivots,
    // positions partly or wholly off the board and source rectangles reaching past the sheet,
    // under every pixel rule; the board starts with noise so skipped pixels show too.
    std::mt19937 random(20261218);
    auto between = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const double zooms[] = {0.1, 0.25, 0.5, 0.7, 1.0, 1.0, 1.3, 2.0, 3.75, 7.5};
    int drawn = 0;
    for (int i = 0; i < 4000; ++i) {
        TVelinSheet sheet;
        const int sw = between(1, 70), sh = between(1, 70);
        sheet.SetSize(sw, sh);
        for (int yy = 0; yy < sh; ++yy) {
            for (int xx = 0; xx < sw; ++xx) {
                sheet.Row(yy)[xx] = static_cast<std::uint8_t>(between(0, 3) == 0 ? 0 : between(0, 255));
            }
        }
        for (int e = 0; e < 256; ++e) {
            sheet.SetPaletteEntry(e, static_cast<std::uint8_t>(between(0, 255)), static_cast<std::uint8_t>(e),
                                  static_cast<std::uint8_t>(255 - e));
        }
        sheet.UpdateColors();
        sheet.Transparent = between(0, 1) == 1;
        const int opacities[] = {255, 254, 128, 0};
        sheet.Opacity = opacities[between(0, 3)];
        TVelinBoard board, expected;
        const int bw = between(1, 96), bh = between(1, 80);
        board.SetSize(bw, bh);
        expected.SetSize(bw, bh);
        board.Brightness = expected.Brightness = between(0, 3) == 0 ? between(0, 200) : 100;
        for (int yy = 0; yy < bh; ++yy) {
            for (int xx = 0; xx < bw; ++xx) {
                board.Row(yy)[xx] = expected.Row(yy)[xx] = static_cast<std::uint16_t>(between(0, 0xFFFF));
            }
        }
        const auto noise = picture(board);
        const TRect sourceRect = between(0, 2) == 0 ? sheet.GetBounds()
                                                    : Bounds(between(-8, sw - 1), between(-8, sh - 1),
                                                             between(1, sw + 8), between(1, sh + 8));
        const int x = between(-20, bw + 20), y = between(-20, bh + 20);
        const int pivotX = between(-10, sw + 10), pivotY = between(-10, sh + 10);
        const int angle = between(0, 4) == 0 ? between(0, 4) * 64 : between(-300, 600);
        const double zoom = zooms[between(0, 9)];
        board.DrawRotated(x, y, pivotX, pivotY, angle, zoom, sheet, sourceRect);
        // The blit has brought the colour table to the board's brightness; the reference reads it.
        referenceRotated(expected, x, y, pivotX, pivotY, angle, zoom, sheet, sourceRect);
        for (int yy = 0; yy < bh; ++yy) {
            ASSERT_EQ(std::memcmp(board.Row(yy), expected.Row(yy), static_cast<std::size_t>(bw) * 2), 0)
                << "case " << i << " row " << yy << ": sheet " << sw << "x" << sh << " board " << bw << "x" << bh
                << " at " << x << "," << y << " pivot " << pivotX << "," << pivotY << " angle " << angle << " zoom "
                << zoom;
        }
        drawn += picture(board) != noise ? 1 : 0;
    }
    // Many cases put pixels on the board, so the comparison is not between two untouched boards.
    EXPECT_GT(drawn, 500);
}
