// Map sketches: the border pattern chosen from the neighbours, and the rows painted into a map.

#include "kit/demo/MapSketch.h"

#include "runtime/database/LD_Map.h"

#include <gtest/gtest.h>

namespace {

using demo::borderPattern;

TEST(DemoSketch, BorderPatternFollowsTheOpenSidesAndInnerCorners)
{
    struct Case {
        bool l, t, r, b, tl, tr, br, bl;
        int pattern;
    };
    const Case cases[] = {
        {true, true, true, true, true, true, true, true, 0},      // surrounded by its own kind
        {true, true, true, true, false, true, true, true, 1},     // only the top-left corner differs
        {true, true, true, true, false, false, false, false, 15}, // all four inner corners
        {false, true, true, true, true, true, true, true, 16},    // left open
        {false, true, true, true, true, false, true, true, 17},   // left open, top-right corner
        {true, false, true, true, true, true, true, false, 22},   // top open, bottom-left corner
        {false, true, false, true, true, true, true, true, 32},   // left and right open
        {true, false, true, false, true, true, true, true, 33},   // top and bottom open
        {false, false, true, true, true, true, false, true, 35},  // top-left open, bottom-right corner
        {true, true, false, false, false, true, true, true, 39},  // bottom-right open, top-left corner
        {false, false, false, true, true, true, true, true, 42},  // all but the bottom
        {false, false, true, false, true, true, true, true, 43},  // all but the right
        {false, true, false, false, true, true, true, true, 44},  // all but the top
        {true, false, false, false, true, true, true, true, 45},  // all but the left
        {false, false, false, false, true, true, true, true, 46}, // alone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(borderPattern(c.l, c.t, c.r, c.b, c.tl, c.tr, c.br, c.bl), c.pattern) << c.pattern;
    }
}

TEST(DemoSketch, PaintsBothLayersWithAutotileBordersAndWaterShores)
{
    using namespace demo::tiles;
    const demo::MapSketch sketch(
        {"..~", ".=~", "..."},
        {{'.', {demo::plain(Grass)}}, {'~', {demo::waterGround(Pond), Empty}}, {'=', {demo::autoGround(Path), Sign}}});
    TLcfMap map;
    sketch.paintInto(map);
    EXPECT_EQ(map.Width, 3);
    EXPECT_EQ(map.Height, 3);
    EXPECT_EQ(map.Lower.Cell(0, 0), 5000);
    EXPECT_EQ(map.Lower.Cell(1, 1), 4000 + 46); // a lone path cell: open on all sides
    EXPECT_EQ(map.Upper.Cell(1, 1), 10000 + Sign);
    EXPECT_EQ(map.Lower.Cell(2, 0), 1000 + 16); // pond: open to the left; the map's edges join
    EXPECT_EQ(map.Lower.Cell(2, 1), 1000 + 40); // open to the left and below
    EXPECT_EQ(sketch.find('=').x, 1);
    EXPECT_THROW(sketch.find('#'), std::invalid_argument);
    EXPECT_THROW(demo::MapSketch({"..", "."}, {{'.', {demo::plain(Grass)}}}), std::invalid_argument);
}

} // namespace
