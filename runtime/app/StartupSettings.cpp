/*
 * Fills the process-wide start-up values from a folder path and the command-line words. The words
 * are first read into a plain struct and reach the globals only through ApplyStartupWords.
 */
#include "runtime/app/StartupSettings.h"

void SetGameFolder(const std::string& folder)
{
    GameFolder = folder;
    if (GameFolder.empty() || GameFolder.back() != '/') {
        GameFolder += '/';
    }
    // The delimiter is cut first, or rfind would stop at it and leave the name empty:
    // "/games/demo/" gives "/games/demo" and then "demo".
    std::string name = GameFolder.substr(0, GameFolder.size() - 1);
    size_t slash = name.rfind('/');
    GameFolderName = slash == std::string::npos ? name : name.substr(slash + 1);
}

StartupWords ReadStartupWords(const std::string* words, int count)
{
    // Positions count from 1, so word 4 is words[3] and needs a count of at least 4.
    auto word = [&](int position) { return position <= count ? words[position - 1] : std::string(); };
    StartupWords result;
    result.battleTest = word(1) == "BattleTest";
    result.testPlay = result.battleTest || word(1) == "TestPlay";
    result.hideTitle = word(2) == "HideTitle";
    result.window = word(3) == "Window";
    result.troop = word(4);
    return result;
}

void ApplyStartupWords(const StartupWords& words)
{
    IsBattleTest = words.battleTest;
    IsTestPlay = words.testPlay;
    ShowLogo = !IsTestPlay;
    ShowTitle = !words.hideTitle;
}
