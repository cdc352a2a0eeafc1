#include "runtime/app/GameCodePage.h"

#include "runtime/database/LD_DataBase.h"

#include <vector>

GameCodePageChoice ChooseGameCodePage(const IniFile& gameIni, const TLcfDataBase& database)
{
    GameCodePageChoice choice;
    if (std::optional<std::string> setting = gameIni.Find("Norvale", "Encoding"); setting && !setting->empty()) {
        if (std::optional<CodePage> page = ParseCodePage(*setting)) {
            choice.page = *page;
            return choice;
        }
        choice.message = "NORVALE_RT: Encoding=" + *setting +
                         " in NORVALE_RT.ini is no code page Norvale knows (932, 1252, 1250, 1251, 949, 936, "
                         "950); the text is read as Shift-JIS";
        return choice;
    }
    std::vector<std::string> texts;
    for (int32_t i = 0; i < database.Player.Count(); ++i) {
        texts.push_back(database.Player.GetAt(i).Name);
        texts.push_back(database.Player.GetAt(i).Title);
    }
    for (int32_t i = 0; i < database.Item.Count(); ++i) {
        texts.push_back(database.Item.GetAt(i).Name);
        texts.push_back(database.Item.GetAt(i).Description);
    }
    choice.page = GuessCodePage(texts);
    if (choice.page != CodePage::ShiftJis) {
        choice.message = std::string("NORVALE_RT: the game's text is not Shift-JIS; it is read as ") +
                         CodePageName(choice.page) + " (Encoding= in the [Norvale] section of NORVALE_RT.ini chooses)";
    }
    return choice;
}
