#pragma once

#include "setuptool/core/MainWindow.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tunecask {

// The 14 values of "Tunecask2.ini", one a line, in this order.
struct TTunecaskSettings {
    std::string Skin = "なし";                    // 0: picture in the "Skin" folder, "なし" for none
    TColor FontColor = kWhite;                    // 1: the main window's labels
    std::string ButtonCaption = "Melodrop Start"; // 2
    TColor ButtonColor = kBlack;                  // 3
    TColor ButtonFontColor = kWhite;              // 4
    std::string RequiredSpace = "？";             // 5: megabytes, as text
    bool WaveBesideTool = true;                   // 6: WAVE files beside the tool, else into line 7
    std::string WaveFolder;                       // 7
    bool DeleteAfter = false;                     // 8
    bool StartGame = false;                       // 9
    std::string GameProgram = "Game.exe";         // 10
    bool RestoreName = false;                     // 11: the "hide EXE" option
    std::string OriginalName;                     // 12: "元のファイル名"
    std::string ChangedName;                      // 13: "変えたファイル名"

    static constexpr size_t kLineCount = 14;
    static constexpr const char* kNone = "なし";

    // Lines that are missing or not numbers (for colours) keep their defaults; a boolean line
    // counts as set only when it is exactly "true".
    static TTunecaskSettings FromLines(const std::vector<std::string>& lines);
    std::vector<std::string> ToLines() const;
};

// The settings file of a tool folder (found regardless of case); nullopt when there is none.
std::filesystem::path settingsFilePath(const std::filesystem::path& toolFolder);
std::optional<TTunecaskSettings> loadSettingsFile(const std::filesystem::path& fileName);
// Replaces the file (through a temporary file, so a failed write keeps the old one); false on failure.
bool saveSettingsFile(const std::filesystem::path& fileName, const TTunecaskSettings& settings);

// A decimal integer as the class library's StrToInt reads it (leading blanks, a sign, digits).
std::optional<long long> parseInteger(const std::string& text);

} // namespace tunecask
