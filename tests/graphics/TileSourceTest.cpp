#include "runtime/graphics/GR_TileSource.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int id;
    int frame;
    WaterAnimation animation;
    TileKind kind;
    // Pixel origins of the top-left, top-right, bottom-left and bottom-right quarters.
    TPoint tl, tr, bl, br;
    bool single;
};

constexpr WaterAnimation kSlow{0, 0};
constexpr WaterAnimation kFast{0, 1};
constexpr WaterAnimation kThreeStep{1, 0};

// One whole 16 x 16 cell at (x, y).
Case cell(int id, int frame, WaterAnimation a, TileKind kind, int x, int y)
{
    return Case{id, frame, a, kind, {x, y}, {x + 8, y}, {x, y + 8}, {x + 8, y + 8}, true};
}

TEST(TileSource, PiecesByIdAndFrameCount)
{
    const Case cases[] = {
        // Water centre, animated 0, 1, 2, 1 every 24 frames; fast every 12; type 1 is 0, 1, 2.
        cell(0, 0, kSlow, TileKind::Water, 0, 64),
        cell(0, 23, kSlow, TileKind::Water, 0, 64),
        cell(0, 24, kSlow, TileKind::Water, 16, 64),
        cell(0, 48, kSlow, TileKind::Water, 32, 64),
        cell(0, 72, kSlow, TileKind::Water, 16, 64),
        cell(0, 96, kSlow, TileKind::Water, 0, 64),
        cell(0, 12, kFast, TileKind::Water, 16, 64),
        cell(0, 72, kThreeStep, TileKind::Water, 0, 64),
        cell(0, 48, kThreeStep, TileKind::Water, 32, 64),
        // Kind 1, all sides open: its four outer corners, one cell.
        cell(1046, 0, kSlow, TileKind::Water, 48, 0),
        // Kind 1 centre is the shared centre of kind 0; kind 2 has its own.
        cell(1000, 0, kSlow, TileKind::Water, 0, 64),
        cell(2000, 0, kSlow, TileKind::Water, 0, 112),
        cell(2049, 0, kSlow, TileKind::Water, 0, 96),
        cell(1049, 24, kSlow, TileKind::Water, 64, 0),
        // Top and bottom open: the horizontal-edge piece.
        cell(33, 0, kSlow, TileKind::Water, 0, 32),
        // Left and right open: the vertical-edge piece.
        cell(32, 0, kSlow, TileKind::Water, 0, 16),
        // Corner flag 1 on water 2 (inner corner top-right): the top-left quarter from the
        // corner-flag piece, the top-right one from the inner-corner piece.
        {52, 0, kSlow, TileKind::Water, {0, 80}, {8, 48}, {0, 72}, {8, 72}, false},
        {50, 0, kSlow, TileKind::Water, {0, 80}, {8, 64}, {0, 72}, {8, 72}, false},
        // Corner flag 8 replaces the bottom-right quarter.
        {400, 0, kSlow, TileKind::Water, {0, 64}, {8, 64}, {0, 72}, {8, 88}, false},
        // All four corner flags make the corner-flag cell, animated like the rest.
        cell(750, 24, kSlow, TileKind::Water, 16, 80),
        // Left side open: vertical edge on the left quarters, centre on the right ones.
        {16, 0, kSlow, TileKind::Water, {0, 16}, {8, 64}, {0, 24}, {8, 72}, false},
        // Inner corner bit 4 (bottom-right).
        {4, 0, kSlow, TileKind::Water, {0, 64}, {8, 64}, {0, 72}, {8, 56}, false},
        // Top and left open with the bottom-right inner corner.
        {35, 0, kSlow, TileKind::Water, {0, 0}, {8, 32}, {0, 24}, {8, 56}, false},
        // Animated tiles: every 6 frames, repeating every 24, whatever the chipset's speed.
        cell(3050, 0, kFast, TileKind::Animated, 64, 64),
        cell(3050, 6, kSlow, TileKind::Animated, 64, 80),
        cell(3050, 12, kSlow, TileKind::Animated, 64, 96),
        cell(3050, 18, kSlow, TileKind::Animated, 64, 112),
        cell(3050, 24, kSlow, TileKind::Animated, 64, 64),
        cell(3000, 0, kSlow, TileKind::Animated, 48, 64),
        cell(3100, 5, kSlow, TileKind::Animated, 80, 64),
        // Autotiles: middle cell, left-middle, single picture; not animated.
        cell(4000, 0, kSlow, TileKind::Autotile, 16, 160),
        cell(4000, 24, kSlow, TileKind::Autotile, 16, 160),
        cell(4016, 0, kSlow, TileKind::Autotile, 0, 160),
        cell(4049, 0, kSlow, TileKind::Autotile, 0, 128),
        {4032, 0, kSlow, TileKind::Autotile, {0, 160}, {40, 160}, {0, 168}, {40, 168}, false},
        // Pattern 1: the inner-corner cell's top-left quarter, the middle cell elsewhere.
        {4001, 0, kSlow, TileKind::Autotile, {32, 128}, {24, 160}, {16, 168}, {24, 168}, false},
        // Autotile 4, all sides open: the four corners of its 3 x 3 grid.
        {4246, 0, kSlow, TileKind::Autotile, {96, 16}, {136, 16}, {96, 56}, {136, 56}, false},
        // Autotile 11, top open: top-middle cell.
        cell(4570, 0, kSlow, TileKind::Autotile, 160, 208),
        // Plain tiles.
        cell(5000, 0, kSlow, TileKind::Lower, 192, 0),
        cell(5005, 0, kSlow, TileKind::Lower, 272, 0),
        cell(5006, 0, kSlow, TileKind::Lower, 192, 16),
        cell(5096, 0, kSlow, TileKind::Lower, 288, 0),
        cell(5143, 0, kSlow, TileKind::Lower, 368, 112),
        cell(10000, 0, kSlow, TileKind::Upper, 288, 128),
        cell(10048, 0, kSlow, TileKind::Upper, 384, 0),
        cell(10143, 0, kSlow, TileKind::Upper, 464, 240),
    };
    for (const Case& c : cases) {
        TileSource s = tileSourceOf(c.id, c.frame, c.animation);
        SCOPED_TRACE(::testing::Message() << "id " << c.id << " frame " << c.frame);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.quarters[0], c.tl);
        EXPECT_EQ(s.quarters[1], c.tr);
        EXPECT_EQ(s.quarters[2], c.bl);
        EXPECT_EQ(s.quarters[3], c.br);
        EXPECT_EQ(s.IsSingleCell(), c.single);
    }
}

TEST(TileSource, OtherIdsShowNothing)
{
    for (int id : {-1, 3001, 3049, 3150, 3999, 4600, 4999, 5144, 9999, 10144, 32767}) {
        EXPECT_EQ(tileSourceOf(id, 0, kSlow).kind, TileKind::None) << id;
    }
}

TEST(TileSource, IndexWithinKind)
{
    EXPECT_EQ(tileSourceOf(2999, 0, kSlow).index, 2);
    EXPECT_EQ(tileSourceOf(3100, 0, kSlow).index, 2);
    EXPECT_EQ(tileSourceOf(4599, 0, kSlow).index, 11);
    EXPECT_EQ(tileSourceOf(5143, 0, kSlow).index, 143);
    EXPECT_EQ(tileSourceOf(10001, 0, kSlow).index, 1);
}

} // namespace
