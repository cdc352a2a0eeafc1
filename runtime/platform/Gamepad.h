#pragma once

#include "runtime/platform/Joystick.h"

#include <cstdint>
#include <optional>
#include <string_view>

// A modern game controller as SDL's mapping names its controls, by position (A is the lower face
// button whatever its label).
enum class PadButton { A, B, X, Y, Back, Start, Up, Down, Left, Right };

struct GamepadState {
    bool a = false, b = false, x = false, y = false, back = false, start = false;
    bool up = false, down = false, left = false, right = false;
    int16_t leftX = 0, leftY = 0; // the left stick, −32768 … 32767
};

// The controller as the input poll's joystick: the left stick and the pad as the two axes on the
// 0 … 65535 range (the pad pushes an axis all the way), A and X as buttons 1 and 3 (Decide),
// B as button 2 (Cancel), and Start as the menu button (it opens the menu on the field and,
// unlike Cancel, does nothing elsewhere).
JoystickPosition GamepadToJoystick(const GamepadState& state);

// The axis range every SDL device reports in, as the calibration needs it.
JoystickCaps SdlAxisRange();

// "PadA", "PadStart", "PadUp" … (any case) for input scripts; nothing for other names.
std::optional<PadButton> padButtonFromName(std::string_view name);
