#pragma once

#include "runtime/platform/fonts/GlyphRasterizer.h"
#include "runtime/velin/VelinSheet.h"

#include <array>
#include <string>
#include <string_view>

class TVelinBoard;

// The system graphic (160 x 80): window background and frame, cursors, scroll arrows, timer
// digits, icons, the menu background colour, the text shadow colour and twenty text colours;
// and the text drawing that uses it with the system font and the special glyphs.
class TLcfSystemGraphic {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 80;
    // Windows and cursors larger than this either way (no sheet is) are not drawn.
    static constexpr int kMaxArea = 1 << 16;

    // The special glyphs come from the program's own "EXFONT" bitmap; text is drawn with the
    // process-wide font rasteriser unless another one is set.
    TLcfSystemGraphic();

    // false: the window background is stretched over a window; true: tiled.
    bool TileBackground = false;

    // Loads the picture from the asset folder "System" (errors raised).
    void Load(const std::string& name);
    // The mincho face instead of the gothic one.
    void SetFont(bool mincho) { m_mincho = mincho; }
    bool Mincho() const { return m_mincho; }
    void SetGlyphRasterizer(GlyphRasterizer& rasterizer) { m_rasterizer = &rasterizer; }

    // The colour of the palette entry that pixel (0, 32) names: the menu background.
    TVelinRgb BackgroundColor() const;
    // The palette index of pixel (16, 32): the text shadow (0 = none).
    int ShadowIndex() const;

    void DrawUpArrow(TVelinBoard& board, int x, int y);
    void DrawDownArrow(TVelinBoard& board, int x, int y);
    // The 8 x 8 icon in column 0 ... 3, row 0 ... 3.
    void DrawIcon(TVelinBoard& board, int x, int y, int column, int row);
    // Both shadow pieces at (x, y) with opacity value div 4.
    void DrawVehicleShadow(TVelinBoard& board, int x, int y, int value);
    // "mm:ss" of a frame count at 60 frames per second; the colon shows in the second half of
    // every second.
    void DrawTimer(TVelinBoard& board, int x, int y, int frames);

    // Background and frame of a window into a sheet (indices of this graphic's palette).
    void DrawWindow(TVelinSheet& sheet, int x, int y, int width, int height);
    // Cursor picture 0 or 1 tiled over a rectangle of a sheet.
    void DrawCursor(TVelinSheet& sheet, const TRect& rect, int picture);
    // Shift-JIS text into a sheet in colour 0 ... 19.
    void DrawText(TVelinSheet& sheet, int x, int y, std::string_view text, int colour);

    TVelinSheet& Sheet() { return m_system; }
    const TVelinSheet& Sheet() const { return m_system; }
    TVelinSheet& SpecialGlyphs() { return m_specialGlyphs; }

private:
    void copyPiece(TVelinSheet& sheet, int x, int y, int left, int top, int width, int height);
    void putGlyph(TVelinSheet& sheet, int x, int y, const GlyphCell& glyph, int patternLeft, int patternTop,
                  int shadow);

    TVelinSheet m_system;
    TVelinSheet m_specialGlyphs;
    // The special glyphs as ink cells, A ... Z then a ... z.
    std::array<GlyphCell, 52> m_specialCells{};
    GlyphRasterizer* m_rasterizer;
    bool m_mincho = false;
};
