#pragma once

#include <string>

// A number as the windows write it: a printf format with one int conversion ("%2d", "/%3d").
std::string FormatNumber(const char* format, int value);
// An owned count after its colon (full width in Shift-JIS, as wide in any code page): "：%2d".
std::string QuantityText(int value);
