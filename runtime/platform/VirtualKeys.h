#pragma once

#include <string>
#include <string_view>

// Windows virtual-key codes: the key codes of the input table, the display keys and the input
// scripts of the headless harness. Letters and digits are their upper-case ASCII codes.
namespace vk {
constexpr int LButton = 1, RButton = 2, MButton = 4;
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19;
constexpr int Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Snapshot = 44, Insert = 45, Delete = 46;
constexpr int Numpad0 = 96; // Numpad1 … Numpad9 follow
constexpr int Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111;
constexpr int F1 = 112; // F2 … F24 follow
constexpr int F4 = 115, F5 = 116, F9 = 120, F10 = 121, F12 = 123;
constexpr int Count = 256;
} // namespace vk

// The code of a key name as the input scripts write them ("Z", "Return", "Escape", "Down",
// "F12", "Numpad2", "Shift", "MouseLeft", ...), matched regardless of case; 0 when unknown.
int virtualKeyFromName(std::string_view name);
// The script name of a code ("" for codes without one).
std::string virtualKeyName(int code);
