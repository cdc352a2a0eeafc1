/*
 * Drives the game buttons from a virtual SDL joystick read through SdlJoystick, and checks that
 * without a joystick both the range and the position calls fail. The first test starts and stops
 * SDL's joystick subsystem itself, around an inner scope that holds the reader and the input. Each
 * change to the device passes through SDL_JoystickUpdate, Poll and Update before Pressed is
 * checked.
 */
#include "runtime/platform/sdl/SdlJoystick.h"

#include "runtime/input/MultiInput.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/KeyState.h"

#include <SDL.h>
#include <gtest/gtest.h>

// A virtual SDL joystick drives the game buttons through the real SDL joystick source.
TEST(SdlJoystick, VirtualJoystickDrivesTheButtons)
{
    SDL_SetHint(SDL_HINT_JOYSTICK_THREAD, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 3, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    {
        SdlJoystick joystick;
        KeyState keys;
        ManualClock clock;
        TMultiInput input(keys, joystick, clock, TMultiInput::Polling::Manual);
        EXPECT_FALSE(input.JoystickUnusable());

        SDL_Joystick* virtualStick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(virtualStick, nullptr);
        SDL_JoystickSetVirtualAxis(virtualStick, 0, -32768);
        SDL_JoystickSetVirtualAxis(virtualStick, 1, 32767);
        SDL_JoystickSetVirtualButton(virtualStick, 1, SDL_PRESSED);
        SDL_JoystickUpdate();
        input.Poll();
        input.Update();
        EXPECT_EQ(input.Pressed(), TMultiInput::Left | TMultiInput::Down | TMultiInput::Cancel);

        // Both axes go back to the centre and button 1 is let go, so that Decide from button 2
        // stands alone.
        SDL_JoystickSetVirtualAxis(virtualStick, 0, 0);
        SDL_JoystickSetVirtualAxis(virtualStick, 1, 0);
        SDL_JoystickSetVirtualButton(virtualStick, 1, SDL_RELEASED);
        SDL_JoystickSetVirtualButton(virtualStick, 2, SDL_PRESSED);
        SDL_JoystickUpdate();
        input.Poll();
        input.Update();
        EXPECT_EQ(input.Pressed(), TMultiInput::Decide);
    }
    // Runs after the scope has destroyed the reader, and before the subsystem that owns the device
    // stops.
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

TEST(SdlJoystick, NoJoystickReadsNothing)
{
    SdlJoystick joystick;
    JoystickCaps caps;
    JoystickPosition position;
    EXPECT_FALSE(joystick.caps(caps));
    EXPECT_FALSE(joystick.read(position));
}
