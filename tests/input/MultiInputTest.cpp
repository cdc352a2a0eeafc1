#include "runtime/input/MultiInput.h"

#include "runtime/platform/Clock.h"
#include "runtime/platform/Joystick.h"
#include "runtime/platform/KeyState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// A joystick whose position the test sets; each read may cost clock time.
class FakeJoystick : public JoystickSource {
public:
    bool caps(JoystickCaps& caps) override
    {
        caps = {0, 65535, 0, 65535};
        return attached;
    }
    bool read(JoystickPosition& p) override
    {
        if (clock != nullptr) {
            clock->advance(costPerRead);
        }
        p = position;
        return attached;
    }
    bool attached = true;
    JoystickPosition position{32767, 32767, 0};
    ManualClock* clock = nullptr;
    uint32_t costPerRead = 0;
};

// No joystick attached; counts the reads, one at the start of every poll.
class CountingJoystick : public NullJoystick {
public:
    bool read(JoystickPosition& p) override
    {
        ++reads;
        return NullJoystick::read(p);
    }
    std::atomic<int> reads{0};
};

struct Rig {
    KeyState keys;
    FakeJoystick joystick;
    ManualClock clock;
    TMultiInput input{keys, joystick, clock, TMultiInput::Polling::Manual};

    // One frame: a poll, then the frame's update.
    void frame()
    {
        input.Poll();
        input.Update();
    }
};

} // namespace

TEST(MultiInput, KeyMapInVirtualKeyCodes)
{
    Rig rig;
    const auto& map = rig.input.Keys();
    EXPECT_EQ(map[0][0], 40u);
    EXPECT_EQ(map[0][1], 98u);
    EXPECT_EQ(map[0][2], 74u);
    EXPECT_EQ(map[4][0], 32u);
    EXPECT_EQ(map[4][1], 13u);
    EXPECT_EQ(map[4][2], 0u);
    EXPECT_EQ(map[4][3], 90u);
    EXPECT_EQ(map[5][7], 78u);
    for (int row = 6; row < 10; ++row) {
        for (uint32_t code : map[row]) {
            EXPECT_EQ(code, 0u);
        }
    }
}

TEST(MultiInput, EveryKeyOfTheTableSetsItsButton)
{
    struct Case {
        int key;
        uint16_t button;
    } cases[] = {
        {40, TMultiInput::Down},
        {98, TMultiInput::Down},
        {'J', TMultiInput::Down},
        {37, TMultiInput::Left},
        {100, TMultiInput::Left},
        {'H', TMultiInput::Left},
        {39, TMultiInput::Right},
        {'L', TMultiInput::Right},
        {38, TMultiInput::Up},
        {'K', TMultiInput::Up},
        {32, TMultiInput::Decide},
        {13, TMultiInput::Decide},
        {'Z', TMultiInput::Decide},
        {27, TMultiInput::Cancel},
        {96, TMultiInput::Cancel},
        {45, TMultiInput::Cancel},
        {'X', TMultiInput::Cancel},
        {'N', TMultiInput::Cancel},
        {1, TMultiInput::MouseLeft},
        {2, TMultiInput::MouseRight},
        {16, TMultiInput::Shift},
        {17, TMultiInput::Ctrl},
        {'A', 0},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.keys.setDown(c.key, true);
        rig.frame();
        EXPECT_EQ(rig.input.Pressed(), c.button) << c.key;
        EXPECT_EQ(rig.input.Triggered(), c.button) << c.key;
    }
}

TEST(MultiInput, AShortPressBetweenFramesStillTriggersOnce)
{
    Rig rig;
    rig.frame();
    // Down at one poll, up at the next, both before the next frame's update.
    rig.keys.setDown('Z', true);
    rig.input.Poll();
    rig.keys.setDown('Z', false);
    rig.input.Poll();
    rig.input.Update();
    EXPECT_EQ(rig.input.Triggered(), TMultiInput::Decide);
    EXPECT_EQ(rig.input.Pressed(), 0);
    EXPECT_EQ(rig.input.Repeated(), 0);
    rig.frame();
    EXPECT_EQ(rig.input.Triggered(), 0);
}

TEST(MultiInput, APressBetweenTwoPollsIsNotLost)
{
    // Down and up again before any poll ran: the latch still counts it.
    Rig rig;
    rig.keys.setDown(vk::Return, true);
    rig.keys.setDown(vk::Return, false);
    rig.frame();
    EXPECT_EQ(rig.input.Triggered(), TMultiInput::Decide);
}

TEST(MultiInput, TwentyMillisecondPressOnThePollThread)
{
    KeyState keys;
    CountingJoystick joystick;
    ManualClock clock; // read only by the joystick calibration, so the joystick is never too slow
    TMultiInput input(keys, joystick, clock);
    input.Update();
    keys.setDown('X', true);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    keys.setDown('X', false);
    // Frames go on until the poll thread has finished a poll begun after the release (the first
    // such poll may still take the latched press). However late that thread runs on a busy
    // machine, the press is seen exactly once and is not held afterwards.
    const int released = joystick.reads.load();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int triggers = 0;
    auto frame = [&] {
        input.Update();
        if (input.Triggered() != 0) {
            ++triggers;
            EXPECT_EQ(input.Triggered(), TMultiInput::Cancel);
        }
    };
    while (joystick.reads.load() < released + 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        frame();
    }
    ASSERT_GE(joystick.reads.load(), released + 3) << "the poll thread did not run for 30 s";
    frame();
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(input.Pressed(), 0);
    input.Update();
    EXPECT_EQ(input.Triggered(), 0);
}

TEST(MultiInput, DirectionPrefersTheLastAdded)
{
    Rig rig;
    struct Step {
        int key;
        bool down;
        int direction;
    } steps[] = {
        {vk::Left, true, 4}, {vk::Up, true, 8},    {vk::Up, false, 4},    {vk::Right, true, 0}, {vk::Left, false, 6},
        {vk::Down, true, 2}, {vk::Down, false, 6}, {vk::Right, false, 0}, {vk::Up, true, 8},    {vk::Left, true, 4},
    };
    for (const Step& s : steps) {
        rig.keys.setDown(s.key, s.down);
        rig.frame();
        EXPECT_EQ(rig.input.Direction(), s.direction) << s.key << (s.down ? " down" : " up");
    }
}

TEST(MultiInput, HoldingDecideOneSecondRepeatsElevenTimes)
{
    Rig rig;
    rig.keys.setDown('Z', true);
    std::vector<int> frames;
    for (int frame = 1; frame <= 60; ++frame) {
        rig.frame();
        if (rig.input.Repeated() == TMultiInput::Decide) {
            frames.push_back(frame);
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60}));
}

TEST(MultiInput, ANewPressTakesOverTheRepeat)
{
    Rig rig;
    rig.keys.setDown(vk::Down, true);
    for (int i = 0; i < 10; ++i) {
        rig.frame();
    }
    rig.keys.setDown(vk::Escape, true);
    rig.frame();
    EXPECT_EQ(rig.input.Repeated(), TMultiInput::Cancel);
    rig.keys.setDown(vk::Escape, false);
    rig.frame();
    EXPECT_EQ(rig.input.Repeated(), 0); // Down is held but no longer the repeat button
}

TEST(MultiInput, AltSuppressesTheKeyboardOnly)
{
    Rig rig;
    rig.keys.setDown(vk::Menu, true);
    rig.keys.setDown(vk::Return, true);
    rig.keys.setDown(vk::LButton, true);
    rig.frame();
    EXPECT_EQ(rig.input.Pressed(), TMultiInput::MouseLeft);
    // Alt+Enter pressed and let go: Enter never becomes Decide afterwards.
    rig.keys.setDown(vk::Return, false);
    rig.keys.setDown(vk::Menu, false);
    rig.frame();
    EXPECT_EQ(rig.input.Triggered(), 0);
    rig.joystick.position.buttons = 1;
    rig.keys.setDown(vk::Menu, true);
    rig.frame();
    EXPECT_EQ(rig.input.Pressed(), TMultiInput::Decide | TMultiInput::MouseLeft);
}

TEST(MultiInput, InactiveApplicationClearsAndAHeldKeyTriggersAgain)
{
    Rig rig;
    rig.keys.setDown('Z', true);
    rig.frame();
    EXPECT_EQ(rig.input.Triggered(), TMultiInput::Decide);
    rig.keys.setActive(false);
    rig.input.Poll();
    EXPECT_EQ(rig.input.Pressed(), 0);
    EXPECT_EQ(rig.input.Triggered(), 0);
    rig.input.Update();
    EXPECT_EQ(rig.input.Pressed(), 0);
    rig.keys.setActive(true);
    rig.frame();
    EXPECT_EQ(rig.input.Triggered(), TMultiInput::Decide);
}

TEST(MultiInput, FlushDropsEarlierPresses)
{
    Rig rig;
    rig.keys.setDown('Z', true);
    rig.input.Poll();
    rig.input.Flush();
    EXPECT_EQ(rig.input.Triggered(), 0);
    EXPECT_EQ(rig.input.Pressed(), TMultiInput::Decide);
}

TEST(MultiInput, JoystickDeadZoneAndButtons)
{
    Rig rig;
    // Centre 32767, half-width 25 % of 32767 = 8191: limits 24576 and 40958.
    struct Case {
        uint32_t x, y, buttons;
        uint16_t pressed;
        bool menu = false;
    } cases[] = {
        {32767, 32767, 0, 0},
        {24576, 40958, 0, 0},
        {24575, 32767, 0, TMultiInput::Left},
        {40959, 32767, 0, TMultiInput::Right},
        {32767, 0, 0, TMultiInput::Up},
        {32767, 65535, 0, TMultiInput::Down},
        {32767, 32767, 1, TMultiInput::Decide},
        {32767, 32767, 2, TMultiInput::Cancel},
        {32767, 32767, 4, TMultiInput::Decide},
        {32767, 32767, 8, 0}, // a plain joystick's fourth button means nothing
        {32767, 32767, 0, TMultiInput::Menu, true},
    };
    for (const Case& c : cases) {
        rig.joystick.position = {c.x, c.y, c.buttons, c.menu};
        rig.frame();
        EXPECT_EQ(rig.input.Pressed(), c.pressed) << c.x << "," << c.y << " " << c.buttons;
    }
    rig.joystick.attached = false;
    rig.frame();
    EXPECT_EQ(rig.input.Pressed(), 0);
}

TEST(MultiInput, ASlowJoystickIsNeverReadAgain)
{
    KeyState keys;
    ManualClock clock;
    FakeJoystick joystick;
    joystick.clock = &clock;
    joystick.costPerRead = 9; // 60 reads take 540 ms
    joystick.position = {0, 0, 1};
    TMultiInput input(keys, joystick, clock, TMultiInput::Polling::Manual);
    EXPECT_TRUE(input.JoystickUnusable());
    input.Poll();
    input.Update();
    EXPECT_EQ(input.Pressed(), 0);

    joystick.costPerRead = 8; // 480 ms: still usable
    TMultiInput fast(keys, joystick, clock, TMultiInput::Polling::Manual);
    EXPECT_FALSE(fast.JoystickUnusable());
}

TEST(MultiInput, AFrameSeesAPollWhole)
{
    // Polls on one thread, frames on another: a button a frame sees newly held is triggered in
    // that same frame, never one frame later (a frame must not read a poll half done).
    KeyState keys;
    NullJoystick joystick;
    ManualClock clock;
    TMultiInput input(keys, joystick, clock, TMultiInput::Polling::Manual);
    std::atomic<bool> stop{false};
    std::thread poller([&] {
        for (bool down = true; !stop.load(); down = !down) {
            keys.setDown('Z', down);
            input.Poll();
        }
    });
    int late = 0, held = 0;
    uint16_t before = 0;
    // Enough presses that the two threads overlap many times even on a busy machine.
    for (int frame = 0; frame < 20'000'000 && held < 50'000; ++frame) {
        input.Update();
        const uint16_t pressed = input.Pressed();
        if ((pressed & ~before & TMultiInput::Decide) != 0) {
            ++held;
            if ((input.Triggered() & TMultiInput::Decide) == 0) {
                ++late;
            }
        }
        before = pressed;
    }
    stop = true;
    poller.join();
    EXPECT_GT(held, 0);
    EXPECT_EQ(late, 0) << "of " << held << " presses";
}
