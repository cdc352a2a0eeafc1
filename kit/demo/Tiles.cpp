/*
 * Derives terrain and passage values for the chipset from tile numbers alone, with no stored
 * state. Lower tiles come as a kind from 0 to 161, not as a map cell value: water first, then
 * animated tiles, autotiles from 6 and plain tiles from 18. Terrain and passage are decided
 * separately, so a new tile may need an entry in both lower functions.
 */
#include "kit/demo/Tiles.h"

namespace demo::tiles {

namespace {

constexpr int kFirstAuto = 6;
constexpr int kFirstPlain = 18;

} // namespace

int lowerTerrain(int kind)
{
    if (kind == Shallow || kind == Pond) {
        return TerrainShallows;
    }
    if (kind == Sea) {
        return TerrainSea;
    }
    if (kind == 3 + Waterfall) {
        return TerrainShallows;
    }
    if (kind == 3 + LavaBubbles) {
        return TerrainLava;
    }
    // Subtracting the base gives the autotile's own number: kind 11 becomes 5, Mountain. FlowerBed
    // and Carpet take the grass default.
    if (kind >= kFirstAuto && kind < kFirstPlain) {
        switch (kind - kFirstAuto) {
        case Path:
        case Road:
            return TerrainTown;
        case Beach:
            return TerrainDesert;
        case TallGrass:
            return TerrainBush;
        case Forest:
        case Hedge:
            return TerrainForest;
        case Mountain:
            return TerrainMountain;
        case SnowField:
            return TerrainSnow;
        case Rubble:
            return TerrainDungeon;
        case LavaPool:
            return TerrainLava;
        default:
            return TerrainGrass;
        }
    }
    // Kind 5, the Sparkle tile, also arrives here; 5 - 18 is -13, which matches no case and gives
    // grass.
    switch (kind - kFirstPlain) {
    case Plaza:
    case WoodFloor:
    case RedFloor:
    case Checker:
    case Marble:
    case Tatami:
    case BridgeH:
    case BridgeV:
        return TerrainTown;
    case DungeonFloor:
    case DungeonCracked:
    case StairsDown:
    case CaveWall:
    case DungeonWall:
        return TerrainDungeon;
    case Sand:
    case Desert:
        return TerrainDesert;
    case Snow:
        return TerrainSnow;
    case DarkGrass:
    case Swamp:
        return TerrainForest;
    case Hill:
    case Rocks:
    case Cliff:
        return TerrainMountain;
    default:
        return TerrainGrass;
    }
}

std::uint8_t lowerPassage(int kind)
{
    // Blocks all three waters, shallow ones included, plus kinds 3 and 4. Kind 5 passes through to
    // the last default and stays walkable.
    if (kind < 3 || kind == 3 + Waterfall || kind == 3 + LavaBubbles) {
        return kPassNone;
    }
    if (kind >= kFirstAuto && kind < kFirstPlain) {
        const int a = kind - kFirstAuto;
        return (a == Mountain || a == LavaPool || a == Hedge) ? kPassNone : kPassAll;
    }
    switch (kind - kFirstPlain) {
    case BrickWall:
    case WoodWall:
    case WallTop:
    case DungeonWall:
    case CaveWall:
    case Cliff:
    case Void:
    case Rocks:
        return kPassNone;
    default:
        return kPassAll;
    }
}

std::uint8_t upperPassage(int tile)
{
    switch (tile) {
    case Empty:
    case TreeTop:
    case RoofPeak:
        return kPassAll | kAbove;
    case Flowers:
    case DoorOpen:
    case Spikes:
    case SpikesDown:
    case Bones:
    case Mushroom:
    case StairsUp:
    case TownIcon:
    case CaveIcon:
    case Tower:
    case Chair:
        return kPassAll;
    case Counter:
        return kPassNone | kCounter;
    default:
        // A named tile blocks unless listed above, so a new one added before kUpperNamed starts
        // out solid. Unnamed numbers are passable.
        return tile < kUpperNamed ? kPassNone : kPassAll;
    }
}

} // namespace demo::tiles
