/*
 * Cuts window frames, cursors, timer digits, icons and text colours out of one 160 x 80 picture.
 * Some methods blit straight to a board; the window, cursor and text methods write palette indices
 * into a sheet instead, so that sheet has to use this graphic's palette for the colours to be
 * right. Text takes its shapes from the rasteriser or from the special cells prepared in the
 * constructor, and its colours from pattern areas of the picture. The picture is read at each
 * call, so what is drawn follows the last Load.
 */
#include "runtime/graphics/GR_SystemGraphic.h"

#include "runtime/app/AssetLookup.h"
#include "runtime/graphics/GR_ProgramResources.h"
#include "runtime/platform/CodePage.h"
#include "runtime/velin/VelinBoard.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kGlyph = GlyphCell::kSize;

bool isAsciiLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "、", "。", "，" and "．" may take the last place before the right margin, in every code page
// that has them as two-byte characters (asked only for a character that stands at the margin).
bool isHangingPunctuation(std::string_view ch)
{
    // Leaves before the conversion to UTF-8 for single bytes and for the empty view that DrawText
    // passes with a special glyph.
    if (ch.size() != 2) {
        return false;
    }
    const std::string utf8 = ToUtf8(ch, GameCodePage());
    return utf8 == "、" || utf8 == "。" || utf8 == "，" || utf8 == "．";
}

int floorMod(int a, int n)
{
    // The remainder takes the sign of a, so -1 % 10 is -1; adding n gives 9 and keeps pattern
    // positions inside the picture.
    int m = a % n;
    return m < 0 ? m + n : m;
}

} // namespace

TLcfSystemGraphic::TLcfSystemGraphic() : m_rasterizer(&systemGlyphRasterizer())
{
    m_system.SetSize(kWidth, kHeight);
    m_system.Transparent = true;
    m_specialGlyphs.SetSize(13 * kGlyph, 4 * kGlyph);
    m_specialGlyphs.LoadFromBitmapResource(programResources(), "EXFONT", RaiseErrors::Yes);
    // White on black: ink wherever the glyph picture is not black.
    const auto& palette = m_specialGlyphs.Palette();
    // The glyphs lie in 4 rows of 13. Glyph 27, the letter b, is at column 1 of row 2. Turning
    // them into ink cells lets putGlyph treat them just like rasterised characters.
    for (int g = 0; g < 52; ++g) {
        int left = (g % 13) * kGlyph;
        int top = (g / 13) * kGlyph;
        for (int i = 0; i < kGlyph; ++i) {
            const std::uint8_t* row = m_specialGlyphs.Row(top + i);
            for (int j = 0; j < kGlyph; ++j) {
                const TVelinRgb& c = palette[row[left + j]];
                m_specialCells[g].ink[i * kGlyph + j] = (c.Red | c.Green | c.Blue) != 0 ? 1 : 0;
            }
        }
    }
}

void TLcfSystemGraphic::Load(const std::string& name)
{
    m_system.LoadFromFile(ResolveAsset(name, AssetFolder::System, PictureExtensions), RaiseErrors::Yes);
}

TVelinRgb TLcfSystemGraphic::BackgroundColor() const
{
    return m_system.Palette()[m_system.Row(32)[0]];
}

int TLcfSystemGraphic::ShadowIndex() const
{
    return m_system.Row(32)[16];
}

void TLcfSystemGraphic::DrawUpArrow(TVelinBoard& board, int x, int y)
{
    board.Draw(x, y, m_system, Bounds(40, 8, 16, 8));
}

void TLcfSystemGraphic::DrawDownArrow(TVelinBoard& board, int x, int y)
{
    board.Draw(x, y, m_system, Bounds(40, 16, 16, 8));
}

void TLcfSystemGraphic::DrawIcon(TVelinBoard& board, int x, int y, int column, int row)
{
    board.Draw(x, y, m_system, Bounds(128 + 8 * column, 8 * row, 8, 8));
}

void TLcfSystemGraphic::DrawVehicleShadow(TVelinBoard& board, int x, int y, int value)
{
    // Opacity belongs to the shared sheet, so it must go back to 255 afterwards, or later windows'
    // arrows, icons and digits would be drawn faint too. A value of 200 draws at 50.
    m_system.Opacity = value / 4;
    board.Draw(x, y, m_system, Bounds(128, 32, 16, 16));
    board.Draw(x, y, m_system, Bounds(144, 32, 16, 16));
    m_system.Opacity = 255;
}

void TLcfSystemGraphic::DrawTimer(TVelinBoard& board, int x, int y, int frames)
{
    char text[32];
    // 5400 frames give 1 minute and 90 % 60 = 30 seconds, so "01:30".
    std::snprintf(text, sizeof text, "%.2d:%.2d", frames / 3600, (frames / 60) % 60);
    // Position 2 is left out because the colon is drawn separately below, where it can blink.
    for (int position : {0, 1, 3, 4}) {
        // Glyph 10 after the digits is the colon, which is also what a fifth character of a
        // three-digit minute count shows.
        int glyph = text[position] - '0';
        // The range test also drops the minus sign of a negative count, whose glyph number is
        // below 0.
        if (glyph >= 0 && glyph <= 10) {
            board.Draw(x + 8 * position, y, m_system, Bounds(32 + 8 * glyph, 32, 8, 16));
        }
    }
    if (floorMod(frames, 60) >= 30) {
        board.Draw(x + 16, y, m_system, Bounds(112, 32, 8, 16));
    }
}

void TLcfSystemGraphic::copyPiece(TVelinSheet& sheet, int x, int y, int left, int top, int width, int height)
{
    sheet.CopyRect(x, y, m_system, Bounds(left, top, width, height));
}

void TLcfSystemGraphic::DrawWindow(TVelinSheet& sheet, int x, int y, int width, int height)
{
    // Zero sizes must not reach the divisions below, and the upper limit keeps i * 32 and j * 32
    // far from overflowing.
    if (width <= 0 || height <= 0 || width > kMaxArea || height > kMaxArea) {
        return;
    }
    // Only the part of the area inside the sheet is visited.
    const int firstRow = std::max(0, -y), lastRow = std::min(height, sheet.Height() - y);
    const int firstColumn = std::max(0, -x), lastColumn = std::min(width, sheet.Width() - x);
    for (int i = firstRow; i < lastRow; ++i) {
        // The background is the 32 x 32 square at the picture's top left. In a window 64 high, row
        // 40 reads source row 8 when tiled and row 20 when stretched.
        int by = TileBackground ? i % 32 : i * 32 / height;
        const std::uint8_t* from = m_system.Row(by);
        // With a negative x this points before the row, but the first column written is -x, which
        // lands on pixel 0 of the sheet.
        std::uint8_t* to = sheet.Row(y + i) + x;
        for (int j = firstColumn; j < lastColumn; ++j) {
            to[j] = from[TileBackground ? j % 32 : j * 32 / width];
        }
    }
    // The frame is built from 8 x 8 pieces, so a smaller area keeps only its background.
    if (width <= 7 || height <= 7) {
        return;
    }
    // Counts the pieces between the corners, rounded up. A width of 20 gives 1 piece at x + 8,
    // which reaches 4 pixels into the right corner at x + 12.
    int columns = (width + 7) / 8 - 2;
    for (int k = 1; k <= columns; ++k) {
        int piece = (k % 2 == 1) ? 48 : 40;
        copyPiece(sheet, x + 8 * k, y, piece, 0, 8, 8);
        copyPiece(sheet, x + 8 * k, y + height - 8, piece, 24, 8, 8);
    }
    int rows = (height + 7) / 8 - 2;
    for (int k = 1; k <= rows; ++k) {
        int piece = (k % 2 == 1) ? 16 : 8;
        copyPiece(sheet, x, y + 8 * k, 32, piece, 8, 8);
        copyPiece(sheet, x + width - 8, y + 8 * k, 56, piece, 8, 8);
    }
    // The corners come last so that they cover the overlap of the edge pieces when a side is not a
    // multiple of 8.
    copyPiece(sheet, x, y, 32, 0, 8, 8);
    copyPiece(sheet, x + width - 8, y, 56, 0, 8, 8);
    copyPiece(sheet, x, y + height - 8, 32, 24, 8, 8);
    copyPiece(sheet, x + width - 8, y + height - 8, 56, 24, 8, 8);
}

void TLcfSystemGraphic::DrawCursor(TVelinSheet& sheet, const TRect& rect, int picture)
{
    int width = rect.Width();
    int height = rect.Height();
    if (width < 8 || height < 8 || width > kMaxArea || height > kMaxArea) {
        return;
    }
    // The two cursor pictures lie side by side, 32 pixels wide each, at 64 and 96.
    int ox = 64 + 32 * picture;
    int x = rect.Left;
    int y = rect.Top;
    int columns = (width + 7) / 8 - 2;
    int rows = (height + 7) / 8 - 2;
    // Alternates between the two middle pieces of the picture, starting with the one at 16. It
    // serves columns and rows alike.
    auto step = [](int k) { return k % 2 == 1 ? 16 : 8; };
    // Inside first, then edges, then corners: the rounded-up counts make neighbouring pieces
    // overlap, and this order lets the outline win.
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= columns; ++j) {
            copyPiece(sheet, x + 8 * j, y + 8 * i, ox + step(j), step(i), 8, 8);
        }
    }
    for (int j = 1; j <= columns; ++j) {
        copyPiece(sheet, x + 8 * j, y, ox + step(j), 0, 8, 8);
        copyPiece(sheet, x + 8 * j, y + height - 8, ox + step(j), 24, 8, 8);
    }
    for (int i = 1; i <= rows; ++i) {
        copyPiece(sheet, x, y + 8 * i, ox, step(i), 8, 8);
        copyPiece(sheet, x + width - 8, y + 8 * i, ox + 24, step(i), 8, 8);
    }
    copyPiece(sheet, x, y, ox, 0, 8, 8);
    copyPiece(sheet, x + width - 8, y, ox + 24, 0, 8, 8);
    copyPiece(sheet, x, y + height - 8, ox, 24, 8, 8);
    copyPiece(sheet, x + width - 8, y + height - 8, ox + 24, 24, 8, 8);
}

void TLcfSystemGraphic::putGlyph(TVelinSheet& sheet, int x, int y, const GlyphCell& glyph, int patternLeft,
                                 int patternTop, int shadow)
{
    const int w = sheet.Width();
    const int h = sheet.Height();
    auto put = [&](int px, int py, std::uint8_t value) {
        // Clipping is done for each pixel, so a glyph may hang over any side of the sheet.
        if (px >= 0 && py >= 0 && px < w && py < h) {
            sheet.Row(py)[px] = value;
        }
    };
    for (int i = 0; i < kGlyph; ++i) {
        const std::uint8_t* pattern = m_system.Row(patternTop + i) + patternLeft;
        for (int j = 0; j < kGlyph; ++j) {
            if (glyph.ink[i * kGlyph + j] == 0) {
                continue;
            }
            // The shadow lies one pixel right of and below the ink. That spot is visited later in
            // this loop, so ink there overwrites the shadow; drawing it in another order could
            // darken the glyph itself.
            if (shadow != 0) {
                put(x + j + 1, y + i + 3, static_cast<std::uint8_t>(shadow));
            }
            put(x + j, y + i + 2, pattern[j]);
        }
    }
}

void TLcfSystemGraphic::DrawText(TVelinSheet& sheet, int x, int y, std::string_view text, int colour)
{
    // Colours lie in two rows of ten patterns. Colour 13 reads from (50, 68). Numbers outside the
    // range wrap, so 20 is drawn as 0 and -1 as 9.
    const int patternLeft = 16 * floorMod(colour, 10) + 2;
    const int patternTop = 52 + 16 * floorMod(colour / 10, 2);
    const int shadow = ShadowIndex();
    const FontFace face = m_mincho ? FontFace::Mincho : FontFace::Gothic;
    const CodePage page = GameCodePage();
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Byte 1 is a narrow gap of 3 pixels, half the width of a single-byte character, and draws
        // nothing.
        if (c == 1) {
            x += 3;
            ++i;
            continue;
        }
        const GlyphCell* glyph = nullptr;
        std::string_view character;
        int bytes = 1; // the width of what is drawn, in bytes
        size_t consumed = 1;
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // Tells a zero byte within the text apart from the end of the text, as next is 0 in both
        // cases.
        const bool hasNext = i + 1 < text.size();
        // Characters are walked in the game's code page: two bytes for a lead byte of it.
        if (IsLeadByte(c, page)) {
            if (hasNext) {
                character = text.substr(i, 2);
                bytes = 2;
                consumed = 2;
                glyph = &m_rasterizer->render(character, face);
            } else {
                // A lead byte without its trail byte stands for a single space.
                character = " ";
                glyph = &m_rasterizer->render(character, face);
            }
        } else if (c == '$' && hasNext && isAsciiLetter(next)) {
            // Maps A to 0, Z to 25, a to 26 and z to 51, the order of the special cells.
            int index = next <= 'Z' ? next - 'A' : 26 + (next - 'a');
            glyph = &m_specialCells[index];
            bytes = 2;
            consumed = 2;
        } else {
            // A doubled dollar sign draws one and skips both bytes, which is how text shows "$"
            // before a letter.
            if (c == '$' && next == '$' && hasNext) {
                consumed = 2;
            }
            character = text.substr(i, 1);
            glyph = &m_rasterizer->render(character, face);
        }
        // On a sheet 160 wide a two-byte character must start before 142. One starting at exactly
        // 142 is drawn only if it is hanging punctuation.
        const int bound = sheet.Width() - 6 * bytes - 6;
        if (x < bound || (x == bound && isHangingPunctuation(character))) {
            putGlyph(sheet, x, y, *glyph, patternLeft, patternTop, shadow);
        }
        // The position moves on even when the character did not fit, so the rest of the text is
        // still walked but stays undrawn.
        x += 6 * bytes;
        i += consumed;
    }
}
