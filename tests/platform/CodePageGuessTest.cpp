/*
 * Checks the guess of a game's code page from the raw bytes of its texts. Each table row holds a
 * reason, a list of texts and the expected page, and one loop passes the list to GuessCodePage as
 * a whole. Shift-JIS is the answer when the texts are plain ASCII, absent or undecidable.
 */
#include "runtime/platform/CodePageGuess.h"

#include <gtest/gtest.h>

TEST(CodePageGuess, AGameWithoutASettingIsReadAsShiftJisUnlessItsTextIsNot)
{
    // Rows fill the fields in this order. A hex escape takes in every hex digit that follows, so a
    // text such as \xB9 followed by the letter C must be split into two literals. In Shift-JIS, A1
    // to DF are single half-width katakana, while E9 opens a pair: it is invalid at the end of
    // "Café" but pairs with the l of "Amélie".
    struct Case {
        const char* why;
        std::vector<std::string> texts;
        CodePage page;
    } cases[] = {
        {"every game made for the original: valid Shift-JIS, even with half-width katakana",
         {"\x83\x41\x83\x8B\x83\x74", "\xB1\xB2\xB3", "Hero"},
         CodePage::ShiftJis},
        {"plain English", {"Hero", "Potion", "New Game"}, CodePage::ShiftJis},
        {"\"Café\" ends in a lead byte", {"Hero", "Caf\xE9"}, CodePage::Windows1252},
        {"\"Ñu\" has an invalid pair", {"\xD1u \xE0\x20la"}, CodePage::Windows1252},
        {"\"Amélie\" is valid Shift-JIS, but its pair \"él\" stands between Latin letters",
         {"Am\xE9lie", "Potion"},
         CodePage::Windows1252},
        {"\"Hélène\": two such pairs in a row", {"H\xE9l\xE8ne"}, CodePage::Windows1252},
        {"a kanji after a letter is no such pair: \"HP回復\"",
         {"HP\x89\xF1\x95\x9C", "Lv\x8F\xE3"},
         CodePage::ShiftJis},
        {"Japanese text with a stray byte stays Japanese: it has kana",
         {"\x82\xA0\x82\xA2\xFD", "Caf\xE9"},
         CodePage::ShiftJis},
        {"\"Привет, Меч\": Cyrillic small letters",
         {"\xCF\xF0\xE8\xE2\xE5\xF2", "\xCC\xE5\xF7"},
         CodePage::Windows1251},
        {"\"Меч\" alone is valid Shift-JIS, and Cyrillic still", {"\xCC\xE5\xF7"}, CodePage::Windows1251},
        {"half-width katakana are no Cyrillic", {"\xBA\xDD\xC6\xC1\xCA"}, CodePage::ShiftJis},
        {"\"Był\", \"Miecz świetlny\": ł after a letter", {"By\xB3", "Miecz \x9Cwietlny"}, CodePage::Windows1250},
        {"\"œ\" of \"Cœur\" is French", {"C\x9Cur", "Ren\xE9"}, CodePage::Windows1252},
        {"\"¿Qué?\": ¿ stands before a letter, not after one", {"\xBFQu\xE9?"}, CodePage::Windows1252},
        {"\"새 게임\", \"계속\": Hangul", {"\xBB\xF5 \xB0\xD4\xC0\xD3", "\xB0\xE8\xBC\xD3"}, CodePage::Korean},
        {"\"김철수\" among English terms: Hangul still",
         {"Hero", "New Game", "Potion", "\xB1\xE8\xC3\xB6\xBC\xF6"},
         CodePage::Korean},
        {"\"新游戏\", \"继续\", \"退出\": GBK",
         {"\xD0\xC2\xD3\xCE\xCF\xB7", "\xBC\xCC\xD0\xF8", "\xCD\xCB\xB3\xF6"},
         CodePage::SimplifiedChinese},
        {"\"新遊戲\", \"繼續\", \"離開\": Big5, with its trail bytes below 0x80",
         {"\xB7s\xB9"
          "C\xC0\xB8",
          "\xC4~\xC4\xF2", "\xC2\xF7\xB6}"},
         CodePage::TraditionalChinese},
        {"neither: stay with Shift-JIS (the setting chooses another)", {"Caf\xE9", "\x81"}, CodePage::ShiftJis},
        {"nothing", {}, CodePage::ShiftJis},
    };
    for (const Case& c : cases) {
        // The reason is printed on failure, since the bytes alone would not tell which rule broke.
        EXPECT_EQ(GuessCodePage(c.texts), c.page) << c.why;
    }
}
