#pragma once

#include "runtime/platform/Joystick.h"

#include <atomic>

struct _SDL_Joystick;

// The first joystick through SDL. Axes (−32768 … 32767) are reported shifted to 0 … 65535, the
// unsigned range the calibration expects. The state is refreshed by the main thread's event pump.
class SdlJoystick : public JoystickSource {
public:
    SdlJoystick();
    ~SdlJoystick() override;
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;

    bool caps(JoystickCaps& caps) override;
    bool read(JoystickPosition& position) override;

private:
    _SDL_Joystick* m_joystick = nullptr;
    bool m_started = false;
};
