/*
 * Checks the order in which VelinDrawMain calls its host and scenes, when it draws, and how it
 * ends. The host and its scenes write into one shared log string, which the tests compare whole,
 * so an extra or misplaced call fails as well. Time comes from a manual clock that a scene's
 * update hook can move. Hooks also change the scene number that the host reports, and a frame
 * observer limits how long the loop runs.
 */
#include "runtime/app/MainLoop.h"

#include "runtime/platform/Clock.h"
#include "runtime/platform/KeyState.h"
#include "runtime/velin/VelinDraw.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A scene that records its calls into a shared log and runs a hook in its update.
class RecordingScene : public MainLoopScene {
public:
    RecordingScene(std::string name, std::string& log) : m_name(std::move(name)), m_log(log) {}
    void Update() override
    {
        m_log += m_name + ".U ";
        if (onUpdate) {
            onUpdate();
        }
    }
    void Draw(TVelinBoard&) override { m_log += m_name + ".D "; }
    bool MustDraw() const override { return mustDraw; }

    std::function<void()> onUpdate;
    bool mustDraw = false;

private:
    std::string m_name;
    std::string& m_log;
};

class FakeHost : public MainLoopHost {
public:
    void ResetGame() override { log += "reset "; }
    uint8_t CurrentScene() const override { return scene; }
    void CountFrame() override { ++frames; }
    void UpdateInput() override { log += "input "; }
    // Numbers other than 0, 2 and 6 give null, so the tests can use 7 and 9 as scenes with nothing
    // to update or draw.
    MainLoopScene* Scene(uint8_t n) override { return n == 0 ? &field : n == 6 ? &title : n == 2 ? &battle : nullptr; }
    bool BattleTest() const override { return battleTest; }
    void CloseMainForm() override { log += "close "; }

    // Declared before the scenes, which bind a reference to it when they are constructed.
    std::string log;
    uint8_t scene = 6;
    int frames = 0;
    bool battleTest = false;
    RecordingScene field{"field", log}, title{"title", log}, battle{"battle", log};
};

// The frame loop ends when the observer says so (after a number of frames).
struct Stop : TVelinFrameObserver {
    int after = 1;
    std::function<void(int)> each;
    bool FrameEnded(int frame) override
    {
        if (each) {
            each(frame);
        }
        // With after = 2, frame 1 gives 1 < 2 and the loop goes on; frame 2 gives false and ends
        // it.
        return frame < after;
    }
};

struct LoopRig {
    NullDisplay display;
    ManualClock clock;
    KeyState keys;
    TVelinDraw draw{display, clock, keys};
    FakeHost host;
    Stop stop;

    LoopRig()
    {
        draw.SetFrameRate(60);
        draw.SetMaxLag(20);
        draw.Start();
        draw.SetFrameObserver(&stop);
    }
    void run(int frames)
    {
        stop.after = frames;
        // The observer's false leaves the loop as an abort exception. A loop that returns by
        // itself passes through here without one.
        try {
            VelinDrawMain(draw, host);
        } catch (const EVelinDrawAbort&) {
        }
    }
};

} // namespace

TEST(MainLoop, OneIterationPerFrame)
{
    LoopRig rig;
    rig.run(2);
    EXPECT_EQ(rig.host.log, "reset input title.U title.D input title.U title.D ");
    EXPECT_EQ(rig.host.frames, 2);
    EXPECT_EQ(rig.display.presents(), 2);
}

TEST(MainLoop, ASceneSwitchCostsNoFrameTime)
{
    LoopRig rig;
    // The hook runs inside the title's update, so by the time the loop would draw, the title is no
    // longer the current scene.
    rig.host.title.onUpdate = [&] { rig.host.scene = 0; };
    rig.run(1);
    // Both iterations counted, only the field drawn, one wait.
    EXPECT_EQ(rig.host.log, "reset input title.U input field.U field.D ");
    EXPECT_EQ(rig.host.frames, 2);
    EXPECT_EQ(rig.draw.FrameNumber(), 1);
}

TEST(MainLoop, DrawingWaitsUntilTheLagIsBelowHalfTheMaximum)
{
    LoopRig rig;
    int frame = 0;
    rig.host.title.onUpdate = [&] {
        if (++frame == 2) {
            // A wait leaves the lag at -1, and 200 ms are 12 intervals at 60 frames per second, so
            // it rises to 11. Half of the maximum of 20 is 10.
            rig.clock.advance(200); // a slow update: 11 frames behind
        }
    };
    rig.run(6);
    // Frame 2 ends 11 frames behind and frame 3 10 behind: neither is drawn; frame 4 is back at 9.
    EXPECT_EQ(rig.host.log, "reset input title.U title.D input title.U input title.U input title.U title.D "
                            "input title.U title.D input title.U title.D ");
}

TEST(MainLoop, TheFieldsMustDrawFlagDrawsDespiteTheLag)
{
    LoopRig rig;
    rig.host.scene = 0;
    rig.host.field.mustDraw = true;
    int frame = 0;
    rig.host.field.onUpdate = [&] {
        if (++frame == 1) {
            rig.clock.advance(200);
        }
    };
    rig.run(2);
    EXPECT_EQ(rig.host.log, "reset input field.U field.D input field.U field.D ");
}

TEST(MainLoop, ASceneNumberAboveEightStillPresentsAndWaits)
{
    LoopRig rig;
    rig.host.scene = 9;
    rig.run(3);
    EXPECT_EQ(rig.host.log, "reset input input input ");
    EXPECT_EQ(rig.display.presents(), 3);
    EXPECT_EQ(rig.draw.FrameNumber(), 3);
}

TEST(MainLoop, BattleTestEndsWhenTheBattleHandsOver)
{
    LoopRig rig;
    rig.host.battleTest = true;
    rig.host.scene = 2;
    int frame = 0;
    rig.host.battle.onUpdate = [&] {
        if (++frame == 2) {
            rig.host.scene = 7; // game over after the battle
        }
    };
    // The limit of 100 frames is not reached: the loop closes the form and returns after the
    // second update.
    rig.run(100);
    EXPECT_EQ(rig.host.log, "reset input battle.U battle.D input battle.U close ");
}
