#pragma once

#include "runtime/graphics/GR_TileSource.h"
#include "runtime/velin/VelinSheet.h"

#include <array>
#include <string>

class TLcfChipSetItem;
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

    const std::string& ImageName() const { return m_imageName; }
    WaterAnimation Animation() const { return m_animation; }
    TVelinSheet& Sheet() { return m_sheet; }

    // Recomputes the clear and solid flags from the sheet (after the sheet was changed directly).
    void ComputeFlags();

private:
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
