#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/catalog/Catalog.h"

// A chipset: the tile picture of a map and, per tile, its terrain and passage flags.
class TLcfChipSetItem : public TCatalogItem {
public:
    static constexpr int kLowerTiles = 162;
    static constexpr int kUpperTiles = 144;

    // Passage flag bits.
    enum Passage : uint8_t {
        PassDown = 1,
        PassLeft = 2,
        PassRight = 4,
        PassUp = 8,
        PassAll = 15,
        Above = 16,
        Edge = 32,
        Counter = 64
    };

    // Which table a map cell's tile value reads and at which index (index -1: none).
    struct TileIndex {
        bool Upper;
        int32_t Index;
    };
    static TileIndex IndexOf(int32_t tile);

    explicit TLcfChipSetItem(int32_t number) : TCatalogItem(number) { TLcfChipSetItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 12; }
    void Clear() override;

    // Terrain number and passage flags of a tile value; 0 outside the tables.
    int32_t TerrainOf(int32_t tile) const;
    int32_t LowerFlagsOf(int32_t tile) const;
    int32_t UpperFlagsOf(int32_t tile) const;

    std::string Picture; // folder "ChipSet"
    std::array<int16_t, kLowerTiles> Terrain{};
    std::array<uint8_t, kLowerTiles> LowerFlags{};
    std::array<uint8_t, kUpperTiles> UpperFlags{};
    int32_t AnimationCycle = 0; // 0: frames 1, 2, 3, 2; otherwise 1, 2, 3
    int32_t AnimationSpeed = 0; // 0: a frame every 24 display frames; otherwise every 12
};

class TLcfChipSet : public TCatalogList<TLcfChipSetItem> {
public:
    TLcfChipSet() : TCatalogList("無効なチップセットが指定されました。") {}
};
