#include "runtime/graphics/GR_Panorama.h"
#include "tests/screen/ScreenTestSupport.h"

#include <gtest/gtest.h>

namespace {

class FakeMap : public TLcfgPanoramaSource {
public:
    TLcfgPanoramaMap Map;
    TLcfgPanoramaMap PanoramaMap() const override { return Map; }
};

// Pixel (x, y) has index 1 + (x + 2y) mod 200, so every cut shows where it came from.
int pixelAt(int x, int y)
{
    return 1 + (x + 2 * y) % 200;
}

uint16_t colorOf(int index)
{
    return screentest::rgb565(index, 255 - index, (3 * index) & 255);
}

class PanoramaTest : public ::testing::Test {
protected:
    PanoramaTest()
    {
        game.writeImage("Panorama", "sky", makeBitmap(640, 480, pixelAt));
        game.writeImage("Panorama", "small", makeBitmap(40, 30, pixelAt));
        map.Map.Used = true;
        map.Map.Name = "sky";
        map.Map.Width = 60;
        map.Map.Height = 45;
        panorama.SetSource(&map);
        board.SetSize(320, 240);
    }

    TempGame game;
    FakeMap map;
    TLcfgPanorama panorama;
    TVelinBoard board;
};

} // namespace

TEST_F(PanoramaTest, SavesNothing)
{
    panorama.EnterMap();
    EXPECT_EQ(screentest::saved(panorama), std::vector<uint8_t>{0});
    panorama.Clear();
    EXPECT_FALSE(panorama.HasImage());
}

TEST_F(PanoramaTest, ANonLoopingPanoramaCrossesItsExtraSizeWithTheMap)
{
    // The map's right edge (scroll 640 pixels) shows the panorama's right edge (offset 320).
    map.Map.ScrollX = 640 * 16;
    map.Map.ScrollY = 480 * 16;
    panorama.EnterMap();
    EXPECT_EQ(panorama.OffsetX(), 320 * 32);
    EXPECT_EQ(panorama.OffsetY(), 240 * 32);
    map.Map.ScrollX = 320 * 16;
    panorama.ScrollLeft(320 * 16);
    EXPECT_EQ(panorama.OffsetX(), 160 * 32);
    // A map no larger than the screen keeps the panorama at 0.
    map.Map.Width = 20;
    panorama.Place();
    EXPECT_EQ(panorama.OffsetX(), 0);
}

TEST_F(PanoramaTest, ALoopingPanoramaScrollsAtHalfTheMapsSpeedAndWraps)
{
    map.Map.LoopX = true;
    map.Map.LoopY = true;
    map.Map.ScrollX = 100 * 16;
    panorama.EnterMap();
    EXPECT_EQ(panorama.OffsetX(), 100 * 16);
    panorama.ScrollRight(32);
    EXPECT_EQ(panorama.OffsetX(), 100 * 16 + 32);
    panorama.ScrollLeft(100 * 16 + 64);
    EXPECT_EQ(panorama.OffsetX(), 640 * 32 - 32);
    panorama.ScrollUp(16);
    EXPECT_EQ(panorama.OffsetY(), 480 * 32 - 16);
}

TEST_F(PanoramaTest, AutoScrollSpeeds)
{
    struct Case {
        int32_t speed, step;
    };
    for (const Case c : {Case{3, -8}, Case{1, -2}, Case{-2, 4}, Case{0, 0}, Case{40, -65536}}) {
        map.Map.LoopX = true;
        map.Map.AutoScrollX = true;
        map.Map.SpeedX = c.speed;
        map.Map.ScrollX = 1000 * 16;
        panorama.EnterMap();
        const int32_t before = panorama.OffsetX();
        panorama.AutoScroll();
        EXPECT_EQ(panorama.OffsetX(), ((before + c.step) % 20480 + 20480) % 20480) << c.speed;
    }
    // Without looping the axis does not scroll by itself.
    map.Map.LoopY = false;
    map.Map.AutoScrollY = true;
    map.Map.SpeedY = 3;
    const int32_t y = panorama.OffsetY();
    panorama.AutoScroll();
    EXPECT_EQ(panorama.OffsetY(), y);
}

TEST_F(PanoramaTest, CellsAreCutAtTheOffsetAndWrapAroundTheImage)
{
    map.Map.Name = "small";
    map.Map.LoopX = map.Map.LoopY = true;
    panorama.EnterMap();
    EXPECT_EQ(panorama.Sheet().Width(), 56);
    EXPECT_EQ(panorama.Sheet().Height(), 46);
    panorama.SetOffsetX(30 * 32);
    panorama.DrawPanoramaCell(board, 0, 0, 0, 0);
    // The cut starts at column 30 and runs over the image's edge into the repeated columns.
    EXPECT_EQ(board.Row(0)[0], colorOf(pixelAt(30, 0)));
    EXPECT_EQ(board.Row(0)[9], colorOf(pixelAt(39, 0)));
    EXPECT_EQ(board.Row(0)[10], colorOf(pixelAt(0, 0)));
    EXPECT_EQ(board.Row(15)[15], colorOf(pixelAt(5, 15)));
    // The shake moves the cut the other way.
    panorama.DrawPanoramaCell(board, 16, 0, 0, 2);
    EXPECT_EQ(board.Row(0)[16], colorOf(pixelAt((30 + 16 - 2) % 40, 0)));
    // Rows past the bottom come from the top again.
    panorama.SetOffsetY(20 * 32);
    panorama.DrawPanoramaCell(board, 32, 0, 0, 0);
    EXPECT_EQ(board.Row(12)[32], colorOf(pixelAt((30 + 32) % 40, 2)));
}

TEST_F(PanoramaTest, WithoutANameOrWithoutAPanorama)
{
    map.Map.Name = "";
    panorama.EnterMap();
    EXPECT_EQ(panorama.ImageWidth(), 16);
    EXPECT_EQ(panorama.Sheet().Width(), 32);
    map.Map.Used = false;
    panorama.Reload();
    EXPECT_FALSE(panorama.HasImage());
    panorama.DrawPanoramaCell(board, 0, 0, 0, 0);
    panorama.SetOffsetX(77);
    EXPECT_EQ(panorama.OffsetX(), 0);
}

TEST_F(PanoramaTest, ACommandsReloadKeepsTheOffsetOfALoopingAxis)
{
    map.Map.LoopX = true;
    map.Map.ScrollX = 100 * 16;
    panorama.EnterMap();
    map.Map.Name = "small";
    panorama.Reload();
    EXPECT_EQ(panorama.OffsetX(), 100 * 16 % (40 * 32));
}

// The save holds nothing of the panorama: its load builds it again from the map as it is then,
// at the map's scroll; without a map (a tool reading the record) it stays empty.
TEST_F(PanoramaTest, ALoadBuildsItAgainFromTheMap)
{
    map.Map.LoopX = true;
    panorama.EnterMap();
    panorama.SetOffsetX(500);
    const std::vector<uint8_t> bytes = screentest::saved(panorama);
    map.Map.Name = "small";
    map.Map.ScrollX = 7 * 16;
    screentest::load(panorama, bytes);
    EXPECT_TRUE(panorama.HasImage());
    EXPECT_EQ(panorama.ImageWidth(), 40);
    EXPECT_EQ(panorama.OffsetX(), 7 * 16);

    TLcfgPanorama bare;
    screentest::load(bare, bytes);
    EXPECT_FALSE(bare.HasImage());
}
