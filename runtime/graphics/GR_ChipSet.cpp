#include "runtime/graphics/GR_ChipSet.h"

#include "runtime/app/AssetLookup.h"
#include "runtime/database/LD_ChipSet.h"
#include "runtime/velin/VelinBoard.h"

namespace {

constexpr int kFirstAnimated = 3;
constexpr int kFirstAutotile = 6;
constexpr int kFirstLower = 18;

} // namespace

TLcfChipSetGraphic::TLcfChipSetGraphic()
{
    m_sheet.SetSize(kSheetWidth, kSheetHeight);
}

void TLcfChipSetGraphic::SetChipSet(const TLcfChipSetItem& chipSet)
{
    SetChipSet(chipSet.Picture, WaterAnimation{chipSet.AnimationCycle, chipSet.AnimationSpeed});
}

void TLcfChipSetGraphic::SetChipSet(const std::string& imageName, WaterAnimation animation)
{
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
    m_sheet.LoadFromFile(ResolveAsset(name, AssetFolder::ChipSet, PictureExtensions), RaiseErrors::Yes);
    ComputeFlags();
}

void TLcfChipSetGraphic::ComputeFlags()
{
    bool waterSolid = m_sheet.IsSolid(Bounds(0, 0, 96, 64)) && m_sheet.IsSolid(Bounds(0, 64, 48, 64));
    for (int w = 0; w < kFirstAnimated; ++w) {
        m_lowerSolid[w] = waterSolid;
        m_lowerClear[w] = false;
    }
    for (int t = 0; t < 3; ++t) {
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
    m_sheet.Opacity = 255 - 30 * level;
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

void TLcfChipSetGraphic::DrawTile(TVelinBoard& board, int x, int y, int tileId, int frameCount, int size)
{
    TileSource source = tileSourceOf(tileId, frameCount, m_animation);
    bool solid = false;
    switch (source.kind) {
    case TileKind::None:
        return;
    case TileKind::Water:
        solid = m_lowerSolid[source.index];
        break;
    case TileKind::Animated:
        solid = m_lowerSolid[kFirstAnimated + source.index];
        break;
    case TileKind::Autotile:
        solid = m_lowerSolid[kFirstAutotile + source.index];
        break;
    case TileKind::Lower:
        if (m_sheet.Transparent && m_lowerClear[kFirstLower + source.index]) {
            return;
        }
        solid = m_lowerSolid[kFirstLower + source.index];
        break;
    case TileKind::Upper:
        if (m_sheet.Transparent && m_upperClear[source.index]) {
            return;
        }
        solid = m_upperSolid[source.index];
        break;
    }
    // A solid tile has no index 0 anywhere in the area its pieces come from, so drawing it
    // without the transparency test gives the same pixels on the blit's faster path.
    const bool transparent = m_sheet.Transparent;
    if (solid) {
        m_sheet.Transparent = false;
    }
    // At the runtime's own size of 16 the stretch is a plain draw; calling it directly saves the
    // size test on every quarter.
    if (source.IsSingleCell()) {
        const TPoint& o = source.quarters[0];
        if (size == 16) {
            board.Draw(x, y, m_sheet, Bounds(o.X, o.Y, 16, 16));
        } else {
            board.StretchDraw(Bounds(x, y, size, size), m_sheet, Bounds(o.X, o.Y, 16, 16));
        }
    } else {
        int half = size / 2;
        for (int q = 0; q < 4; ++q) {
            const TPoint& o = source.quarters[q];
            if (size == 16) {
                board.Draw(x + (q & 1) * 8, y + (q >> 1) * 8, m_sheet, Bounds(o.X, o.Y, 8, 8));
            } else {
                board.StretchDraw(Bounds(x + (q & 1) * half, y + (q >> 1) * half, half, half), m_sheet,
                                  Bounds(o.X, o.Y, 8, 8));
            }
        }
    }
    m_sheet.Transparent = transparent;
}
