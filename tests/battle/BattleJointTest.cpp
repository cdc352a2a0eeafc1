#include "runtime/battle/BattleJoint.h"

#include "runtime/platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(BattleJoint, TheParticlesInEachCodePage)
{
    // Shift-JIS keeps its bytes; every other code page leaves the particle out, with a colon
    // after the name for the ones that follow it, even the Korean and Chinese ones that have kana.
    struct Case {
        CodePage page;
        const char* particle;
        std::string bytes;
    };
    const Case cases[] = {
        {CodePage::ShiftJis, "は", "\x82\xCD"},
        {CodePage::ShiftJis, "に", "\x82\xC9"},
        {CodePage::ShiftJis, "の", "\x82\xCC"},
        {CodePage::ShiftJis, "が", "\x82\xAA"},
        {CodePage::ShiftJis, "を", "\x82\xF0"},
        {CodePage::Windows1252, "は", ": "},
        {CodePage::Windows1252, "に", ": "},
        {CodePage::Windows1252, "の", ": "},
        {CodePage::Windows1252, "が", ""},
        {CodePage::Windows1252, "を", ""},
        {CodePage::Windows1250, "は", ": "},
        {CodePage::Windows1251, "が", ""},
        {CodePage::Korean, "は", ": "},
        {CodePage::Korean, "を", ""},
        {CodePage::SimplifiedChinese, "の", ": "},
        {CodePage::TraditionalChinese, "は", ": "},
        {CodePage::TraditionalChinese, "が", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CodePageName(c.page)) + " " + c.particle);
        SetGameCodePage(c.page);
        EXPECT_EQ(Joint(c.particle), c.bytes);
    }
    SetGameCodePage(CodePage::ShiftJis);
}

} // namespace
