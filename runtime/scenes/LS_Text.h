#pragma once

#include <string>
#include <string_view>

// Shift-JIS lead bytes: the first byte of a double-byte character.
inline bool IsShiftJisLead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The number in square brackets after a text code, read from text[position] on: after "[" the
// characters up to "]" (or the end) are collected and the number is the last collected prefix
// that reads as a decimal integer; without "[" it is -1. position moves past what was read.
int ReadCodeNumber(std::string_view text, size_t& position);
