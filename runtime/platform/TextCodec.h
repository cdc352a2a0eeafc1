#pragma once

#include <string>
#include <string_view>

// The system's own Japanese texts and the tools' readable dumps are Shift-JIS (code page 932)
// whatever the game's code page is; these convert them. Game text goes through ToUtf8 with the
// game's code page instead (CodePage.h).
// Bytes that do not convert become U+FFFD (to UTF-8) or '?' (to CP932); they never throw.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);
