/*
 * Draws a small map from a temporary game folder into a board and reads single pixels to see which
 * layer ended up on top. The fixture writes the game and map files, attaches the graphics and
 * loads the map, then each test changes the pictures or the screen and renders again.
 */
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/graphics/GR_MapGraphics.h"
#include "runtime/graphics/GR_Panorama.h"
#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/graphics/GR_ScreenRender.h"
#include "tests/graphics/FixtureGame.h"
#include "tests/screen/ScreenTestSupport.h"

#include <gtest/gtest.h>

namespace {

class ScreenRenderTest : public ::testing::Test {
protected:
    ScreenRenderTest()
    {
        fixture::writeGame(game, database);
        game.writeImage("Picture", "dot", makeBitmap(2, 2, [](int, int) { return 77; }));
        fixture::fillMap(map);
        fixture::writeMap(game, map, 1);
        graphics = &AttachMapGraphics(map, &database.ChipSet);
        map.LoadFromFile(game.root().string() + "/" + TLcfMap::FileName(1));
    }

    void render(int32_t scrollX = 0, int32_t scrollY = 0)
    {
        RenderScreenView(board, map, *graphics, panorama, screen, pictures, scrollX, scrollY, 0);
    }

    TempGame game;
    TLcfDataBase database;
    TLcfMap map;
    TLcfMapGraphicSet* graphics = nullptr;
    TLcfgPanorama panorama;
    TLcfgScreen screen;
    TLcfgPicture pictures;
    TVelinBoard board;
};

} // namespace

TEST_F(ScreenRenderTest, PicturesGoOverTheMapAndTheTintOverEverythingButThem)
{
    render();
    ASSERT_EQ(board.Width(), 320);
    const uint16_t tile = board.Row(20)[20];
    EXPECT_NE(tile, 0); // the 6 x 5 map fills the top left
    EXPECT_EQ(board.Row(100)[200], 0);

    // The position is the picture's centre, so a 2 x 2 picture at (21, 21) covers pixel (20, 20).
    pictures.ShowPicture(1, "dot", 21, 21, false, 100, 0, false, 100, 100, 100, 100, 0, 0);
    render();
    EXPECT_EQ(board.Row(20)[20], screentest::rgb565(77, 255 - 77, 3 * 77));

    // Black tint: the map goes black, the picture keeps its own colours.
    screen.StartTint(0, 0, 0, 100, 0);
    render();
    // This pixel is on the map but outside the picture, so it takes the tint.
    EXPECT_EQ(board.Row(40)[40], 0);
    EXPECT_EQ(board.Row(20)[20], screentest::rgb565(77, 255 - 77, 3 * 77));
}

TEST_F(ScreenRenderTest, TheScrollAndTheShakeMoveTheMap)
{
    render();
    const uint16_t at = board.Row(30)[30];
    // Scroll amounts are sixteenths of a pixel: 16 * 16 moves the map 16 pixels left, from x 30 to
    // 14. The shake then adds 3, giving 17.
    render(16 * 16, 0);
    EXPECT_EQ(board.Row(30)[14], at);
    screen.ShakeOffsetX = 3;
    render(16 * 16, 0);
    EXPECT_EQ(board.Row(30)[17], at);
}
