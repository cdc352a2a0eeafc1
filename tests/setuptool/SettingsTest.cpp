// "Tunecask2.ini": 14 lines, booleans only when exactly "true", the Windows tool's code page.

#include "setuptool/core/Settings.h"
#include "setuptool/core/GameLauncher.h"
#include "setuptool/core/ToolFolder.h"
#include "tests/setuptool/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tunecask::test {
namespace {

TEST(Settings, DefaultsWithoutAFile)
{
    TempFolder folder;
    // A missing file gives no value at all; the defaults come from the struct itself.
    EXPECT_FALSE(loadSettingsFile(settingsFilePath(folder.path())).has_value());
    TTunecaskSettings s;
    EXPECT_EQ(s.ToLines(), (std::vector<std::string>{"なし", "16777215", "Melodrop Start", "0", "16777215", "？",
                                                     "true", "", "false", "false", "Game.exe", "false", "", ""}));
}

TEST(Settings, ReadsTheFourteenLines)
{
    // Every value differs from its default, including the four booleans, so a line that was
    // skipped or read into the wrong field shows up.
    std::vector<std::string> lines = {"sky.jpg", "255",  "Go",   "65280",  "16711680", "60",       "false",
                                      "Music",   "true", "true", "run.sh", "true",     "Game.exe", "Game.ex_"};
    TTunecaskSettings s = TTunecaskSettings::FromLines(lines);
    EXPECT_EQ(s.Skin, "sky.jpg");
    // Colours are plain decimal numbers in the file: 255 is 0x0000FF, 65280 is 0x00FF00 and
    // 16711680 is 0xFF0000.
    EXPECT_EQ(s.FontColor, 0x0000FFu);
    EXPECT_EQ(s.ButtonCaption, "Go");
    EXPECT_EQ(s.ButtonColor, 0x00FF00u);
    EXPECT_EQ(s.ButtonFontColor, 0xFF0000u);
    EXPECT_EQ(s.RequiredSpace, "60");
    EXPECT_FALSE(s.WaveBesideTool);
    EXPECT_EQ(s.WaveFolder, "Music");
    EXPECT_TRUE(s.DeleteAfter);
    EXPECT_TRUE(s.StartGame);
    EXPECT_EQ(s.GameProgram, "run.sh");
    EXPECT_TRUE(s.RestoreName);
    EXPECT_EQ(s.OriginalName, "Game.exe");
    EXPECT_EQ(s.ChangedName, "Game.ex_");
    // Writing gives back the very lines that were read, so nothing is lost in a round trip.
    EXPECT_EQ(s.ToLines(), lines);
}

TEST(Settings, OnlyExactlyTrueIsSet)
{
    for (const char* word : {"True", "TRUE", "true ", "1", "yes", ""}) {
        std::vector<std::string> lines(14, "");
        // Index 6 is true by default and index 8 false. A line that is present but not exactly
        // "true", even an empty one, therefore switches a default of true off.
        lines[6] = word;
        lines[8] = word;
        TTunecaskSettings s = TTunecaskSettings::FromLines(lines);
        EXPECT_FALSE(s.WaveBesideTool) << word;
        EXPECT_FALSE(s.DeleteAfter) << word;
    }
}

TEST(Settings, ShortFileAndBadColoursKeepDefaults)
{
    // The second line is no number, so the colour stays white. Lines after the third are missing,
    // which differs from being empty: WaveBesideTool keeps its default of true.
    TTunecaskSettings s = TTunecaskSettings::FromLines({"なし", "white", "Start"});
    EXPECT_EQ(s.FontColor, kWhite);
    EXPECT_EQ(s.ButtonCaption, "Start");
    EXPECT_EQ(s.ButtonColor, kBlack);
    EXPECT_TRUE(s.WaveBesideTool);
    EXPECT_EQ(s.GameProgram, "Game.exe");
}

TEST(Settings, FileInTheWindowsCodePageFoundRegardlessOfCase)
{
    TempFolder folder;
    // "なし" and "？" in CP932, lines ended by CR LF, written under another case.
    std::string cp932None = "\x82\xC8\x82\xB5";
    // The seventh line says "True" with a capital, which must be read as false.
    std::string text = cp932None + "\r\n16777215\r\nMelodrop Start\r\n0\r\n16777215\r\n\x81\x48\r\nTrue\r\n"
                                   "Music\r\nfalse\r\nfalse\r\nGame.exe\r\nfalse\r\n\r\n\r\n";
    writeFileText(folder.path() / "TUNECASK2.INI", text);
    fs::path file = settingsFilePath(folder.path());
    // The path comes back with the spelling on disk, so saving later overwrites this file and
    // doesn't create a second one beside it.
    EXPECT_EQ(file.filename(), "TUNECASK2.INI");
    auto s = loadSettingsFile(file);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->Skin, "なし");
    EXPECT_EQ(s->RequiredSpace, "？");
    EXPECT_FALSE(s->WaveBesideTool); // "True" is not "true"
    EXPECT_EQ(s->WaveFolder, "Music");

    // Written back: the same 14 lines, the same code page.
    ASSERT_TRUE(saveSettingsFile(file, *s));
    std::string written = readFileText(file);
    // Just the seventh line changes, from True to false; the rest is byte for byte what was read.
    EXPECT_EQ(written, cp932None + "\r\n16777215\r\nMelodrop Start\r\n0\r\n16777215\r\n\x81\x48\r\nfalse\r\n"
                                   "Music\r\nfalse\r\nfalse\r\nGame.exe\r\nfalse\r\n\r\n\r\n");
}

TEST(ToolFolder, PlainNamesOnly)
{
    // An empty name passes, as it stands for a setting that is not used. Two dots are refused
    // anywhere, even inside a..b, and so are both kinds of slash, a colon and a single dot.
    const std::pair<const char*, bool> cases[] = {
        {"Music", true},   {"Game.exe", true},   {"曲.bmp", true}, {"", true},           {"../Music", false},
        {"..", false},     {"a..b", false},      {"/tmp", false},  {"Music/sub", false}, {"..\\Game", false},
        {"C:Game", false}, {"\\Windows", false}, {".", false},
    };
    for (const auto& [name, plain] : cases) {
        // An empty reason means that the name is accepted.
        EXPECT_EQ(unsafeNameReason(name).empty(), plain) << name;
    }
}

TEST(ToolFolder, NamesMatchRegardlessOfCase)
{
    TempFolder folder;
    fs::create_directories(folder.path() / "mp3_FILE");
    writeFileText(folder.path() / "mp3_FILE" / "Song.MP3", "x");
    writeFileText(folder.path() / "mp3_FILE" / "a.mp3", "x");
    writeFileText(folder.path() / "mp3_FILE" / "notes.txt", "x");
    fs::create_directories(folder.path() / "DATA");
    writeFileText(folder.path() / "DATA" / "TuneCask.GIF", "x");
    // The result has the spelling on disk, not the one asked for.
    EXPECT_EQ(findNoCase(folder.path(), "MP3_File"), folder.path() / "mp3_FILE");
    // Backslashes separate folders here, and each part of the path is matched without regard to
    // case.
    EXPECT_EQ(findPathNoCase(folder.path(), "Data\\Tunecask.gif"), folder.path() / "DATA" / "TuneCask.GIF");
    // When nothing matches, the path is returned as requested, so callers still have to check that
    // it exists.
    EXPECT_EQ(findNoCase(folder.path(), "Skin"), folder.path() / "Skin");
    // The extension is compared without case and so is the order: by byte value, Song.MP3 would
    // come before a.mp3.
    EXPECT_EQ(listFilesWithExtension(folder.path() / "mp3_FILE", ".mp3"),
              (std::vector<std::string>{"a.mp3", "Song.MP3"}));
}

TEST(ToolFolder, OptionThenOwnFolderWithMusicThenCurrent)
{
    TempFolder own;
    TempFolder other;
    // An explicit option wins even though that folder has no music folder.
    EXPECT_EQ(chooseToolFolder(other.path().string(), own.path()), other.path());
    // The tool's own folder is still empty at this point, so the current directory is used. Once a
    // music folder exists there, in whatever case, the same call picks it.
    EXPECT_EQ(chooseToolFolder("", own.path()), fs::current_path());
    fs::create_directory(own.path() / "Mp3_File");
    EXPECT_EQ(chooseToolFolder("", own.path()), own.path());
}

TEST(GameLauncher, WhatRunsForEachProgramName)
{
    TempFolder tool;
    TempFolder own;
    writeFileText(tool.path() / "play.sh", "#!/bin/sh\n");
    ::chmod((tool.path() / "play.sh").c_str(), 0755);
    writeFileText(tool.path() / "readme.txt", "not a program");
    // Found below as Game.exe despite the other case. It isn't made executable, because it is not
    // started directly.
    writeFileText(tool.path() / "GAME.EXE", "MZ");
    writeFileText(own.path() / "NORVALE_RT", "#!/bin/sh\n");
    ::chmod((own.path() / "NORVALE_RT").c_str(), 0755);

    // A script with the execute bit is run by its full path, without arguments.
    EXPECT_EQ(gameCommand(tool.path(), "play.sh", own.path()),
              (std::vector<std::string>{(tool.path() / "play.sh").string()}));
    // An .exe is handed to the NORVALE_RT program in the tool's own folder, which receives the
    // tool folder and not the name of the file.
    EXPECT_EQ(gameCommand(tool.path(), "Game.exe", own.path()),
              (std::vector<std::string>{(own.path() / "NORVALE_RT").string(), "--game", tool.path().string()}));
    // An empty command means that there is nothing to run.
    EXPECT_TRUE(gameCommand(tool.path(), "readme.txt", own.path()).empty()); // not executable
    EXPECT_TRUE(gameCommand(tool.path(), "Other.exe", own.path()).empty());  // no such file
    EXPECT_TRUE(gameCommand(tool.path(), "", own.path()).empty());
}

} // namespace
} // namespace tunecask::test
