#include "runtime/app/GameCodePage.h"

#include "runtime/database/LD_DataBase.h"

#include <gtest/gtest.h>

namespace {

void name(TLcfDataBase& database, std::initializer_list<const char*> actors, const char* itemDescription)
{
    for (const char* name : actors) {
        database.Player.Add().Name = name;
    }
    database.Item.Add().Description = itemDescription;
}

} // namespace

TEST(GameCodePage, TheSettingElseAGuessFromTheDatabase)
{
    // A game made for the original: Shift-JIS, and nothing said.
    TLcfDataBase japanese;
    name(japanese, {"\x83\x41\x83\x8B\x83\x58", "Hero"}, "\x96\xF2\x91\x90");
    GameCodePageChoice plain = ChooseGameCodePage(IniFile(), japanese);
    EXPECT_EQ(plain.page, CodePage::ShiftJis);
    EXPECT_EQ(plain.message, "");

    // Accented letters without a setting: Windows-1252, told once.
    TLcfDataBase french;
    name(french, {"Ren\xE9", "Zo\xE9"}, "Une potion tr\xE8s forte");
    GameCodePageChoice guessed = ChooseGameCodePage(IniFile(), french);
    EXPECT_EQ(guessed.page, CodePage::Windows1252);
    EXPECT_EQ(guessed.message, "NORVALE_RT: the game's text is not Shift-JIS; it is read as Windows-1252 "
                               "(Encoding= in the [Norvale] section of NORVALE_RT.ini chooses)");

    // "Amélie" pairs into valid Shift-JIS; the terms and the other texts are read too, so that a
    // game whose names are ASCII shows its accented menus right.
    TLcfDataBase amelie;
    name(amelie, {"Am\xE9lie"}, "Potion");
    EXPECT_EQ(ChooseGameCodePage(IniFile(), amelie).page, CodePage::Windows1252);
    TLcfDataBase terms;
    name(terms, {"Hero"}, "Potion");
    terms.Vocabulary.Texts[TLcfVocabulary::Continue] = "Reprendre la qu\xEAte";
    EXPECT_EQ(ChooseGameCodePage(IniFile(), terms).page, CodePage::Windows1252);
    TLcfDataBase russian;
    name(russian, {"\xC8\xE2\xE0\xED"}, "\xC7\xE5\xEB\xFC\xE5");          // "Иван", "Зелье"
    russian.Status.GetAt(0).WearsOffMessage = "\xEF\xF0\xEE\xF8\xEB\xEE"; // "прошло"
    EXPECT_EQ(ChooseGameCodePage(IniFile(), russian).page, CodePage::Windows1251);

    // The setting wins, whatever the text looks like.
    GameCodePageChoice set = ChooseGameCodePage(IniFile::Parse("[Norvale]\r\nEncoding=1251\r\n"), japanese);
    EXPECT_EQ(set.page, CodePage::Windows1251);
    EXPECT_EQ(set.message, "");
    GameCodePageChoice bad = ChooseGameCodePage(IniFile::Parse("[Norvale]\nEncoding=UTF-8\n"), french);
    EXPECT_EQ(bad.page, CodePage::ShiftJis);
    EXPECT_NE(bad.message.find("Encoding=UTF-8"), std::string::npos);
}
