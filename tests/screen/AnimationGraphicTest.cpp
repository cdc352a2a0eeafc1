/*
 * Tests battle animations at two levels: a TLcfAnimationGraphic that draws frames, works out
 * flashes and plays sounds, and a TLcfgScreen that plays an animation over a map target. The first
 * fixture writes a picture of ten flat patterns into a temporary game, so a pixel's colour tells
 * which pattern was drawn. The second adds a database with a two-frame animation and fake targets
 * that record the flashes sent to them. Timings and cells number frames from 1, while the
 * graphic's methods count from 0.
 */
#include <filesystem>

#include "runtime/audio/Tonvex.h"
#include "runtime/database/LD_Animation.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/graphics/GR_AnimationGraphic.h"
#include "runtime/graphics/GR_Screen.h"
#include "tests/screen/ScreenTestSupport.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

namespace {

// Patterns 0 ... 9 of 96 x 96 in two rows; every pixel of pattern p has index p + 1, except the
// pattern's top-left pixel (index 0, transparent).
TVelinBitmap patterns()
{
    // Pixel (200, 100) is in column 2 of row 1, so its index is 1 + 2 + 5 = 8, which is pattern 7.
    return makeBitmap(480, 192,
                      [](int x, int y) { return (x % 96 == 0 && y % 96 == 0) ? 0 : 1 + x / 96 + 5 * (y / 96); });
}

// makeBitmap's palette: entry i is (i, 255 - i, 3i).
uint16_t patternColor(int pattern)
{
    // Pattern 7 uses entry 8, which is (8, 247, 24) before it is cut to 16 bits.
    const int i = pattern + 1;
    return screentest::rgb565(i, 255 - i, (3 * i) & 255);
}

void addTiming(TLcfAnimationItem& animation, int frame, uint8_t scope, int strength, const std::string& sound = "(OFF)")
{
    // Timings are kept in the order they are added, which matters where their flashes overlap.
    TLcfAnimationTimingItem& timing = animation.Timings.Add();
    timing.Frame = frame;
    timing.FlashScope = scope;
    timing.Red = 31;
    timing.Green = 20;
    timing.Blue = 10;
    timing.Strength = strength;
    timing.Sound.Name = sound;
}

class AnimationGraphicTest : public ::testing::Test {
protected:
    AnimationGraphicTest()
    {
        // The picture must be on disk before SetAnimation loads it by name.
        game.writeImage("Battle", "bolt", patterns());
        animation.Picture = "bolt";
        board.SetSize(320, 240);
    }

    TLcfAnimationCellItem& cell(int frame, int pattern)
    {
        TLcfAnimationCellItem& c = animation.Frames.Item(frame).Cells.Add();
        c.Cell = pattern;
        return c;
    }

    TempGame game;
    // The graphic is given a pointer to this item, so the item is declared first and outlives it.
    TLcfAnimationItem animation{1};
    TLcfAnimationGraphic graphic;
    TVelinBoard board;
};

} // namespace

TEST_F(AnimationGraphicTest, FlashStartsAtSevenSixthsAndFadesOverSixFrames)
{
    addTiming(animation, 3, TLcfAnimationTimingItem::ScreenFlash, 24);
    addTiming(animation, 1, TLcfAnimationTimingItem::TargetFlash, 31);
    graphic.SetAnimation(&animation);
    // The level is strength x (7 - n) / 6, n frames after the start: 24 gives 28, 24, 20, 16, 12,
    // 8 and then 0.
    const int screen[] = {0, 0, 28, 24, 20, 16, 12, 8, 0};
    // The same rule with strength 31 would start at 36 and is held at 31. The rest is rounded
    // down, as in 31 x 5 / 6 = 25.
    const int target[] = {31, 31, 25, 20, 15, 10, 0, 0, 0};
    for (int frame = 0; frame < 9; ++frame) {
        EXPECT_EQ(graphic.ScreenFlash(frame).Level, screen[frame]) << frame;
        EXPECT_EQ(graphic.TargetFlash(frame).Level, target[frame]) << frame;
    }
    EXPECT_EQ(graphic.ScreenFlash(2), (TLcfAnimationGraphic::Flash{31, 20, 10, 28}));
    // 20 frames + 10: the table ends at 30.
    EXPECT_EQ(graphic.ScreenFlash(30), TLcfAnimationGraphic::Flash{});
    // A frame outside the table, at either end, gives an empty flash.
    EXPECT_EQ(graphic.TargetFlash(-1), TLcfAnimationGraphic::Flash{});
}

TEST_F(AnimationGraphicTest, ALaterTimingOverwritesAnEarlierOneAndShortLength)
{
    addTiming(animation, 2, TLcfAnimationTimingItem::ScreenFlash, 30);
    addTiming(animation, 4, TLcfAnimationTimingItem::ScreenFlash, 6);
    addTiming(animation, 25, TLcfAnimationTimingItem::NoFlash, 31);
    graphic.SetAnimation(&animation);
    // The first timing is one frame past its start here, so its factor is 6 / 6.
    EXPECT_EQ(graphic.ScreenFlash(2).Level, 30 * 6 / 6);
    // The later timing wins even though it is weaker: the first would still give 30 x 5 / 6 = 25
    // here.
    EXPECT_EQ(graphic.ScreenFlash(3).Level, 6 * 7 / 6);
    // The last timing is at frame 25, yet the length stops at 20.
    EXPECT_EQ(graphic.ShortLength(), 20);
    animation.Timings.Clear();
    // The length follows the timings without another SetAnimation.
    EXPECT_EQ(graphic.ShortLength(), 0);
}

TEST_F(AnimationGraphicTest, PatternSevenIsCutFromTheSecondRow)
{
    cell(1, 7);
    graphic.SetAnimation(&animation);
    // The frame stands between the x and y of the centre. A centre of (48, 48) puts the 96 x 96
    // pattern on 0 ... 95 both ways.
    graphic.DrawAnimationFrame(board, 48, 0, 48);
    // The pattern's transparent corner leaves the board black; the rest is pattern 7.
    EXPECT_EQ(board.Row(0)[0], 0);
    EXPECT_EQ(board.Row(0)[1], patternColor(7));
    EXPECT_EQ(board.Row(95)[95], patternColor(7));
    EXPECT_EQ(board.Row(96)[96], 0);
}

TEST_F(AnimationGraphicTest, TransparencyZoomAndVisibility)
{
    cell(1, 0).Transparency = 50;
    TLcfAnimationCellItem& hidden = cell(1, 1);
    // This cell lies exactly over the first one, so it would spoil the pixel at (50, 50) if it
    // were drawn.
    hidden.Visible = 0;
    TLcfAnimationCellItem& gone = cell(1, 2);
    gone.Transparency = 100;
    // Moved aside so that it would cover columns 150 ... 245, where nothing else is drawn.
    gone.X = 150;
    TLcfAnimationCellItem& zoomed = cell(2, 3);
    zoomed.Zoom = 50;
    graphic.SetAnimation(&animation);

    graphic.DrawAnimationFrame(board, 48, 0, 48);
    // Opacity 127 on black: each field (source x 128) / 256.
    const uint16_t c = patternColor(0);
    // Each field is halved by itself and rounded down, so a 63 becomes 31.
    const uint16_t half = static_cast<uint16_t>(((c >> 11) * 128 / 256) << 11 | (((c >> 5) & 63) * 128 / 256) << 5 |
                                                ((c & 31) * 128 / 256));
    EXPECT_EQ(board.Row(50)[50], half);
    EXPECT_EQ(board.Row(50)[150 + 50], 0); // transparency 100 draws nothing

    board.Clear();
    graphic.DrawAnimationFrame(board, 160, 1, 120);
    // Half size: 48 x 48 around the centre.
    EXPECT_EQ(board.Row(120)[160], patternColor(3));
    EXPECT_EQ(board.Row(120)[160 - 24], patternColor(3));
    // The 48 columns run from 136 to 183, so 135 and 184 stay black.
    EXPECT_EQ(board.Row(120)[160 - 25], 0);
    EXPECT_EQ(board.Row(120)[160 + 24], 0);
}

TEST_F(AnimationGraphicTest, TheSameImageIsNotLoadedTwice)
{
    graphic.SetAnimation(&animation);
    ASSERT_EQ(graphic.Sheet().Width(), 480);
    // With the folder gone and the finder's memory cleared, a second load would fail, so success
    // means that the sheet was kept.
    std::filesystem::remove_all(game.root() / "Battle");
    FileFinder::Shared().clear();
    EXPECT_NO_THROW(graphic.SetAnimation(&animation));
    EXPECT_EQ(graphic.Sheet().Width(), 480);
    // A new name does force a load, and its failure reaches the caller.
    animation.Picture = "missing";
    EXPECT_ANY_THROW(graphic.SetAnimation(&animation));
    graphic.Unload();
    EXPECT_EQ(graphic.ImageName(), "");
}

TEST_F(AnimationGraphicTest, FrameSoundsPlayFromTheSoundFolder)
{
    addTiming(animation, 2, TLcfAnimationTimingItem::NoFlash, 0, "zap");
    addTiming(animation, 2, TLcfAnimationTimingItem::NoFlash, 0, "(OFF)");
    addTiming(animation, 3, TLcfAnimationTimingItem::NoFlash, 0, "boom");
    // Set on the first timing only, so the 80 in the log must come from it.
    animation.Timings.ItemAt(0)->Sound.Volume = 80;
    graphic.SetAnimation(&animation);
    const std::string log = (game.root() / "audio.log").string();
    ASSERT_TRUE(TonvexSetLog(log));
    // Frame 1 is timing frame 2: "zap" plays, "(OFF)" is skipped, and "boom" belongs to the next
    // frame.
    graphic.PlayFrameSounds(1);
    TonvexSetLog("");
    EXPECT_EQ(testsupport::readFileText(log), "TonvexPlaySoundEx \"zap\" 80 100 50\n");
}

namespace {

class MapAnimationTest : public AnimationGraphicTest {
protected:
    MapAnimationTest()
    {
        TLcfAnimationItem& item = database.Animation.Item(1);
        item.Picture = "bolt";
        // Cleared first so that the animation has just the two frames added below.
        item.Frames.Clear();
        item.Frames.Item(1).Cells.Add().Cell = 2;
        item.Frames.Item(2).Cells.Add().Cell = 4;
        item.Anchor = 0;
        TLcfAnimationTimingItem& t = item.Timings.Add();
        t.Frame = 1;
        t.FlashScope = TLcfAnimationTimingItem::TargetFlash;
        t.Strength = 12;
        TLcfAnimationTimingItem& s = item.Timings.Add();
        s.Frame = 2;
        s.FlashScope = TLcfAnimationTimingItem::ScreenFlash;
        s.Strength = 6;
        // The tests name the target by this number; any number without a position counts as
        // unknown.
        targets.Positions[10001] = TPoint{100, 150};
        screen.SetTargets(&targets);
    }

    TLcfDataBase database;
    screentest::FakeTargets targets;
    TLcfgScreen screen;
};

} // namespace

TEST_F(MapAnimationTest, PlaysTwoGameFramesPerFrameWithItsFlashes)
{
    screen.ShowMapAnimation(1, 10001, false);
    EXPECT_TRUE(screen.AnimationPlaying);
    // Frames change at every second count: count 1 shows frame 0, counts 2 and 3 show frame 1. The
    // screen flash of strength 6 starts in frame 1 at 6 x 7 / 6 = 7.
    const int screenLevels[] = {0, 7, 7};
    // Strength 12 starts at 14 in frame 0 and is 12 in frame 1.
    const int targetLevels[] = {14, 12, 12};
    for (int i = 0; i < 3; ++i) {
        screen.Update();
        EXPECT_EQ(screen.AnimationCounter, i + 1);
        EXPECT_EQ(screen.Colors().FlashLevel, screenLevels[i]) << i;
        ASSERT_EQ(targets.Flashes.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(targets.Flashes.back().Level, targetLevels[i]) << i;
        EXPECT_EQ(targets.Flashes.back().Frames, 0);
    }
    // The fourth update reaches 2 x 2 counts and ends the animation without sending another flash.
    screen.Update();
    EXPECT_FALSE(screen.AnimationPlaying);
    EXPECT_EQ(targets.Flashes.size(), 3u);
}

TEST_F(MapAnimationTest, IsDrawnOnItsTargetRaisedByTheAnchor)
{
    screen.ShowMapAnimation(1, 10001, false);
    screen.DrawMapAnimation(board);
    // Frame 0, pattern 2, centred 24 pixels above the character's feet.
    EXPECT_EQ(board.Row(126)[100], patternColor(2));
    // The top-left corner is the pattern's transparent pixel, so the edge is checked one pixel
    // further in.
    EXPECT_EQ(board.Row(126 - 48)[100 - 48], 0);
    EXPECT_EQ(board.Row(126 - 47)[100 - 47], patternColor(2));
    EXPECT_EQ(board.Row(126 + 48)[100], 0);

    board.Clear();
    // With Scope 1 the target is ignored and the animation is centred on the screen.
    database.Animation.Item(1).Scope = 1;
    screen.DrawMapAnimation(board);
    EXPECT_EQ(board.Row(120)[160], patternColor(2));
}

TEST_F(MapAnimationTest, WholeScreenTilesWithTheEffectLayer)
{
    // 160 units of scrolling shift the layer by 10 pixels.
    screen.ScrollLeft(16 * 10);
    screen.ShowMapAnimation(1, 10001, true);
    screen.DrawMapAnimation(board);
    // Centres at (10 + 320k, 160j): the copy at (10, 160) reaches down to row 207.
    EXPECT_EQ(board.Row(200)[10], patternColor(2));
    // The copies around x = 10 end at column 57 and the next ones begin at 282, so column 60 lies
    // in the gap.
    EXPECT_EQ(board.Row(120)[10 + 50], 0);
}

TEST_F(MapAnimationTest, AnUnknownTargetOrAnimationRaisesAndChangesNothing)
{
    try {
        screen.ShowMapAnimation(1, 7, false);
        // Reached only if nothing was thrown.
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "無効なイベントが指定されました。");
    }
    EXPECT_ANY_THROW(screen.ShowMapAnimation(9, 10001, false));
    EXPECT_FALSE(screen.AnimationPlaying);
}

TEST_F(MapAnimationTest, ASaveMidAnimationContinuesAndAGoneTargetEndsIt)
{
    screen.ShowMapAnimation(1, 10001, false);
    screen.Update();
    const std::vector<uint8_t> bytes = screentest::saved(screen);

    TLcfgScreen restored;
    // The targets are set again on the new screen before AfterLoad, which looks the target up.
    restored.SetTargets(&targets);
    screentest::load(restored, bytes);
    restored.AfterLoad();
    // This is the second update of the animation, so the levels equal those of the second step in
    // an unbroken run.
    restored.Update();
    EXPECT_TRUE(restored.AnimationPlaying);
    EXPECT_EQ(restored.Colors().FlashLevel, 7);
    EXPECT_EQ(targets.Flashes.back().Level, 12);

    targets.Positions.clear();
    TLcfgScreen orphan;
    orphan.SetTargets(&targets);
    screentest::load(orphan, bytes);
    // A missing target raises in ShowMapAnimation, but after a load it just ends the animation.
    EXPECT_NO_THROW(orphan.AfterLoad());
    EXPECT_FALSE(orphan.AnimationPlaying);
}
