#pragma once

#include <charconv>
#include <string>

// A whole number given on the kit's command line: the whole word must be the number (no sign
// but "-", no spaces, nothing after it), in the range of the type; false otherwise.
template <typename Number> bool parseInt(const std::string& text, Number& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}
