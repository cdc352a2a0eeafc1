/*
 * Works out ground textures pixel by pixel from arithmetic instead of stored images. The public
 * function folds the coordinates into a 16 by 16 tile, draws a noise value seeded by material and
 * variant, and lets the material's case turn position and noise into a palette index. The grassy
 * materials share one helper and differ in colour ramp and seed, and the rounded shapes share a
 * distance that wraps around the tile.
 */
#include "kit/demo/Materials.h"

#include "kit/demo/Canvas.h"
#include "kit/demo/Colours.h"

namespace demo {

namespace {

// Circular blob test on the 16-pixel torus: the distance wraps, so blobs cross tile edges.
int wrapDist2(int x, int y, int cx, int cy)
{
    // Masking brings negative differences into 0 to 15 before folding to the shorter way round.
    // With x = 1 and cx = 15, -14 & 15 is 2, so the two columns count as 2 apart, not 14.
    int dx = (x - cx) & 15;
    int dy = (y - cy) & 15;
    if (dx > 8) {
        dx = 16 - dx;
    }
    if (dy > 8) {
        dy = 16 - dy;
    }
    return dx * dx + dy * dy;
}

std::uint8_t grassTexel(Ramp ramp, int x, int y, int variant)
{
    const int tx = x & 15, ty = y & 15;
    // Both noise calls must use the same seed, or the dark pixels would no longer sit beneath
    // light ones. The dark test runs first, so it wins where a pixel qualifies for both.
    const int n = noise(tx, ty, 11 + variant);
    // Short blades: a light pixel with a dark one under it.
    if (noise(tx, ty - 1, 11 + variant) > 236) {
        return tone(ramp, 2);
    }
    if (n > 236) {
        return tone(ramp, 6);
    }
    if (n < 40) {
        return tone(ramp, 3);
    }
    return (bayer(tx, ty) < 3 && n > 150) ? tone(ramp, 5) : tone(ramp, 4);
}

} // namespace

std::uint8_t texel(Material material, int x, int y, int frame, int variant)
{
    const int tx = x & 15, ty = y & 15;
    // The seed depends on the enumerator's position, so reordering Material changes the grain.
    // Seven seeds per material keep variants 0 to 6 apart from the next material's.
    const int n = noise(tx, ty, static_cast<int>(material) * 7 + variant);
    switch (material) {
    case Material::Grass:
        return grassTexel(Ramp::Grass, x, y, variant);
    case Material::DarkGrass:
        return grassTexel(Ramp::Leaf, x, y, variant);
    case Material::Swamp:
        return (n > 200) ? tone(Ramp::Water, 2) : grassTexel(Ramp::Moss, x, y, variant);
    case Material::Dirt:
        return n > 220  ? tone(Ramp::Dirt, 5)
               : n < 30 ? tone(Ramp::Dirt, 2)
               : n < 90 ? tone(Ramp::Dirt, 3)
                        : tone(Ramp::Dirt, 4);
    case Material::Sand:
        return n > 230   ? tone(Ramp::Sand, 6)
               : n < 25  ? tone(Ramp::Sand, 2)
               : n < 110 ? tone(Ramp::Sand, 3)
                         : tone(Ramp::Sand, 4);
    case Material::Snow:
        return n > 235 ? tone(Ramp::Ice, 4) : n < 60 ? tone(Ramp::Ice, 6) : tone(Ramp::Ice, 7);
    case Material::Cobble: {
        // Rounded stones in two offset rows per tile.
        const int row = ty / 8;
        // The second row shifts by half a stone: at ty = 8, tx = 3 gives (3 + 4) & 7 = 7, a joint.
        // Eight-pixel stones divide 16 evenly, so the shifted row still meets itself at the tile
        // edge.
        const int sx = (tx + row * 4) & 7, sy = ty & 7;
        if (sx == 7 || sy == 7) {
            return tone(Ramp::Stone, 1);
        }
        if (sx == 0 || sy == 0) {
            return tone(Ramp::Stone, 6);
        }
        return n > 200 ? tone(Ramp::Stone, 5) : tone(Ramp::Stone, 4);
    }
    case Material::Plaza: {
        if (tx == 15 || ty == 15) {
            return tone(Ramp::Sand, 2);
        }
        if (tx == 0 || ty == 0) {
            return tone(Ramp::Sand, 6);
        }
        return n > 210 ? tone(Ramp::Sand, 4) : tone(Ramp::Sand, 5);
    }
    case Material::Marble: {
        if (tx == 15 || ty == 15) {
            return grey(9);
        }
        const bool vein = ((tx + ty * 2 + (n >> 6)) % 11) == 0;
        return vein ? grey(11) : (((tx / 8) + (ty / 8)) & 1) ? grey(14) : grey(13);
    }
    case Material::Checker:
        return (((tx / 8) + (ty / 8)) & 1) ? tone(Ramp::Stone, 6) : tone(Ramp::Stone, 3);
    case Material::WoodFloor: {
        const int plank = ty / 4;
        if ((ty & 3) == 3) {
            return tone(Ramp::Wood, 1);
        }
        // Board ends move 5 pixels per plank so that they do not line up: tx 0, 11, 6 and 1 for
        // planks 0 to 3.
        if (((tx + plank * 5) & 15) == 0) {
            return tone(Ramp::Wood, 2);
        }
        return n > 215 ? tone(Ramp::Wood, 3) : (plank & 1) ? tone(Ramp::Wood, 4) : tone(Ramp::Wood, 5);
    }
    case Material::Tatami:
        if (tx == 0 || tx == 15) {
            return tone(Ramp::ClothGreen, 2);
        }
        return (ty & 1) ? tone(Ramp::Moss, 5) : tone(Ramp::Moss, 6);
    case Material::Carpet: {
        const int dx = tx < 8 ? tx : 15 - tx, dy = ty < 8 ? ty : 15 - ty;
        if (dx + dy == 4) {
            return tone(Ramp::Gold, 4);
        }
        return (dx + dy < 4) ? tone(Ramp::ClothRed, 2) : tone(Ramp::ClothRed, 3);
    }
    case Material::DungeonFloor: {
        const int row = ty / 8;
        const int sx = (tx + row * 3) & 7, sy = ty & 7;
        if (sx == 7 || sy == 7) {
            return grey(2);
        }
        return n > 220 ? tone(Ramp::Stone, 3) : n < 40 ? tone(Ramp::Stone, 1) : tone(Ramp::Stone, 2);
    }
    case Material::CaveRock: {
        // Halved coordinates give patches of 2 by 2 pixels, and n / 4 adds a finer grain. A coarse
        // value of 50 with n = 80 gives 70 / 64 = 1.
        const int v = (noise(tx / 2, ty / 2, 91 + variant) + n / 4) / 64;
        return tone(Ramp::Dirt, v == 0 ? 0 : v == 1 ? 1 : 2);
    }
    case Material::Brick: {
        const int row = ty / 4;
        const int bx = (tx + (row & 1) * 4) & 7;
        if ((ty & 3) == 3 || bx == 7) {
            return tone(Ramp::Stone, 3);
        }
        return n > 200 ? tone(Ramp::Brick, 5) : n < 50 ? tone(Ramp::Brick, 3) : tone(Ramp::Brick, 4);
    }
    case Material::Lava: {
        // Slowly turning hot spots; frame moves them.
        const int d1 = wrapDist2(tx, ty, 4 + frame * 3, 5 + frame);
        const int d2 = wrapDist2(tx, ty, 12 - frame * 2, 12 + frame * 3);
        // Brightness drops one step per 6 units of squared distance from the nearer spot: 13 gives
        // 6 - 2 = 4. Far pixels stop at 2, since the formula alone can fall below zero.
        const int heat = 6 - (d1 < d2 ? d1 : d2) / 6;
        return tone(Ramp::Lava, heat < 2 ? 2 : heat);
    }
    case Material::Water:
    case Material::Deep: {
        const Ramp ramp = material == Material::Water ? Ramp::Water : Ramp::Deep;
        // Wave crests: short light strokes drifting right with the frame.
        const int wx = (tx + frame * 5 + (ty / 4) * 7) & 15;
        // Each group of four rows is offset by 7 so that the strokes do not stack. In row 1 the
        // crest covers tx 0 to 3 at frame 0 and 11 to 14 at frame 1.
        const int band = ty & 3;
        if (band == 1 && wx < 4) {
            return tone(ramp, 6);
        }
        if (band == 2 && wx >= 1 && wx < 5) {
            return tone(ramp, 5);
        }
        return n > 230 ? tone(ramp, 5) : tone(ramp, 4);
    }
    case Material::Flowers: {
        const int d =
            wrapDist2(tx, ty, 4, 4) < wrapDist2(tx, ty, 12, 11) ? wrapDist2(tx, ty, 4, 4) : wrapDist2(tx, ty, 12, 11);
        if (d == 0) {
            return tone(Ramp::Gold, 6);
        }
        if (d <= 2) {
            return (tx + ty) & 8 ? tone(Ramp::Flower, 5) : tone(Ramp::ClothRed, 5);
        }
        return grassTexel(Ramp::Leaf, x, y, variant + 3);
    }
    case Material::TallGrass: {
        const int blade = (tx * 3 + ty) % 5;
        if (blade == 0) {
            return tone(Ramp::Leaf, 2);
        }
        return (ty & 3) == 0 ? tone(Ramp::Grass, 6) : tone(Ramp::Grass, 5);
    }
    case Material::Forest: {
        // Overlapping tree crowns, lit from the top left.
        const int c[3][2] = {{4, 4}, {12, 8}, {5, 13}};
        int best = 99, which = 0;
        for (int i = 0; i < 3; ++i) {
            const int d = wrapDist2(tx, ty, c[i][0], c[i][1]);
            if (d < best) {
                best = d;
                which = i;
            }
        }
        if (best > 26) {
            return tone(Ramp::Leaf, 0);
        }
        // After masking, values above 8 mean left of or above the crown's centre: tx = 2 with a
        // centre at 4 gives 14.
        const int lx = (tx - c[which][0]) & 15, ly = (ty - c[which][1]) & 15;
        const bool lit = (lx > 8 || ly > 8) && best < 14;
        return lit ? tone(Ramp::Leaf, 5) : best > 18 ? tone(Ramp::Leaf, 2) : tone(Ramp::Leaf, 3);
    }
    case Material::Hedge: {
        const int d = wrapDist2(tx, ty, 8, 8);
        return d < 10 ? tone(Ramp::Leaf, 4) : d < 30 ? tone(Ramp::Leaf, 3) : tone(Ramp::Leaf, 2);
    }
    case Material::Mountain: {
        // One small peak per tile: a lit west face, a shaded east face and a snow cap, on a
        // rocky foot.
        const int half = (ty * 8) / 15;
        // The half-width grows from 0 at the top to 8 at the bottom; in row 7 it is 56 / 15 = 3,
        // so the peak spans tx 5 to 11, outline included.
        const int dx = tx - 8;
        if (ty < 2 || dx < -half || dx > half) {
            return n > 160 ? tone(Ramp::Dirt, 2) : tone(Ramp::Moss, 2);
        }
        if (dx == -half || dx == half) {
            return tone(Ramp::Dirt, 1);
        }
        if (ty < 6) {
            return dx < 0 ? grey(15) : tone(Ramp::Ice, 5);
        }
        return dx < 0 ? (n > 200 ? tone(Ramp::Dirt, 6) : tone(Ramp::Dirt, 5))
                      : (n > 200 ? tone(Ramp::Dirt, 2) : tone(Ramp::Dirt, 3));
    }
    }
    // The enumerators all return above; this serves only values outside the enum.
    return tone(Ramp::Stone, 4);
}

} // namespace demo
