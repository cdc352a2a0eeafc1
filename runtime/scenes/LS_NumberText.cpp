/*
 * Turns numbers into window text; FormatNumber cuts its result at 31 characters to fit the buffer.
 */
#include "runtime/scenes/LS_NumberText.h"

#include "runtime/platform/FixedText.h"

#include <cstdio>

std::string FormatNumber(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string QuantityText(int value)
{
    return FixedText("：", ": ") + FormatNumber("%2d", value);
}
