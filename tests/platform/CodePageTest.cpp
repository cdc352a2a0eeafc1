#include "runtime/platform/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, SettingNames)
{
    struct Case {
        const char* name;
        std::optional<CodePage> page;
    } cases[] = {
        {"932", CodePage::ShiftJis},
        {"Shift-JIS", CodePage::ShiftJis},
        {"sjis", CodePage::ShiftJis},
        {"1252", CodePage::Windows1252},
        {"WINDOWS-1252", CodePage::Windows1252},
        {"cp1250", CodePage::Windows1250},
        {"1251", CodePage::Windows1251},
        {"EUC-KR", CodePage::Korean},
        {"949", CodePage::Korean},
        {"GBK", CodePage::SimplifiedChinese},
        {"936", CodePage::SimplifiedChinese},
        {"Big5", CodePage::TraditionalChinese},
        {"950", CodePage::TraditionalChinese},
        {"utf-8", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCodePage(c.name), c.page) << c.name;
    }
    EXPECT_STREQ(CodePageName(CodePage::Windows1252), "Windows-1252");
}

TEST(CodePage, CharactersWalkByTheirCodePage)
{
    // "あa" in Shift-JIS; "éa" in Windows-1252; "가a" in 949; a lead byte at the end stands alone.
    EXPECT_EQ(CharacterLength("\x82\xA0"
                              "a",
                              CodePage::ShiftJis),
              2);
    EXPECT_EQ(CharacterLength("\xE9"
                              "a",
                              CodePage::Windows1252),
              1);
    EXPECT_EQ(CharacterLength("\xE9"
                              "a",
                              CodePage::ShiftJis),
              2);
    EXPECT_EQ(CharacterLength("\xB0\xA1"
                              "a",
                              CodePage::Korean),
              2);
    EXPECT_EQ(CharacterLength("\xA4\x40", CodePage::TraditionalChinese), 2);
    EXPECT_EQ(CharacterLength("\x82", CodePage::ShiftJis), 1);
    EXPECT_EQ(CharacterLength("", CodePage::ShiftJis), 0);
    // Half-width katakana are single bytes in Shift-JIS, lead bytes in the Chinese code pages.
    EXPECT_FALSE(IsLeadByte(0xB1, CodePage::ShiftJis));
    EXPECT_TRUE(IsLeadByte(0xB1, CodePage::SimplifiedChinese));
    EXPECT_FALSE(IsLeadByte(0xC0, CodePage::Windows1251));
}

TEST(CodePage, TextInUtf8)
{
    EXPECT_EQ(ToUtf8("Caf\xE9", CodePage::Windows1252), "Café");
    EXPECT_EQ(ToUtf8("\x8A\x9C", CodePage::Windows1250), "Šś");
    EXPECT_EQ(ToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2", CodePage::Windows1251), "Привет");
    EXPECT_EQ(ToUtf8("\xC7\xD1\xB1\xDB", CodePage::Korean), "한글");
    EXPECT_EQ(ToUtf8("\xD6\xD0\xCE\xC4", CodePage::SimplifiedChinese), "中文");
    EXPECT_EQ(ToUtf8("\xA4\xA4\xA4\xE5", CodePage::TraditionalChinese), "中文");
    EXPECT_EQ(ToUtf8("\x93\xFA\x96\x7B", CodePage::ShiftJis), "日本");
    EXPECT_EQ(ToUtf8("a\x81", CodePage::Windows1252), "a\xEF\xBF\xBD"); // 0x81 is undefined there
}

TEST(CodePage, AGameWithoutASettingIsReadAsShiftJisUnlessItsTextIsNot)
{
    // Every game made for the original: valid Shift-JIS, even with half-width katakana.
    EXPECT_EQ(GuessCodePage({"\x83\x41\x83\x8B\x83\x74", "\xB1\xB2\xB3", "Hero"}), CodePage::ShiftJis);
    // Accented Western names break Shift-JIS ("Café" ends in a lead byte, "Ñu" has an invalid pair).
    EXPECT_EQ(GuessCodePage({"Hero", "Caf\xE9"}), CodePage::Windows1252);
    EXPECT_EQ(GuessCodePage({"\xD1u \xE0\x20la"}), CodePage::Windows1252);
    // Japanese text with a stray byte that is no Shift-JIS stays Japanese: it has kana.
    EXPECT_EQ(GuessCodePage({"\x82\xA0\x82\xA2\xFD", "Caf\xE9"}), CodePage::ShiftJis);
    // Neither: stay with Shift-JIS (the setting chooses another).
    EXPECT_EQ(GuessCodePage({"Caf\xE9", "\x81"}), CodePage::ShiftJis);
    EXPECT_EQ(GuessCodePage({}), CodePage::ShiftJis);
}
