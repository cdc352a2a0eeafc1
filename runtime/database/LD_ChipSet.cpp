/*
 * Keeps a chipset's terrain and passage tables and answers what a map tile value means in them.
 * Lookups go through IndexOf, which turns the tile value into a table and an index; the three
 * query methods then check both and give 0 when the tile belongs to the other table or falls
 * outside. When saving, a table is written only if it differs from what Clear would set.
 */
#include "runtime/database/LD_ChipSet.h"

#include <algorithm>

namespace {

constexpr uint8_t kUpperFirstFlags = 31; // the empty upper tile leaves passage to the lower tile

bool allTerrainDefault(const std::array<int16_t, TLcfChipSetItem::kLowerTiles>& terrain)
{
    return std::all_of(terrain.begin(), terrain.end(), [](int16_t t) { return t == 1; });
}

bool allFlags(const uint8_t* first, const uint8_t* last, uint8_t value)
{
    return std::all_of(first, last, [value](uint8_t f) { return f == value; });
}

} // namespace

void TLcfChipSetItem::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    // The three tables are left out of a saved record while they hold their defaults; reading
    // always accepts them.
    // clang-format off
    switch (id) {
    case 1: d.OptString(Name).Named("name"); break;
    case 2: d.OptString(Picture).Named("picture"); break;
    case 3:
        if (forReading || !allTerrainDefault(Terrain)) {
            d.Block(Terrain).Named("terrain");
        }
        break;
    case 4:
        if (forReading || !allFlags(LowerFlags.data(), LowerFlags.data() + kLowerTiles, PassAll)) {
            d.Block(LowerFlags).Named("lowerFlags");
        }
        break;
    case 5:
        // Upper tile 0 is compared too: a changed first flag left out would load back as 31.
        if (forReading || UpperFlags[0] != kUpperFirstFlags ||
            !allFlags(UpperFlags.data() + 1, UpperFlags.data() + kUpperTiles, PassAll)) {
            d.Block(UpperFlags).Named("upperFlags");
        }
        break;
    case 11: d.Int(AnimationCycle, 0).Named("animationCycle"); break;
    case 12: d.Int(AnimationSpeed, 0).Named("animationSpeed"); break;
    }
    // clang-format on
}

void TLcfChipSetItem::Clear()
{
    TCatalogItem::Clear();
    Picture.clear();
    Terrain.fill(1);
    LowerFlags.fill(PassAll);
    UpperFlags.fill(PassAll);
    UpperFlags[0] = kUpperFirstFlags;
    AnimationCycle = 0;
    AnimationSpeed = 0;
}

// Tests the ranges from the top down, so each branch needs only its lower bound. Below 3000 a
// block of 1000 values shares one index (2999 gives 2); from 3000 and from 4000 it is 50 values
// (3050 gives 4, 4100 gives 8); from 5000 each value has its own, 5000 giving 18 and 5143 the
// last, 161.
TLcfChipSetItem::TileIndex TLcfChipSetItem::IndexOf(int32_t tile)
{
    if (tile >= 10000) {
        // Values past the upper table use its last entry: 10200 gives 143.
        return {true, std::min(tile - 10000, kUpperTiles - 1)};
    }
    if (tile >= 5000) {
        return {false, tile - 4982};
    }
    if (tile >= 4000) {
        return {false, (tile - 4000) / 50 + 6};
    }
    if (tile >= 3000) {
        return {false, (tile - 3000) / 50 + 3};
    }
    return {false, tile / 1000};
}

int32_t TLcfChipSetItem::TerrainOf(int32_t tile) const
{
    const TileIndex at = IndexOf(tile);
    // The index can still be too large here, as tile 5144 gives 162.
    return !at.Upper && at.Index >= 0 && at.Index < kLowerTiles ? Terrain[static_cast<size_t>(at.Index)] : 0;
}

int32_t TLcfChipSetItem::LowerFlagsOf(int32_t tile) const
{
    const TileIndex at = IndexOf(tile);
    return !at.Upper && at.Index >= 0 && at.Index < kLowerTiles ? LowerFlags[static_cast<size_t>(at.Index)] : 0;
}

int32_t TLcfChipSetItem::UpperFlagsOf(int32_t tile) const
{
    const TileIndex at = IndexOf(tile);
    return at.Upper && at.Index >= 0 && at.Index < kUpperTiles ? UpperFlags[static_cast<size_t>(at.Index)] : 0;
}
