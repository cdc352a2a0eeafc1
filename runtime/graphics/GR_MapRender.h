#pragma once

#include <string_view>

class TLcfEventItem;
class TLcfEventPageItem;
class TLcfMap;
class TLcfMapGraphicSet;
class TLcfSystemGraphic;
class TVelinBoard;

// Pictures of game content for authors and tests (the kit's render commands), drawn with the
// same graphics classes the field and the windows use.

// The largest picture RenderWholeMap draws: 256 x 256 tiles.
inline constexpr int kMaxRenderedMapPixels = 4096;

// The page an event shows before any game state exists: its last page without conditions; null
// when every page has one.
const TLcfEventPageItem* UnconditionalPage(const TLcfEventItem& event);

// The whole map at a frame count onto a board of the map's size (16 pixels a tile), as a player
// would see it without the panorama: the lower layer, then every event's graphic on its tile (a
// tile of the upper layer, or a character cell with depth kind 0), then the upper layer. Raises
// Exception when the map is larger than kMaxRenderedMapPixels either way.
void RenderWholeMap(TVelinBoard& board, const TLcfMap& map, TLcfMapGraphicSet& graphics, int frameCount);

// One line of Shift-JIS text in a window of the system graphic: the window is 16 pixels wider
// than the text's advance and 28 high, the text at (8, 8).
void RenderTextLine(TVelinBoard& board, TLcfSystemGraphic& system, std::string_view text, int colour);
