#include "runtime/platform/fonts/GlyphRasterizer.h"

#include "runtime/platform/CodePage.h"
#include "runtime/platform/TextCodec.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <unordered_map>

namespace {

// Baseline of the 12-pixel cell: the bitmap faces have 10 pixels of ascent and 2 of descent,
// and the outline fallback is placed on the same line so that mixed text stays level.
constexpr int kBaseline = 10;

char32_t firstCodePoint(const std::string& utf8)
{
    if (utf8.empty()) {
        return 0;
    }
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t n = utf8.size();
    if (s[0] < 0x80) {
        return s[0];
    }
    int extra = s[0] >= 0xF0 ? 3 : s[0] >= 0xE0 ? 2 : 1;
    if (n < static_cast<size_t>(extra) + 1) {
        return 0;
    }
    char32_t cp = s[0] & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    return cp;
}

class FreeTypeRasterizer final : public GlyphRasterizer {
public:
    explicit FreeTypeRasterizer(const FontFiles& files)
    {
        if (FT_Init_FreeType(&m_library) != 0) {
            m_library = nullptr;
            return;
        }
        m_gothicFull = openBitmapFace(files.gothicFull);
        m_minchoFull = openBitmapFace(files.minchoFull);
        m_half = openBitmapFace(files.half);
        m_halfLatin = openBitmapFace(files.halfLatin);
        m_gothicFallback = openOutlineFace(files.gothicFallback);
        m_minchoFallback = openOutlineFace(files.minchoFallback);
        m_halfUnicode = openBitmapFace(files.halfUnicode);
        m_koreanGothic = openBitmapFace(files.koreanGothic);
        m_koreanMincho = openBitmapFace(files.koreanMincho);
        m_koreanGothicFallback = openOutlineFace(files.koreanGothicFallback);
        m_koreanMinchoFallback = openOutlineFace(files.koreanMinchoFallback);
        m_chinese = openBitmapFace(files.chinese);
    }

    ~FreeTypeRasterizer() override
    {
        for (FT_Face face :
             {m_gothicFull, m_minchoFull, m_half, m_halfLatin, m_gothicFallback, m_minchoFallback, m_halfUnicode,
              m_koreanGothic, m_koreanMincho, m_koreanGothicFallback, m_koreanMinchoFallback, m_chinese}) {
            if (face != nullptr) {
                FT_Done_Face(face);
            }
        }
        if (m_library != nullptr) {
            FT_Done_FreeType(m_library);
        }
    }

    FreeTypeRasterizer(const FreeTypeRasterizer&) = delete;
    FreeTypeRasterizer& operator=(const FreeTypeRasterizer&) = delete;

    const GlyphCell& render(std::string_view character, FontFace face) override
    {
        const CodePage page = GameCodePage();
        uint32_t key = static_cast<uint32_t>(page) << 24 | static_cast<uint32_t>(face) << 16;
        if (character.size() >= 2) {
            key |= static_cast<uint8_t>(character[0]) << 8 | static_cast<uint8_t>(character[1]);
        } else if (character.size() == 1) {
            key |= static_cast<uint8_t>(character[0]);
        }
        auto found = m_cache.find(key);
        if (found != m_cache.end()) {
            return found->second;
        }
        GlyphCell& cell = m_cache[key];
        if (page == CodePage::ShiftJis) {
            rasterize(character.substr(0, 2), face, cell);
        } else {
            rasterizeOther(character.substr(0, 2), page, face, cell);
        }
        return cell;
    }

private:
    FT_Face openBitmapFace(const std::string& path)
    {
        FT_Face face = nullptr;
        if (m_library == nullptr || FT_New_Face(m_library, path.c_str(), 0, &face) != 0) {
            return nullptr;
        }
        // The bitmap fonts are indexed by their own code (JIS X 0208, JIS X 0201, KS X 1001 or
        // Unicode), which FreeType may report as a charmap without a known encoding; select it
        // explicitly.
        if (face->num_charmaps < 1 || FT_Set_Charmap(face, face->charmaps[0]) != 0 || face->num_fixed_sizes < 1 ||
            FT_Select_Size(face, 0) != 0) {
            FT_Done_Face(face);
            return nullptr;
        }
        return face;
    }

    FT_Face openOutlineFace(const std::string& path)
    {
        FT_Face face = nullptr;
        if (m_library == nullptr || FT_New_Face(m_library, path.c_str(), 0, &face) != 0) {
            return nullptr;
        }
        if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 || FT_Set_Pixel_Sizes(face, 0, 12) != 0) {
            FT_Done_Face(face);
            return nullptr;
        }
        return face;
    }

    void rasterize(std::string_view character, FontFace faceKind, GlyphCell& cell)
    {
        if (character.empty()) {
            return;
        }
        auto lead = static_cast<uint8_t>(character[0]);
        if (character.size() == 1) {
            // Only the code page's single-byte characters have a picture: the JIS X 0201 roman
            // and kana glyphs (so 0x5C is the yen sign, as the system font of that code page
            // shows it). Control codes and bytes the code page leaves undefined stay blank.
            bool roman = lead >= 0x20 && lead < 0x7F;
            bool kana = lead >= 0xA1 && lead <= 0xDF;
            if (!roman && !kana) {
                return;
            }
            if (drawFrom(m_half, lead, cell)) {
                return;
            }
        } else {
            uint16_t jis = shiftJisToJis(lead, static_cast<uint8_t>(character[1]));
            FT_Face main = faceKind == FontFace::Mincho ? m_minchoFull : m_gothicFull;
            if (jis != 0 && drawFrom(main, jis, cell)) {
                return;
            }
        }
        FT_Face fallback = faceKind == FontFace::Mincho ? m_minchoFallback : m_gothicFallback;
        char32_t cp = firstCodePoint(Cp932ToUtf8(character));
        if (cp != 0 && cp != 0xFFFD) {
            drawFrom(fallback, cp, cell);
        }
    }

    // A character of another code page, through its Unicode value. A single byte takes a
    // half-width step, so it comes from the half-width faces only: ASCII and Latin-1 from the
    // Japanese ones, the rest (Central European, Cyrillic, Greek letters, quotes) from the Unicode
    // one. Two-byte characters come from the faces of their language first (Korean by KS X 1001,
    // Chinese in Chinese forms); what Shift-JIS also has from its main faces; anything else from
    // the outline fallback.
    void rasterizeOther(std::string_view character, CodePage page, FontFace faceKind, GlyphCell& cell)
    {
        std::string utf8 = ToUtf8(character, page);
        char32_t cp = firstCodePoint(utf8);
        if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) {
            return;
        }
        const bool mincho = faceKind == FontFace::Mincho;
        if (character.size() == 1) {
            if (cp < 0x7F && (drawFrom(m_halfLatin, cp, cell) || drawFrom(m_half, cp, cell))) {
                return;
            }
            if (cp >= 0xA0 && cp <= 0xFF && drawFrom(m_halfLatin, cp, cell)) {
                return;
            }
            drawFrom(m_halfUnicode, cp, cell);
            return;
        }
        const auto lead = static_cast<uint8_t>(character[0]), trail = static_cast<uint8_t>(character[1]);
        if (page == CodePage::Korean) {
            const bool inKsX1001 = lead >= 0xA1 && lead <= 0xFE && trail >= 0xA1 && trail <= 0xFE;
            if (inKsX1001 &&
                drawFrom(mincho ? m_koreanMincho : m_koreanGothic, (lead - 0x80) << 8 | (trail - 0x80), cell)) {
                return;
            }
            if (drawFrom(mincho ? m_koreanMinchoFallback : m_koreanGothicFallback, cp, cell)) {
                return;
            }
        } else if (page == CodePage::SimplifiedChinese || page == CodePage::TraditionalChinese) {
            if (drawFrom(m_chinese, cp, cell)) {
                return;
            }
        }
        std::string sjis = Utf8ToCp932(utf8);
        if (sjis.size() == 2 && IsLeadByte(static_cast<unsigned char>(sjis[0]), CodePage::ShiftJis)) {
            uint16_t jis = shiftJisToJis(static_cast<uint8_t>(sjis[0]), static_cast<uint8_t>(sjis[1]));
            FT_Face main = mincho ? m_minchoFull : m_gothicFull;
            if (jis != 0 && drawFrom(main, jis, cell)) {
                return;
            }
        }
        drawFrom(mincho ? m_minchoFallback : m_gothicFallback, cp, cell);
    }

    // Renders `code` of `face` in one-bit mode into the cell; false when the face lacks it.
    static bool drawFrom(FT_Face face, FT_ULong code, GlyphCell& cell)
    {
        if (face == nullptr) {
            return false;
        }
        FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
            return false;
        }
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        int left = face->glyph->bitmap_left;
        int top = kBaseline - face->glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            int y = top + static_cast<int>(row);
            if (y < 0 || y >= GlyphCell::kSize) {
                continue;
            }
            const unsigned char* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            for (unsigned col = 0; col < bitmap.width; ++col) {
                int x = left + static_cast<int>(col);
                if (x < 0 || x >= GlyphCell::kSize) {
                    continue;
                }
                bool on = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((line[col >> 3] >> (7 - (col & 7))) & 1) != 0
                                                                  : line[col] != 0;
                if (on) {
                    cell.ink[y * GlyphCell::kSize + x] = 1;
                }
            }
        }
        return true;
    }

    FT_Library m_library = nullptr;
    FT_Face m_gothicFull = nullptr;
    FT_Face m_minchoFull = nullptr;
    FT_Face m_half = nullptr;
    FT_Face m_halfLatin = nullptr;
    FT_Face m_gothicFallback = nullptr;
    FT_Face m_minchoFallback = nullptr;
    FT_Face m_halfUnicode = nullptr;
    FT_Face m_koreanGothic = nullptr;
    FT_Face m_koreanMincho = nullptr;
    FT_Face m_koreanGothicFallback = nullptr;
    FT_Face m_koreanMinchoFallback = nullptr;
    FT_Face m_chinese = nullptr;
    std::unordered_map<uint32_t, GlyphCell> m_cache;
};

} // namespace

uint16_t shiftJisToJis(uint8_t lead, uint8_t trail)
{
    bool leadOk = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF);
    bool trailOk = trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
    if (!leadOk || !trailOk) {
        return 0;
    }
    int row = (lead <= 0x9F ? lead - 0x70 : lead - 0xB0) * 2;
    int cell;
    if (trail < 0x9F) {
        row -= 1;
        cell = trail - (trail < 0x7F ? 0x1F : 0x20);
    } else {
        cell = trail - 0x7E;
    }
    return static_cast<uint16_t>(row << 8 | cell);
}

std::unique_ptr<GlyphRasterizer> createFreeTypeRasterizer(const FontFiles& files)
{
    return std::make_unique<FreeTypeRasterizer>(files);
}

GlyphRasterizer& systemGlyphRasterizer()
{
    static FreeTypeRasterizer instance{FontFiles{}};
    return instance;
}
