/*
 * Tests drawing map tiles from a chipset picture, the flags that tell solid tiles, and loading by
 * name. A test picture gives pixels indices computed from their position; after DrawTile, the
 * board is compared with the pieces that tileSourceOf names for the same id and frame. Clear
 * pixels, scaling and translucency are checked on top of that, and DrawTileRow is held to the
 * result of single DrawTile calls. Transparency and translucency stay set on the chipset between
 * draws, so tests that loop over tiles set them anew or reset them.
 */
#include "runtime/graphics/GR_ChipSet.h"

#include "tests/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A distinct non-zero index for most pixels, so that a drawn pixel tells where it came from.
int pattern(int x, int y)
{
    // The remainder is 0 to 254, so adding 1 keeps the index in a byte and off 0, the clear index.
    // Neighbours differ: (0, 0) gives 1, (1, 0) gives 8 and (0, 1) gives 14.
    return (x * 7 + y * 13) % 255 + 1;
}

void loadPattern(TLcfChipSetGraphic& chipSet)
{
    chipSet.SetPicture(makeBitmap(480, 256, pattern));
}

// Every pixel of the size x size tile at (x, y) of the board against the source quarters.
void expectTileFrom(TVelinBoard& board, TVelinSheet& sheet, int x, int y, int size, const TileSource& source)
{
    for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) {
            // Maps the board pixel back to the 16 x 16 tile, rounding down. At size 32, dx 17
            // gives sx 8, the first column of the right-hand quarters.
            int sx = dx * 16 / size;
            int sy = dy * 16 / size;
            // Quarters are ordered top left, top right, bottom left, bottom right, each 8 x 8 with
            // its own place in the picture. A plain tile passes through the same check as one put
            // together from scattered pieces.
            const TPoint& q = source.quarters[(sy / 8) * 2 + sx / 8];
            std::uint16_t expected = sheet.Colors()[sheet.Row(q.Y + sy % 8)[q.X + sx % 8]];
            ASSERT_EQ(board.Row(y + dy)[x + dx], expected) << "pixel " << dx << "," << dy;
        }
    }
}

TEST(ChipSetGraphic, DrawsWaterAutotilesAndPlainTilesFromTheirPieces)
{
    TLcfChipSetGraphic chipSet;
    loadPattern(chipSet);
    TVelinBoard board;
    board.SetSize(64, 32);
    // Covers water (52, 0, 1046), autotiles (4001, 4032), a plain lower tile, an upper tile and an
    // animated tile (3050). Two frame counts are used because some of these change with time.
    for (int id : {52, 0, 4001, 4032, 5000, 10048, 3050, 1046}) {
        for (int frame : {0, 30}) {
            // Without clearing, pixels of the previous tile could hide a tile that was not drawn.
            board.Clear();
            chipSet.DrawTile(board, 16, 8, id, frame);
            SCOPED_TRACE(::testing::Message() << "id " << id << " frame " << frame);
            expectTileFrom(board, chipSet.Sheet(), 16, 8, 16, tileSourceOf(id, frame, {}));
        }
    }
}

TEST(ChipSetGraphic, ScalesToTheRequestedSize)
{
    TLcfChipSetGraphic chipSet;
    loadPattern(chipSet);
    TVelinBoard board;
    board.SetSize(64, 64);
    // At size 32 each source pixel becomes a 2 x 2 block, and quartered tile 52 must scale as one
    // whole without seams between its quarters.
    chipSet.DrawTile(board, 0, 0, 52, 0, 32);
    expectTileFrom(board, chipSet.Sheet(), 0, 0, 32, tileSourceOf(52, 0, {}));
    chipSet.DrawTile(board, 32, 32, 5000, 0, 32);
    expectTileFrom(board, chipSet.Sheet(), 32, 32, 32, tileSourceOf(5000, 0, {}));
}

TEST(ChipSetGraphic, UsesTheChipsetsWaterAnimation)
{
    TempGame game;
    game.writeImage("ChipSet", "sea", makeBitmap(480, 256, pattern));
    TLcfChipSetGraphic chipSet;
    chipSet.SetChipSet("sea", WaterAnimation{1, 1});
    TVelinBoard board;
    board.SetSize(16, 16);
    chipSet.DrawTile(board, 0, 0, 0, 36); // fast: step 3, three-step cycle: frame 0
    expectTileFrom(board, chipSet.Sheet(), 0, 0, 16, tileSourceOf(0, 0, {}));
    chipSet.DrawTile(board, 0, 0, 0, 24); // step 2: frame 2
    // The expected side uses the default animation, which reaches frame 2 at count 48. The fast
    // one takes 12 counts a step and is there at 24.
    expectTileFrom(board, chipSet.Sheet(), 0, 0, 16, tileSourceOf(0, 48, {}));
}

TEST(ChipSetGraphic, SkipsClearPlainTilesOnlyWhenTransparent)
{
    TLcfChipSetGraphic chipSet;
    // Plain lower tile 1 (x 208) and upper tile 0 (288, 128) are all index 0.
    chipSet.SetPicture(makeBitmap(480, 256, [](int x, int y) {
        bool lower1 = x >= 208 && x < 224 && y < 16;
        bool upper0 = x >= 288 && x < 304 && y >= 128 && y < 144;
        // The condition covers both tests, since || binds tighter than ?:, so either area gives 0.
        return lower1 || upper0 ? 0 : pattern(x, y);
    }));
    TVelinBoard board;
    board.SetSize(16, 16);
    for (int id : {5001, 10000}) {
        board.FillRect(board.GetBounds(), TVelinRgb{0x10, 0x44, 0xA0});
        // Reads the ground back from the board, because FillRect takes an RGB value while the rows
        // hold 16-bit colours.
        std::uint16_t before = board.Row(0)[0];
        chipSet.SetTransparent(true);
        chipSet.DrawTile(board, 0, 0, id, 0);
        EXPECT_EQ(board.Row(5)[5], before) << id;
        chipSet.SetTransparent(false);
        chipSet.DrawTile(board, 0, 0, id, 0);
        // With transparency off, index 0 is an ordinary colour and must cover the ground. A tile
        // left out merely because it is all index 0 would fail here.
        EXPECT_EQ(board.Row(5)[5], chipSet.Sheet().Colors()[0]) << id;
    }
}

TEST(ChipSetGraphic, QuarteredTilesKeepTransparencyAndOpacity)
{
    TLcfChipSetGraphic chipSet;
    // Index 0 on every pixel of row 3 of every piece: water and autotiles are then not solid.
    chipSet.SetPicture(makeBitmap(480, 256, [](int x, int y) { return y % 8 == 3 ? 0 : pattern(x, y); }));
    TVelinBoard board;
    board.SetSize(16, 16);
    const TVelinRgb ground{0x40, 0x80, 0x20};
    for (int id : {52, 4032}) {
        board.FillRect(board.GetBounds(), ground);
        std::uint16_t under = board.Row(0)[0];
        chipSet.SetTransparent(true);
        chipSet.DrawTile(board, 0, 0, id, 0);
        // Rows 3 and 11 are both row 3 of a piece, in the upper and the lower quarters, so the
        // ground must show through.
        EXPECT_EQ(board.Row(3)[2], under) << id;
        EXPECT_EQ(board.Row(11)[12], under) << id;
        TileSource source = tileSourceOf(id, 0, {});
        // Pixel (9, 4) is column 1, row 4 of the top right quarter. That row has no holes, so
        // pattern gives its index directly.
        EXPECT_EQ(board.Row(4)[9],
                  chipSet.Sheet().Colors()[pattern(source.quarters[1].X + 1, source.quarters[1].Y + 4)]);
        // Half opacity over the ground.
        board.FillRect(board.GetBounds(), ground);
        chipSet.SetTranslucency(4);
        chipSet.DrawTile(board, 0, 0, id, 0);
        // Back to opaque before the next id, whose first checks expect full colours.
        chipSet.SetTranslucency(0);
        std::uint16_t source00 = chipSet.Sheet().Colors()[pattern(source.quarters[0].X, source.quarters[0].Y)];
        // Differing from both the tile's colour and the ground shows that a blend took place; its
        // exact value is not checked here.
        EXPECT_NE(board.Row(0)[0], source00) << id;
        EXPECT_NE(board.Row(0)[0], under) << id;
    }
}

TEST(ChipSetGraphic, RowOfTilesDrawsWhatSingleTilesDraw)
{
    TLcfChipSetGraphic chipSet;
    // Holes in some pieces, an empty plain tile (5001) and an empty upper tile (10000).
    chipSet.SetPicture(makeBitmap(480, 256, [](int x, int y) {
        bool lower1 = x >= 208 && x < 224 && y < 16;
        bool upper0 = x >= 288 && x < 304 && y >= 128 && y < 144;
        return lower1 || upper0 || (x + y) % 29 == 0 ? 0 : pattern(x, y);
    }));
    // Mixes tiles of every kind with -1 and 9999, which belong to none, so that the row call must
    // treat them just as DrawTile does.
    std::vector<int> row = {0, 52, 1046, 4001, 4049, 3050, 5000, 5001, 10000, 10048, -1, 9999, 2046};
    // More tiles than the composing strip holds, so that the row is drawn in several runs.
    for (int i = 0; i < 30; ++i) {
        row.push_back(i % 3 == 0 ? 4000 + i : 5000 + i);
    }
    struct Case {
        bool transparent;
        int translucency;
        int x;
    };
    // The row has 13 + 30 = 43 tiles, 688 pixels on a board of 704, so a shift of 7 still fits. At
    // x -20 the first tile lies wholly off the board and the second is cut at the edge.
    for (Case c : {Case{true, 0, 0}, Case{false, 0, 0}, Case{true, 3, -20}, Case{false, 5, 7}}) {
        SCOPED_TRACE(::testing::Message() << "transparent " << c.transparent << " translucency " << c.translucency);
        chipSet.SetTransparent(c.transparent);
        chipSet.SetTranslucency(c.translucency);
        TVelinBoard single, together;
        single.SetSize(16 * 44, 16);
        together.SetSize(16 * 44, 16);
        // Both boards need the same ground, as clear and translucent pixels let it through.
        single.FillRect(single.GetBounds(), TVelinRgb{0x30, 0x60, 0x90});
        together.FillRect(together.GetBounds(), TVelinRgb{0x30, 0x60, 0x90});
        for (size_t i = 0; i < row.size(); ++i) {
            chipSet.DrawTile(single, c.x + 16 * static_cast<int>(i), 0, row[i], 30);
        }
        chipSet.DrawTileRow(together, c.x, 0, row, 30);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < single.Width(); ++x) {
                ASSERT_EQ(together.Row(y)[x], single.Row(y)[x]) << x << "," << y;
            }
        }
    }
}

TEST(ChipSetGraphic, SolidFlags)
{
    TLcfChipSetGraphic chipSet;
    // Holes (index 0): one in the water's second rectangle, one in animated tile 2's column,
    // one in autotile 5's block and one in plain lower tile 3.
    chipSet.SetPicture(makeBitmap(480, 256, [](int x, int y) {
        // A single clear pixel must be enough to lose the flag, even at the very corner of a
        // tile's area, as (95, 127) is for animated tile 2.
        if ((x == 40 && y == 120) || (x == 95 && y == 127) || (x == 150 && y == 60) || (x == 240 && y == 15)) {
            return 0;
        }
        return pattern(x, y);
    }));
    struct Case {
        int id;
        bool solid;
    };
    // Ids count in steps of 50 for animated tiles and autotiles: 3100 is animated tile 2 and 4250
    // is autotile 5, both with a hole. 3001 is not solid although 3000 is, and upper tile 10000 is
    // not solid although its area has no hole.
    const Case cases[] = {
        {0, false},    {1046, false}, {2999, false}, // all water shares the one flag
        {3000, true},  {3050, true},  {3100, false},  {4000, true}, {4250, false}, {4599, true},  {5000, true},
        {5003, false}, {5143, true},  {10000, false}, {-1, false},  {3001, false}, {9999, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chipSet.IsSolid(c.id), c.solid) << c.id;
    }
}

TEST(ChipSetGraphic, WaterIsSolidWithoutHoles)
{
    TLcfChipSetGraphic chipSet;
    // Index 0 only outside the two water rectangles (x 48 ... 95 below y 64 is not water).
    chipSet.SetPicture(makeBitmap(480, 256, [](int x, int y) { return x >= 48 && x < 96 && y >= 64 ? 0 : 5; }));
    EXPECT_TRUE(chipSet.IsSolid(0));
    EXPECT_TRUE(chipSet.IsSolid(2046));
    // Animated tile 0 takes its pixels from the cleared area, which shows that its flag is worked
    // out apart from the water's.
    EXPECT_FALSE(chipSet.IsSolid(3000));
}

TEST(ChipSetGraphic, TranslucencyLowersOpacity)
{
    TLcfChipSetGraphic chipSet;
    chipSet.SetTranslucency(7);
    EXPECT_EQ(chipSet.Sheet().Opacity, 45);
    chipSet.SetTranslucency(0x7fffffff); // damaged data: as the highest level
    EXPECT_EQ(chipSet.Sheet().Opacity, 45);
    // A new level replaces the old one, so level 0 brings back full opacity whatever was set
    // before.
    chipSet.SetTranslucency(0);
    EXPECT_EQ(chipSet.Sheet().Opacity, 255);
}

TEST(ChipSetGraphic, LoadsFromTheAssetFolderOnlyWhenTheNameChanges)
{
    TempGame game;
    // Each picture holds a single index, so one pixel tells which of the two is loaded.
    game.writeImage("ChipSet", "field", makeBitmap(480, 256, [](int, int) { return 7; }));
    game.writeImage("ChipSet", "cave", makeBitmap(480, 256, [](int, int) { return 9; }));
    TLcfChipSetGraphic chipSet;
    chipSet.LoadChipSetImage("field");
    EXPECT_EQ(chipSet.Sheet().Row(10)[10], 7);
    // Loading by name must also work out the solid flags, as SetPicture does.
    EXPECT_TRUE(chipSet.IsSolid(5000));
    chipSet.Sheet().Row(10)[10] = 1; // a reload would undo this
    // The name is the current one, so the picture in memory is kept, edited pixel included.
    chipSet.LoadChipSetImage("field");
    EXPECT_EQ(chipSet.Sheet().Row(10)[10], 1);
    chipSet.LoadChipSetImage("cave");
    EXPECT_EQ(chipSet.Sheet().Row(10)[10], 9);
    EXPECT_EQ(chipSet.ImageName(), "cave");
}

TEST(ChipSetGraphic, MissingChipsetRaisesTheLoadError)
{
    TempGame game;
    TLcfChipSetGraphic chipSet;
    EXPECT_THROW(chipSet.LoadChipSetImage("nowhere"), Exception);
    // A failed load leaves no tile marked solid, as there is no picture to cover anything.
    EXPECT_FALSE(chipSet.IsSolid(5000));
    // Once the picture is there, the same name loads.
    game.writeImage("ChipSet", "nowhere", makeBitmap(480, 256, [](int, int) { return 3; }));
    // The failed name must not count as the current one, or this call would be skipped as a repeat
    // and the picture would never appear.
    chipSet.LoadChipSetImage("nowhere");
    EXPECT_EQ(chipSet.Sheet().Row(0)[0], 3);
}

} // namespace
