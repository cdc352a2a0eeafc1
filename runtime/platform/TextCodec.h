#pragma once

#include <string>
#include <string_view>

// Data text is Shift-JIS (Windows code page 932) and stays so inside the engine; these convert
// at the edges: glyph lookup, window titles, message boxes, readable dumps.
// Bytes that do not convert become U+FFFD (to UTF-8) or '?' (to CP932); they never throw.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);
