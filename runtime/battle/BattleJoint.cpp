#include "runtime/battle/BattleJoint.h"

#include "runtime/platform/FixedText.h"

#include <string_view>

const std::string& Joint(const char* utf8)
{
    const std::string_view particle = utf8;
    const bool beforeAmount = particle == "が" || particle == "を";
    return FixedText(utf8, beforeAmount ? "" : ": ");
}
