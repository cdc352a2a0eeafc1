/*
 * Draws game content without a running game: a whole map, or one line of text in a window.
 * RenderWholeMap sizes the board, then paints the lower layer, the event graphics and the upper
 * layer in that order, because later drawing covers earlier. RenderTextLine composes on a
 * temporary sheet and copies the finished picture to the board.
 */
#include "runtime/graphics/GR_MapRender.h"

#include "runtime/database/LD_Map.h"
#include "runtime/graphics/GR_MapGraphics.h"
#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/platform/Exception.h"
#include "runtime/velin/VelinBoard.h"

#include <algorithm>
#include <vector>

const TLcfEventPageItem* UnconditionalPage(const TLcfEventItem& event)
{
    // Searching from the end lets the last match win: with flags 0, 1, 0 on three pages, the third
    // is returned.
    for (int32_t p = event.Pages.Count() - 1; p >= 0; --p) {
        const TLcfEventPageItem* page = event.Pages.ItemAt(p);
        if (page->Condition.Flags == 0) {
            return page;
        }
    }
    return nullptr;
}

void RenderWholeMap(TVelinBoard& board, const TLcfMap& map, TLcfMapGraphicSet& graphics, int frameCount)
{
    const int width = map.Lower.Width();
    const int height = map.Lower.Height();
    // Comparing tiles with 4096 / 16 = 256 before multiplying keeps width * 16 from overflowing;
    // 256 passes and 257 throws.
    if (width <= 0 || height <= 0 || width > kMaxRenderedMapPixels / 16 || height > kMaxRenderedMapPixels / 16) {
        throw Exception("The map is too large to render (" + std::to_string(width) + " x " + std::to_string(height) +
                        " tiles)");
    }
    board.SetSize(width * 16, height * 16);
    TLcfChipSetGraphic& chipSet = graphics.ChipSet();
    std::vector<int> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            row[x] = map.Lower.Cell(x, y);
        }
        chipSet.DrawTileRow(board, 0, y * 16, row, frameCount);
    }
    TLcfCharSetGraphic& charSets = graphics.CharSets();
    for (int32_t e = 0; e < map.Events.Count(); ++e) {
        const TLcfEventItem& event = *map.Events.ItemAt(e);
        const TLcfEventPageItem* page = UnconditionalPage(event);
        if (page == nullptr || event.X < 0 || event.Y < 0 || event.X >= width || event.Y >= height) {
            continue;
        }
        if (page->CharSetName.empty()) {
            if (page->CharSetIndex >= 0 && page->CharSetIndex < TLcfChipSetGraphic::kUpperKinds) {
                chipSet.DrawTile(board, event.X * 16, event.Y * 16, 10000 + page->CharSetIndex, frameCount);
            }
        } else {
            int index = charSets.Acquire(page->CharSetName);
            // The anchor is the middle of the tile's lower edge: an event at (2, 3) passes (40,
            // 64).
            charSets.DrawFigure(board, event.X * 16 + 8, event.Y * 16 + 16, index, page->CharSetIndex, page->Pattern,
                                page->Direction, TLcfCharSetGraphic::kWhole);
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            row[x] = map.Upper.Cell(x, y);
        }
        chipSet.DrawTileRow(board, 0, y * 16, row, frameCount);
    }
}

void RenderTextLine(TVelinBoard& board, TLcfSystemGraphic& system, std::string_view text, int colour)
{
    int advance = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Five ordinary bytes advance 30 pixels and give a window 46 wide; empty text still gives
        // 8 + 16 = 24.
        advance += text[i] == '\x01' ? 3 : 6;
    }
    TVelinSheet sheet;
    sheet.SetSize(std::max(advance, 8) + 16, 28);
    const auto& palette = system.Sheet().Palette();
    for (int i = 0; i < 256; ++i) {
        sheet.SetPaletteEntry(i, palette[i].Red, palette[i].Green, palette[i].Blue);
    }
    sheet.UpdateColors();
    system.DrawWindow(sheet, 0, 0, sheet.Width(), sheet.Height());
    system.DrawText(sheet, 8, 8, text, colour);
    board.SetSize(sheet.Width(), sheet.Height());
    board.Draw(0, 0, sheet, sheet.GetBounds());
}
