#include "runtime/battle/BattleJoint.h"

#include "runtime/platform/CodePage.h"
#include "runtime/platform/FixedText.h"

#include <string_view>

const std::string& Joint(const char* utf8)
{
    const std::string_view particle = utf8;
    const bool beforeAmount = particle == "が" || particle == "を";
    // The particles are Japanese grammar: only a Shift-JIS game's players read them. A Korean or
    // Chinese game's code page has the kana too, but its players read the stand-in better.
    static const std::string none, colon = ": ";
    if (GameCodePage() != CodePage::ShiftJis) {
        return beforeAmount ? none : colon;
    }
    return FixedText(utf8, "");
}
