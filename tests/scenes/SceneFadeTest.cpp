/*
 * Checks how many frames the screen transitions take and what brightness and picture they leave
 * behind. The scene under test paints the whole board in one colour, so a single pixel compared
 * with full() tells whether its picture has arrived. Transitions run to their end inside the call,
 * and the display's frame counter is read before and after.
 */
#include "runtime/scenes/GameWindows.h"

#include "runtime/platform/Clock.h"
#include "runtime/platform/Display.h"
#include "runtime/platform/KeyState.h"
#include "runtime/velin/VelinDraw.h"

#include <gtest/gtest.h>

namespace {

class PlainScene : public TLcfScene {
public:
    using TLcfScene::TLcfScene;
    void Draw(TVelinBoard& board) override { board.FillRect(board.GetBounds(), TVelinRgb{200, 100, 48}); }
};

struct SceneRig {
    NullDisplay display;
    ManualClock clock;
    KeyState keys;
    TVelinDraw draw{display, clock, keys};
    PlainScene scene{draw};

    SceneRig()
    {
        draw.SetFrameRate(60);
        draw.SetMaxLag(20);
        draw.SetPacing(FramePacing::None);
        draw.Start();
        // Starts at full brightness, since ShowScreen(0) behaves differently on a dark board.
        draw.Board().Brightness = 100;
    }
    // Frames that an operation waits.
    template <class F> int frames(F&& operation)
    {
        int before = draw.FrameNumber();
        operation();
        return draw.FrameNumber() - before;
    }
    // Draws the scene on a board of its own, which gives the colour in the board's 16-bit form and
    // leaves the display untouched.
    std::uint16_t full()
    {
        TVelinBoard board;
        board.SetSize(1, 1);
        scene.Draw(board);
        return board.Row(0)[0];
    }
};

TEST(SceneFade, FadesTakeTheirFrames)
{
    SceneRig rig;
    struct Case {
        int from;
        bool in;
        double step;
        int frames;
    };
    // The count is 100 divided by the step, rounded up: step 3 needs 34 frames, the last one
    // stopping at the limit. Fading in at full brightness takes none.
    for (Case c : {Case{0, true, 3, 34}, Case{0, true, 20, 5}, Case{0, true, 10, 10}, Case{0, true, 1, 100},
                   Case{100, false, 20, 5}, Case{100, false, 3, 34}, Case{100, true, 3, 0}}) {
        rig.draw.Board().Brightness = c.from;
        int n = rig.frames([&] { c.in ? rig.scene.FadeIn(c.step) : rig.scene.FadeOut(c.step); });
        EXPECT_EQ(n, c.frames) << c.step;
        EXPECT_EQ(rig.draw.Board().Brightness, c.in ? 100 : 0);
    }
}

TEST(SceneFade, ShowAndEraseWithTypeZero)
{
    // The calls build on each other: the erase leaves brightness 0, and that is why the second
    // show takes 34 frames and not 41.
    SceneRig rig;
    // At full brightness type 0 cross-fades over 41 frames.
    EXPECT_EQ(rig.frames([&] { rig.scene.ShowScreen(0); }), 41);
    EXPECT_EQ(rig.draw.Board().Row(100)[100], rig.full());
    // Erasing fades out by 3; showing after it fades in from black by 3.
    EXPECT_EQ(rig.frames([&] { rig.scene.EraseScreen(0); }), 34);
    EXPECT_EQ(rig.draw.Board().Brightness, 0);
    EXPECT_EQ(rig.frames([&] { rig.scene.ShowScreen(0); }), 34);
    EXPECT_EQ(rig.draw.Board().Brightness, 100);
    EXPECT_EQ(rig.draw.Board().Row(5)[5], rig.full());
}

TEST(SceneFade, OtherTypesRunFortyOneStepsAndInstantNone)
{
    SceneRig rig;
    for (int type : {1, 5, 9, 16, 18, 30}) {
        // Cleared each time so that a matching pixel comes from this transition and not from the
        // one before.
        rig.draw.Board().Clear();
        EXPECT_EQ(rig.frames([&] { rig.scene.ShowScreen(type); }), 41) << type;
        if (type < 20) {
            EXPECT_EQ(rig.draw.Board().Row(120)[160], rig.full()) << type;
        }
    }
    rig.draw.Board().Clear();
    // Type 19 puts up the picture without waiting a frame.
    EXPECT_EQ(rig.frames([&] { rig.scene.ShowScreen(19); }), 0);
    EXPECT_EQ(rig.draw.Board().Row(0)[0], rig.full());
    EXPECT_EQ(rig.frames([&] { rig.scene.EraseScreen(7); }), 41);
    EXPECT_EQ(rig.draw.Board().Brightness, 0);
}

TEST(SceneFade, FlashTakesTwentyFramesAndEndsAtNormal)
{
    SceneRig rig;
    EXPECT_EQ(rig.frames([&] { rig.scene.FlashScreen(); }), 20);
    EXPECT_EQ(rig.draw.Board().Brightness, 100);
}

} // namespace
