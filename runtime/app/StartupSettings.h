#pragma once

#include <string>

// The start-up settings: process-wide values written once at start-up and read by the rest of
// the runtime (the asset lookup, the save files, the debug keys, the title scene).

// The game's folder, always ending with "/".
inline std::string GameFolder;
// The folder's own name, without delimiter (names the save folder when the game folder is read-only).
inline std::string GameFolderName;
// Command-line word 1 "BattleTest".
inline bool IsBattleTest = false;
// "BattleTest" or "TestPlay": enables the test-play keys.
inline bool IsTestPlay = false;
// Not test play; the title scene clears it once the logos have been shown.
inline bool ShowLogo = true;
// Command-line word 2 is not "HideTitle".
inline bool ShowTitle = true;
// The game folder cannot be written (saves then go to the documents folder).
inline bool ExeReadOnly = false;

// Sets GameFolder (with a trailing "/") and GameFolderName from a folder path.
void SetGameFolder(const std::string& folder);

// The command-line words of the editor, as read at start-up.
struct StartupWords {
    bool battleTest = false; // word 1 "BattleTest"
    bool testPlay = false;   // word 1 "TestPlay" (or BattleTest)
    bool hideTitle = false;  // word 2 "HideTitle"
    bool window = false;     // word 3 "Window"
    std::string troop;       // word 4, the battle test's troop number as written
};
// Each word is compared exactly and as a whole; a missing word is empty.
StartupWords ReadStartupWords(const std::string* words, int count);
// Sets IsBattleTest, IsTestPlay, ShowLogo and ShowTitle from the words.
void ApplyStartupWords(const StartupWords& words);
