#pragma once

#include "runtime/platform/CodePage.h"
#include "runtime/platform/IniFile.h"

#include <string>

class TLcfDataBase;

struct GameCodePageChoice {
    CodePage page = CodePage::ShiftJis;
    // One line for standard error when the code page was guessed as another than Shift-JIS or
    // the setting could not be used; empty otherwise.
    std::string message;
};

// The code page of the game's text: "[Norvale] Encoding=" of its NORVALE_RT.ini when set, else
// the guess from the database's terms, names, descriptions and messages (GuessCodePage), so that
// a game made for the original is always read as Shift-JIS.
GameCodePageChoice ChooseGameCodePage(const IniFile& gameIni, const TLcfDataBase& database);

// Chooses the code page of the game in the game folder (its NORVALE_RT.ini there) for the loaded
// database, makes it the game's code page and tells the choice's message on standard error.
CodePage ApplyGameCodePage(const TLcfDataBase& database);
