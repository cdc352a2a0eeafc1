// Tunecask: decodes a game's MP3 music into the WAVE files the game plays, then (as configured)
// moves them, cleans up and starts the game.

#include "setuptool/core/ConsoleRun.h"
#include "setuptool/core/ToolFolder.h"
#include "setuptool/gui/GuiRun.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kUsage[] = "usage: Tunecask [--no-gui] [--folder DIR] [--yes]\n"
                      "  --no-gui      run the setup without windows, printing every message\n"
                      "  --folder DIR  the game folder holding MP3_File (default: the program's own\n"
                      "                folder when it holds MP3_File, else the current folder)\n"
                      "  --yes         without windows, answer questions with Yes instead of No\n";

} // namespace

// Options are read left to right, so a later --folder replaces an earlier one, while --help,
// --version and an unknown argument return before any folder is chosen.
int main(int argc, char** argv)
{
    bool noGui = false;
    bool yes = false;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--no-gui") {
            noGui = true;
        } else if (arg == "--yes") {
            yes = true;
        } else if (arg == "--folder" && i + 1 < argc) {
            // Stepping i past the value keeps it from being read as an option. A trailing --folder
            // fails the i + 1 < argc test and ends as an unknown argument with exit code 2.
            folder = argv[++i];
        } else if (arg.rfind("--folder=", 0) == 0) {
            // Starting the search at 0 matches only a prefix; 9 is the length of "--folder=", so
            // "--folder=/g" gives "/g".
            folder = arg.substr(9);
        } else if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--version") {
            std::puts("Tunecask 0.1.0");
            return 0;
        } else {
            std::fprintf(stderr, "Tunecask: unknown argument '%s'\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    std::filesystem::path ownFolder = tunecask::programFolder();
    std::filesystem::path toolFolder = tunecask::chooseToolFolder(folder, ownFolder);
    if (noGui) {
        // Only this branch uses the answer, so --yes changes nothing in a run with windows.
        return tunecask::runWithoutWindows(toolFolder, ownFolder,
                                           yes ? tunecask::TAnswer::Yes : tunecask::TAnswer::Default);
    }
    return tunecask::runWithWindows(toolFolder, ownFolder);
}
