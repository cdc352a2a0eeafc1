#pragma once

#include "runtime/platform/TextCodec.h"

#include <string>
#include <string_view>

namespace demo {

// The demo is written in UTF-8; the game's data hold Shift-JIS.
inline std::string sj(std::string_view utf8)
{
    return Utf8ToCp932(utf8);
}

} // namespace demo
