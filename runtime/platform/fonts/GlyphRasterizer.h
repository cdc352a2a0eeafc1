#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The two system faces a game can choose (the system state's font setting).
enum class FontFace : uint8_t { Gothic, Mincho };

// One character rendered into the 12 x 12 glyph cell: ink[y * 12 + x] is 1 where the face put a
// pixel that is not black, 0 elsewhere. Half-width characters use the left 6 columns.
struct GlyphCell {
    static constexpr int kSize = 12;
    std::array<uint8_t, kSize * kSize> ink{};

    bool Ink(int x, int y) const { return ink[y * kSize + x] != 0; }
};

// Turns one character of the game's code page (Shift-JIS unless the game says otherwise, see
// GameCodePage) into its glyph cell. The engine draws text through this narrow
// interface only, so that no engine file sees the font library and tests can put in glyphs of
// their own.
class GlyphRasterizer {
public:
    virtual ~GlyphRasterizer() = default;

    // `character` is one character of the game's code page: one byte, or a lead byte and its trail.
    // The reference stays valid for the rasteriser's lifetime.
    virtual const GlyphCell& render(std::string_view character, FontFace face) = 0;
};

// Where the faces come from. The main faces are bitmap fonts drawn for a 12-pixel cell; the
// fallback outline faces cover what the bitmap fonts lack (the vendor extension rows). The other
// code pages add faces of the same size for what the Japanese faces lack or draw full width.
struct FontFiles {
    std::string gothicFull = "/usr/share/fonts/X11/misc/shnmk12.pcf.gz";
    std::string minchoFull = "/usr/share/fonts/X11/misc/shnmk12min.pcf.gz";
    std::string half = "/usr/share/fonts/X11/misc/shnm6x12r.pcf.gz";
    std::string gothicFallback = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
    std::string minchoFallback = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf";
    // The same half-width face for ISO 8859-1: the accented letters of the Western code pages.
    std::string halfLatin = "/usr/share/fonts/X11/misc/shnm6x12a.pcf.gz";
    // A 6 x 12 face by Unicode value for the other single-byte letters and signs (Central
    // European, Cyrillic, Greek, the typographic quotes and dashes): they take a half-width step.
    std::string halfUnicode = "/usr/share/fonts/X11/misc/6x12.pcf.gz";
    // 12-pixel Korean faces indexed by KS X 1001 (the characters of EUC-KR), and outline faces
    // of the same design for the Hangul that 949 adds beyond it.
    std::string koreanGothic = "/usr/share/fonts/X11/75dpi/gulim12.pcf.gz";
    std::string koreanMincho = "/usr/share/fonts/X11/75dpi/batang12.pcf.gz";
    std::string koreanGothicFallback = "/usr/share/fonts/truetype/baekmuk/gulim.ttf";
    std::string koreanMinchoFallback = "/usr/share/fonts/truetype/baekmuk/batang.ttf";
    // A 12-pixel face by Unicode value with the Chinese characters of GBK and Big5, in their
    // Chinese forms.
    std::string chinese = "/usr/share/fonts/X11/misc/wenquanyi_9pt.pcf";
};

// A rasteriser over FreeType with a glyph cache. A face whose file is missing is left out:
// its characters come from the next face, or render blank.
std::unique_ptr<GlyphRasterizer> createFreeTypeRasterizer(const FontFiles& files = {});

// The process-wide rasteriser with the default font files, created on first use.
GlyphRasterizer& systemGlyphRasterizer();

// Shift-JIS two-byte code (lead << 8 | trail) to its JIS X 0208 code (row + 0x20 << 8 | cell + 0x20),
// or 0 when the pair lies outside the 94 x 94 JIS table.
uint16_t shiftJisToJis(uint8_t lead, uint8_t trail);
