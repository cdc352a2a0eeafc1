#include "runtime/platform/fonts/GlyphRasterizer.h"

#include "runtime/platform/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace {

std::string picture(const GlyphCell& cell, int width)
{
    std::string out;
    for (int y = 0; y < GlyphCell::kSize; ++y) {
        for (int x = 0; x < width; ++x) {
            out += cell.Ink(x, y) ? '#' : '.';
        }
        out += '\n';
    }
    return out;
}

int inkCount(const std::array<uint8_t, GlyphCell::kSize * GlyphCell::kSize>& ink, int fromColumn = 0)
{
    int n = 0;
    for (int y = 0; y < GlyphCell::kSize; ++y) {
        for (int x = fromColumn; x < GlyphCell::kSize; ++x) {
            n += ink[y * GlyphCell::kSize + x] != 0 ? 1 : 0;
        }
    }
    return n;
}

int inkCount(const GlyphCell& cell, int fromColumn = 0)
{
    return inkCount(cell.ink, fromColumn);
}

TEST(ShiftJisToJis, MapsRowsAndCells)
{
    struct Case {
        uint8_t lead, trail;
        uint16_t jis;
    };
    const Case cases[] = {
        {0x81, 0x40, 0x2121}, // ideographic space
        {0x82, 0xA0, 0x2422}, // hiragana a
        {0x88, 0x9F, 0x3021}, // first level-1 kanji
        {0x81, 0x7E, 0x215F}, // the trail byte below 0x7F
        {0x81, 0x80, 0x2160}, // the trail byte just above it
        {0xEA, 0xA4, 0x7426}, // last level-2 kanji
        {0xEF, 0xFC, 0x7E7E}, // last cell of the table
        {0xF0, 0x40, 0},      // user-defined area: not in the table
        {0x81, 0x7F, 0},      // 0x7F is never a trail byte
        {0x41, 0x41, 0},      // not a lead byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shiftJisToJis(c.lead, c.trail), c.jis) << std::hex << int(c.lead) << " " << int(c.trail);
    }
}

// The system faces are installed with the project's packages; these tests read them.
TEST(FreeTypeRasterizer, HalfWidthLetterComesFromTheHalfWidthFace)
{
    auto rasterizer = createFreeTypeRasterizer();
    const GlyphCell& a = rasterizer->render("A", FontFace::Gothic);
    EXPECT_EQ(picture(a, 6), "......\n"
                             "..#...\n"
                             "..#...\n"
                             ".#.#..\n"
                             ".#.#..\n"
                             ".#.#..\n"
                             "#####.\n"
                             "#...#.\n"
                             "#...#.\n"
                             "#...#.\n"
                             "......\n"
                             "......\n");
    EXPECT_EQ(inkCount(a, 6), 0) << "a half-width glyph stays in its 6 columns";
}

TEST(FreeTypeRasterizer, FullWidthKanaFillsTheTwelvePixelCell)
{
    auto rasterizer = createFreeTypeRasterizer();
    const GlyphCell& a = rasterizer->render("\x82\xa0", FontFace::Gothic); // hiragana a
    EXPECT_EQ(picture(a, 12), "....#.......\n"
                              "....#.......\n"
                              "..######....\n"
                              "....#.......\n"
                              "....####....\n"
                              "...#..#.#...\n"
                              "..##..#..#..\n"
                              ".#.#.#...#..\n"
                              ".#..##...#..\n"
                              ".#..#...#...\n"
                              "..##..##....\n"
                              "............\n");
}

TEST(FreeTypeRasterizer, MinchoIsAFaceOfItsOwn)
{
    auto rasterizer = createFreeTypeRasterizer();
    const char* kanji = "\x82\xa0"; // hiragana a: its strokes differ between the faces
    EXPECT_GT(inkCount(rasterizer->render(kanji, FontFace::Mincho)), 0);
    EXPECT_NE(picture(rasterizer->render(kanji, FontFace::Gothic), 12),
              picture(rasterizer->render(kanji, FontFace::Mincho), 12));
}

TEST(FreeTypeRasterizer, VendorExtensionComesFromTheFallbackFace)
{
    auto rasterizer = createFreeTypeRasterizer();
    // Circled digit one lies in a row the bitmap face does not have.
    EXPECT_GT(inkCount(rasterizer->render("\x87\x40", FontFace::Gothic)), 10);
    EXPECT_GT(inkCount(rasterizer->render("\x87\x40", FontFace::Mincho)), 10);
}

TEST(FreeTypeRasterizer, BlankForControlCodesSpacesAndUnknownCodes)
{
    auto rasterizer = createFreeTypeRasterizer();
    EXPECT_EQ(inkCount(rasterizer->render("\x01", FontFace::Gothic)), 0);
    for (const char* undefined : {"\x7f", "\x80", "\xa0", "\xfd", "\xff"}) {
        EXPECT_EQ(inkCount(rasterizer->render(undefined, FontFace::Gothic)), 0) << int(undefined[0] & 0xff);
    }
    EXPECT_GT(inkCount(rasterizer->render("\xb1", FontFace::Gothic)), 5) << "half-width katakana a";
    EXPECT_GT(inkCount(rasterizer->render("\x5c", FontFace::Gothic)), 5) << "the yen sign";
    EXPECT_EQ(inkCount(rasterizer->render(" ", FontFace::Gothic)), 0);
    EXPECT_EQ(inkCount(rasterizer->render("\x81\x40", FontFace::Gothic)), 0);
    EXPECT_EQ(inkCount(rasterizer->render("\xf0\x40", FontFace::Gothic)), 0); // user-defined
    EXPECT_EQ(inkCount(rasterizer->render("", FontFace::Gothic)), 0);
}

TEST(FreeTypeRasterizer, MissingFontFilesRenderBlankInsteadOfFailing)
{
    FontFiles none;
    for (std::string* path :
         {&none.gothicFull, &none.minchoFull, &none.half, &none.gothicFallback, &none.minchoFallback, &none.halfLatin,
          &none.halfUnicode, &none.koreanGothic, &none.koreanMincho, &none.koreanGothicFallback,
          &none.koreanMinchoFallback, &none.chinese}) {
        *path = "/nonexistent/font";
    }
    auto rasterizer = createFreeTypeRasterizer(none);
    EXPECT_EQ(inkCount(rasterizer->render("A", FontFace::Gothic)), 0);
    EXPECT_EQ(inkCount(rasterizer->render("\x82\xa0", FontFace::Mincho)), 0);
}

TEST(FreeTypeRasterizer, CachedGlyphIsTheSameCell)
{
    auto rasterizer = createFreeTypeRasterizer();
    const GlyphCell* first = &rasterizer->render("\x82\xa0", FontFace::Gothic);
    EXPECT_EQ(first, &rasterizer->render("\x82\xa0", FontFace::Gothic));
    EXPECT_NE(first, &rasterizer->render("\x82\xa0", FontFace::Mincho));
}

} // namespace

TEST(FreeTypeRasterizer, OtherCodePagesDrawThroughTheirCharacters)
{
    auto rasterizer = createFreeTypeRasterizer();
    auto cell = [&](std::string_view character, CodePage page) {
        SetGameCodePage(page);
        GlyphCell c = rasterizer->render(character, FontFace::Gothic);
        SetGameCodePage(CodePage::ShiftJis);
        return c.ink;
    };
    // ASCII is the same in every code page.
    EXPECT_EQ(cell("A", CodePage::Windows1252), cell("A", CodePage::ShiftJis));
    // "é" of Windows-1252 is a half-width letter of its own, not the katakana of the same byte.
    auto eAcute = cell("\xe9", CodePage::Windows1252);
    EXPECT_GT(std::count(eAcute.begin(), eAcute.end(), 1), 5);
    EXPECT_NE(eAcute, cell("e", CodePage::Windows1252));
    for (int y = 0; y < GlyphCell::kSize; ++y) {
        for (int x = 6; x < GlyphCell::kSize; ++x) {
            EXPECT_EQ(eAcute[y * GlyphCell::kSize + x], 0) << "half width: " << x << "," << y;
        }
    }
    // Every single byte takes a half-width step, so its glyph keeps to the left 6 columns: the
    // Cyrillic "П" of 1251, "č" of 1250 (the byte of "è" in 1252), the ellipsis of 1251.
    for (auto [character, page] : {std::pair{"\xcf", CodePage::Windows1251}, std::pair{"\xe8", CodePage::Windows1250},
                                   std::pair{"\x85", CodePage::Windows1251}}) {
        auto glyph = cell(character, page);
        EXPECT_GT(inkCount(glyph, 0), 2) << CodePageName(page);
        EXPECT_EQ(inkCount(glyph, 6), 0) << CodePageName(page) << ": half width";
    }
    EXPECT_NE(cell("\xe8", CodePage::Windows1250), cell("\xe8", CodePage::Windows1252));
    // Korean comes from Korean faces, both styles, the Hangul that 949 adds beyond EUC-KR too
    // ("똠"); Chinese from a Chinese face, with the simplified characters Shift-JIS lacks ("们").
    for (auto [character, page] :
         {std::pair{"\xb0\xa1", CodePage::Korean}, std::pair{"\x8c\x63", CodePage::Korean},
          std::pair{"\xc3\xc7", CodePage::SimplifiedChinese}, std::pair{"\xad\xcc", CodePage::TraditionalChinese}}) {
        EXPECT_GT(inkCount(cell(character, page), 6), 5) << CodePageName(page) << ": full width";
    }
    SetGameCodePage(CodePage::Korean);
    EXPECT_NE(rasterizer->render("\xc7\xd1", FontFace::Gothic).ink,
              rasterizer->render("\xc7\xd1", FontFace::Mincho).ink);
    SetGameCodePage(CodePage::ShiftJis);
    // "中" is the same character in GBK and Big5, and drawn alike.
    EXPECT_EQ(cell("\xd6\xd0", CodePage::SimplifiedChinese), cell("\xa4\xa4", CodePage::TraditionalChinese));
    // Shift-JIS itself is unchanged by having looked at the others.
    EXPECT_EQ(cell("\xb1", CodePage::ShiftJis), cell("\xb1", CodePage::ShiftJis));
    EXPECT_NE(cell("\xb1", CodePage::ShiftJis), cell("\xb1", CodePage::Windows1252));
}
