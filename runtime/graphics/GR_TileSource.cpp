/*
 * Translates a map tile id into the pixel origins of its four 8 x 8 quarters. tileSourceOf picks a
 * builder by id range; water and autotiles choose each quarter separately from the open sides and
 * inner corners that patternOf gives, while the other kinds take one whole 16 x 16 cell. No state
 * is kept: the result depends only on the id, the frame count and the animation setting. The
 * tables for quarters share one order, which has to stay the same in all of them.
 */
#include "runtime/graphics/GR_TileSource.h"

namespace {

// The sides of a tile whose neighbour is of another kind.
enum Side : unsigned { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };
// Inner-corner bits of a pattern.
enum Corner : unsigned { kCornerTopLeft = 1, kCornerTopRight = 2, kCornerBottomRight = 4, kCornerBottomLeft = 8 };

// Two separate bit sets: open holds Side bits and corners holds Corner bits. Their values overlap,
// so they must not be mixed.
struct Pattern {
    unsigned open = 0;
    unsigned corners = 0;
};

// The pattern number's open sides and inner corners; patterns 47 and 48 are as pattern 0, and
// 49 (the single-tile picture) is handled by the callers.
Pattern patternOf(int p)
{
    // Without open sides the number is itself the corner mask: 5 means the top-left and
    // bottom-right corners.
    if (p < 16) {
        return {0, static_cast<unsigned>(p)};
    }
    // Four groups of four, one open side per group. Only the two corners away from that side can
    // still be inner corners. Pattern 22 is group 1 with v = 2: top open, bottom-left corner.
    if (p < 32) {
        static constexpr unsigned kSides[4] = {kLeft, kTop, kRight, kBottom};
        static constexpr unsigned kFirst[4] = {kCornerTopRight, kCornerBottomRight, kCornerBottomLeft, kCornerTopLeft};
        static constexpr unsigned kSecond[4] = {kCornerBottomRight, kCornerBottomLeft, kCornerTopLeft, kCornerTopRight};
        int group = (p - 16) / 4;
        int v = (p - 16) % 4;
        unsigned corners = ((v & 1) ? kFirst[group] : 0) | ((v & 2) ? kSecond[group] : 0);
        return {kSides[group], corners};
    }
    switch (p) {
    case 32:
        return {kLeft | kRight, 0};
    case 33:
        return {kTop | kBottom, 0};
    // From 34 to 41 two adjoining sides are open, and the odd number of each pair adds the one
    // corner that touches neither side.
    case 34:
    case 35:
        return {kTop | kLeft, p == 35 ? kCornerBottomRight : 0u};
    case 36:
    case 37:
        return {kTop | kRight, p == 37 ? kCornerBottomLeft : 0u};
    case 38:
    case 39:
        return {kBottom | kRight, p == 39 ? kCornerTopLeft : 0u};
    case 40:
    case 41:
        return {kBottom | kLeft, p == 41 ? kCornerTopRight : 0u};
    // With three or four sides open each corner touches an open side, so no inner corner remains.
    case 42:
        return {kTop | kLeft | kRight, 0};
    case 43:
        return {kTop | kLeft | kBottom, 0};
    case 44:
        return {kLeft | kBottom | kRight, 0};
    case 45:
        return {kTop | kRight | kBottom, 0};
    case 46:
        return {kLeft | kTop | kRight | kBottom, 0};
    default:
        return {0, 0};
    }
}

// Each quarter's own sides and inner corner, in the order top-left, top-right, bottom-left,
// bottom-right.
struct QuarterSides {
    unsigned vertical;   // its own top or bottom side
    unsigned horizontal; // its own left or right side
    // The far sides of the tile, which the quarter does not touch. Only autotileSource reads them,
    // when the quarter's own side is closed.
    unsigned otherHorizontal;
    unsigned otherVertical;
    unsigned corner;
};
constexpr QuarterSides kQuarters[4] = {
    {kTop, kLeft, kRight, kBottom, kCornerTopLeft},
    {kTop, kRight, kLeft, kBottom, kCornerTopRight},
    {kBottom, kLeft, kRight, kTop, kCornerBottomLeft},
    {kBottom, kRight, kLeft, kTop, kCornerBottomRight},
};
// Added to a cell's origin, this makes quarter q take the matching quarter of that cell.
constexpr TPoint kQuarterOffset[4] = {{0, 0}, {8, 0}, {0, 8}, {8, 8}};

int floorMod(int a, int n)
{
    int m = a % n;
    return m < 0 ? m + n : m;
}

// The values are row numbers in kWaterPieces, so both must keep the same order.
enum WaterPiece { kOuterCorner, kVerticalEdge, kHorizontalEdge, kInnerCorner, kCentre, kSingle, kCornerFlag };

// Piece origins in 8-pixel units per water kind.
constexpr TPoint kWaterPieces[7][3] = {
    {{0, 0}, {6, 0}, {0, 0}},    // outer corner
    {{0, 2}, {6, 2}, {0, 2}},    // vertical edge
    {{0, 4}, {6, 4}, {0, 4}},    // horizontal edge
    {{0, 6}, {6, 6}, {0, 6}},    // inner corner
    {{0, 8}, {0, 8}, {0, 14}},   // centre
    {{0, 0}, {6, 0}, {0, 12}},   // single
    {{0, 10}, {0, 10}, {0, 12}}, // corner-flag piece
};

int waterFrame(int frameCount, WaterAnimation animation)
{
    // At speed 0, frame 84 is step 3, which shows picture 1 for type 0 and picture 0 for other
    // types.
    int step = frameCount / (animation.speed != 0 ? 12 : 24);
    if (animation.type == 0) {
        static constexpr int kSequence[4] = {0, 1, 2, 1};
        return kSequence[floorMod(step, 4)];
    }
    return floorMod(step, 3);
}

TileSource waterSource(int tileId, int frameCount, WaterAnimation animation)
{
    TileSource s;
    s.kind = TileKind::Water;
    // Id 1234 splits into kind 1, flags 4 and pattern 34. The kind indexes the piece table, so ids
    // must lie in 0 ... 2999.
    int kind = tileId / 1000;
    int flags = (tileId % 1000) / 50;
    int p = tileId % 50;
    s.index = kind;
    // For id 1234 the top and left are open: the quarters become outer corner, horizontal edge,
    // vertical edge and centre, and flag 4 then replaces the bottom-left one.
    Pattern pattern = patternOf(p);
    for (int q = 0; q < 4; ++q) {
        const QuarterSides& sides = kQuarters[q];
        WaterPiece piece;
        if (p == 49) {
            piece = kSingle;
        } else {
            bool vertical = (pattern.open & sides.vertical) != 0;
            bool horizontal = (pattern.open & sides.horizontal) != 0;
            if (vertical && horizontal) {
                piece = kOuterCorner;
            } else if (vertical) {
                // The names cross over here: an open top or bottom side gives an edge that runs
                // horizontally.
                piece = kHorizontalEdge;
            } else if (horizontal) {
                piece = kVerticalEdge;
            } else if ((pattern.corners & sides.corner) != 0) {
                piece = kInnerCorner;
            } else {
                piece = kCentre;
            }
        }
        // Corner flags: bit 1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right quarter.
        if ((flags & (1 << q)) != 0) {
            // Set after the choice above, so a flag wins over any other piece, the single-tile
            // picture included.
            piece = kCornerFlag;
        }
        const TPoint& origin = kWaterPieces[piece][kind];
        s.quarters[q] = TPoint{origin.X * 8 + kQuarterOffset[q].X, origin.Y * 8 + kQuarterOffset[q].Y};
    }
    // The pictures of the animation lie 16 pixels apart to the right, so one shift of all quarters
    // is enough.
    int frame = waterFrame(frameCount, animation);
    for (TPoint& quarter : s.quarters) {
        quarter.X += 16 * frame;
    }
    return s;
}

TileSource autotileSource(int tileId)
{
    TileSource s;
    s.kind = TileKind::Autotile;
    int n = (tileId - 4000) / 50;
    // No need to subtract 4000 first, as it is a multiple of 50. Id 4134 is autotile 2 with
    // pattern 34.
    int p = tileId % 50;
    s.index = n;
    TPoint block = autotileOrigin(n);
    Pattern pattern = patternOf(p);
    for (int q = 0; q < 4; ++q) {
        const QuarterSides& sides = kQuarters[q];
        TPoint cell; // in 8-pixel units within the block
        if (p == 49) {
            // The single-tile picture is the first cell of the block.
            cell = {0, 0};
        } else if ((pattern.open & (sides.vertical | sides.horizontal)) == 0 && (pattern.corners & sides.corner) != 0) {
            // The inner-corner picture is used only where both of the quarter's own sides are
            // closed.
            cell = {4, 0};
        } else {
            auto columnOf = [](unsigned side) { return side == kLeft ? 0 : 2; };
            auto rowOf = [](unsigned side) { return side == kTop ? 0 : 2; };
            // The quarter's own side decides first, then the opposite one, else the middle column.
            // With left and right both open, the left quarters use column 0 and the right ones
            // column 2.
            int column = (pattern.open & sides.horizontal) != 0        ? columnOf(sides.horizontal)
                         : (pattern.open & sides.otherHorizontal) != 0 ? columnOf(sides.otherHorizontal)
                                                                       : 1;
            int row = (pattern.open & sides.vertical) != 0        ? rowOf(sides.vertical)
                      : (pattern.open & sides.otherVertical) != 0 ? rowOf(sides.otherVertical)
                                                                  : 1;
            // The 3 x 3 border cells start 16 pixels below the top of the block. For id 4134 each
            // quarter picks column 0, row 0, so the tile is the whole cell at (0, 208).
            cell = {2 * column, 2 + 2 * row};
        }
        s.quarters[q] = TPoint{block.X + cell.X * 8 + kQuarterOffset[q].X, block.Y + cell.Y * 8 + kQuarterOffset[q].Y};
    }
    return s;
}

TileSource cellSource(TileKind kind, int index, TPoint origin)
{
    TileSource s;
    s.kind = kind;
    s.index = index;
    for (int q = 0; q < 4; ++q) {
        s.quarters[q] = TPoint{origin.X + kQuarterOffset[q].X, origin.Y + kQuarterOffset[q].Y};
    }
    return s;
}

} // namespace

TPoint lowerTileOrigin(int k)
{
    // Tiles run six to a row and 96 to a strip of the sheet's full height. Tile 100 starts the
    // second strip's top row at column 4: (352, 0).
    return TPoint{192 + 96 * (k / 96) + 16 * (k % 6), 16 * ((k % 96) / 6)};
}

TPoint upperTileOrigin(int k)
{
    // Upper tiles continue halfway down the strip where the lower ones stop, hence the 48. Tile 0
    // is at (288, 128) and tile 50 at (416, 0).
    int m = k + 48;
    return TPoint{288 + 96 * (m / 96) + 16 * (k % 6), 16 * ((m % 96) / 6)};
}

TPoint autotileOrigin(int n)
{
    static constexpr TPoint kBlocks[12] = {{0, 128}, {48, 128}, {0, 192},  {48, 192},  {96, 0},   {144, 0},
                                           {96, 64}, {144, 64}, {96, 128}, {144, 128}, {96, 192}, {144, 192}};
    // There is no range check: n must be 0 ... 11, which the id range in tileSourceOf ensures.
    return kBlocks[n];
}

TileSource tileSourceOf(int tileId, int frameCount, WaterAnimation animation)
{
    if (tileId >= 0 && tileId < 3000) {
        return waterSource(tileId, frameCount, animation);
    }
    // Only these exact ids count; 3001, for example, shows nothing.
    if (tileId == 3000 || tileId == 3050 || tileId == 3100) {
        int t = (tileId - 3000) / 50;
        // Each animated tile has its own column of four pictures, changing every 6 frames. Id 3050
        // at frame 20 reads (64, 112).
        return cellSource(TileKind::Animated, t, TPoint{48 + 16 * t, 64 + 16 * floorMod(frameCount / 6, 4)});
    }
    if (tileId >= 4000 && tileId < 4600) {
        return autotileSource(tileId);
    }
    if (tileId >= 5000 && tileId < 5144) {
        return cellSource(TileKind::Lower, tileId - 5000, lowerTileOrigin(tileId - 5000));
    }
    if (tileId >= 10000 && tileId < 10144) {
        return cellSource(TileKind::Upper, tileId - 10000, upperTileOrigin(tileId - 10000));
    }
    return TileSource{};
}
