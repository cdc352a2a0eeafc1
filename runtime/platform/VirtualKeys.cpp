/*
 * Translates between key names and virtual-key codes in both directions. Single letters and digits
 * are their own codes, a table holds the named keys, and the F and Numpad series are computed from
 * their first code. Both functions go through these groups in the same order, and the codes have
 * no 0, which is free to mean "unknown".
 */
#include "runtime/platform/VirtualKeys.h"

#include "runtime/platform/AsciiCase.h"

#include <array>
#include <utility>

namespace {

struct Named {
    std::string_view name;
    int code;
};

// Where a code has two names, the first one listed is what virtualKeyName returns: "Return" rather
// than "Enter", "Ctrl" rather than "Control".
constexpr std::array kNamed = {
    Named{"Return", vk::Return},       Named{"Enter", vk::Return},      Named{"Escape", vk::Escape},
    Named{"Esc", vk::Escape},          Named{"Space", vk::Space},       Named{"Tab", vk::Tab},
    Named{"Backspace", vk::Back},      Named{"Shift", vk::Shift},       Named{"Ctrl", vk::Control},
    Named{"Control", vk::Control},     Named{"Alt", vk::Menu},          Named{"Pause", vk::Pause},
    Named{"PageUp", vk::PageUp},       Named{"PageDown", vk::PageDown}, Named{"End", vk::End},
    Named{"Home", vk::Home},           Named{"Left", vk::Left},         Named{"Up", vk::Up},
    Named{"Right", vk::Right},         Named{"Down", vk::Down},         Named{"Insert", vk::Insert},
    Named{"Delete", vk::Delete},       Named{"MouseLeft", vk::LButton}, Named{"MouseRight", vk::RButton},
    Named{"MouseMiddle", vk::MButton}, Named{"PrintScreen", vk::Snapshot},
};

// "F1" … "F24", "Numpad0" … "Numpad9": a prefix and a small number.
int numbered(std::string_view name, std::string_view prefix, int first, int low, int high)
{
    if (name.size() <= prefix.size() || !sameIgnoringAsciiCase(name.substr(0, prefix.size()), prefix)) {
        return 0;
    }
    std::string_view digits = name.substr(prefix.size());
    // Two digits at most and no leading zero, so "F01" is refused while "Numpad0" passes.
    if (digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) {
        return 0;
    }
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return 0;
        }
        n = n * 10 + (c - '0');
    }
    // "F12" gives 112 + 12 - 1 = 123, and "Numpad2" gives 96 + 2 - 0 = 98.
    return n >= low && n <= high ? first + n - low : 0;
}

} // namespace

int virtualKeyFromName(std::string_view name)
{
    // A single character is settled here, so "F" is the letter key and not an unfinished function
    // key.
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            return c;
        }
        return 0;
    }
    for (const Named& n : kNamed) {
        if (sameIgnoringAsciiCase(n.name, name)) {
            return n.code;
        }
    }
    if (int code = numbered(name, "F", vk::F1, 1, 24)) {
        return code;
    }
    return numbered(name, "Numpad", vk::Numpad0, 0, 9);
}

std::string virtualKeyName(int code)
{
    // Upper case only: the codes of lower-case letters belong to other keys, such as 97 ('a'),
    // which is Numpad1.
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
        return std::string(1, static_cast<char>(code));
    }
    for (const Named& n : kNamed) {
        if (n.code == code) {
            return std::string(n.name);
        }
    }
    if (code >= vk::F1 && code < vk::F1 + 24) {
        return "F" + std::to_string(code - vk::F1 + 1);
    }
    if (code >= vk::Numpad0 && code <= vk::Numpad0 + 9) {
        return "Numpad" + std::to_string(code - vk::Numpad0);
    }
    // Keys with a constant but no table entry, such as Multiply, end up here.
    return "";
}
