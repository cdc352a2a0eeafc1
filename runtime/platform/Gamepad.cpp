#include "runtime/platform/Gamepad.h"

#include <array>
#include <utility>

namespace {

uint32_t axis(int16_t stick, bool low, bool high)
{
    if (low != high) {
        return low ? 0u : 65535u;
    }
    return static_cast<uint32_t>(stick + 32768);
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

JoystickPosition GamepadToJoystick(const GamepadState& state)
{
    JoystickPosition position;
    position.x = axis(state.leftX, state.left, state.right);
    position.y = axis(state.leftY, state.up, state.down);
    position.buttons = (state.a ? 1u : 0u) | (state.b || state.start ? 2u : 0u) | (state.x ? 4u : 0u);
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
        if (sameIgnoringCase(padName, name)) {
            return button;
        }
    }
    return std::nullopt;
}
