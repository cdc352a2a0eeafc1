#include "runtime/graphics/GR_AnimationCellCache.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinSheet.h"

namespace {

// A handful of cells per frame, each possibly at two sizes (the rounding of a half-pixel edge
// depends on where the cell stands).
constexpr std::size_t kEntries = 8;
// Larger stretches than this (far beyond the screen) are drawn directly rather than kept.
constexpr long long kMaxPixels = 512 * 512;

void copyControl(TVelinColorControl& to, const TVelinColorControl& from)
{
    to.SetColors(from.Red(), from.Green(), from.Blue(), from.Saturation(), from.FlashRed(), from.FlashGreen(),
                 from.FlashBlue(), from.FlashLevel(), ColorUpdate::Later);
}

} // namespace

struct TLcfAnimationCellCache::Entry {
    TRect Source;
    int Width = 0;
    int Height = 0;
    // Asked for once so far: not stretched yet.
    bool Built = false;
    std::uint64_t Used = 0;
    TVelinSheet Sheet;
    // For a solid sheet: the 5-6-5 colour of every stretched pixel, and 0xFFFF where it is drawn
    // (0 where the sheet's keying leaves the board alone), made from Table and Keyed.
    bool Painted = false;
    bool Keyed = false;
    std::array<std::uint16_t, 256> Table{};
    std::vector<std::uint16_t> Colors;
    std::vector<std::uint16_t> Mask;
};

TLcfAnimationCellCache::TLcfAnimationCellCache() = default;
TLcfAnimationCellCache::~TLcfAnimationCellCache() = default;

void TLcfAnimationCellCache::Clear()
{
    m_entries.clear();
}

TLcfAnimationCellCache::Entry* TLcfAnimationCellCache::find(const TRect& source, int width, int height)
{
    for (const auto& e : m_entries) {
        if (e->Source == source && e->Width == width && e->Height == height) {
            e->Used = ++m_clock;
            return e.get();
        }
    }
    return nullptr;
}

TLcfAnimationCellCache::Entry& TLcfAnimationCellCache::replace(const TRect& source, int width, int height)
{
    if (m_entries.size() < kEntries) {
        m_entries.push_back(std::make_unique<Entry>());
    }
    Entry& e = **std::min_element(m_entries.begin(), m_entries.end(),
                                  [](const auto& a, const auto& b) { return a->Used < b->Used; });
    e.Source = source;
    e.Width = width;
    e.Height = height;
    e.Built = false;
    e.Painted = false;
    e.Used = ++m_clock;
    return e;
}

namespace {

// The palette indices a stretch of source to width x height reads, destination pixel by pixel,
// with the step arithmetic of the board's stretch; index 0 where the source lies off the sheet.
void stretchIndices(TVelinSheet& to, const TVelinSheet& from, const TRect& source, int width, int height)
{
    to.SetSize(width, height);
    for (int i = 0; i < 256; ++i) {
        const TVelinRgb c = from.Palette()[static_cast<std::size_t>(i)];
        to.SetPaletteEntry(i, c.Red, c.Green, c.Blue);
    }
    const long long sw = source.Width(), sh = source.Height();
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) {
        const long long sx = source.Left + i * sw / width;
        columns[static_cast<std::size_t>(i)] = sx >= 0 && sx < from.Width() ? static_cast<int>(sx) : -1;
    }
    long long previous = -1;
    for (int j = 0; j < height; ++j) {
        const long long sy = source.Top + j * sh / height;
        std::uint8_t* row = to.Row(j);
        if (sy < 0 || sy >= from.Height()) {
            std::fill(row, row + width, std::uint8_t{0});
            continue;
        }
        if (sy == previous) {
            std::memcpy(row, to.Row(j - 1), static_cast<std::size_t>(width));
            continue;
        }
        const std::uint8_t* pixels = from.Row(static_cast<int>(sy));
        for (int i = 0; i < width; ++i) {
            const int sx = columns[static_cast<std::size_t>(i)];
            row[i] = sx < 0 ? 0 : pixels[sx];
        }
        previous = sy;
    }
}

} // namespace

// The stretched indices looked up in the sheet's colour table once, with its keying as a mask;
// done again only when the table or the keying has changed since.
void TLcfAnimationCellCache::paint(Entry& entry, const TVelinSheet& sheet)
{
    if (entry.Painted && entry.Keyed == sheet.Transparent && entry.Table == sheet.Colors()) {
        return;
    }
    entry.Painted = true;
    entry.Keyed = sheet.Transparent;
    entry.Table = sheet.Colors();
    const std::size_t n = static_cast<std::size_t>(entry.Width) * static_cast<std::size_t>(entry.Height);
    entry.Colors.resize(n);
    entry.Mask.resize(n);
    const std::uint8_t* indices = entry.Sheet.Row(0);
    const std::uint16_t drawnZero = entry.Keyed ? 0 : 0xFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        entry.Colors[i] = entry.Table[indices[i]];
        entry.Mask[i] = indices[i] == 0 ? drawnZero : 0xFFFF;
    }
}

// The painted cell onto the board at (x, y), clipped: a masked copy, no look-up.
void TLcfAnimationCellCache::copyPainted(TVelinBoard& board, int x, int y, const Entry& entry)
{
    const TRect clipped = IntersectRect(Bounds(x, y, entry.Width, entry.Height), board.GetBounds());
    const int n = clipped.Width();
    for (int k = clipped.Top; k < clipped.Bottom; ++k) {
        const std::size_t start = static_cast<std::size_t>(k - y) * static_cast<std::size_t>(entry.Width) +
                                  static_cast<std::size_t>(clipped.Left - x);
        const std::uint16_t* colors = entry.Colors.data() + start;
        const std::uint16_t* mask = entry.Mask.data() + start;
        std::uint16_t* dest = board.Row(k) + clipped.Left;
        for (int i = 0; i < n; ++i) {
            dest[i] = static_cast<std::uint16_t>((colors[i] & mask[i]) | (dest[i] & ~mask[i]));
        }
    }
}

bool TLcfAnimationCellCache::matchColors(Entry& entry, const TVelinSheet& sheet)
{
    TVelinSheet& copy = entry.Sheet;
    copyControl(copy.PrimaryColor(), sheet.PrimaryColor());
    copyControl(copy.SecondaryColor(), sheet.SecondaryColor());
    copy.ApplyBrightness(sheet.AppliedBrightness());
    if (copy.Colors() != sheet.Colors()) {
        copy.UpdateColors();
    }
    // A table the sheet's owner left behind its controls cannot be rebuilt here: drawn directly.
    if (copy.Colors() != sheet.Colors()) {
        return false;
    }
    copy.Transparent = sheet.Transparent;
    copy.Opacity = sheet.Opacity;
    return true;
}

void TLcfAnimationCellCache::DrawZoomed(TVelinBoard& board, double centreX, double centreY, double half, double zoom,
                                        TVelinSheet& sheet, const TRect& source)
{
    const TRect dest = TVelinBoard::ZoomedRect(centreX, centreY, half, half, zoom);
    const int width = dest.Width(), height = dest.Height();
    // Left to the board: its own size (a plain blit already), nothing to draw, an outsized
    // stretch, and an opaque sheet whose cell reaches past it (those pixels are not drawn, but
    // index 0 of the copy would be).
    const bool direct = zoom == 1.0 || width <= 0 || height <= 0 || source.IsEmpty() ||
                        (width == source.Width() && height == source.Height()) ||
                        static_cast<long long>(width) * height > kMaxPixels ||
                        (!sheet.Transparent && IntersectRect(source, sheet.GetBounds()) != source) ||
                        IntersectRect(dest, board.GetBounds()).IsEmpty();
    Entry* entry = direct ? nullptr : find(source, width, height);
    if (!direct && !entry) {
        replace(source, width, height);
    }
    if (!entry) {
        board.DrawZoomed(centreX, centreY, half, half, zoom, sheet, source);
        return;
    }
    if (!entry->Built) {
        stretchIndices(entry->Sheet, sheet, source, width, height);
        entry->Built = true;
    }
    // The direct stretch would bring the sheet to the board's brightness first; so does this.
    sheet.ApplyBrightness(board.Brightness);
    // Solid, a pixel is its table colour or, keyed, untouched: the colours can be kept too.
    // Blended ones mix with the board and go through the sheet's pixel rule.
    if (sheet.Opacity > 254) {
        paint(*entry, sheet);
        copyPainted(board, dest.Left, dest.Top, *entry);
        return;
    }
    if (!matchColors(*entry, sheet)) {
        board.DrawZoomed(centreX, centreY, half, half, zoom, sheet, source);
        return;
    }
    board.Draw(dest.Left, dest.Top, entry->Sheet, entry->Sheet.GetBounds());
}
