#pragma once

#include <string>
#include <string_view>

// The number in square brackets after a text code, read from text[position] on: after "[" the
// characters up to "]" (or the end) are collected and the number is the last collected prefix
// that reads as a decimal integer; without "[" it is -1. position moves past what was read.
int ReadCodeNumber(std::string_view text, size_t& position);
