/*
 * Checks how text in a game's legacy encoding is named, split into characters and converted.
 * Setting names resolve to a code page, a byte walk asks for the length of the character at a
 * position, and conversion goes through UTF-8 in both directions. The code page is either passed
 * in or taken from a process-wide setting, which one test switches to Korean and puts back to
 * Shift-JIS.
 */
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
    // Text that names none of the code pages, utf-8 and the empty string among it, gives nullopt
    // instead of a default, so a caller can tell an unusable setting from a chosen one.
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCodePage(c.name), c.page) << c.name;
    }
    EXPECT_STREQ(CodePageName(CodePage::Windows1252), "Windows-1252");
}

TEST(CodePage, CharactersWalkByTheirCodePage)
{
    struct Case {
        std::string_view text;
        size_t position;
        CodePage page;
        size_t length;
    } cases[] = {
        {"\x82\xA0"
         "a",
         0, CodePage::ShiftJis, 2}, // "あ"
        {"\x82\xA0"
         "a",
         2, CodePage::ShiftJis, 1}, // then "a"
        {"\xE9"
         "a",
         0, CodePage::Windows1252, 1}, // "é" is one byte there
        {"\xE9"
         "a",
         0, CodePage::ShiftJis, 2},                       // and a lead byte in Shift-JIS
        {"a\xB0\xA1", 1, CodePage::Korean, 2},            // "가"
        {"\xA4\x40", 0, CodePage::TraditionalChinese, 2}, // "一"
        {"\x81\x5C", 0, CodePage::SimplifiedChinese, 2},  // a trail byte that looks like "\\"
        {"\xCF\xF0", 0, CodePage::Windows1251, 1},        // "Пр"
        {"a\x82", 1, CodePage::ShiftJis, 1},              // a lead byte at the end stands alone
        {"ab", 2, CodePage::ShiftJis, 0},                 // past the end
        {"", 0, CodePage::ShiftJis, 0},
    };
    // Adding each length to the position walks the text: in 82 A0 61 the 2 at position 0 leads to
    // the letter at 2, and its 1 leads to the end. A length of 0 marks that end, so a loop must
    // stop there or it would not advance.
    for (const Case& c : cases) {
        EXPECT_EQ(CharacterLength(c.text, c.position, c.page), c.length)
            << CodePageName(c.page) << " at " << c.position;
    }
    // Half-width katakana are single bytes in Shift-JIS, lead bytes in the Chinese code pages.
    EXPECT_FALSE(IsLeadByte(0xB1, CodePage::ShiftJis));
    EXPECT_TRUE(IsLeadByte(0xB1, CodePage::SimplifiedChinese));
    EXPECT_FALSE(IsLeadByte(0xC0, CodePage::Windows1251));
}

TEST(CodePage, WithoutACodePageTheWalkTakesTheGame)
{
    EXPECT_EQ(CharacterLength("\xB0\xA1", 0), 1) << "half-width katakana of a Shift-JIS game";
    SetGameCodePage(CodePage::Korean);
    EXPECT_EQ(CharacterLength("\xB0\xA1", 0), 2);
    // The setting outlives the test, so it goes back to the Shift-JIS that the first check above
    // relies on.
    SetGameCodePage(CodePage::ShiftJis);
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
    // The first two letters exist in 1251 as CF and F0; the third does not, and one question mark
    // takes its place.
    EXPECT_EQ(FromUtf8("Прä", CodePage::Windows1251), "\xCF\xF0?");
    EXPECT_EQ(FromUtf8("한", CodePage::Korean), "\xC7\xD1");
}
