/*
 * Drives TVelinDraw with a fake display, a manual clock and a key state, so frame pacing, display
 * keys, resets and shutdown can be checked without a screen or real waiting. Events are queued on
 * the display and take effect when the draw object pumps them, in PumpMessages or inside
 * WaitFrame; InjectKey hands a key over directly. Tests of what happens while the game runs go
 * through Run, which calls OnMain, and they leave it by Terminate, a Quit event or an exception.
 */
#include "runtime/velin/VelinDraw.h"

#include "runtime/platform/Clock.h"
#include "runtime/platform/KeyState.h"

#include <gtest/gtest.h>

namespace {

struct DrawRig {
    NullDisplay display;
    ManualClock clock{1000};
    KeyState keys;
    // Built from the three members above, which must therefore be declared before it.
    TVelinDraw draw{display, clock, keys};

    DrawRig()
    {
        draw.SetFrameRate(60);
        draw.SetMaxLag(20);
        draw.SetScreenZoom(true);
        draw.SetScreenMode(ScreenMode::Window);
        draw.Start();
    }
    uint32_t now() { return clock.milliseconds() - 1000; }
};

// Runs code as the main function does, so the display keys are live.
void inMain(TVelinDraw& draw, std::function<void()> body)
{
    // Terminate follows the body so that Run returns after one pass instead of keeping the test in
    // the main function.
    draw.OnMain = [&] {
        body();
        draw.Terminate();
    };
    draw.Run();
}

} // namespace

TEST(VelinDraw, SixtyWaitsTakeOneSecond)
{
    DrawRig rig;
    rig.draw.WaitFrame(); // on the first schedule point
    uint32_t first = rig.now();
    for (int i = 0; i < 60; ++i) {
        rig.draw.WaitFrame();
    }
    // The 61st schedule point is the reference + 1000 ms.
    EXPECT_EQ(rig.now() - first, 1000u);
}

TEST(VelinDraw, LagAfterAWaitAndAfterASlowUpdate)
{
    DrawRig rig;
    rig.draw.WaitFrame();
    rig.draw.WaitFrame();
    // Minus one means that the next schedule point is still one interval ahead.
    EXPECT_EQ(rig.draw.GetLag(), -1);
    rig.clock.advance(200); // twelve intervals of update
    // From -1, twelve intervals of 16.67 ms lead to 11.
    EXPECT_EQ(rig.draw.GetLag(), 11);
    // Behind, but within MaxLag: the next waits return at once until the schedule is caught up.
    uint32_t before = rig.now();
    rig.draw.WaitFrame();
    EXPECT_LE(rig.now() - before, 2u);
    EXPECT_EQ(rig.draw.GetLag(), 10);
}

TEST(VelinDraw, ALagAboveMaxLagResetsTheSchedule)
{
    DrawRig rig;
    rig.draw.WaitFrame();
    // From -1 the lag rises to about 23, above the maximum of 20, so the wait drops the missed
    // frames instead of catching up.
    rig.clock.advance(400); // 24 intervals
    EXPECT_GT(rig.draw.GetLag(), 20);
    rig.draw.WaitFrame();
    EXPECT_EQ(rig.draw.GetLag(), -1);
}

TEST(VelinDraw, SettersClampAndIgnore)
{
    DrawRig rig;
    // A maximum lag below 1 is raised to 1, while a frame rate of 0 or less is ignored and the old
    // rate of 60 stays.
    rig.draw.SetMaxLag(0);
    EXPECT_EQ(rig.draw.MaxLag(), 1);
    rig.draw.SetMaxLag(1);
    EXPECT_EQ(rig.draw.MaxLag(), 1);
    rig.draw.SetMaxLag(7);
    EXPECT_EQ(rig.draw.MaxLag(), 7);
    rig.draw.SetFrameRate(0);
    EXPECT_EQ(rig.draw.FrameRate(), 60);
    rig.draw.SetFrameRate(-5);
    EXPECT_EQ(rig.draw.FrameRate(), 60);
}

TEST(VelinDraw, F5StepsThroughTheWindowSizesThatFit)
{
    DrawRig rig;
    // The zoomed window starts at scale 2, so the steps are 3 and 4, then back to 1 because 5 does
    // not fit.
    rig.display.setMaxWindowScale(4);
    std::vector<int> seen;
    inMain(rig.draw, [&] {
        for (int i = 0; i < 5; ++i) {
            rig.draw.InjectKey(vk::F5, true);
            rig.draw.InjectKey(vk::F5, false);
            seen.push_back(rig.display.scale());
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 1, 2, 3}));

    // The zoom switch goes back to the last larger size the player had.
    rig.draw.SetScreenZoom(false);
    EXPECT_EQ(rig.display.scale(), 1);
    rig.draw.SetScreenZoom(true);
    EXPECT_EQ(rig.display.scale(), 3);
    EXPECT_TRUE(rig.draw.ScreenZoom());
    // A scale that is too large is cut to the largest that fits, here 4.
    rig.draw.SetWindowScale(9);
    EXPECT_EQ(rig.draw.WindowScale(), 4);
}

TEST(VelinDraw, PrintScreenAsksForAScreenshotWhileTheGameRuns)
{
    DrawRig rig;
    int shots = 0;
    rig.draw.OnScreenshot = [&] { ++shots; };
    // Before Run the key must not ask for a picture. Inside it, the release does not count and the
    // new press does, which makes one.
    rig.draw.InjectKey(vk::Snapshot, true);
    EXPECT_EQ(shots, 0);
    inMain(rig.draw, [&] {
        rig.draw.InjectKey(vk::Snapshot, false);
        rig.draw.InjectKey(vk::Snapshot, true);
    });
    EXPECT_EQ(shots, 1);
}

TEST(VelinDraw, ModeKeysWhileTheMainFunctionRuns)
{
    DrawRig rig;
    EXPECT_EQ(rig.display.mode(), ScreenMode::Window);
    EXPECT_TRUE(rig.display.zoom());
    // Outside the main function the keys only change the key state.
    rig.display.queue({DisplayEvent::Type::KeyDown, vk::F5});
    rig.draw.PumpMessages();
    EXPECT_TRUE(rig.display.zoom());
    EXPECT_TRUE(rig.keys.isDown(vk::F5));

    inMain(rig.draw, [&] {
        rig.draw.InjectKey(vk::F5, true);
        EXPECT_FALSE(rig.display.zoom());
        rig.draw.InjectKey(vk::F4, true);
        EXPECT_EQ(rig.display.mode(), ScreenMode::FullScreen);
        rig.draw.InjectKey(vk::F4, false);
        // F4 with Alt held does nothing; Alt+Enter toggles.
        rig.draw.InjectKey(vk::Menu, true);
        rig.draw.InjectKey(vk::F4, true);
        EXPECT_EQ(rig.display.mode(), ScreenMode::FullScreen);
        rig.draw.InjectKey(vk::Return, true);
        EXPECT_EQ(rig.display.mode(), ScreenMode::Window);
    });
}

TEST(VelinDraw, F12ResetsAndTheMainFunctionStartsAgain)
{
    DrawRig rig;
    int starts = 0;
    rig.draw.OnMain = [&] {
        ++starts;
        // Two resets by F12 give three starts; the third ends the run, or the test would go on
        // forever.
        if (starts == 3) {
            rig.draw.Terminate();
            return;
        }
        rig.display.queue({DisplayEvent::Type::KeyDown, vk::F12});
        // The loop has no exit of its own: the reset has to leave it from within WaitFrame.
        for (;;) {
            rig.draw.WaitFrame();
        }
    };
    EXPECT_EQ(rig.draw.Run(), 0);
    EXPECT_EQ(starts, 3);
}

TEST(VelinDraw, ClosingTheWindowAbortsSilently)
{
    DrawRig rig;
    int frames = 0;
    rig.draw.OnMain = [&] {
        for (;;) {
            if (++frames == 5) {
                // Queued before the fifth wait, which does not return, so the counter stays at 5.
                rig.display.queue({DisplayEvent::Type::Quit, 0});
            }
            rig.draw.WaitFrame();
        }
    };
    testing::internal::CaptureStderr();
    // Closing the window is a normal end: the exit code is 0 and nothing is printed, unlike the
    // error case, which gives 1 and a message.
    EXPECT_EQ(rig.draw.Run(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(frames, 5);
}

TEST(VelinDraw, AnErrorReturnsToWindowShowsItsMessageAndEnds)
{
    DrawRig rig;
    rig.draw.SetCaption("Game");
    rig.draw.SetScreenMode(ScreenMode::FullScreen);
    rig.draw.OnMain = [] { throw Exception("無効な敵グループが指定されました。"); };
    testing::internal::CaptureStderr();
    EXPECT_EQ(rig.draw.Run(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "無効な敵グループが指定されました。\n");
    EXPECT_EQ(rig.display.mode(), ScreenMode::Window);
    EXPECT_TRUE(rig.draw.Terminated());

    rig.draw.OnMain = [] { throw std::bad_alloc(); };
    testing::internal::CaptureStderr();
    // Running out of memory has its own fixed message, and HandleException returns the exit code
    // that Run gives for an error.
    EXPECT_EQ(rig.draw.HandleException(std::make_exception_ptr(std::bad_alloc())), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "メモリが足りません\n");
}

TEST(VelinDraw, AnInactiveApplicationStandsStill)
{
    DrawRig rig;
    rig.draw.WaitFrame();
    rig.display.queue({DisplayEvent::Type::FocusLost, 0});
    rig.keys.setDown('Z', true);
    // The wait returns only once the focus is back; the key state was cleared meanwhile.
    int waits = 0;
    struct Observer : TVelinFrameObserver {
        int* waits;
        // The limit of 100 keeps a wait that never gets its focus back from hanging the test, as
        // long as frames are still reported.
        bool FrameEnded(int) override { return ++*waits < 100; }
    } observer;
    observer.waits = &waits;
    rig.draw.SetFrameObserver(&observer);
    // Both focus events are queued before the wait, so this single call goes through the pause and
    // its end.
    rig.display.queue({DisplayEvent::Type::FocusGained, 0});
    rig.draw.WaitFrame();
    EXPECT_TRUE(rig.keys.isActive());
    EXPECT_FALSE(rig.keys.isDown('Z'));
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(rig.draw.GetLag(), -1); // the schedule restarted after the pause
}

TEST(VelinDraw, PresentShowsTheBoard)
{
    DrawRig rig;
    rig.draw.Board().Row(0)[0] = 0xF800;
    // The first and last pixels of a 320 by 240 picture; the last has index 239 * 320 + 319 =
    // 76799. A wrong row length or a missing last row would show here.
    rig.draw.Board().Row(239)[319] = 0x001F;
    rig.draw.Present();
    EXPECT_EQ(rig.display.lastPicture()[0], 0xF800);
    EXPECT_EQ(rig.display.lastPicture()[239 * 320 + 319], 0x001F);
    // A window on a desktop of fewer than 16 bits shows nothing.
    rig.display.setColorDepth(8);
    int presents = rig.display.presents();
    rig.draw.Present();
    EXPECT_EQ(rig.display.presents(), presents);
}

TEST(VelinDraw, HeadlessFramesRunBackToBack)
{
    DrawRig rig;
    // Without pacing a wait neither moves the clock nor builds up a lag, but frames are still
    // counted.
    rig.draw.SetPacing(FramePacing::None);
    uint32_t before = rig.now();
    for (int i = 0; i < 100; ++i) {
        rig.draw.WaitFrame();
    }
    EXPECT_EQ(rig.now(), before);
    EXPECT_EQ(rig.draw.GetLag(), 0);
    EXPECT_EQ(rig.draw.FrameNumber(), 100);
}

namespace {

// A display whose event handling costs clock time, or that ends the run after some waits.
class SlowDisplay : public NullDisplay {
public:
    ManualClock* clock = nullptr;
    uint32_t pollCost = 0;
    int waitsBeforeQuit = -1;
    int waits = 0;
    bool pollEvent(DisplayEvent& event) override
    {
        if (clock != nullptr) {
            clock->advance(pollCost);
            // The cost is charged once, so a pump that polls until the queue is empty does not pay
            // it again.
            pollCost = 0;
        }
        return NullDisplay::pollEvent(event);
    }
    bool waitEvent(DisplayEvent& event, int) override
    {
        // Waits count up from 1, so the default of -1 never matches and no Quit is sent.
        if (++waits == waitsBeforeQuit) {
            event = {DisplayEvent::Type::Quit, 0};
            return true;
        }
        return false;
    }
};

} // namespace

TEST(VelinDraw, AWaitWhosePumpingTookOverTwoIntervalsResetsTheSchedule)
{
    SlowDisplay display;
    ManualClock clock;
    KeyState keys;
    TVelinDraw draw(display, clock, keys);
    draw.SetFrameRate(60);
    draw.SetMaxLag(20);
    draw.Start();
    display.clock = &clock;
    draw.WaitFrame();
    // Set after the first wait so that only the second one pays. At 60 frames per second, 40 ms
    // are about 2.4 intervals.
    display.pollCost = 40; // the window's events take 40 ms
    draw.WaitFrame();
    // Without the reset the schedule would be one frame behind now.
    EXPECT_EQ(draw.GetLag(), 0);
}

TEST(VelinDraw, AWindowOnADesktopOfFewerThanSixteenBitsStandsStill)
{
    SlowDisplay display;
    ManualClock clock;
    KeyState keys;
    TVelinDraw draw(display, clock, keys);
    draw.SetFrameRate(60);
    draw.SetScreenMode(ScreenMode::Window);
    draw.Start();
    display.setColorDepth(8);
    // The fiftieth wait for an event delivers the Quit that lets the test end.
    display.waitsBeforeQuit = 50;
    // The frame never completes; only closing the window gets out.
    EXPECT_THROW(draw.WaitFrame(), EVelinDrawAbort);
    EXPECT_EQ(display.waits, 50);
    EXPECT_EQ(draw.FrameNumber(), 0);
}
