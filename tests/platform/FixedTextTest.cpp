#include "runtime/platform/FixedText.h"

#include "runtime/platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedText, EachCodePageGetsTheCharacterOrTheStandIn)
{
    // The marks the windows put beside a game's words: Shift-JIS keeps its bytes, a code page
    // with the character converts it, the others take the stand-in.
    struct Case {
        CodePage page;
        const char* utf8;
        const char* standIn;
        std::string bytes;
    };
    const Case cases[] = {
        {CodePage::ShiftJis, "：", ": ", "\x81\x46"},
        {CodePage::ShiftJis, "→", "->", "\x81\xA8"},
        {CodePage::ShiftJis, "×", "x", "\x81\x7E"},
        {CodePage::Windows1252, "：", ": ", ": "},
        {CodePage::Windows1252, "→", "->", "->"},
        {CodePage::Windows1252, "×", "x", "\xD7"},
        {CodePage::Windows1250, "×", "x", "\xD7"},
        {CodePage::Windows1251, "×", "x", "x"},
        {CodePage::Korean, "：", ": ", "\xA3\xBA"},
        {CodePage::Korean, "→", "->", "\xA1\xE6"},
        {CodePage::SimplifiedChinese, "：", ": ", "\xA3\xBA"},
        {CodePage::TraditionalChinese, "×", "x", "\xA1\xD1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CodePageName(c.page)) + " " + c.utf8);
        SetGameCodePage(c.page);
        EXPECT_EQ(FixedText(c.utf8, c.standIn), c.bytes);
    }
    SetGameCodePage(CodePage::ShiftJis);
}

} // namespace
