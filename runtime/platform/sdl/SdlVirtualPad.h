#pragma once

#include "runtime/platform/Gamepad.h"

struct _SDL_Joystick;

// A game controller that exists only in SDL: attached on creation, detached on destruction, its
// buttons set by the program. Input scripts press its buttons ("30 +PadA") so that a replayed run
// goes through SDL's game controller mapping as a real pad does; tests use it for hot-plugging.
class SdlVirtualPad {
public:
    SdlVirtualPad();
    ~SdlVirtualPad();
    SdlVirtualPad(const SdlVirtualPad&) = delete;
    SdlVirtualPad& operator=(const SdlVirtualPad&) = delete;

    bool attached() const { return m_joystick != nullptr; }
    // Sets the button and lets SDL take the new state at once.
    void set(PadButton button, bool down);

private:
    _SDL_Joystick* m_joystick = nullptr;
    bool m_started = false;
};
