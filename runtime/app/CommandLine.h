#pragma once

#include "runtime/platform/Display.h"
#include "runtime/platform/Gamepad.h"
#include "runtime/platform/PictureFit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The program's command line: options beginning with "--" (the developer harness) and the
// editor's positional words ("BattleTest"/"TestPlay", "HideTitle", "Window", troop number),
// which may be mixed in any order.

struct ScreenshotRequest {
    int frame = 0;
    std::string path;
    friend bool operator==(const ScreenshotRequest&, const ScreenshotRequest&) = default;
};

// One change of a key in an input script: "FRAME +KEY" or "FRAME -KEY". KEY may also be a button
// of a virtual game controller ("PadA", "PadStart", "PadUp" …): then pad is set and key is 0.
struct InputEvent {
    int frame = 0;
    int key = 0;
    bool down = false;
    std::optional<PadButton> pad = std::nullopt;
    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

struct CommandLine {
    std::optional<std::string> game;
    bool headless = false;
    std::optional<int> frames;
    std::optional<std::string> inputFile;
    std::vector<ScreenshotRequest> screenshots;
    std::optional<std::string> audioLog;
    // The key changes of this session, written as an input script that --input replays.
    std::optional<std::string> recordInput;
    // The seed of the game's random draws (a headless run without it always takes the same one).
    std::optional<uint32_t> seed;
    // Print how many frames ran when the program ends.
    bool reportFrames = false;
    // The player's display choices; each overrides the settings file and the editor's word 3.
    std::optional<ScreenMode> mode;
    std::optional<int> scale;
    std::optional<PictureFit> fit;
    std::optional<ScaleFilter> filter;
    bool help = false;
    bool version = false;
    std::vector<std::string> words;
};

struct CommandLineResult {
    CommandLine commandLine;
    std::string error; // one line; empty when the command line is good
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

struct InputScriptResult {
    std::vector<InputEvent> events; // in frame order, changes of one frame in script order
    std::string error;
};

// Blank lines and lines starting with "#" are ignored; frames count from 1.
InputScriptResult ParseInputScript(std::string_view text);

std::string CommandLineHelp();
std::string ProgramVersion();

// The game folder: the option when given, else the program's own folder when it holds
// "NORVALE_RT.ldb", else the current folder.
std::string ChooseGameFolder(const std::optional<std::string>& option, const std::string& programFolder,
                             const std::string& currentFolder);

// What NORVALE_RT says when it was given no game folder and found no game where it looked
// (demoFolder: the bundled demo when one is installed, else empty).
std::string NoGameMessage(const std::string& folder, const std::string& demoFolder);
