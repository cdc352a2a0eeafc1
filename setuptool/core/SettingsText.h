#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tunecask {

// The settings file was written by the Windows tool in its code page (CP932). Files written by us
// keep that form so that either tool reads them. Inside the program all text is UTF-8.

// Text that is valid UTF-8 is taken as it is; anything else is read as CP932.
std::string settingsBytesToUtf8(std::string_view bytes);

// UTF-8 to CP932; text that CP932 cannot hold stays UTF-8 (so nothing is lost).
std::string utf8ToSettingsBytes(std::string_view utf8);

// Splits text into lines ended by CR LF, LF or CR, as the class library's string lists do.
std::vector<std::string> splitLines(std::string_view text);

} // namespace tunecask
