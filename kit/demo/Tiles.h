#pragma once

#include <cstdint>

// The demo chipset's tile vocabulary. The chipset painter draws these tiles and the maps place
// them by name, so both sides always agree on what a tile number shows.
namespace demo::tiles {

// Map cell values of the lower layer.
inline constexpr int kWaterBase = 0;       // + 1000 x kind + 50 x corner flags + pattern
inline constexpr int kAnimatedBase = 3000; // + 50 x animated tile
inline constexpr int kAutoBase = 4000;     // + 50 x autotile + pattern
inline constexpr int kLowerBase = 5000;    // + plain lower tile
inline constexpr int kUpperBase = 10000;   // + plain upper tile

enum Water : int { Shallow = 0, Pond = 1, Sea = 2 };
enum Animated : int { Waterfall = 0, LavaBubbles = 1, Sparkle = 2 };

// The twelve autotiles, in their chipset order.
enum Auto : int {
    Path = 0,
    Road = 1,
    Beach = 2,
    TallGrass = 3,
    Forest = 4,
    Mountain = 5,
    FlowerBed = 6,
    SnowField = 7,
    Rubble = 8,
    LavaPool = 9,
    Carpet = 10,
    Hedge = 11,
};
inline constexpr int kAutoCount = 12;

// Plain lower tiles (cell value 5000 + k).
enum Lower : int {
    Grass = 0,
    GrassTufts,
    GrassFlowers,
    DarkGrass,
    Dirt,
    Sand,
    Plaza,
    WoodFloor,
    RedFloor,
    DungeonFloor,
    DungeonCracked,
    Snow,
    BrickWall,
    WoodWall,
    WallTop,
    DungeonWall,
    CaveWall,
    Cliff,
    BridgeH,
    BridgeV,
    StairsDown,
    Void,
    Checker,
    Swamp,
    Hill,
    Rocks,
    Desert,
    Ruins,
    Marble,
    Tatami,
    kLowerNamed
};
inline constexpr int kLowerCount = 144;

// Plain upper tiles (cell value 10000 + k). Tile 0 is the empty tile.
enum Upper : int {
    Empty = 0,
    TreeTop,
    TreeTrunk,
    Bush,
    Rock,
    FenceH,
    Sign,
    Flowers,
    RoofLeft,
    RoofMid,
    RoofRight,
    RoofPeak,
    WallWindow,
    WallPlain,
    DoorClosed,
    DoorOpen,
    ChestClosed,
    ChestOpen,
    Barrel,
    Pot,
    Counter,
    BedTop,
    BedBottom,
    Table,
    Bookshelf,
    TownIcon,
    CaveIcon,
    Torch,
    Spikes,
    SaveCrystal,
    Well,
    LampPost,
    Stalagmite,
    Bones,
    Grave,
    StairsUp,
    PillarTop,
    PillarBase,
    FenceV,
    Mushroom,
    InnSign,
    ShopSign,
    BlueRoofLeft,
    BlueRoofMid,
    BlueRoofRight,
    WindowLit,
    Chair,
    Crate,
    SpikesDown,
    Lever,
    LeverOn,
    Tower,
    Shrine,
    Stump,
    kUpperNamed
};
inline constexpr int kUpperCount = 144;

// Passage flag bits of the chipset table.
inline constexpr std::uint8_t kPassAll = 15;
inline constexpr std::uint8_t kPassNone = 0;
inline constexpr std::uint8_t kAbove = 16;
inline constexpr std::uint8_t kCounter = 64;

// Terrain numbers of the demo database (its terrain table lists them in this order).
enum Terrain : int {
    TerrainGrass = 1,
    TerrainForest,
    TerrainShallows,
    TerrainSea,
    TerrainMountain,
    TerrainTown,
    TerrainDungeon,
    TerrainDesert,
    TerrainLava,
    TerrainSnow,
    TerrainBush,
    kTerrainCount = TerrainBush
};

// The chipset record's three tables, derived from the tile list: terrain and passage of the
// 162 lower tile kinds (3 water, 3 animated, 12 autotiles, 144 plain) and passage of the 144
// upper tiles.
int lowerTerrain(int kind);
std::uint8_t lowerPassage(int kind);
std::uint8_t upperPassage(int tile);

// Cell values.
constexpr int water(Water kind, int pattern = 0)
{
    return kWaterBase + 1000 * kind + pattern;
}
constexpr int animated(Animated tile)
{
    return kAnimatedBase + 50 * tile;
}
constexpr int autotile(Auto tile, int pattern = 0)
{
    return kAutoBase + 50 * tile + pattern;
}
constexpr int lower(Lower tile)
{
    return kLowerBase + tile;
}
constexpr int upper(Upper tile)
{
    return kUpperBase + tile;
}

} // namespace demo::tiles
