#pragma once

#include <string>

// A number as the windows write it: a printf format with one int conversion ("%2d", "/%3d").
std::string FormatNumber(const char* format, int value);
