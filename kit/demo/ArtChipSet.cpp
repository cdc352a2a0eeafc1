/*
 * Paints the whole 480 x 256 tile sheet pixel by pixel into one canvas of palette indices, which
 * paintChipSet creates, hands to the helpers by reference and returns by value. The left 192
 * pixels hold water, animated tiles and autotiles; their bordered pieces come from a Shape mask
 * that paintBlend turns into inner ground, rim and outer ground. The rest holds 16 x 16 tiles, one
 * per index, drawn by two large switches whose default branches fill slots without a case. The
 * canvas is the only shared state, and later drawing covers earlier drawing, so the order of calls
 * within a tile matters.
 */
#include "kit/demo/Art.h"

#include "kit/demo/Colours.h"
#include "kit/demo/Materials.h"
#include "kit/demo/Tiles.h"

#include <cstdlib>
#include <tuple>
#include <utility>

namespace demo {

namespace {

using namespace tiles;

// Which sides of a 16 x 16 (or 48 x 48) piece show the neighbouring ground, and whether its
// corners are notched (the inner-corner cells).
struct Shape {
    // With all flags off, every pixel counts as inside. A default Shape{} is therefore a plain
    // centre piece, for which paintBlend never uses its outer and rim arguments.
    int w = 16, h = 16;
    bool left = false, top = false, right = false, bottom = false;
    bool notches = false;

    // x and y are relative to the piece, not to the sheet. Each test only takes pixels away: first
    // the border strips, then the rounded corners, then the notches.
    bool inside(int x, int y) const
    {
        // The border strip is 3 pixels wide. On a 16-pixel piece, left removes columns 0 to 2 and
        // right removes columns 13 to 15.
        constexpr int k = 3;
        if ((left && x < k) || (top && y < k) || (right && x >= w - k) || (bottom && y >= h - k)) {
            return false;
        }
        // Round the outer corners where two bordered sides meet.
        const int cx = x < w / 2 ? x : w - 1 - x;
        // cx and cy measure the distance to the nearer side, which folds the four corners into one
        // case: on a 16-pixel piece, x = 12 gives cx = 3, the same as x = 3.
        const int cy = y < h / 2 ? y : h - 1 - y;
        const bool sideX = x < w / 2 ? left : right;
        const bool sideY = y < h / 2 ? top : bottom;
        // The strips are already gone, so cx and cy are at least 3 here and dx and dy are 1 or 2.
        // Only the pair 2, 2 passes the limit (4 + 4 = 8), while 1, 2 gives 5 and stays. Each such
        // corner thus loses a single pixel, at (3, 3) in the top left.
        if (sideX && sideY && cx < k + 2 && cy < k + 2) {
            const int dx = k + 2 - cx, dy = k + 2 - cy;
            if (dx * dx + dy * dy > 6) {
                return false;
            }
        }
        // The sum test rounds the notch: of the 4 x 4 square in the corner, (2, 3), (3, 2) and (3,
        // 3) stay inside and the other 13 pixels go. All four corners are cut together; there is
        // no flag for a single one.
        if (notches && cx < 4 && cy < 4 && cx + cy < 5) {
            return false;
        }
        return true;
    }
};

// The flags run left, top, right, bottom. True puts a strip of outer ground on that side; false
// leaves the side open, so the inner ground runs to the edge of the piece.
Shape sides(int w, int h, bool l, bool t, bool r, bool b)
{
    Shape s;
    s.w = w;
    s.h = h;
    s.left = l;
    s.top = t;
    s.right = r;
    s.bottom = b;
    return s;
}

// No side is bordered here, so the outer ground shows in the corners only. The size stays at the
// default 16 x 16.
Shape notched()
{
    Shape s;
    s.notches = true;
    return s;
}

// Paints inner ground inside the shape and outer ground around it, with a rim along the inner
// side of the border.
void paintBlend(Canvas& c, int ox, int oy, const Shape& shape, Material inner, Material outer, std::uint8_t rim,
                int frame = 0)
{
    // The mask is asked in piece coordinates, but the textures are sampled at sheet coordinates,
    // so pieces that touch on the sheet sample one continuous pattern. The frame reaches only
    // texel; the outline and the rim are the same in every frame.
    for (int y = 0; y < shape.h; ++y) {
        for (int x = 0; x < shape.w; ++x) {
            const bool in = shape.inside(x, y);
            std::uint8_t v;
            if (in) {
                // Neighbours beyond the piece continue into the next piece, so they never
                // make a rim.
                const bool edge = (x > 0 && !shape.inside(x - 1, y)) || (x < shape.w - 1 && !shape.inside(x + 1, y)) ||
                                  (y > 0 && !shape.inside(x, y - 1)) || (y < shape.h - 1 && !shape.inside(x, y + 1));
                // The rim replaces inner pixels rather than outer ones, so the strip of outer
                // ground keeps its full width. Only the four direct neighbours count; a pixel that
                // touches the outside diagonally gets no rim.
                v = edge ? rim : texel(inner, ox + x, oy + y, frame);
            } else {
                v = texel(outer, ox + x, oy + y, frame);
            }
            c.set(ox + x, oy + y, v);
        }
    }
}

// ---- water and animated tiles ----

void paintWaterKind(Canvas& c, int ox, Material outer, std::uint8_t rim, bool withCentre)
{
    // The three frames stand side by side, which makes a water kind 48 pixels wide. From the top,
    // the first four rows are bordered on all sides, on left and right, on top and bottom, and at
    // the corners only.
    for (int f = 0; f < 3; ++f) {
        const int x = ox + 16 * f;
        paintBlend(c, x, 0, sides(16, 16, true, true, true, true), Material::Water, outer, rim, f);
        paintBlend(c, x, 16, sides(16, 16, true, false, true, false), Material::Water, outer, rim, f);
        paintBlend(c, x, 32, sides(16, 16, false, true, false, true), Material::Water, outer, rim, f);
        paintBlend(c, x, 48, notched(), Material::Water, outer, rim, f);
        // The rows from y = 64 to 127 are drawn for one kind only. In the 48 pixels to the right
        // of it, the same rows belong to paintAnimatedTiles, which would paint over them.
        if (withCentre) {
            paintBlend(c, x, 64, Shape{}, Material::Water, outer, rim, f);
            // Corner-flag piece: the deep sea reaching into a corner of shallow water.
            paintBlend(c, x, 80, notched(), Material::Water, Material::Deep, tone(Ramp::Water, 5), f);
            // Deep sea: its single piece (a deep pool inside shallows) and its centre.
            paintBlend(c, x, 96, sides(16, 16, true, true, true, true), Material::Deep, Material::Water,
                       tone(Ramp::Deep, 5), f);
            // An open shape has no outside and no edge, so only the Deep texture is drawn and the
            // Water and rim arguments have no effect.
            paintBlend(c, x, 112, Shape{}, Material::Deep, Material::Water, rim, f);
        }
    }
}

void paintAnimatedTiles(Canvas& c)
{
    // One frame is a row of three tiles: the waterfall at x = 48, the lava at 64 and the spring at
    // 80. The four frames fill y = 64 to 127.
    for (int f = 0; f < 4; ++f) {
        const int y = 64 + 16 * f;
        // Waterfall: falling streaks moving four pixels a frame.
        for (int j = 0; j < 16; ++j) {
            for (int i = 0; i < 16; ++i) {
                // s is the place in a streak cycle of 8 pixels, and (i * 5) % 7 staggers the
                // columns. Adding 64, a multiple of 8, keeps the sum positive without moving the
                // pattern. For i = 1, j = 0, f = 1 the sum is 65, so s = 1, a bright pixel. As 16
                // is a multiple of 8, stacked tiles join without a break.
                const int s = (j - 4 * f + 64 + (i * 5) % 7) & 7;
                // Columns 0 and 15 are tested before the streaks, so the stone banks stay still
                // while the water moves between them.
                const std::uint8_t v = (i == 0 || i == 15) ? tone(Ramp::Stone, 2)
                                       : s < 2             ? tone(Ramp::Ice, 7)
                                       : s < 4             ? tone(Ramp::Water, 6)
                                                           : tone(Ramp::Water, 4);
                c.set(48 + i, y + j, v);
            }
        }
        // Lava: rolling glow with a bubble that swells and bursts.
        for (int j = 0; j < 16; ++j) {
            for (int i = 0; i < 16; ++i) {
                c.set(64 + i, y + j, texel(Material::Lava, i, j, f));
            }
        }
        // r grows 1, 2, 3 over the first three frames, giving an outer radius of 2, 3, 4 and a
        // highlight of 0, 1, 2. In the last frame r is 0, which selects the burst: three loose
        // sparks instead of circles.
        const int r = f == 3 ? 0 : f + 1;
        if (r > 0) {
            c.fillCircle(64 + 8, y + 8, r + 1, tone(Ramp::Lava, 6));
            c.fillCircle(64 + 7, y + 7, r - 1 >= 0 ? r - 1 : 0, tone(Ramp::Gold, 7));
        } else {
            c.set(64 + 5, y + 5, tone(Ramp::Gold, 7));
            c.set(64 + 11, y + 6, tone(Ramp::Gold, 7));
            c.set(64 + 8, y + 3, tone(Ramp::Lava, 7));
        }
        // Sparkling spring: water with a star that travels round the tile.
        for (int j = 0; j < 16; ++j) {
            for (int i = 0; i < 16; ++i) {
                c.set(80 + i, y + j, texel(Material::Water, i, j, f));
            }
        }
        // The low bit of f picks the column and the high bit the row, so the star's centre visits
        // (4, 4), (12, 4), (4, 11) and (12, 11). Its arms reach one pixel further and stay inside
        // the tile.
        const int sx = 80 + 4 + (f & 1) * 8, sy = y + 4 + (f >> 1) * 7;
        c.set(sx, sy, grey(15));
        c.set(sx - 1, sy, tone(Ramp::Ice, 7));
        c.set(sx + 1, sy, tone(Ramp::Ice, 7));
        c.set(sx, sy - 1, tone(Ramp::Ice, 7));
        c.set(sx, sy + 1, tone(Ramp::Ice, 7));
    }
}

// ---- autotiles ----

struct AutoLook {
    // These are the paintBlend arguments that all pieces of one autotile share, so a single lookup
    // keeps the pieces matching.
    Material inner;
    Material outer;
    std::uint8_t rim;
};

// The bare case labels are tile indices, separate from the Material values that share some of
// their names. Any index without a case falls through to the hedge look, so a new autotile shows
// up as hedge until it gets its own case.
AutoLook autoLook(int n)
{
    switch (n) {
    case Path:
        return {Material::Dirt, Material::Grass, tone(Ramp::Dirt, 2)};
    case Road:
        return {Material::Cobble, Material::Grass, tone(Ramp::Stone, 2)};
    case Beach:
        return {Material::Sand, Material::Grass, tone(Ramp::Sand, 3)};
    case TallGrass:
        return {Material::TallGrass, Material::Grass, tone(Ramp::Leaf, 3)};
    case Forest:
        return {Material::Forest, Material::Grass, tone(Ramp::Leaf, 1)};
    case Mountain:
        return {Material::Mountain, Material::Grass, tone(Ramp::Dirt, 1)};
    case FlowerBed:
        return {Material::Flowers, Material::Grass, tone(Ramp::Wood, 3)};
    case SnowField:
        return {Material::Snow, Material::Grass, tone(Ramp::Ice, 5)};
    case Rubble:
        return {Material::CaveRock, Material::DungeonFloor, tone(Ramp::Dirt, 0)};
    case LavaPool:
        return {Material::Lava, Material::DungeonFloor, tone(Ramp::Stone, 1)};
    case Carpet:
        return {Material::Carpet, Material::WoodFloor, tone(Ramp::Gold, 3)};
    default:
        return {Material::Hedge, Material::Grass, tone(Ramp::Leaf, 1)};
    }
}

void paintAutotiles(Canvas& c)
{
    // Top-left pixel of each 48 x 64 block, in index order. The blocks fill x = 0 to 95 from y =
    // 128 down, and x = 96 to 191 over the full height. If kAutoCount grows without a new pair
    // here, the missing origin is zero and that block lands on the water at (0, 0).
    static constexpr int kOrigin[kAutoCount][2] = {{0, 128}, {48, 128}, {0, 192},  {48, 192},  {96, 0},   {144, 0},
                                                   {96, 64}, {144, 64}, {96, 128}, {144, 128}, {96, 192}, {144, 192}};
    for (int n = 0; n < kAutoCount; ++n) {
        const AutoLook look = autoLook(n);
        const int x = kOrigin[n][0], y = kOrigin[n][1];
        // The top row of a block holds the lone piece with borders all round, the plain centre and
        // the notched corners.
        paintBlend(c, x, y, sides(16, 16, true, true, true, true), look.inner, look.outer, look.rim);
        paintBlend(c, x + 16, y, Shape{}, look.inner, look.outer, look.rim);
        paintBlend(c, x + 32, y, notched(), look.inner, look.outer, look.rim);
        // The nine cells below are painted as one 48 x 48 shape. Borders and rim therefore run on
        // from cell to cell, and the middle cell comes out with no border.
        paintBlend(c, x, y + 16, sides(48, 48, true, true, true, true), look.inner, look.outer, look.rim);
    }
}

// ---- plain lower tiles ----

void fillMaterial(Canvas& c, int x, int y, Material m, int variant = 0)
{
    // The texture is sampled from (0, 0), not from the sheet position as paintBlend does, so
    // moving a tile to another slot does not change its look.
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            c.set(x + i, y + j, texel(m, i, j, 0, variant));
        }
    }
}

void paintWallFace(Canvas& c, int x, int y, Material m, std::uint8_t top)
{
    // The material covers the whole tile, so it has to come before the two lines on rows 0 and 15.
    fillMaterial(c, x, y, m);
    c.hline(x, y, 16, top);
    c.hline(x, y + 15, 16, tone(Ramp::Stone, 1));
}

// k chooses the drawing, while x and y give the top-left pixel of the slot on the sheet. Every
// case returns by itself; nothing is drawn after the switch.
void paintLower(Canvas& c, int k, int x, int y)
{
    switch (k) {
    case Grass:
        fillMaterial(c, x, y, Material::Grass);
        return;
    case GrassTufts:
        fillMaterial(c, x, y, Material::Grass, 1);
        for (int i : {3, 10}) {
            c.vline(x + i, y + 9, 3, tone(Ramp::Leaf, 3));
            c.vline(x + i + 2, y + 10, 2, tone(Ramp::Leaf, 3));
            c.set(x + i + 1, y + 8, tone(Ramp::Grass, 6));
        }
        return;
    case GrassFlowers:
        fillMaterial(c, x, y, Material::Grass, 2);
        // Each pair is the middle of a five-pixel cross. The lowest middle is at y = 12, so its
        // petal ends on row 13, still inside the tile.
        for (auto [fx, fy] : {std::pair{4, 4}, std::pair{11, 9}, std::pair{6, 12}}) {
            c.set(x + fx, y + fy, tone(Ramp::Gold, 6));
            c.set(x + fx - 1, y + fy, grey(15));
            c.set(x + fx + 1, y + fy, grey(15));
            c.set(x + fx, y + fy - 1, grey(15));
            c.set(x + fx, y + fy + 1, grey(15));
        }
        return;
    case DarkGrass:
        fillMaterial(c, x, y, Material::DarkGrass);
        return;
    case Dirt:
        fillMaterial(c, x, y, Material::Dirt);
        return;
    case Sand:
        fillMaterial(c, x, y, Material::Sand);
        return;
    case Plaza:
        fillMaterial(c, x, y, Material::Plaza);
        return;
    case WoodFloor:
        fillMaterial(c, x, y, Material::WoodFloor);
        return;
    case RedFloor:
        fillMaterial(c, x, y, Material::Carpet);
        return;
    case DungeonFloor:
        fillMaterial(c, x, y, Material::DungeonFloor);
        return;
    case DungeonCracked:
        fillMaterial(c, x, y, Material::DungeonFloor, 1);
        c.line(x + 3, y + 2, x + 7, y + 8, grey(1));
        c.line(x + 7, y + 8, x + 5, y + 13, grey(1));
        c.line(x + 7, y + 8, x + 12, y + 10, grey(1));
        return;
    case Snow:
        fillMaterial(c, x, y, Material::Snow);
        return;
    case BrickWall:
        paintWallFace(c, x, y, Material::Brick, tone(Ramp::Brick, 6));
        return;
    case WoodWall:
        for (int j = 0; j < 16; ++j) {
            for (int i = 0; i < 16; ++i) {
                // Seams fall on columns 3, 7, 11 and 15. The cycle of 4 divides 16, so the boards
                // keep their width across tiles placed side by side.
                const bool seam = (i & 3) == 3;
                c.set(x + i, y + j, seam ? tone(Ramp::Wood, 2) : (j < 2 ? tone(Ramp::Wood, 6) : tone(Ramp::Wood, 4)));
            }
        }
        c.hline(x, y + 12, 16, tone(Ramp::Wood, 1));
        return;
    case WallTop:
        c.fillRect(x, y, 16, 16, tone(Ramp::HairDark, 2));
        for (int i = 0; i < 16; i += 4) {
            // y is the sheet position, so the slot's row decides the shift: an even row puts the
            // dots on columns 0, 4, 8 and 12, an odd row on 2, 6, 10 and 14.
            c.set(x + i + ((y / 16) & 1) * 2, y + 7, tone(Ramp::HairDark, 3));
        }
        return;
    case DungeonWall:
        paintWallFace(c, x, y, Material::DungeonFloor, tone(Ramp::Stone, 4));
        c.hline(x, y + 7, 16, grey(2));
        return;
    case CaveWall:
        fillMaterial(c, x, y, Material::CaveRock);
        return;
    case Cliff:
        for (int j = 0; j < 16; ++j) {
            for (int i = 0; i < 16; ++i) {
                // i * 2 alone would repeat every three columns; the noise breaks that up. Using j
                // / 3 holds the noise for three rows at a time, so the cracks form short upright
                // strokes rather than single specks.
                const int s = (i * 2 + noise(i, j / 3, 5) / 64) % 6;
                // The crack test comes first, so cracks also cut through the two grassy rows at
                // the top.
                c.set(x + i, y + j, s == 0 ? tone(Ramp::Dirt, 1) : j < 2 ? tone(Ramp::Grass, 3) : tone(Ramp::Dirt, 3));
            }
        }
        return;
    case BridgeH:
    case BridgeV:
        for (int j = 0; j < 16; ++j) {
            for (int i = 0; i < 16; ++i) {
                // Swapping the axes lets both bridges share one drawing. A dark gap comes every
                // fourth pixel along the walkway, and the two outermost pixels on either side
                // across it form the rails.
                const int along = k == BridgeH ? i : j, across = k == BridgeH ? j : i;
                std::uint8_t v = (along & 3) == 3 ? tone(Ramp::Wood, 2) : tone(Ramp::Wood, 5);
                if (across < 2 || across > 13) {
                    v = tone(Ramp::Wood, 1);
                }
                c.set(x + i, y + j, v);
            }
        }
        return;
    case StairsDown:
        for (int j = 0; j < 16; ++j) {
            // Each step is four rows with a dark edge on the last. 5 - j / 4 falls from 5 on the
            // top step to 2 on the lowest, so the stairs darken as they go down.
            c.hline(x, y + j, 16, (j & 3) == 3 ? grey(1) : tone(Ramp::Stone, 5 - j / 4));
        }
        c.vline(x, y, 16, grey(2));
        c.vline(x + 15, y, 16, grey(2));
        return;
    case Void:
        // Index 0: the chasm lets the map's panorama (the cave's stars) show through.
        c.fillRect(x, y, 16, 16, 0);
        return;
    case Checker:
        fillMaterial(c, x, y, Material::Checker);
        return;
    case Swamp:
        fillMaterial(c, x, y, Material::Swamp);
        return;
    case Hill:
        fillMaterial(c, x, y, Material::Grass, 4);
        c.fillEllipse(x + 1, y + 4, 14, 12, tone(Ramp::Grass, 5));
        c.fillEllipse(x + 3, y + 5, 7, 5, tone(Ramp::Grass, 6));
        c.hline(x + 3, y + 15, 10, tone(Ramp::Grass, 2));
        return;
    case Rocks:
        fillMaterial(c, x, y, Material::Mountain);
        c.fillEllipse(x + 2, y + 2, 8, 7, tone(Ramp::Stone, 5));
        c.fillEllipse(x + 7, y + 7, 8, 8, tone(Ramp::Stone, 4));
        return;
    case Desert:
        fillMaterial(c, x, y, Material::Sand, 3);
        for (int i = 0; i < 16; ++i) {
            // The ripple changes between rows 6 and 7 every four columns. Column 15 is on row 7
            // and column 0 on row 6, so the zigzag carries on into the next tile.
            c.set(x + i, y + 6 + (i / 4 & 1), tone(Ramp::Sand, 6));
        }
        return;
    case Ruins:
        fillMaterial(c, x, y, Material::Grass, 5);
        c.fillRect(x + 2, y + 3, 5, 4, tone(Ramp::Stone, 4));
        c.fillRect(x + 8, y + 9, 6, 4, tone(Ramp::Stone, 3));
        return;
    case Marble:
        fillMaterial(c, x, y, Material::Marble);
        return;
    case Tatami:
        fillMaterial(c, x, y, Material::Tatami);
        return;
    default: {
        // The rest of the sheet: coloured floor mosaics, so every slot holds a usable tile.
        static constexpr Ramp kMosaic[] = {Ramp::Stone,       Ramp::Sand,  Ramp::ClothBlue, Ramp::ClothGreen,
                                           Ramp::ClothPurple, Ramp::Ice,   Ramp::Brick,     Ramp::Wood,
                                           Ramp::Moss,        Ramp::Metal, Ramp::Crystal,   Ramp::Gold};
        // For k = kLowerNamed + 14, 14 % 12 = 2 picks ClothBlue and 14 / 12 = 1 picks the second
        // style; the whole set repeats after 48 tiles. Each index below kLowerNamed needs its own
        // case above, because here it could give a negative array index.
        const Ramp ramp = kMosaic[(k - kLowerNamed) % 12];
        const int style = ((k - kLowerNamed) / 12) % 4;
        for (int j = 0; j < 16; ++j) {
            for (int i = 0; i < 16; ++i) {
                int s;
                switch (style) {
                case 0:
                    s = ((i / 4 + j / 4) & 1) ? 5 : 3;
                    break;
                case 1:
                    // The light edges are tested before the dark ones, so the corners (15, 0) and
                    // (0, 15), where the two meet, come out light.
                    s = (i == 0 || j == 0) ? 6 : (i == 15 || j == 15) ? 1 : 4;
                    break;
                case 2:
                    s = (std::abs(i - 8) + std::abs(j - 8) < 6) ? 5 : 2;
                    break;
                default:
                    // The diagonals are 8 pixels apart along i + j, and 16 is a multiple of 8, so
                    // they meet those of a neighbouring tile.
                    s = ((i + j) & 7) == 0 ? 6 : 3;
                    break;
                }
                c.set(x + i, y + j, tone(ramp, s));
            }
        }
        return;
    }
    }
}

// ---- plain upper tiles ----

void shadowOval(Canvas& c, int x, int y, int w)
{
    // The shadow is one flat row of w pixels. It overwrites what is there, so whatever stands on
    // that row is replaced.
    for (int i = 0; i < w; ++i) {
        c.set(x + i, y, grey(3));
    }
}

void paintChest(Canvas& c, int x, int y, bool open)
{
    // The box and its gold band are common to both states. The lids drawn below reach down to row
    // 6 and cover the top line of the box frame, which is why the box comes first.
    c.fillRect(x + 2, y + 6, 12, 9, tone(Ramp::Wood, 3));
    c.frameRect(x + 2, y + 6, 12, 9, tone(Ramp::Wood, 1));
    c.hline(x + 2, y + 9, 12, tone(Ramp::Gold, 4));
    if (open) {
        c.fillRect(x + 3, y + 2, 10, 5, tone(Ramp::Wood, 2));
        c.fillRect(x + 4, y + 7, 8, 2, tone(Ramp::Gold, 7));
    } else {
        c.fillRect(x + 2, y + 3, 12, 4, tone(Ramp::Wood, 5));
        c.frameRect(x + 2, y + 3, 12, 4, tone(Ramp::Wood, 1));
        // The lock covers rows 8 to 10 and so sits across the gold band on row 9; it must be drawn
        // after the band.
        c.fillRect(x + 7, y + 8, 2, 3, tone(Ramp::Gold, 6));
    }
}

void paintRoof(Canvas& c, int x, int y, Ramp ramp, int side)
{
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            const bool row = (j & 3) == 3;
            // Each course of four rows shifts the seams by 3: columns 0 and 8 in the first, 5 and
            // 13 in the second, 2 and 10 in the third, 7 and 15 in the last. The cycle of 8 keeps
            // roof tiles joined sideways.
            const bool seam = ((i + (j / 4) * 3) & 7) == 0;
            c.set(x + i, y + j, row ? tone(ramp, 1) : seam ? tone(ramp, 2) : tone(ramp, j < 8 ? 5 : 4));
        }
    }
    // side is negative for the left end, positive for the right end and 0 for a middle piece,
    // which gets no edge so that it can repeat.
    if (side < 0) {
        c.vline(x, y, 16, tone(ramp, 0));
        c.vline(x + 1, y, 16, tone(ramp, 6));
    } else if (side > 0) {
        c.vline(x + 15, y, 16, tone(ramp, 0));
        c.vline(x + 14, y, 16, tone(ramp, 2));
    }
}

void paintWall(Canvas& c, int x, int y)
{
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            // Courses are 8 rows high and the lower one is shifted by half a brick: the upright
            // joint is at column 0 in rows 0 to 6 and at column 8 in rows 8 to 14. Rows 7 and 15
            // are mortar, though the line below then covers row 15.
            c.set(x + i, y + j,
                  ((j & 7) == 7 || (((i + (j / 8) * 8) & 15) == 0)) ? tone(Ramp::Sand, 3) : tone(Ramp::Sand, 6));
        }
    }
    c.hline(x, y + 15, 16, tone(Ramp::Stone, 2));
}

// Tiles here need not fill their slot. Pixels they leave alone keep what the new canvas held, and
// Empty draws nothing at all.
void paintUpper(Canvas& c, int k, int x, int y)
{
    switch (k) {
    case Empty:
        return;
    case TreeTop:
        c.fillEllipse(x, y + 1, 16, 15, tone(Ramp::Leaf, 1));
        c.fillEllipse(x + 1, y + 2, 14, 14, tone(Ramp::Leaf, 3));
        c.fillEllipse(x + 3, y + 3, 8, 7, tone(Ramp::Leaf, 5));
        c.set(x + 5, y + 5, tone(Ramp::Leaf, 7));
        c.set(x + 11, y + 9, tone(Ramp::Leaf, 5));
        return;
    case TreeTrunk:
        c.fillEllipse(x + 3, y + 12, 10, 4, grey(3));
        c.fillEllipse(x, y - 6, 16, 12, tone(Ramp::Leaf, 1));
        c.fillEllipse(x + 1, y - 6, 14, 11, tone(Ramp::Leaf, 3));
        c.fillRect(x + 6, y + 5, 4, 9, tone(Ramp::Wood, 2));
        c.vline(x + 7, y + 6, 7, tone(Ramp::Wood, 4));
        return;
    case Bush:
        c.fillEllipse(x + 1, y + 5, 14, 11, tone(Ramp::Leaf, 1));
        c.fillEllipse(x + 2, y + 5, 12, 10, tone(Ramp::Leaf, 3));
        c.fillEllipse(x + 4, y + 6, 5, 4, tone(Ramp::Leaf, 5));
        return;
    case Rock:
        c.fillEllipse(x + 1, y + 5, 14, 11, grey(4));
        c.fillEllipse(x + 2, y + 5, 12, 9, tone(Ramp::Stone, 4));
        c.fillEllipse(x + 4, y + 6, 5, 3, tone(Ramp::Stone, 6));
        return;
    case FenceH:
        c.fillRect(x + 1, y + 5, 2, 10, tone(Ramp::Wood, 2));
        c.fillRect(x + 13, y + 5, 2, 10, tone(Ramp::Wood, 2));
        // Both rails run the full 16 pixels, so fences placed side by side join up. They are drawn
        // after the posts and pass in front of them.
        c.hline(x, y + 7, 16, tone(Ramp::Wood, 5));
        c.hline(x, y + 11, 16, tone(Ramp::Wood, 4));
        return;
    case FenceV:
        c.fillRect(x + 7, y, 2, 16, tone(Ramp::Wood, 4));
        c.vline(x + 7, y, 16, tone(Ramp::Wood, 6));
        return;
    case Sign:
    case InnSign:
    case ShopSign:
        c.fillRect(x + 7, y + 9, 2, 7, tone(Ramp::Wood, 2));
        c.fillRect(x + 2, y + 2, 12, 8, tone(Ramp::Wood, 5));
        c.frameRect(x + 2, y + 2, 12, 8, tone(Ramp::Wood, 1));
        // The three signs share post and board; only the picture on the board depends on k.
        if (k == InnSign) {
            c.fillRect(x + 5, y + 4, 6, 4, tone(Ramp::ClothBlue, 5)); // a bed
            c.fillRect(x + 5, y + 4, 2, 2, grey(15));
        } else if (k == ShopSign) {
            c.fillCircle(x + 8, y + 6, 2, tone(Ramp::Gold, 6)); // a coin
        } else {
            c.hline(x + 4, y + 4, 8, tone(Ramp::Wood, 2));
            c.hline(x + 4, y + 7, 6, tone(Ramp::Wood, 2));
        }
        return;
    case Flowers:
        // The braced list works only while all its tuples have the same type, here two ints and a
        // Ramp. The stem goes first, then the head, then the gold middle on top.
        for (auto [fx, fy, r] :
             {std::tuple{4, 6, Ramp::Flower}, std::tuple{10, 4, Ramp::Gold}, std::tuple{8, 11, Ramp::ClothRed}}) {
            c.vline(x + fx, y + fy + 1, 3, tone(Ramp::Leaf, 3));
            c.fillCircle(x + fx, y + fy, 1, tone(r, 5));
            c.set(x + fx, y + fy, tone(Ramp::Gold, 7));
        }
        return;
    case RoofLeft:
        paintRoof(c, x, y, Ramp::RoofRed, -1);
        return;
    case RoofMid:
        paintRoof(c, x, y, Ramp::RoofRed, 0);
        return;
    case RoofRight:
        paintRoof(c, x, y, Ramp::RoofRed, 1);
        return;
    case BlueRoofLeft:
        paintRoof(c, x, y, Ramp::RoofBlue, -1);
        return;
    case BlueRoofMid:
        paintRoof(c, x, y, Ramp::RoofBlue, 0);
        return;
    case BlueRoofRight:
        paintRoof(c, x, y, Ramp::RoofBlue, 1);
        return;
    case RoofPeak:
        c.fillRect(x, y + 10, 16, 6, tone(Ramp::RoofRed, 3));
        c.hline(x, y + 10, 16, tone(Ramp::RoofRed, 6));
        c.hline(x, y + 13, 16, tone(Ramp::RoofRed, 1));
        return;
    case WallPlain:
        paintWall(c, x, y);
        return;
    case WallWindow:
    case WindowLit:
        paintWall(c, x, y);
        c.fillRect(x + 4, y + 3, 8, 8, tone(Ramp::Wood, 1));
        // The lit and the plain window differ only in the colour of the pane. The bars are drawn
        // after it, or the pane would hide them.
        c.fillRect(x + 5, y + 4, 6, 6, k == WindowLit ? tone(Ramp::Gold, 6) : tone(Ramp::Sky, 5));
        c.vline(x + 8, y + 4, 6, tone(Ramp::Wood, 2));
        c.hline(x + 5, y + 7, 6, tone(Ramp::Wood, 2));
        return;
    case DoorClosed:
    case DoorOpen:
        paintWall(c, x, y);
        // The frame reaches down to row 15 and replaces the wall's stone line there, so the
        // doorway stands open to the ground.
        c.fillRect(x + 3, y + 2, 10, 14, tone(Ramp::Wood, 1));
        if (k == DoorClosed) {
            c.fillRect(x + 4, y + 3, 8, 13, tone(Ramp::Wood, 4));
            c.vline(x + 8, y + 3, 13, tone(Ramp::Wood, 2));
            c.set(x + 10, y + 9, tone(Ramp::Gold, 6));
        } else {
            c.fillRect(x + 4, y + 3, 8, 13, grey(1));
            c.fillRect(x + 4, y + 3, 2, 13, tone(Ramp::Wood, 4));
        }
        return;
    case ChestClosed:
        paintChest(c, x, y, false);
        return;
    case ChestOpen:
        paintChest(c, x, y, true);
        return;
    case Barrel:
        c.fillEllipse(x + 3, y + 3, 10, 13, tone(Ramp::Wood, 3));
        c.hline(x + 3, y + 6, 10, tone(Ramp::Metal, 2));
        c.hline(x + 3, y + 12, 10, tone(Ramp::Metal, 2));
        c.vline(x + 6, y + 4, 11, tone(Ramp::Wood, 5));
        return;
    case Pot:
        c.fillEllipse(x + 3, y + 5, 10, 11, tone(Ramp::Brick, 3));
        c.fillRect(x + 5, y + 3, 6, 3, tone(Ramp::Brick, 4));
        c.fillEllipse(x + 5, y + 7, 3, 4, tone(Ramp::Brick, 6));
        return;
    case Counter:
        c.fillRect(x, y + 3, 16, 13, tone(Ramp::Wood, 3));
        c.fillRect(x, y + 3, 16, 4, tone(Ramp::Wood, 6));
        c.hline(x, y + 7, 16, tone(Ramp::Wood, 1));
        return;
    case BedTop:
        // The wooden frame reaches row 15 here and starts at row 0 in BedBottom, and the blanket
        // has the same columns in both, so the two tiles join into one bed when stacked.
        c.fillRect(x + 1, y + 2, 14, 14, tone(Ramp::Wood, 2));
        c.fillRect(x + 2, y + 3, 12, 6, grey(15));
        c.fillRect(x + 2, y + 10, 12, 6, tone(Ramp::ClothBlue, 4));
        return;
    case BedBottom:
        c.fillRect(x + 1, y, 14, 14, tone(Ramp::Wood, 2));
        c.fillRect(x + 2, y, 12, 12, tone(Ramp::ClothBlue, 4));
        c.hline(x + 2, y + 5, 12, tone(Ramp::ClothBlue, 6));
        return;
    case Table:
        c.fillRect(x + 1, y + 4, 14, 8, tone(Ramp::Wood, 5));
        c.fillRect(x + 1, y + 12, 14, 2, tone(Ramp::Wood, 2));
        c.fillRect(x + 2, y + 14, 2, 2, tone(Ramp::Wood, 1));
        c.fillRect(x + 12, y + 14, 2, 2, tone(Ramp::Wood, 1));
        return;
    case Chair:
        c.fillRect(x + 4, y + 4, 8, 3, tone(Ramp::Wood, 4));
        c.fillRect(x + 4, y + 8, 8, 4, tone(Ramp::Wood, 5));
        c.fillRect(x + 4, y + 12, 2, 4, tone(Ramp::Wood, 2));
        c.fillRect(x + 10, y + 12, 2, 4, tone(Ramp::Wood, 2));
        return;
    case Bookshelf:
        c.fillRect(x, y, 16, 16, tone(Ramp::Wood, 2));
        for (int shelf = 0; shelf < 3; ++shelf) {
            for (int b = 0; b < 6; ++b) {
                static constexpr Ramp kBooks[] = {Ramp::ClothRed, Ramp::ClothBlue, Ramp::ClothGreen, Ramp::Gold,
                                                  Ramp::ClothPurple};
                // Books are 2 wide and 4 high on shelves 5 rows apart, so rows 0, 5, 10 and 15
                // stay free as boards. Adding shelf shifts the colours by one on each shelf, and b
                // & 1 changes the shade between neighbours.
                c.fillRect(x + 2 + b * 2, y + 1 + shelf * 5, 2, 4, tone(kBooks[(b + shelf) % 5], 4 + (b & 1)));
            }
        }
        return;
    case Crate:
        c.fillRect(x + 2, y + 3, 12, 12, tone(Ramp::Wood, 4));
        c.frameRect(x + 2, y + 3, 12, 12, tone(Ramp::Wood, 1));
        c.line(x + 2, y + 3, x + 13, y + 14, tone(Ramp::Wood, 2));
        return;
    case TownIcon:
        c.fillRect(x + 2, y + 8, 5, 6, tone(Ramp::Sand, 6));
        c.fillTriangle(x + 1, y + 8, x + 4, y + 4, x + 7, y + 8, tone(Ramp::RoofRed, 4));
        c.fillRect(x + 9, y + 7, 5, 7, tone(Ramp::Sand, 6));
        c.fillTriangle(x + 8, y + 7, x + 11, y + 3, x + 14, y + 7, tone(Ramp::RoofBlue, 4));
        c.set(x + 4, y + 11, tone(Ramp::Wood, 1));
        c.set(x + 11, y + 10, tone(Ramp::Wood, 1));
        return;
    case CaveIcon:
        c.fillEllipse(x, y + 2, 16, 16, tone(Ramp::Dirt, 3));
        c.fillEllipse(x + 4, y + 7, 8, 10, grey(0));
        c.fillEllipse(x + 2, y + 3, 6, 4, tone(Ramp::Dirt, 5));
        return;
    case Tower:
        c.fillRect(x + 5, y + 3, 6, 12, tone(Ramp::Stone, 4));
        c.fillRect(x + 4, y + 1, 8, 3, tone(Ramp::Stone, 5));
        c.set(x + 7, y + 6, grey(1));
        c.fillRect(x + 7, y + 11, 2, 4, grey(1));
        return;
    case Shrine:
        c.fillRect(x + 2, y + 12, 12, 3, tone(Ramp::Stone, 4));
        c.fillRect(x + 4, y + 4, 8, 8, tone(Ramp::Stone, 5));
        c.fillTriangle(x + 2, y + 5, x + 8, y + 0, x + 14, y + 5, tone(Ramp::ClothRed, 4));
        return;
    case Torch:
        c.fillRect(x + 7, y + 7, 2, 7, tone(Ramp::Wood, 2));
        c.fillEllipse(x + 5, y + 1, 6, 8, tone(Ramp::Lava, 5));
        c.fillEllipse(x + 6, y + 3, 4, 5, tone(Ramp::Gold, 7));
        return;
    case Spikes:
    case SpikesDown:
        c.fillRect(x + 1, y + 1, 14, 14, grey(3));
        for (int sy = 0; sy < 3; ++sy) {
            for (int sx = 0; sx < 3; ++sx) {
                // The nine spikes stand on a grid 4 pixels apart, centred on 3, 7 and 11. Both
                // states use the same centres, so the holes lie where the spikes come out.
                const int px = x + 3 + sx * 4, py = y + 3 + sy * 4;
                if (k == Spikes) {
                    c.fillTriangle(px - 1, py + 2, px + 1, py - 2, px + 2, py + 2, tone(Ramp::Metal, 6));
                } else {
                    c.set(px, py, grey(1));
                }
            }
        }
        return;
    case SaveCrystal:
        c.fillEllipse(x + 3, y + 12, 10, 4, tone(Ramp::Crystal, 2));
        // The two halves share the edge at x + 8, a darker one on the left and a lighter one on
        // the right. The bright line is drawn last and covers the seam between them.
        c.fillTriangle(x + 8, y, x + 3, y + 7, x + 8, y + 14, tone(Ramp::Crystal, 4));
        c.fillTriangle(x + 8, y, x + 13, y + 7, x + 8, y + 14, tone(Ramp::Crystal, 6));
        c.line(x + 8, y + 1, x + 8, y + 13, tone(Ramp::Crystal, 7));
        return;
    case Well:
        c.fillEllipse(x + 1, y + 6, 14, 10, tone(Ramp::Stone, 4));
        c.fillEllipse(x + 4, y + 8, 8, 5, tone(Ramp::Deep, 2));
        c.vline(x + 2, y + 1, 9, tone(Ramp::Wood, 2));
        c.vline(x + 13, y + 1, 9, tone(Ramp::Wood, 2));
        c.hline(x + 2, y + 1, 12, tone(Ramp::Wood, 4));
        return;
    case LampPost:
        c.fillRect(x + 7, y + 5, 2, 11, grey(3));
        c.fillRect(x + 5, y + 1, 6, 5, grey(2));
        c.fillRect(x + 6, y + 2, 4, 3, tone(Ramp::Gold, 7));
        return;
    case Stalagmite:
        c.fillTriangle(x + 3, y + 15, x + 8, y + 1, x + 13, y + 15, tone(Ramp::Dirt, 3));
        c.line(x + 8, y + 2, x + 6, y + 14, tone(Ramp::Dirt, 5));
        return;
    case Bones:
        c.fillEllipse(x + 4, y + 6, 6, 5, grey(13));
        c.set(x + 5, y + 8, grey(2));
        c.set(x + 8, y + 8, grey(2));
        c.line(x + 9, y + 12, x + 14, y + 10, grey(12));
        return;
    case Grave:
        c.fillEllipse(x + 3, y + 2, 10, 8, tone(Ramp::Stone, 4));
        // This has the same tone as the ellipse before it, so the two merge into one stone with a
        // rounded top.
        c.fillRect(x + 3, y + 6, 10, 8, tone(Ramp::Stone, 4));
        c.fillRect(x + 2, y + 13, 12, 2, tone(Ramp::Stone, 2));
        c.vline(x + 8, y + 5, 5, tone(Ramp::Stone, 2));
        c.hline(x + 6, y + 6, 5, tone(Ramp::Stone, 2));
        return;
    case StairsUp:
        for (int j = 0; j < 16; ++j) {
            // The reverse of StairsDown: the light edge is on the first row of each step, and 2 +
            // j / 4 rises from 2 at the top to 5 at the bottom.
            c.hline(x + 1, y + j, 14, (j & 3) == 0 ? tone(Ramp::Stone, 6) : tone(Ramp::Stone, 2 + j / 4));
        }
        return;
    case PillarTop:
        // The shaft runs to row 15 and PillarBase starts its own at row 0, with the same columns
        // and highlight, so the pair stacks without a gap.
        c.fillRect(x + 3, y, 10, 16, tone(Ramp::Stone, 5));
        c.fillRect(x + 2, y, 12, 3, tone(Ramp::Stone, 6));
        c.vline(x + 5, y + 3, 13, tone(Ramp::Stone, 7));
        return;
    case PillarBase:
        c.fillRect(x + 3, y, 10, 13, tone(Ramp::Stone, 5));
        c.fillRect(x + 2, y + 12, 12, 4, tone(Ramp::Stone, 3));
        c.vline(x + 5, y, 12, tone(Ramp::Stone, 7));
        return;
    case Mushroom:
        c.fillRect(x + 7, y + 9, 2, 5, grey(14));
        c.fillEllipse(x + 4, y + 5, 8, 5, tone(Ramp::ClothRed, 4));
        c.set(x + 6, y + 6, grey(15));
        c.set(x + 9, y + 7, grey(15));
        return;
    case Lever:
    case LeverOn:
        c.fillRect(x + 4, y + 11, 8, 4, tone(Ramp::Stone, 3));
        // The lever's foot is shared; k only decides which way the handle leans, to x + 4 or to x
        // + 12. The knob repeats the same choice and must move with it.
        c.line(x + 8, y + 11, k == Lever ? x + 4 : x + 12, y + 4, tone(Ramp::Metal, 5));
        c.fillCircle(k == Lever ? x + 4 : x + 12, y + 4, 1, tone(Ramp::ClothRed, 5));
        return;
    case Stump:
        c.fillEllipse(x + 3, y + 7, 10, 8, tone(Ramp::Wood, 2));
        c.fillEllipse(x + 3, y + 5, 10, 6, tone(Ramp::Wood, 5));
        c.fillEllipse(x + 6, y + 6, 4, 3, tone(Ramp::Wood, 3));
        return;
    default: {
        // Spare decorations for the rest of the sheet: crystals and pots in many colours.
        static constexpr Ramp kHues[] = {Ramp::Crystal,    Ramp::Ice,  Ramp::Gold,      Ramp::Flower,
                                         Ramp::ClothGreen, Ramp::Lava, Ramp::ClothBlue, Ramp::Slime};
        // k is used as it is, not counted from the first spare slot. Hues change with each index,
        // and the shape changes every eight: k = 107 gives hue 3 (Flower), and 107 / 8 = 13 is
        // odd, so it becomes a pot.
        const Ramp hue = kHues[k % 8];
        if ((k / 8) & 1) {
            c.fillEllipse(x + 3, y + 5, 10, 11, tone(hue, 3));
            c.fillEllipse(x + 5, y + 7, 3, 4, tone(hue, 6));
            c.fillRect(x + 5, y + 3, 6, 3, tone(hue, 4));
        } else {
            c.fillTriangle(x + 5, y + 15, x + 7, y + 3, x + 10, y + 15, tone(hue, 4));
            c.fillTriangle(x + 8, y + 15, x + 11, y + 7, x + 13, y + 15, tone(hue, 6));
            c.fillTriangle(x + 2, y + 15, x + 4, y + 9, x + 6, y + 15, tone(hue, 3));
        }
        // Drawn last, the shadow takes over row 15 from column 3 to 12 and so covers the foot of
        // either shape.
        shadowOval(c, x + 3, y + 15, 10);
        return;
    }
    }
}

} // namespace

Canvas paintChipSet()
{
    Canvas c(480, 256, masterPalette());
    paintWaterKind(c, 0, Material::Grass, tone(Ramp::Sand, 6), true);
    // The second kind starts one block of 48 pixels to the right and stops above y = 64, which
    // leaves room for the animated tiles.
    paintWaterKind(c, 48, Material::Grass, tone(Ramp::Stone, 5), false);
    paintAnimatedTiles(c);
    paintAutotiles(c);
    for (int k = 0; k < kLowerCount; ++k) {
        // Tiles fill blocks of 6 columns by 16 rows, 96 per block. k = 100 lands at x = 192 + 96 +
        // 64 = 352, y = 0. More than 144 lower tiles would run into the upper ones, which start
        // half-way down the second block.
        paintLower(c, k, 192 + 96 * (k / 96) + 16 * (k % 6), 16 * ((k % 96) / 6));
    }
    for (int k = 0; k < kUpperCount; ++k) {
        // The shift of 48 skips the eight rows that lower tiles may use in the shared block, so k
        // = 0 lands at (288, 128) and k = 48 at (384, 0). As 48 is a multiple of 6, k % 6 still
        // gives the right column. An index of 144 would already start at x = 480, beyond the
        // canvas.
        const int m = k + 48;
        paintUpper(c, k, 288 + 96 * (m / 96) + 16 * (k % 6), 16 * ((m % 96) / 6));
    }
    return c;
}

} // namespace demo
