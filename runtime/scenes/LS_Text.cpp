/*
 * Parses the bracketed number by converting again after each added character, so the last prefix
 * that reads as a number wins.
 */
#include "runtime/scenes/LS_Text.h"

#include <charconv>

int ReadCodeNumber(std::string_view text, size_t& position)
{
    int number = -1;
    if (position >= text.size() || text[position] != '[') {
        return number;
    }
    size_t start = ++position;
    while (position < text.size() && text[position] != ']') {
        ++position;
        std::string_view collected = text.substr(start, position - start);
        // An optional sign, then digits to the end, within 32 bits.
        std::string_view digits = collected;
        if (!digits.empty() && digits.front() == '+') {
            digits.remove_prefix(1);
        }
        int value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // In "[12a]" the prefixes 1 and 12 are accepted and 12a is not, so 12 stays; a prefix that
        // overflows leaves the earlier value too.
        if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size()) {
            number = value;
        }
    }
    if (position < text.size()) {
        ++position; // the "]"
    }
    return number;
}
