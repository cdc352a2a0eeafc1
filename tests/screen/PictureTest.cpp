/*
 * Drives the picture list through its commands (show, move, erase, scroll) and frame updates, then
 * checks the item fields, the pixels on a 320 x 240 board or the saved bytes. A command sets start
 * and target values, UpdateAll carries them on by one frame, and DrawAll paints the result, taking
 * the flash from the screen. Images are written to a temporary game first, because showing a
 * picture or finishing a load needs its image file.
 */
#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_Screen.h"
#include "tests/screen/ScreenTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A 4 x 2 picture: indices 1 2 3 4 over 5 6 7 8.
TVelinBitmap smallPicture()
{
    return makeBitmap(4, 2, [](int x, int y) { return 1 + x + 4 * y; });
}

// The colour expected for a palette index, packed to 16 bits: index 1 is red 1, green 254, blue 3.
// The highest index used is 9, so blue stays within a byte.
uint16_t colorOf(int index)
{
    return screentest::rgb565(index, 255 - index, 3 * index);
}

class PictureTest : public ::testing::Test {
protected:
    PictureTest()
    {
        game.writeImage("Picture", "card", smallPicture());
        game.writeImage("Picture", "blank", makeBitmap(4, 2, [](int, int) { return 9; }));
        board.SetSize(320, 240);
    }

    // The fixed arguments are full size, no transparency and neutral colours, so a drawn pixel
    // keeps its palette colour and can be compared with colorOf.
    void show(int number, double x, double y, int effect = 0, int power = 0, bool movesWithMap = false,
              const char* name = "card")
    {
        pictures.ShowPicture(number, name, x, y, movesWithMap, 100, 0, false, 100, 100, 100, 100, effect, power);
    }
    void draw()
    {
        // Without clearing, pixels of an earlier draw would remain and the checks for 0 would
        // fail.
        board.Clear();
        pictures.DrawAll(board, screen);
    }

    TempGame game;
    TLcfgPicture pictures;
    TLcfgScreen screen;
    TVelinBoard board;
};

} // namespace

TEST_F(PictureTest, AClearedListHoldsTwentyEmptyPictures)
{
    // The save is the count, then for each picture its number and a 0: 41 bytes in all.
    std::vector<uint8_t> expected{20};
    for (uint8_t n = 1; n <= 20; ++n) {
        expected.push_back(n);
        expected.push_back(0);
    }
    EXPECT_EQ(screentest::saved(pictures), expected);
    EXPECT_EQ(pictures.Picture(0), nullptr);
    EXPECT_EQ(pictures.Picture(51), nullptr);
    // Valid numbers are 1 to 50. Asking for one not yet in the list adds that single item, hence
    // 21 and not 50, so the saved bytes are compared before this call.
    ASSERT_NE(pictures.Picture(50), nullptr);
    EXPECT_EQ(pictures.Count(), 21);
    pictures.Clear();
    EXPECT_EQ(pictures.Count(), 20);
}

TEST_F(PictureTest, IsDrawnCentredAndMovesLinearly)
{
    show(1, 10, 5);
    draw();
    // The 4 x 2 image centred at (10, 5): its top left at (8, 4).
    EXPECT_EQ(board.Row(4)[8], colorOf(1));
    // The bottom right pixel: column 8 + 3, row 4 + 1.
    EXPECT_EQ(board.Row(5)[11], colorOf(8));
    EXPECT_EQ(board.Row(4)[7], 0);

    pictures.MovePicture(1, 30, 25, 200, 0, 100, 100, 100, 100, 0, 0, 10);
    for (int frame = 1; frame <= 10; ++frame) {
        pictures.UpdateAll();
        const TLcfgPictureItem& p = *pictures.Picture(1);
        // Each frame covers a tenth of the way: (30 - 10) / 10 = 2 pixels. The tolerance allows
        // for rounding in the doubles.
        ASSERT_NEAR(p.X, 10 + 2.0 * frame, 1e-9);
        ASSERT_NEAR(p.Y, 5 + 2.0 * frame, 1e-9);
        ASSERT_NEAR(p.Magnification, 100 + 10.0 * frame, 1e-9);
        if (frame == 5) {
            // At (20, 15), magnified 150 %: from (17, 14) to (23, 16), 6 x 2 (16.5 rounds to 16).
            draw();
            // Halves round to the even number, so the top edge 13.5 becomes 14 and a height of 3
            // fills two rows. The right and bottom edges are exclusive: column 23 and row 16 stay
            // empty.
            EXPECT_EQ(board.Row(14)[17], colorOf(1));
            EXPECT_EQ(board.Row(14)[16], 0);
            EXPECT_EQ(board.Row(15)[22], colorOf(8));
            EXPECT_EQ(board.Row(15)[23], 0);
            EXPECT_EQ(board.Row(16)[20], 0);
        }
    }
    EXPECT_EQ(pictures.Picture(1)->Frames, 0);
}

TEST_F(PictureTest, RotationTurnsByThePowerEachFrame)
{
    show(1, 10, 5, TLcfgPictureItem::Rotation, 64);
    pictures.UpdateAll();
    EXPECT_EQ(pictures.Picture(1)->Angle, 64.0);
    draw();
    // A quarter turn about the centre (2, 1): image row 1 stands in column 10, row 0 in 11,
    // image columns 0 ... 3 going down from row 3.
    for (int i = 0; i < 4; ++i) {
        // Whole pixel offsets from the centre are turned: index 1 at (-2, -1) goes to (1, -2),
        // which is column 11, row 3.
        EXPECT_EQ(board.Row(3 + i)[10], colorOf(5 + i)) << i;
        EXPECT_EQ(board.Row(3 + i)[11], colorOf(1 + i)) << i;
        EXPECT_EQ(board.Row(3 + i)[9], 0);
        EXPECT_EQ(board.Row(3 + i)[12], 0);
    }
    pictures.UpdateAll();
    EXPECT_EQ(pictures.Picture(1)->Angle, 128.0);
}

TEST_F(PictureTest, ARotationSwitchedOffTurnsOnUntilUpright)
{
    show(1, 100, 100, TLcfgPictureItem::Rotation, 16);
    for (int i = 0; i < 5; ++i) {
        pictures.UpdateAll();
    }
    // The effect ends at once but the angle, now 80, does not jump to 0. The old power stays as
    // the step that finishes the turn.
    pictures.MovePicture(1, 100, 100, 100, 0, 100, 100, 100, 100, TLcfgPictureItem::NoEffect, 0, 0);
    TLcfgPictureItem& p = *pictures.Picture(1);
    EXPECT_EQ(p.EffectKind, TLcfgPictureItem::NoEffect);
    int frames = 0;
    while (p.Angle != 0) {
        pictures.UpdateAll();
        // A full turn takes 256 / 16 = 16 frames, so this bound stops the loop if the angle should
        // step past upright.
        ASSERT_LE(++frames, 16);
    }
    EXPECT_EQ(frames, 11); // from 80 to 256 in steps of 16
    for (int i = 0; i < 20; ++i) {
        pictures.UpdateAll();
        ASSERT_EQ(p.Angle, 0.0);
    }
    // Upright again, so drawn as a plain picture.
    draw();
    EXPECT_EQ(board.Row(99)[98], colorOf(1));
}

TEST_F(PictureTest, EffectChangesOfAMove)
{
    struct Case {
        int from, to, power;
        int effect, currentPower, targetPower;
    };
    const Case cases[] = {
        {1, 1, 30, 1, 10, 30},                      // same effect: the power moves there
        {2, 0, 30, 2, 10, 0},                       // wave to none: winds down to 0
        {1, 0, 30, 0, 10, 10},                      // rotation to none: stops turning (see above)
        {1, 2, 30, 2, 30, 30},                      // rotation and wave switch at once
        {2, 1, 30, 1, 30, 30}, {0, 1, 30, 0, 0, 0}, // none to an effect: nothing
    };
    for (const Case& c : cases) {
        show(2, 0, 0, c.from, 10);
        // No update follows, so the checks see what the command itself set: a power still at 10
        // with target 30 has yet to move, while 30 and 30 means an immediate switch.
        pictures.MovePicture(2, 0, 0, 100, 0, 100, 100, 100, 100, c.to, c.power, 5);
        const TLcfgPictureItem& p = *pictures.Picture(2);
        EXPECT_EQ(p.EffectKind, c.effect) << c.from << "->" << c.to;
        EXPECT_EQ(p.Power, c.currentPower) << c.from << "->" << c.to;
        EXPECT_EQ(p.TargetPower, c.targetPower) << c.from << "->" << c.to;
    }
}

TEST_F(PictureTest, WavePhaseAdvancesByEight)
{
    show(1, 50, 50, TLcfgPictureItem::Wave, 2);
    pictures.UpdateAll();
    pictures.UpdateAll();
    EXPECT_EQ(pictures.Picture(1)->Phase, 16);
    pictures.Picture(1)->Phase = INT32_MAX;
    pictures.UpdateAll(); // wraps as a 32-bit number, no overflow
    // Adding 8 to the largest value passes to the smallest with the first step and goes 7 further.
    // The draw then has to cope with a negative phase.
    EXPECT_EQ(pictures.Picture(1)->Phase, INT32_MIN + 7);
    draw();
}

TEST_F(PictureTest, HigherNumbersCoverLowerOnesAndErasedOnesAreGone)
{
    // The higher number is shown first, so the result proves that the number decides the order and
    // not the time of showing.
    show(20, 10, 10, 0, 0, false, "blank");
    show(1, 10, 10);
    draw();
    EXPECT_EQ(board.Row(9)[8], colorOf(9));
    pictures.ErasePicture(20);
    draw();
    EXPECT_EQ(board.Row(9)[8], colorOf(1));
    EXPECT_FALSE(pictures.Picture(20)->Shown());
    EXPECT_EQ(pictures.Picture(20)->Name, "");
    pictures.EraseAll();
    draw();
    EXPECT_EQ(board.Row(9)[8], 0);
}

TEST_F(PictureTest, ColourTransparencyAndTheScreenFlash)
{
    pictures.ShowPicture(1, "card", 10, 10, false, 100, 50, true, 150, 100, 100, 100, 0, 0);
    screen.StartFlash(31, 0, 0, 16, 10);
    // The flash belongs to the screen and is handed over in DrawAll, so the sheet is read after
    // drawing. A transparency of 50 percent gives an opacity of 128.
    draw();
    const TVelinColorControl& c = pictures.Picture(1)->Sheet().SecondaryColor();
    EXPECT_EQ(c.Red(), 150);
    EXPECT_EQ(c.FlashRed(), 31);
    EXPECT_EQ(c.FlashLevel(), 16);
    EXPECT_EQ(pictures.Picture(1)->Sheet().Opacity, 128);
    EXPECT_TRUE(pictures.Picture(1)->Sheet().Transparent);
}

TEST_F(PictureTest, APictureOnTheMapScrollsWithItAndKeepsWhatAMoveHadLeft)
{
    show(1, 100, 100, 0, 0, true);
    show(2, 100, 100);
    pictures.ScrollDown(32);
    pictures.ScrollRight(16);
    // Scroll distances are in sixteenths of a pixel, and the picture moves against the map: 32
    // down takes 2 from Y, 16 right takes 1 from X.
    EXPECT_EQ(pictures.Picture(1)->X, 99.0);
    EXPECT_EQ(pictures.Picture(1)->Y, 98.0);
    EXPECT_EQ(pictures.Picture(2)->Y, 100.0);

    pictures.MovePicture(1, 200, 100, 100, 0, 100, 100, 100, 100, 0, 0, 4);
    pictures.UpdateAll();
    pictures.UpdateAll();
    // Half way; a second move keeps the other half still to go.
    pictures.MovePicture(1, 0, 0, 100, 0, 100, 100, 100, 100, 0, 0, 4);
    const TLcfgPictureItem& p = *pictures.Picture(1);
    // The first move went from 99 to 200, so two of four frames lead to 149.5 and leave 50.5. That
    // rest is added to the new target 0; likewise Y had 1 left.
    EXPECT_EQ(p.StartX, 149.5);
    EXPECT_EQ(p.TargetX, 50.5);
    EXPECT_EQ(p.TargetY, 1.0);
}

TEST_F(PictureTest, ASaveMidMoveLoadsTheImagesAgainAndContinues)
{
    show(3, 10, 10, TLcfgPictureItem::Rotation, 5);
    pictures.MovePicture(3, 100, 50, 50, 30, 0, 100, 200, 50, TLcfgPictureItem::Rotation, 25, 20);
    for (int i = 0; i < 7; ++i) {
        pictures.UpdateAll();
    }
    const std::vector<uint8_t> bytes = screentest::saved(pictures);
    TLcfgPicture restored;
    screentest::load(restored, bytes);
    restored.AfterLoad();
    // Loading the images must not alter any saved field.
    EXPECT_EQ(screentest::saved(restored), bytes);
    ASSERT_TRUE(restored.Picture(3)->Shown());
    // 13 frames of the move are left, so 15 updates also run past its end, where X must be exactly
    // the target.
    for (int i = 0; i < 15; ++i) {
        pictures.UpdateAll();
        restored.UpdateAll();
    }
    EXPECT_EQ(restored.Picture(3)->X, pictures.Picture(3)->X);
    EXPECT_EQ(restored.Picture(3)->Angle, pictures.Picture(3)->Angle);
    EXPECT_EQ(restored.Picture(3)->X, 100.0);
    EXPECT_FALSE(restored.Picture(1)->Shown());
}

TEST_F(PictureTest, AMissingImageIsAnError)
{
    EXPECT_ANY_THROW(show(1, 0, 0, 0, 0, false, "nothing"));
    TLcfgPicture other;
    // The name is set directly, as a load would bring it, so the missing file is first noticed in
    // AfterLoad.
    other.Picture(2)->Name = "nothing";
    EXPECT_ANY_THROW(other.AfterLoad());
}
