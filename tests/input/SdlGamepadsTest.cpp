/*
 * Checks the path from a game controller to the game's buttons: a GamepadState turns into a
 * joystick position, and virtual SDL devices are read through SdlGamepads by a TMultiInput that is
 * polled by hand. A test sets the device's state, then runs a poll and an update and looks at
 * Pressed. Devices that come or go while an SdlGamepads exists are made known to it by passing on
 * SDL's device events. In the tests that use SDL, SdlDevices is declared first, so it shuts the
 * subsystem down after the objects that depend on it are gone.
 */
#include "runtime/platform/sdl/SdlGamepads.h"

#include "runtime/input/MultiInput.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/Gamepad.h"
#include "runtime/platform/KeyState.h"
#include "runtime/platform/sdl/SdlVirtualPad.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// SDL's device list as the tests need it: no background thread, started for the test's scope.
struct SdlDevices {
    SdlDevices()
    {
        // The hint comes before the init call because it is meant for the start of the joystick
        // subsystem. The result goes into ok, since a gtest ASSERT cannot be used in a
        // constructor.
        SDL_SetHint(SDL_HINT_JOYSTICK_THREAD, "0");
        ok = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    ~SdlDevices() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
    // Hands the device events SDL has queued to the gamepads, as the window's pump does.
    static void pump(SdlGamepads& pads)
    {
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event event;
        // SDL_PeepEvents does not pump by itself, hence the two calls before it. The added and
        // removed types are neighbours, so this range takes just those two out of the queue.
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_JOYDEVICEADDED, SDL_JOYDEVICEREMOVED) > 0) {
            pads.handleEvent(event);
        }
        // Drops what is left, such as axis and button events, so that it does not pile up until
        // the next pump.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    bool ok;
};

uint16_t pressedAfterPoll(TMultiInput& input)
{
    input.Poll();
    input.Update();
    return input.Pressed();
}

} // namespace

TEST(Gamepad, ControlsBecomeTheJoystickTheInputReads)
{
    struct Case {
        GamepadState state;
        uint32_t x, y, buttons;
        bool menu = false;
    } cases[] = {
        {{}, 32768, 32768, 0},
        {{.a = true}, 32768, 32768, 1},
        {{.b = true}, 32768, 32768, 2},
        {{.x = true}, 32768, 32768, 4},
        {{.start = true}, 32768, 32768, 0, true}, // the menu button, not Cancel
        {{.y = true, .back = true}, 32768, 32768, 0},
        {{.up = true, .left = true}, 0, 0, 0},
        {{.down = true, .right = true}, 65535, 65535, 0},
        {{.left = true, .right = true, .leftX = -32768}, 0, 32768, 0}, // both ways of the pad: the stick
        {{.leftX = 32767, .leftY = -32768}, 65535, 0, 0},
    };
    for (const Case& c : cases) {
        // The expected values fit stick + 32768: -32768 gives 0, 0 gives 32768 and 32767 gives
        // 65535. A single direction of the pad goes straight to an end of the range. A, B and X
        // are bits 1, 2 and 4, while Y and Back set none.
        JoystickPosition p = GamepadToJoystick(c.state);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.buttons, c.buttons);
        EXPECT_EQ(p.menu, c.menu);
    }
    EXPECT_EQ(padButtonFromName("PadStart"), PadButton::Start);
    EXPECT_EQ(padButtonFromName("padup"), PadButton::Up);
    EXPECT_EQ(padButtonFromName("Pad"), std::nullopt);
}

// A virtual SDL joystick laid out as a game controller drives the game buttons.
TEST(SdlGamepads, VirtualJoystickDrivesTheButtons)
{
    SdlDevices sdl;
    ASSERT_TRUE(sdl.ok) << SDL_GetError();
    // Attached before SdlGamepads is built, so no device event has to be pumped. The numbers are 2
    // axes, 3 buttons and no hats.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 3, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    {
        SdlGamepads joystick;
        KeyState keys;
        ManualClock clock;
        TMultiInput input(keys, joystick, clock, TMultiInput::Polling::Manual);
        EXPECT_FALSE(input.JoystickUnusable());

        // SDL finds a joystick by instance ID only while it is open, so a non-null result also
        // shows that SdlGamepads opened it. The pointer is borrowed and must not be closed here.
        SDL_Joystick* virtualStick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(virtualStick, nullptr);
        SDL_JoystickSetVirtualAxis(virtualStick, 0, -32768);
        SDL_JoystickSetVirtualAxis(virtualStick, 1, 32767);
        SDL_JoystickSetVirtualButton(virtualStick, 1, SDL_PRESSED);
        // Values set on a virtual joystick show only after an update; without it the poll would
        // read the old state.
        SDL_JoystickUpdate();
        EXPECT_EQ(pressedAfterPoll(input), TMultiInput::Left | TMultiInput::Down | TMultiInput::Cancel);

        // A centred axis reads as 32768, which lies inside the dead zone, so no direction is left.
        // Button 2 is X, which decides just as A does.
        SDL_JoystickSetVirtualAxis(virtualStick, 0, 0);
        SDL_JoystickSetVirtualAxis(virtualStick, 1, 0);
        SDL_JoystickSetVirtualButton(virtualStick, 1, SDL_RELEASED);
        SDL_JoystickSetVirtualButton(virtualStick, 2, SDL_PRESSED);
        SDL_JoystickUpdate();
        EXPECT_EQ(pressedAfterPoll(input), TMultiInput::Decide);
    }
    SDL_JoystickDetachVirtual(index);
}

TEST(SdlGamepads, ADeviceWithoutAMappingIsReadAsAPlainJoystick)
{
    SdlDevices sdl;
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    {
        SdlGamepads joystick;
        EXPECT_TRUE(joystick.attached());
        EXPECT_FALSE(joystick.mapped());
        SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        SDL_JoystickSetVirtualButton(stick, 3, SDL_PRESSED);
        SDL_JoystickSetVirtualAxis(stick, 0, 32767);
        SDL_JoystickUpdate();
        JoystickPosition p;
        ASSERT_TRUE(joystick.read(p));
        // Without a mapping the button's index picks the bit: 1 << 3 = 8. The untouched axis 1
        // stays at its centre, 32768.
        EXPECT_EQ(p.buttons, 8u);
        EXPECT_EQ(p.x, 65535u);
        EXPECT_EQ(p.y, 32768u);
    }
    SDL_JoystickDetachVirtual(index);
}

// A pad plugged in after the start is calibrated and read; unplugged, it reads nothing, and the
// next one plugged in takes its place. A decides, B cancels, Start is the menu button.
TEST(SdlGamepads, PadsComeAndGoWhileTheGameRuns)
{
    SdlDevices sdl;
    SdlGamepads pads;
    KeyState keys;
    ManualClock clock;
    // Built while no pad is there. This must not rule the joystick out for good, or the pads
    // plugged in below would never be read.
    TMultiInput input(keys, pads, clock, TMultiInput::Polling::Manual);
    EXPECT_FALSE(pads.attached());
    EXPECT_EQ(pressedAfterPoll(input), 0);
    {
        SdlVirtualPad pad;
        ASSERT_TRUE(pad.attached()) << SDL_GetError();
        SdlDevices::pump(pads);
        EXPECT_TRUE(pads.mapped());
        pad.set(PadButton::A, true);
        pad.set(PadButton::Down, true);
        EXPECT_EQ(pressedAfterPoll(input), TMultiInput::Decide | TMultiInput::Down);
        pad.set(PadButton::A, false);
        pad.set(PadButton::Down, false);
        pad.set(PadButton::Start, true);
        EXPECT_EQ(pressedAfterPoll(input), TMultiInput::Menu);
        pad.set(PadButton::Start, false);
        pad.set(PadButton::B, true);
        pad.set(PadButton::Left, true);
        EXPECT_EQ(pressedAfterPoll(input), TMultiInput::Cancel | TMultiInput::Left);
    }
    // Leaving the block destroyed the pad, which unplugs it; this pump passes the removal on to
    // pads.
    SdlDevices::pump(pads);
    EXPECT_FALSE(pads.attached());
    EXPECT_EQ(pressedAfterPoll(input), 0);

    SdlVirtualPad second;
    SdlDevices::pump(pads);
    second.set(PadButton::Right, true);
    EXPECT_EQ(pressedAfterPoll(input), TMultiInput::Right);
}

TEST(SdlGamepads, NoDeviceReadsNothing)
{
    SdlDevices sdl;
    SdlGamepads joystick("", SdlGamepads::Devices::Virtual);
    JoystickCaps caps;
    JoystickPosition position;
    // The range is known before any device comes, so that a later one is calibrated.
    EXPECT_TRUE(joystick.caps(caps));
    EXPECT_EQ(caps.xMax, 65535u);
    // A known range is no sign of a device; here only the failed read tells that none is there.
    EXPECT_FALSE(joystick.read(position));
}
