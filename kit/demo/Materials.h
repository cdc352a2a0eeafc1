#pragma once

#include <cstdint>

namespace demo {

// Ground textures, each repeating every 16 pixels so that neighbouring tiles always join up.
enum class Material {
    Grass,
    DarkGrass,
    Dirt,
    Sand,
    Cobble,
    Plaza,
    WoodFloor,
    Carpet,
    DungeonFloor,
    Snow,
    Lava,
    Water,
    Deep,
    Flowers,
    TallGrass,
    Forest,
    Mountain,
    Hedge,
    Swamp,
    CaveRock,
    Brick,
    Marble,
    Tatami,
    Checker,
};

// The palette index of a material at pixel (x, y); frame shifts the animated materials
// (water, lava) and variant picks one of several looks of the same ground.
std::uint8_t texel(Material material, int x, int y, int frame = 0, int variant = 0);

} // namespace demo
