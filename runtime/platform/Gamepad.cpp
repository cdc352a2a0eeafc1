/*
 * Turns a controller's state into the joystick position the input poll reads, and looks up pad
 * button names for scripts. On each axis the pad overrides the stick.
 */
#include "runtime/platform/Gamepad.h"

#include "runtime/platform/AsciiCase.h"

#include <array>
#include <utility>

namespace {

uint32_t axis(int16_t stick, bool low, bool high)
{
    // Opposite directions held together cancel out and leave the axis to the stick.
    if (low != high) {
        return low ? 0u : 65535u;
    }
    // The sum is done in int, so it cannot overflow: -32768 becomes 0, 0 becomes 32768 and 32767
    // becomes 65535.
    return static_cast<uint32_t>(stick + 32768);
}

} // namespace

JoystickPosition GamepadToJoystick(const GamepadState& state)
{
    JoystickPosition position;
    position.x = axis(state.leftX, state.left, state.right);
    position.y = axis(state.leftY, state.up, state.down);
    position.buttons = (state.a ? 1u : 0u) | (state.b ? 2u : 0u) | (state.x ? 4u : 0u);
    position.menu = state.start;
    return position;
}

JoystickCaps SdlAxisRange()
{
    return {0, 65535, 0, 65535};
}

std::optional<PadButton> padButtonFromName(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, PadButton>, 10> kNames{{
        {"PadA", PadButton::A},
        {"PadB", PadButton::B},
        {"PadX", PadButton::X},
        {"PadY", PadButton::Y},
        {"PadBack", PadButton::Back},
        {"PadStart", PadButton::Start},
        {"PadUp", PadButton::Up},
        {"PadDown", PadButton::Down},
        {"PadLeft", PadButton::Left},
        {"PadRight", PadButton::Right},
    }};
    for (const auto& [padName, button] : kNames) {
        if (sameIgnoringAsciiCase(padName, name)) {
            return button;
        }
    }
    return std::nullopt;
}
