/*
 * Composes one still view of a map on a board from the chipset, panorama, figure sheets and screen
 * objects. The scroll and shake are first reduced to a starting cell and a pixel offset, which the
 * tile passes and the events share, so the layers stay aligned. Colours are applied to a sheet
 * before anything is drawn from it, and the order of the passes decides what covers what.
 */
#include "runtime/graphics/GR_ScreenRender.h"

#include "runtime/database/LD_Map.h"
#include "runtime/graphics/GR_CharSet.h"
#include "runtime/graphics/GR_ChipSet.h"
#include "runtime/graphics/GR_MapGraphics.h"
#include "runtime/graphics/GR_MapRender.h"
#include "runtime/graphics/GR_Panorama.h"
#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/graphics/GR_ScreenMath.h"
#include "runtime/velin/VelinBoard.h"

namespace {

constexpr int kViewWidth = 320;
constexpr int kViewHeight = 240;

// The map cell shown at a view cell: wrapped on a wrapping axis, else -1 outside the map.
int mapCell(int cell, int size, bool wraps)
{
    // On a wrapping axis of 20 cells, cell -1 becomes 19 and cell 20 becomes 0. The size test
    // keeps an empty map from dividing by zero; such a map falls through to -1.
    if (wraps && size > 0) {
        return FloorMod(cell, size);
    }
    return cell >= 0 && cell < size ? cell : -1;
}

} // namespace

void RenderScreenView(TVelinBoard& board, const TLcfMap& map, TLcfMapGraphicSet& graphics, TLcfgPanorama& panorama,
                      TLcfgScreen& screen, TLcfgPicture& pictures, int32_t scrollX, int32_t scrollY, int frameCount)
{
    board.SetSize(kViewWidth, kViewHeight);
    TLcfChipSetGraphic& chipSet = graphics.ChipSet();
    const TLcfgScreenColors colors = screen.Colors();
    ApplyScreenColors(chipSet.Sheet(), colors);
    ApplyScreenColors(panorama.Sheet(), colors);
    chipSet.SetTransparent(true);

    // The first cell and the offset within it, the shake already inside both.
    const int64_t left = int64_t{scrollX} - int64_t{screen.ShakeX()} * 16;
    const int64_t top = int64_t{scrollY} - int64_t{screen.ShakeY()} * 16;
    // A cell is 256 units wide. Division cuts toward zero, so negative values are shifted by 255
    // first to round down: left = -1 gives cell -1 and offset 15, not cell 0 with a negative
    // offset.
    const int firstX = static_cast<int>(left >= 0 ? left / 256 : (left - 255) / 256);
    const int firstY = static_cast<int>(top >= 0 ? top / 256 : (top - 255) / 256);
    const int offsetX = static_cast<int>(left - int64_t{firstX} * 256) / 16;
    const int offsetY = static_cast<int>(top - int64_t{firstY} * 256) / 16;
    const int width = map.Lower.Width();
    const int height = map.Lower.Height();
    const bool wrapsX = (map.Wrap & TLcfMap::kWrapHorizontal) != 0;
    const bool wrapsY = (map.Wrap & TLcfMap::kWrapVertical) != 0;

    // The extra column 20 and row 15 fill the strip that opens at the right and bottom when the
    // offset is not 0.
    const auto eachCell = [&](auto&& draw) {
        for (int row = -1; row <= 15; ++row) {
            const int y = mapCell(firstY + row, height, wrapsY);
            for (int column = -1; column <= 20; ++column) {
                const int x = mapCell(firstX + column, width, wrapsX);
                if (x >= 0 && y >= 0) {
                    draw(x, y, column * 16 - offsetX, row * 16 - offsetY);
                }
            }
        }
    };
    eachCell([&](int x, int y, int px, int py) {
        const int lower = map.Lower.Cell(x, y);
        if (!chipSet.IsSolid(lower)) {
            panorama.DrawPanoramaCell(board, px, py, screen.ShakeY(), screen.ShakeX());
        }
        chipSet.DrawTile(board, px, py, lower, frameCount);
    });
    TLcfCharSetGraphic& charSets = graphics.CharSets();
    for (int32_t e = 0; e < map.Events.Count(); ++e) {
        const TLcfEventItem& event = *map.Events.ItemAt(e);
        const TLcfEventPageItem* page = UnconditionalPage(event);
        if (page == nullptr) {
            continue;
        }
        const int px = (event.X - firstX) * 16 - offsetX;
        const int py = (event.Y - firstY) * 16 - offsetY;
        if (page->CharSetName.empty()) {
            // An event without a figure name shows an upper chipset tile; an index outside the
            // upper range draws nothing.
            if (page->CharSetIndex >= 0 && page->CharSetIndex < TLcfChipSetGraphic::kUpperKinds) {
                chipSet.DrawTile(board, px, py, 10000 + page->CharSetIndex, frameCount);
            }
        } else {
            const int index = charSets.Acquire(page->CharSetName);
            // Events can name different sheets, so the colours are applied here, after Acquire has
            // given the index and before the figure is drawn.
            ApplyScreenColors(charSets.Sheet(index), colors);
            // The figure is placed by the middle of its cell's lower edge: a cell at (32, 48)
            // passes (40, 64).
            charSets.DrawFigure(board, px + 8, py + 16, index, page->CharSetIndex, page->Pattern, page->Direction,
                                TLcfCharSetGraphic::kWhole);
        }
    }
    eachCell([&](int x, int y, int px, int py) { chipSet.DrawTile(board, px, py, map.Upper.Cell(x, y), frameCount); });

    screen.DrawWeather(board);
    screen.DrawMapAnimation(board);
    pictures.DrawAll(board, screen);
}
