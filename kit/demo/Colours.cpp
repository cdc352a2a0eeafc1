#include "kit/demo/Colours.h"

#include <algorithm>

namespace demo {

namespace {

constexpr int kGreyBase = 1;
constexpr int kRampBase = 17;

// The ramps' middle colours, in the order of the Ramp enumeration.
constexpr Rgb kBase[kRampCount] = {
    {88, 168, 64},   // Grass
    {48, 128, 56},   // Leaf
    {104, 128, 56},  // Moss
    {160, 112, 64},  // Dirt
    {224, 200, 128}, // Sand
    {136, 136, 144}, // Stone
    {176, 88, 64},   // Brick
    {160, 104, 56},  // Wood
    {200, 64, 56},   // RoofRed
    {64, 96, 176},   // RoofBlue
    {56, 136, 216},  // Water
    {24, 64, 152},   // Deep
    {240, 184, 144}, // Skin
    {128, 72, 40},   // HairBrown
    {232, 192, 72},  // HairGold
    {56, 48, 72},    // HairDark
    {208, 56, 64},   // ClothRed
    {56, 88, 200},   // ClothBlue
    {56, 152, 88},   // ClothGreen
    {136, 72, 176},  // ClothPurple
    {240, 184, 32},  // Gold
    {240, 96, 24},   // Lava
    {160, 216, 240}, // Ice
    {112, 168, 240}, // Sky
    {184, 88, 136},  // Dusk
    {240, 112, 168}, // Flower
    {144, 160, 184}, // Metal
    {152, 96, 232},  // Crystal
    {96, 200, 120},  // Slime
};

std::uint8_t mix(int a, int b, int num, int den)
{
    return static_cast<std::uint8_t>(a + (b - a) * num / den);
}

Rgb blend(Rgb a, Rgb b, int num, int den)
{
    return {mix(a.r, b.r, num, den), mix(a.g, b.g, num, den), mix(a.b, b.b, num, den)};
}

Palette buildPalette()
{
    Palette p{};
    for (int g = 0; g < 16; ++g) {
        const auto v = static_cast<std::uint8_t>(g * 17);
        p[kGreyBase + g] = {v, v, v};
    }
    for (int r = 0; r < kRampCount; ++r) {
        const Rgb base = kBase[r];
        // Shadows lean toward a cool violet and lights toward a warm white, which keeps the
        // ramps from looking flat.
        const Rgb dark{static_cast<std::uint8_t>(base.r / 5 + 8), static_cast<std::uint8_t>(base.g / 5 + 4),
                       static_cast<std::uint8_t>(base.b / 4 + 20)};
        const Rgb light = blend(base, Rgb{255, 250, 230}, 3, 4);
        for (int s = 0; s < kShades; ++s) {
            p[kRampBase + r * kShades + s] = s <= 4 ? blend(dark, base, s, 4) : blend(base, light, s - 4, 3);
        }
    }
    // The rest of the palette stays black.
    return p;
}

} // namespace

const Palette& masterPalette()
{
    static const Palette palette = buildPalette();
    return palette;
}

std::uint8_t tone(Ramp ramp, int shade)
{
    shade = std::clamp(shade, 0, kShades - 1);
    return static_cast<std::uint8_t>(kRampBase + static_cast<int>(ramp) * kShades + shade);
}

std::uint8_t grey(int level)
{
    return static_cast<std::uint8_t>(kGreyBase + std::clamp(level, 0, 15));
}

std::uint8_t ditherTone(Ramp ramp, int level, int x, int y)
{
    level = std::clamp(level, 0, (kShades - 1) * 16);
    const int shade = level / 16;
    return tone(ramp, bayer(x, y) < level % 16 ? shade + 1 : shade);
}

} // namespace demo
