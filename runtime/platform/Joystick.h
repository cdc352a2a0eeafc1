#pragma once

#include <cstdint>

// The first joystick, as the input poll sees it: unsigned axis positions within the device's
// own range and a button mask (bit 0 = button 1).
struct JoystickCaps {
    uint32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

struct JoystickPosition {
    uint32_t x = 0, y = 0;
    uint32_t buttons = 0;
    // A mapped pad's Start: the menu button, which plain joysticks do not have.
    bool menu = false;
};

class JoystickSource {
public:
    virtual ~JoystickSource() = default;
    // False when there is no joystick.
    virtual bool caps(JoystickCaps& caps) = 0;
    // False when the position cannot be read. May be called from the poll thread.
    virtual bool read(JoystickPosition& position) = 0;
};

// No joystick attached: every query fails.
class NullJoystick : public JoystickSource {
public:
    bool caps(JoystickCaps&) override { return false; }
    bool read(JoystickPosition&) override { return false; }
};
