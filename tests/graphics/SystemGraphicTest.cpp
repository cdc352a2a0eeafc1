#include "runtime/graphics/GR_SystemGraphic.h"

#include "runtime/graphics/GR_ProgramArt.h"
#include "runtime/platform/CodePage.h"
#include "tests/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Glyphs known to the test: every half-width character inks its top-left pixel and (1, 1),
// every full-width one its top-left pixel and (11, 11); a space inks nothing.
class FakeRasterizer : public GlyphRasterizer {
public:
    FakeRasterizer()
    {
        half.ink[0] = half.ink[1 * 12 + 1] = 1;
        full.ink[0] = full.ink[11 * 12 + 11] = 1;
    }
    const GlyphCell& render(std::string_view character, FontFace face) override
    {
        calls.emplace_back(character);
        faces.push_back(face);
        if (character == " ") {
            return blank;
        }
        return character.size() == 2 ? full : half;
    }
    GlyphCell half, full, blank;
    std::vector<std::string> calls;
    std::vector<FontFace> faces;
};

// A system graphic whose pieces carry their own number: every 8 x 8 block (bx, by) of the frame
// and cursor areas is index 100 + bx + 20 * by; the background block is 1 + x + 32 * y capped;
// text colour c's pattern pixel (j, i) is 10 + c * 7 + i + j; the shadow index is 9.
class SystemGraphicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        graphic.SetGlyphRasterizer(fonts);
        fillSheet(graphic.Sheet(), 160, 80, [](int x, int y) {
            if (y < 32 && x < 32) {
                return 1 + (x + y) % 40;
            }
            if (y < 32) {
                return 100 + x / 8 + 20 * (y / 8);
            }
            if (y < 48) {
                if (x == 16 && y == 32) {
                    return 9;
                }
                if (x == 0 && y == 32) {
                    return 77;
                }
                return x >= 32 && x < 120 ? 180 + (x - 32) / 8 : 0;
            }
            int c = x / 16 + 10 * ((y - 48) / 16);
            return 10 + c * 7 + (y - 48) % 16 + x % 16 - 2 - 4;
        });
        graphic.Sheet().Transparent = true;
    }

    // The frame piece number at sheet position (x, y) after a draw.
    static int pieceAt(int sx, int sy) { return 100 + sx / 8 + 20 * (sy / 8); }

    int patternPixel(int colour, int j, int i)
    {
        return graphic.Sheet().Row(52 + 16 * ((colour / 10) % 2) + i)[16 * (colour % 10) + 2 + j];
    }

    FakeRasterizer fonts;
    TLcfSystemGraphic graphic;
};

TEST_F(SystemGraphicTest, WindowFramePieces)
{
    TVelinSheet sheet;
    sheet.SetSize(40, 40);
    graphic.DrawWindow(sheet, 4, 4, 32, 32);
    // Expected source piece (x, y) of every 8 x 8 destination block of a 32 x 32 window.
    const std::map<std::pair<int, int>, std::pair<int, int>> pieces = {
        {{0, 0}, {32, 0}},   {{8, 0}, {48, 0}},   {{16, 0}, {40, 0}},   {{24, 0}, {56, 0}},
        {{0, 8}, {32, 16}},  {{24, 8}, {56, 16}}, {{0, 16}, {32, 8}},   {{24, 16}, {56, 8}},
        {{0, 24}, {32, 24}}, {{8, 24}, {48, 24}}, {{16, 24}, {40, 24}}, {{24, 24}, {56, 24}},
    };
    for (const auto& [dest, source] : pieces) {
        EXPECT_EQ(sheet.Row(4 + dest.second + 3)[4 + dest.first + 5], pieceAt(source.first, source.second))
            << dest.first << "," << dest.second;
    }
    // The inside shows the background, stretched 1:1 here.
    EXPECT_EQ(sheet.Row(4 + 12)[4 + 9], 1 + (9 + 12) % 40);
    // Nothing outside the window.
    EXPECT_EQ(sheet.Row(3)[10], 0);
    EXPECT_EQ(sheet.Row(36)[10], 0);
}

TEST_F(SystemGraphicTest, WindowBackgroundStretchedOrTiled)
{
    TVelinSheet sheet;
    sheet.SetSize(80, 16);
    graphic.DrawWindow(sheet, 0, 0, 7, 16); // too narrow for a frame: background only
    EXPECT_EQ(sheet.Row(8)[3], 1 + (3 * 32 / 7 + 8 * 32 / 16) % 40);
    graphic.DrawWindow(sheet, 0, 0, 64, 4);
    EXPECT_EQ(sheet.Row(3)[63], 1 + (63 * 32 / 64 + 3 * 32 / 4) % 40);
    graphic.TileBackground = true;
    graphic.DrawWindow(sheet, 8, 0, 70, 5);
    EXPECT_EQ(sheet.Row(4)[8 + 40], 1 + (40 % 32 + 4) % 40);
}

TEST_F(SystemGraphicTest, WindowPartlyOutsideTheSheetAndHugeAreas)
{
    TVelinSheet sheet;
    sheet.SetSize(16, 16);
    // The sheet shows the window's inside from (8, 8) to (23, 23): background only.
    graphic.DrawWindow(sheet, -8, -8, 32, 32);
    EXPECT_EQ(sheet.Row(0)[0], 1 + (8 + 8) % 40);
    EXPECT_EQ(sheet.Row(15)[15], 1 + (23 + 23) % 40);
    // Shifted the other way the sheet shows the top-left corner and both first edge pieces.
    graphic.DrawWindow(sheet, 0, 0, 32, 32);
    EXPECT_EQ(sheet.Row(3)[5], pieceAt(32, 0));
    EXPECT_EQ(sheet.Row(3)[13], pieceAt(48, 0));
    EXPECT_EQ(sheet.Row(11)[5], pieceAt(32, 16));
    graphic.DrawWindow(sheet, 0, 0, 0x7fffffff, 0x7fffffff);
    graphic.DrawCursor(sheet, Rect(-0x3fffffff, -0x3fffffff, 0x3fffffff, 0x3fffffff), 0);
    SUCCEED();
}

TEST_F(SystemGraphicTest, WindowFrameIsCopiedTransparently)
{
    // A hole in the top-left corner piece leaves the background under it.
    graphic.Sheet().Row(1)[33] = 0;
    TVelinSheet sheet;
    sheet.SetSize(32, 32);
    graphic.DrawWindow(sheet, 0, 0, 32, 32);
    EXPECT_EQ(sheet.Row(1)[1], 1 + (1 + 1) % 40);
    EXPECT_EQ(sheet.Row(1)[2], pieceAt(32, 0));
}

TEST_F(SystemGraphicTest, CursorPieces)
{
    TVelinSheet sheet;
    sheet.SetSize(40, 40);
    graphic.DrawCursor(sheet, Bounds(0, 0, 32, 24), 1);
    const int o = 96;
    const std::map<std::pair<int, int>, std::pair<int, int>> pieces = {
        {{0, 0}, {o, 0}},   {{8, 0}, {o + 16, 0}},   {{16, 0}, {o + 8, 0}},   {{24, 0}, {o + 24, 0}},
        {{0, 8}, {o, 16}},  {{8, 8}, {o + 16, 16}},  {{16, 8}, {o + 8, 16}},  {{24, 8}, {o + 24, 16}},
        {{0, 16}, {o, 24}}, {{8, 16}, {o + 16, 24}}, {{16, 16}, {o + 8, 24}}, {{24, 16}, {o + 24, 24}},
    };
    for (const auto& [dest, source] : pieces) {
        EXPECT_EQ(sheet.Row(dest.second + 2)[dest.first + 3], pieceAt(source.first, source.second))
            << dest.first << "," << dest.second;
    }
    EXPECT_EQ(sheet.Row(24)[0], 0);
    TVelinSheet small;
    small.SetSize(16, 16);
    graphic.DrawCursor(small, Bounds(0, 0, 7, 16), 0);
    graphic.DrawCursor(small, Bounds(0, 0, 16, 7), 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(small.Row(y)[x], 0);
        }
    }
}

TEST_F(SystemGraphicTest, TimerDigitsAndBlinkingColon)
{
    TVelinBoard board;
    board.SetSize(48, 16);
    auto colourOf = [&](int index) { return graphic.Sheet().Colors()[index]; };
    graphic.DrawTimer(board, 4, 0, 3599); // 00:59, colon shown
    EXPECT_EQ(board.Row(5)[4 + 1], colourOf(180 + 0));
    EXPECT_EQ(board.Row(5)[12 + 1], colourOf(180 + 0));
    EXPECT_EQ(board.Row(5)[20 + 1], colourOf(180 + 10));
    EXPECT_EQ(board.Row(5)[28 + 1], colourOf(180 + 5));
    EXPECT_EQ(board.Row(5)[36 + 1], colourOf(180 + 9));
    board.Clear();
    graphic.DrawTimer(board, 4, 0, 3600); // 01:00, no colon
    EXPECT_EQ(board.Row(5)[12 + 1], colourOf(180 + 1));
    EXPECT_EQ(board.Row(5)[20 + 1], 0);
    EXPECT_EQ(board.Row(5)[36 + 1], colourOf(180 + 0));
}

TEST_F(SystemGraphicTest, BackgroundColourAndShadowIndex)
{
    EXPECT_EQ(graphic.BackgroundColor(), (TVelinRgb{77, 255 - 77, 3 * 77 % 256}));
    EXPECT_EQ(graphic.ShadowIndex(), 9);
}

TEST_F(SystemGraphicTest, VehicleShadowOpacityIsRestored)
{
    TVelinBoard board;
    board.SetSize(16, 16);
    graphic.Sheet().Row(40)[130] = 50;
    graphic.DrawVehicleShadow(board, 0, 0, 400);
    EXPECT_EQ(graphic.Sheet().Opacity, 255);
    std::uint16_t c = graphic.Sheet().Colors()[50];
    int a = 101;
    std::uint16_t expected = static_cast<std::uint16_t>((((c >> 11) & 31) * a / 256) << 11 |
                                                        (((c >> 5) & 63) * a / 256) << 5 | ((c & 31) * a / 256));
    EXPECT_EQ(board.Row(8)[2], expected);
}

// Text layout: the x of every drawn glyph, found by its top-left ink pixel at row y + 2.
class TextLayoutTest : public SystemGraphicTest {
protected:
    std::vector<int> glyphColumns(const TVelinSheet& sheet, int y)
    {
        std::vector<int> xs;
        for (int x = 0; x < sheet.Width(); ++x) {
            if (sheet.Row(y + 2)[x] == patternPixel(0, 0, 0)) {
                xs.push_back(x);
            }
        }
        return xs;
    }
};

TEST_F(TextLayoutTest, AdvancesPerByteWithTheHalfSpace)
{
    struct Case {
        std::string text;
        std::vector<int> columns;
        std::vector<std::string> rendered;
    };
    const Case cases[] = {
        {"AB", {0, 6}, {"A", "B"}},
        {"A\x01"
         "B",
         {0, 9},
         {"A", "B"}},
        {"\x82\xa0"
         "A",
         {0, 12},
         {"\x82\xa0", "A"}},
        {"$$A", {0, 6}, {"$", "A"}},
        {"$1", {0, 6}, {"$", "1"}},
        {"A$", {0, 6}, {"A", "$"}},
        {"$\x82\xa0", {0, 6}, {"$", "\x82\xa0"}},
        // A lead byte with nothing after it stands for a space.
        {"A\x82", {0}, {"A", " "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fonts.calls.clear();
        TVelinSheet sheet;
        sheet.SetSize(60, 16);
        graphic.DrawText(sheet, 0, 0, c.text, 0);
        EXPECT_EQ(glyphColumns(sheet, 0), c.columns);
        EXPECT_EQ(fonts.calls, c.rendered);
    }
}

TEST_F(TextLayoutTest, SpecialGlyphTakesTwelvePixels)
{
    TVelinSheet sheet;
    sheet.SetSize(60, 16);
    graphic.DrawText(sheet, 0, 0, "$AB", 0);
    EXPECT_TRUE(fonts.calls == std::vector<std::string>{"B"});
    // Glyph A of the program's special-glyph picture, drawn without the font.
    TVelinBitmap art = makeSpecialGlyphBitmap();
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 12; ++j) {
            if (art.ScanLine(i)[j] != 0) {
                EXPECT_EQ(sheet.Row(i + 2)[j], patternPixel(0, j, i)) << j << "," << i;
            } else if (!(j > 0 && i > 0 && art.ScanLine(i - 1)[j - 1] != 0)) {
                EXPECT_EQ(sheet.Row(i + 2)[j], 0) << j << "," << i;
            }
        }
    }
    EXPECT_EQ(sheet.Row(2)[12], patternPixel(0, 0, 0)) << "B follows at x = 12";
}

TEST_F(TextLayoutTest, SpecialGlyphsOfEveryRow)
{
    // $N, $a and $z come from rows 1, 2 and 3 of the picture.
    TVelinBitmap art = makeSpecialGlyphBitmap();
    struct Case {
        const char* text;
        int left, top;
    };
    for (Case c : {Case{"$N", 0, 12}, Case{"$a", 0, 24}, Case{"$z", 144, 36}, Case{"$M", 144, 0}}) {
        TVelinSheet sheet;
        sheet.SetSize(30, 16);
        graphic.Sheet().Row(32)[16] = 0; // no shadow, so that only the glyph is drawn
        graphic.DrawText(sheet, 0, 0, c.text, 0);
        for (int i = 0; i < 12; ++i) {
            for (int j = 0; j < 12; ++j) {
                bool ink = art.ScanLine(c.top + i)[c.left + j] != 0;
                ASSERT_EQ(sheet.Row(i + 2)[j] != 0, ink) << c.text << " " << j << "," << i;
            }
        }
    }
}

TEST_F(TextLayoutTest, RightMarginAndHangingPunctuation)
{
    const std::string a = "\x82\xa0";      // hiragana a
    const std::string period = "\x81\x42"; // the ideographic full stop
    TVelinSheet sheet;
    sheet.SetSize(320, 16);
    std::string line;
    for (int i = 0; i < 26; ++i) {
        line += a;
    }
    graphic.DrawText(sheet, 8, 0, line, 0);
    std::vector<int> columns = glyphColumns(sheet, 0);
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.back(), 296);
    EXPECT_EQ(columns.size(), 25u);

    // A half-width letter first puts the next full-width place at 14, so the 25th full-width
    // character falls on the bound 302: only punctuation may stand there.
    for (const auto& [last, drawn] :
         {std::pair{period, true}, std::pair{a, false}, std::pair{std::string("\x81\x41"), true},
          std::pair{std::string("\x81\x43"), true}, std::pair{std::string("\x81\x44"), true},
          std::pair{std::string("\x81\x45"), false}}) {
        TVelinSheet s;
        s.SetSize(320, 16);
        std::string text = "A";
        for (int i = 0; i < 24; ++i) {
            text += a;
        }
        text += last;
        graphic.DrawText(s, 8, 0, text, 0);
        EXPECT_EQ(glyphColumns(s, 0).back() == 302, drawn) << int(static_cast<unsigned char>(last[1]));
    }

    // The same full stops and commas hang in the two-byte code pages that have them: a Korean,
    // a GBK and a Big5 line of 24 characters after "A" ends in a full stop, or in one more
    // character, which does not fit.
    struct Page {
        CodePage page;
        std::string filler, period;
    };
    for (const Page& p :
         {Page{CodePage::Korean, "\xB0\xA1", "\xA1\xA3"}, Page{CodePage::SimplifiedChinese, "\xB0\xA1", "\xA3\xAC"},
          Page{CodePage::TraditionalChinese, "\xA4\x40", "\xA1\x43"}}) {
        SetGameCodePage(p.page);
        for (const auto& [last, drawn] : {std::pair{p.period, true}, std::pair{p.filler, false}}) {
            TVelinSheet s;
            s.SetSize(320, 16);
            std::string text = "A";
            for (int i = 0; i < 24; ++i) {
                text += p.filler;
            }
            text += last;
            graphic.DrawText(s, 8, 0, text, 0);
            EXPECT_EQ(glyphColumns(s, 0).back() == 302, drawn) << CodePageName(p.page);
        }
    }
    SetGameCodePage(CodePage::ShiftJis);

    // Half-width characters stop below the bound of width - 12.
    TVelinSheet narrow;
    narrow.SetSize(30, 16);
    graphic.DrawText(narrow, 0, 0, "AAAAAA", 0);
    EXPECT_EQ(glyphColumns(narrow, 0), (std::vector<int>{0, 6, 12}));
}

TEST_F(TextLayoutTest, ShadowUnderAndColourPattern)
{
    TVelinSheet sheet;
    sheet.SetSize(20, 20);
    graphic.DrawText(sheet, 2, 1, "A", 13);
    // Ink (0, 0) and (1, 1): pattern pixels at (x + j, y + i + 2); the shadow of (0, 0) at
    // (3, 4) is covered by the pattern of (1, 1); the shadow of (1, 1) lands at (4, 5).
    EXPECT_EQ(sheet.Row(3)[2], patternPixel(13, 0, 0));
    EXPECT_EQ(sheet.Row(4)[3], patternPixel(13, 1, 1));
    EXPECT_EQ(sheet.Row(5)[4], 9);
    EXPECT_EQ(sheet.Row(3)[3], 0);
}

TEST_F(TextLayoutTest, ShadowIndexZeroDrawsNoShadow)
{
    graphic.Sheet().Row(32)[16] = 0;
    TVelinSheet sheet;
    sheet.SetSize(20, 20);
    graphic.DrawText(sheet, 0, 0, "A", 0);
    int inked = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            inked += sheet.Row(y)[x] != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(inked, 2);
}

TEST_F(TextLayoutTest, ColoursAboveTenUseTheSecondRow)
{
    TVelinSheet sheet;
    sheet.SetSize(20, 20);
    graphic.DrawText(sheet, 0, 0, "A", 19);
    EXPECT_EQ(sheet.Row(2)[0], patternPixel(19, 0, 0));
    EXPECT_NE(patternPixel(19, 0, 0), patternPixel(9, 0, 0));
}

TEST_F(TextLayoutTest, ClipsAtTheSheetEdges)
{
    TVelinSheet sheet;
    sheet.SetSize(4, 4);
    graphic.DrawText(sheet, -3, -5, "\x82\xa0\x82\xa0", 0);
    graphic.DrawText(sheet, 2, 2, "A", 0);
    SUCCEED();
}

TEST_F(TextLayoutTest, MinchoFaceIsAskedFor)
{
    TVelinSheet sheet;
    sheet.SetSize(20, 20);
    graphic.SetFont(true);
    graphic.DrawText(sheet, 0, 0, "A", 0);
    graphic.SetFont(false);
    graphic.DrawText(sheet, 0, 0, "A", 0);
    EXPECT_EQ(fonts.faces, (std::vector<FontFace>{FontFace::Mincho, FontFace::Gothic}));
}

} // namespace
