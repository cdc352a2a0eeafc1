/*
 * Draws map tiles from a chipset picture, singly or as whole rows. Loading or replacing the
 * picture also fills flag arrays telling which tiles hold no index 0 and which hold nothing else;
 * they must match the pixels, as they decide whether a tile is skipped or drawn without the
 * transparency test. To draw, a tile id and frame count become a source of one 16 x 16 cell or
 * four 8 x 8 quarters. Pieces are copied together in the strip below the picture, so that a tile
 * or a run of tiles goes out in one blit.
 */
#include "runtime/graphics/GR_ChipSet.h"

#include "runtime/app/AssetLookup.h"
#include "runtime/database/LD_ChipSet.h"
#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinBoard.h"

#include <algorithm>
#include <cstring>

namespace {

// Where each kind starts in the lower flag arrays: water 0 to 2, animated 3 to 5, autotiles 6 to
// 17, plain tiles 18 to 161.
constexpr int kFirstAnimated = 3;
constexpr int kFirstAutotile = 6;
constexpr int kFirstLower = 18;

} // namespace

TLcfChipSetGraphic::TLcfChipSetGraphic()
{
    m_sheet.SetSize(kSheetWidth, kComposeTop + 16);
}

void TLcfChipSetGraphic::SetPicture(const TVelinBitmap& picture)
{
    m_sheet.Clear();
    m_sheet.CopyFromBitmap(picture, TPoint{0, 0});
    ComputeFlags();
}

void TLcfChipSetGraphic::SetChipSet(const TLcfChipSetItem& chipSet)
{
    SetChipSet(chipSet.Picture, WaterAnimation{chipSet.AnimationCycle, chipSet.AnimationSpeed});
}

void TLcfChipSetGraphic::SetChipSet(const std::string& imageName, WaterAnimation animation)
{
    // Set first, because LoadChipSetImage returns at once for a picture already loaded, and the
    // new animation must count then too.
    m_animation = animation;
    LoadChipSetImage(imageName);
}

void TLcfChipSetGraphic::LoadChipSetImage(const std::string& name)
{
    if (m_loaded && name == m_imageName) {
        return;
    }
    m_imageName = name;
    m_loaded = true;
    m_sheet.Clear();
    try {
        m_sheet.LoadFromFile(ResolveAsset(name, AssetFolder::ChipSet, PictureExtensions), RaiseErrors::Yes);
    } catch (...) {
        // A picture that failed to load is not the one shown: asking for it again tries again.
        m_loaded = false;
        // The sheet was cleared before the attempt, so the former picture's flags would no longer
        // fit its pixels.
        ComputeFlags();
        throw;
    }
    ComputeFlags();
}

void TLcfChipSetGraphic::ComputeFlags()
{
    // One flag serves the three water kinds: a single index 0 in either area makes them all count
    // as not solid, which costs only the faster blit.
    bool waterSolid = m_sheet.IsSolid(Bounds(0, 0, 96, 64)) && m_sheet.IsSolid(Bounds(0, 64, 48, 64));
    for (int w = 0; w < kFirstAnimated; ++w) {
        m_lowerSolid[w] = waterSolid;
        m_lowerClear[w] = false;
    }
    for (int t = 0; t < 3; ++t) {
        // The whole 64-pixel column is tested, not one cell, so that the flag holds whichever cell
        // of it is shown.
        m_lowerSolid[kFirstAnimated + t] = m_sheet.IsSolid(Bounds(48 + 16 * t, 64, 16, 64));
        m_lowerClear[kFirstAnimated + t] = false;
    }
    for (int n = 0; n < 12; ++n) {
        TPoint o = autotileOrigin(n);
        m_lowerSolid[kFirstAutotile + n] = m_sheet.IsSolid(Bounds(o.X, o.Y, 48, 64));
        m_lowerClear[kFirstAutotile + n] = false;
    }
    for (int k = 0; k < 144; ++k) {
        TPoint lower = lowerTileOrigin(k);
        TRect cell = Bounds(lower.X, lower.Y, 16, 16);
        m_lowerClear[kFirstLower + k] = m_sheet.IsClear(cell);
        m_lowerSolid[kFirstLower + k] = m_sheet.IsSolid(cell);
        TPoint upper = upperTileOrigin(k);
        m_upperClear[k] = m_sheet.IsClear(Bounds(upper.X, upper.Y, 16, 16));
        m_upperSolid[k] = m_sheet.IsSolid(Bounds(upper.X, upper.Y, 16, 16));
    }
}

void TLcfChipSetGraphic::SetTransparent(bool transparent)
{
    m_sheet.Transparent = transparent;
}

void TLcfChipSetGraphic::SetTranslucency(int level)
{
    m_sheet.Opacity = 255 - 30 * std::clamp(level, 0, 7);
}

bool TLcfChipSetGraphic::IsSolid(int tileId) const
{
    TileSource source = tileSourceOf(tileId, 0, m_animation);
    switch (source.kind) {
    case TileKind::Water:
        return m_lowerSolid[source.index];
    case TileKind::Animated:
        return m_lowerSolid[kFirstAnimated + source.index];
    case TileKind::Autotile:
        return m_lowerSolid[kFirstAutotile + source.index];
    case TileKind::Lower:
        return m_lowerSolid[kFirstLower + source.index];
    default:
        return false;
    }
}

// Leaves solid untouched for kind None, so callers set it to false first. A clear plain tile is
// skipped only on a transparent sheet; on an opaque one index 0 is a colour to draw.
bool TLcfChipSetGraphic::visible(const TileSource& source, bool& solid) const
{
    switch (source.kind) {
    case TileKind::None:
        return false;
    case TileKind::Water:
        solid = m_lowerSolid[source.index];
        return true;
    case TileKind::Animated:
        solid = m_lowerSolid[kFirstAnimated + source.index];
        return true;
    case TileKind::Autotile:
        solid = m_lowerSolid[kFirstAutotile + source.index];
        return true;
    case TileKind::Lower:
        solid = m_lowerSolid[kFirstLower + source.index];
        return !(m_sheet.Transparent && m_lowerClear[kFirstLower + source.index]);
    case TileKind::Upper:
        solid = m_upperSolid[source.index];
        return !(m_sheet.Transparent && m_upperClear[source.index]);
    }
    return false;
}

void TLcfChipSetGraphic::DrawTile(TVelinBoard& board, int x, int y, int tileId, int frameCount, int size)
{
    TileSource source = tileSourceOf(tileId, frameCount, m_animation);
    bool solid = false;
    if (!visible(source, solid)) {
        return;
    }
    // A solid tile has no index 0 anywhere in the area its pieces come from, so drawing it
    // without the transparency test gives the same pixels on the blit's faster path.
    const bool transparent = m_sheet.Transparent;
    if (solid) {
        m_sheet.Transparent = false;
    }
    if (source.IsSingleCell()) {
        const TPoint& o = source.quarters[0];
        if (size == 16) {
            board.Draw(x, y, m_sheet, Bounds(o.X, o.Y, 16, 16));
        } else {
            board.StretchDraw(Bounds(x, y, size, size), m_sheet, Bounds(o.X, o.Y, 16, 16));
        }
    } else {
        drawQuarters(board, x, y, source, size);
    }
    // Put back because later tiles depend on it: visible() reads this flag as well as the blit.
    m_sheet.Transparent = transparent;
}

// Writes straight into the sheet's rows, so callers check canCompose() first. Bit 0 of q picks the
// right half and bit 1 the lower: quarter 3 in slot 2 lands at x 40, 8 rows below the strip's top.
// All four quarters must be filled even for a single-cell tile, since DrawTileRow sends both kinds
// here.
void TLcfChipSetGraphic::compose(const TileSource& source, int slot)
{
    for (int q = 0; q < 4; ++q) {
        const TPoint& o = source.quarters[q];
        for (int row = 0; row < 8; ++row) {
            std::memcpy(m_sheet.Row(kComposeTop + (q >> 1) * 8 + row) + slot * 16 + (q & 1) * 8,
                        m_sheet.Row(o.Y + row) + o.X, 8);
        }
    }
}

void TLcfChipSetGraphic::drawQuarters(TVelinBoard& board, int x, int y, const TileSource& source, int size)
{
    // At the runtime's own size the four quarters are put together in the composing strip and
    // drawn as one 16 x 16 blit: the same pixels as four 8 x 8 blits, at a quarter of the calls.
    if (size == 16 && canCompose()) {
        compose(source, 0);
        board.Draw(x, y, m_sheet, Bounds(0, kComposeTop, 16, 16));
        return;
    }
    int half = size / 2;
    for (int q = 0; q < 4; ++q) {
        const TPoint& o = source.quarters[q];
        board.StretchDraw(Bounds(x + (q & 1) * half, y + (q >> 1) * half, half, half), m_sheet, Bounds(o.X, o.Y, 8, 8));
    }
}

void TLcfChipSetGraphic::DrawTileRow(TVelinBoard& board, int x, int y, std::span<const int> tileIds, int frameCount)
{
    if (!canCompose()) {
        for (size_t i = 0; i < tileIds.size(); ++i) {
            DrawTile(board, x + 16 * static_cast<int>(i), y, tileIds[i], frameCount);
        }
        return;
    }
    const bool transparent = m_sheet.Transparent;
    // A run of composed tiles in the strip: slots 0 ... count - 1, drawn at runX.
    int count = 0;
    int runX = x;
    bool allSolid = true;
    // One tile that is not solid keeps the transparency test for the whole run. The sheet's flag
    // is restored after the blit, because visible() reads it for the next tile.
    auto flush = [&] {
        if (count > 0) {
            m_sheet.Transparent = transparent && !allSolid;
            board.Draw(runX, y, m_sheet, Bounds(0, kComposeTop, 16 * count, 16));
            m_sheet.Transparent = transparent;
        }
        count = 0;
        allSolid = true;
    };
    // With tiles A, B, an empty one and C from x = 0, A and B go out as one blit 32 wide at 0, the
    // empty tile ends the run, and C starts a new one at 48.
    for (size_t i = 0; i < tileIds.size(); ++i) {
        const int tileX = x + 16 * static_cast<int>(i);
        if (count == 0) {
            runX = tileX;
        }
        TileSource source = tileSourceOf(tileIds[i], frameCount, m_animation);
        bool solid = false;
        if (!visible(source, solid)) {
            // A tile that draws nothing ends the run: an opaque sheet would draw its index 0, and
            // on a transparent one (an upper layer is mostly empty) skipping costs least.
            flush();
        } else {
            compose(source, count);
            allSolid = allSolid && solid;
            ++count;
        }
        // A full strip of 30 tiles goes out at once, so that compose never gets slot 30, which
        // lies past the strip's 480 pixels.
        if (count == kComposeTiles) {
            flush();
        }
    }
    // Draws the run still waiting; with none, flush draws nothing.
    flush();
}
