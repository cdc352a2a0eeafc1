#pragma once

#include "kit/demo/Canvas.h"

#include <cstdint>

namespace demo {

// The demo's one master palette: index 0 transparent (black), sixteen greys, then ramps of eight
// shades (0 darkest, 4 the ramp's own colour, 7 lightest) for every material the art uses.
enum class Ramp : int {
    Grass,
    Leaf,
    Moss,
    Dirt,
    Sand,
    Stone,
    Brick,
    Wood,
    RoofRed,
    RoofBlue,
    Water,
    Deep,
    Skin,
    HairBrown,
    HairGold,
    HairDark,
    ClothRed,
    ClothBlue,
    ClothGreen,
    ClothPurple,
    Gold,
    Lava,
    Ice,
    Sky,
    Dusk,
    Flower,
    Metal,
    Crystal,
    Slime,
};
inline constexpr int kRampCount = 29;
inline constexpr int kShades = 8;

const Palette& masterPalette();

// Palette index of a ramp shade (clamped to 0 ... 7).
std::uint8_t tone(Ramp ramp, int shade);
// Palette index of grey 0 (black) ... 15 (white); never index 0.
std::uint8_t grey(int level);
// A shade between two ramp steps, dithered: level is in sixteenths of a shade (0 ... 112).
std::uint8_t ditherTone(Ramp ramp, int level, int x, int y);

} // namespace demo
