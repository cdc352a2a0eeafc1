/*
 * Positions and draws a repeating background from a map's settings, which are read afresh through
 * the source whenever they are needed. Reload builds the sheet and fits the offsets to it,
 * EnterMap then starts them from the map's scroll, and the scroll methods and AutoScroll move
 * them. Looping axes change through SetOffsetX and SetOffsetY, which wrap to the image size, while
 * Place computes the others directly. DrawPanoramaCell turns the offsets into a source rectangle.
 */
#include "runtime/graphics/GR_Panorama.h"

#include <algorithm>

#include "runtime/app/AssetLookup.h"
#include "runtime/graphics/GR_ScreenMath.h"
#include "runtime/velin/VelinBoard.h"

namespace {

constexpr int32_t kScreenWidth = 320;
constexpr int32_t kScreenHeight = 240;
constexpr int32_t kScreenTilesX = 20;
constexpr int32_t kScreenTilesY = 15;

// The offset that puts a non-looping axis at the map's scroll: the map's scroll range spread
// over what the image has beyond the screen.
int32_t placedOffset(int32_t mapTiles, int32_t screenTiles, int32_t imageSize, int32_t screenSize, int32_t scroll)
{
    // For a 40-tile map and a 480-pixel image, range is 320 and extra 160. The full scroll of 5120
    // then gives 160 * 5120 * 2 / 320 = 5120, which is 160 pixels. A map no wider than the screen
    // returns 0 before the division.
    const int64_t range = (int64_t{mapTiles} - screenTiles) * 16;
    if (range <= 0) {
        return 0;
    }
    // Capping at the range keeps the background from moving faster than the map.
    const int64_t extra = std::min<int64_t>(range, std::max<int64_t>(0, int64_t{imageSize} - screenSize));
    return static_cast<int32_t>(std::clamp<int64_t>(extra * scroll * 2 / range, INT32_MIN, INT32_MAX));
}

// 2^speed, the automatic scroll step; speeds beyond the editor's range are held at 2^16.
int32_t autoStep(int32_t speed)
{
    // The sign is dropped, so 3 and -3 both give 8, a quarter pixel; AutoScroll picks the
    // direction. Limiting to -16 before negating keeps INT32_MIN from overflowing.
    return int32_t{1} << std::min(16, speed < 0 ? -std::max(speed, -16) : speed);
}

} // namespace

TLcfgPanorama::TLcfgPanorama()
{
    TLcfgPanorama::Clear();
}

void TLcfgPanorama::Describe(int32_t, TCatalogVarData&, bool)
{
    // Nothing of the panorama is saved: the map it belongs to rebuilds it.
}

void TLcfgPanorama::Clear()
{
    // The source pointer is kept, so Loaded can rebuild the panorama after a clear.
    m_sheet.Release();
    m_offsetX = m_offsetY = 0;
    m_width = m_height = 0;
}

TLcfgPanoramaMap TLcfgPanorama::map() const
{
    return m_source ? m_source->PanoramaMap() : TLcfgPanoramaMap{};
}

void TLcfgPanorama::Reload()
{
    const TLcfgPanoramaMap m = map();
    if (m.Used && !m.Name.empty()) {
        TVelinSheet image;
        image.AutoSize = true;
        image.LoadFromFile(ResolveAsset(m.Name, AssetFolder::Panorama, PictureExtensions), RaiseErrors::Yes);
        m_width = image.Width();
        m_height = image.Height();
        // A 16-pixel margin repeats the first columns and rows, so that any 16 x 16 cut at any
        // offset stays inside the sheet.
        m_sheet.SetSize(m_width + kCell, m_height + kCell);
        m_sheet.Clear();
        m_sheet.CopyRect(0, 0, image, image.GetBounds());
        m_sheet.CopyRect(m_width, 0, image, Bounds(0, 0, kCell, m_height));
        m_sheet.CopyRect(0, m_height, image, Bounds(0, 0, m_width, kCell));
        m_sheet.CopyRect(m_width, m_height, image, Bounds(0, 0, kCell, kCell));
        for (int i = 0; i < 256; ++i) {
            const TVelinRgb c = image.Palette()[static_cast<size_t>(i)];
            m_sheet.SetPaletteEntry(i, c.Red, c.Green, c.Blue);
        }
        m_sheet.UpdateColors();
    } else if (m.Used) {
        // A panorama in use without a name gets a cleared one-cell image, so HasImage holds and
        // its cells are still drawn.
        m_width = m_height = kCell;
        m_sheet.SetSize(2 * kCell, 2 * kCell);
        m_sheet.Clear();
        m_sheet.UpdateColors();
    } else {
        m_width = m_height = 0;
        m_sheet.Release();
    }
    // The new image may be smaller, so the old offsets are wrapped again: 12000 on a 320-pixel
    // width becomes 12000 - 10240 = 1760.
    SetOffsetX(m_offsetX);
    SetOffsetY(m_offsetY);
    Place();
}

void TLcfgPanorama::Loaded()
{
    // Without a map (a tool reading a bare record) there is nothing to build.
    if (m_source != nullptr) {
        EnterMap();
    }
}

void TLcfgPanorama::EnterMap()
{
    Reload();
    const TLcfgPanoramaMap m = map();
    // The map's sixteenths are taken unchanged as thirty-seconds, which gives the half speed.
    SetOffsetX(m.ScrollX);
    SetOffsetY(m.ScrollY);
    Place();
}

void TLcfgPanorama::SetOffsetX(int64_t v)
{
    // The result is never negative: -32 on a 320-pixel width becomes 10208, which is pixel 319.
    m_offsetX = m_width > 0 ? FloorMod(v, 32 * m_width) : 0;
}

void TLcfgPanorama::SetOffsetY(int64_t v)
{
    m_offsetY = m_height > 0 ? FloorMod(v, 32 * m_height) : 0;
}

void TLcfgPanorama::Place()
{
    const TLcfgPanoramaMap m = map();
    // An axis on which the map wraps is left alone even when the panorama does not loop there.
    if (!m.LoopX && !m.WrapsX) {
        m_offsetX = placedOffset(m.Width, kScreenTilesX, m_width, kScreenWidth, m.ScrollX);
    }
    if (!m.LoopY && !m.WrapsY) {
        m_offsetY = placedOffset(m.Height, kScreenTilesY, m_height, kScreenHeight, m.ScrollY);
    }
}

void TLcfgPanorama::AutoScroll()
{
    const TLcfgPanoramaMap m = map();
    if (m.LoopX && m.AutoScrollX && m.SpeedX != 0) {
        // A positive speed lowers the offset, so the picture drifts right.
        SetOffsetX(int64_t{m_offsetX} + (m.SpeedX < 0 ? autoStep(m.SpeedX) : -autoStep(m.SpeedX)));
    }
    if (m.LoopY && m.AutoScrollY && m.SpeedY != 0) {
        SetOffsetY(int64_t{m_offsetY} + (m.SpeedY < 0 ? autoStep(m.SpeedY) : -autoStep(m.SpeedY)));
    }
}

void TLcfgPanorama::scrollAxis(bool horizontal, int64_t amount)
{
    const TLcfgPanoramaMap m = map();
    if (horizontal ? m.LoopX : m.LoopY) {
        if (horizontal) {
            SetOffsetX(m_offsetX + amount);
        } else {
            SetOffsetY(m_offsetY + amount);
        }
    } else {
        Place();
    }
}

void TLcfgPanorama::ScrollDown(int32_t amount)
{
    scrollAxis(false, amount);
}

void TLcfgPanorama::ScrollUp(int32_t amount)
{
    // Widened before negating, since -INT32_MIN does not fit in 32 bits.
    scrollAxis(false, -int64_t{amount});
}

void TLcfgPanorama::ScrollRight(int32_t amount)
{
    scrollAxis(true, amount);
}

void TLcfgPanorama::ScrollLeft(int32_t amount)
{
    scrollAxis(true, -int64_t{amount});
}

void TLcfgPanorama::DrawPanoramaCell(TVelinBoard& board, int x, int y, int shakeY, int shakeX)
{
    if (!HasImage()) {
        return;
    }
    // With offset 10208, width 320, x 16 and no shake, 319 + 320 + 16 = 655 gives column 15.
    const int32_t sx = FloorMod(int64_t{m_offsetX} / 32 + m_width + x - shakeX, m_width);
    const int32_t sy = FloorMod(int64_t{m_offsetY} / 32 + m_height + y - shakeY, m_height);
    board.Draw(x, y, m_sheet, Bounds(sx, sy, kCell, kCell));
}

void TLcfgPanorama::Scroll(int32_t dx, int32_t dy)
{
    ScrollByDelta(*this, dx, dy);
}
