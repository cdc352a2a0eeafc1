#pragma once

#include "runtime/graphics/GR_TileSource.h"
#include "runtime/velin/VelinSheet.h"

#include <array>
#include <span>
#include <string>

class TLcfChipSetItem;
class TVelinBitmap;
class TVelinBoard;

// The picture of a map's chipset and the drawing of its tiles. Each map owns one; the field
// draws both layers with it, and events whose graphic is a tile draw through it too.
class TLcfChipSetGraphic {
public:
    static constexpr int kSheetWidth = 480;
    static constexpr int kSheetHeight = 256;
    // Lower-layer tile kinds: 3 water kinds, 3 animated tiles, 12 autotiles, 144 plain tiles.
    static constexpr int kLowerKinds = 162;
    static constexpr int kUpperKinds = 144;

    TLcfChipSetGraphic();

    // Below the picture the sheet keeps a strip of 480 x 16 pixels of its own, where tiles are
    // put together from their pieces, so that they are drawn in one blit with the sheet's own
    // colours, transparency and opacity.
    static constexpr int kComposeTop = kSheetHeight;
    static constexpr int kComposeTiles = kSheetWidth / 16;

    // Shows a chipset of the database: its picture and its water animation.
    void SetChipSet(const TLcfChipSetItem& chipSet);
    // The same from the two values (for pictures not named by a database).
    void SetChipSet(const std::string& imageName, WaterAnimation animation);
    // Loads the picture from the asset folder "ChipSet" (errors raised) and computes the tile
    // flags; nothing happens when the name is the one already loaded.
    void LoadChipSetImage(const std::string& name);

    // The map sets this so that index 0 shows the panorama behind.
    void SetTransparent(bool transparent);
    // Events drawn as tiles: level 0 ... 7 lowers the opacity by 30 per level.
    void SetTranslucency(int level);

    // No pixel of the lower-layer tile is index 0 (all water ids share one flag); any id that is
    // not a lower-layer tile gives false.
    bool IsSolid(int tileId) const;
    // Draws the tile scaled to size x size at (x, y), animated by the frame count.
    void DrawTile(TVelinBoard& board, int x, int y, int tileId, int frameCount, int size = 16);
    // The same pixels as DrawTile for each tile of a row, left to right from (x, y) at size 16,
    // in a few wide blits instead of one or four small ones per tile.
    void DrawTileRow(TVelinBoard& board, int x, int y, std::span<const int> tileIds, int frameCount);

    const std::string& ImageName() const { return m_imageName; }
    WaterAnimation Animation() const { return m_animation; }
    // The chipset picture in its top 480 x 256 pixels (and the composing cell below them).
    TVelinSheet& Sheet() { return m_sheet; }

    // Shows a picture made in memory (tests, tools): copied in as a loaded file would be.
    void SetPicture(const TVelinBitmap& picture);
    // Recomputes the clear and solid flags from the sheet (after its pixels were changed).
    void ComputeFlags();

private:
    void drawQuarters(TVelinBoard& board, int x, int y, const TileSource& source, int size);
    // Whether the tile draws anything, and whether it is solid.
    bool visible(const TileSource& source, bool& solid) const;
    // Copies the tile's pieces into slot `slot` of the composing strip.
    void compose(const TileSource& source, int slot);
    bool canCompose() const { return m_sheet.Width() >= kSheetWidth && m_sheet.Height() >= kComposeTop + 16; }

    WaterAnimation m_animation;
    std::string m_imageName;
    bool m_loaded = false;
    TVelinSheet m_sheet;
    std::array<bool, kLowerKinds> m_lowerClear{};
    std::array<bool, kLowerKinds> m_lowerSolid{};
    std::array<bool, kUpperKinds> m_upperClear{};
    // Not part of the tile data proper: lets a solid upper tile skip the index-0 test too.
    std::array<bool, kUpperKinds> m_upperSolid{};
};
