#pragma once

#include "runtime/app/CommandLine.h"
#include "runtime/platform/UserSettings.h"

// The display as the player wants it, from the command line over the settings file. The mode
// follows --window/--fullscreen, else the editor's word 3 "Window", else the settings file, else
// full screen as the original did; the scale and the full-screen fit and filter follow the option,
// else the settings file.
struct PlayerChoices {
    ScreenMode mode = ScreenMode::FullScreen;
    int windowScale = 2;
    PresentationOptions presentation;
};

PlayerChoices ChoosePlayerDisplay(const CommandLine& commandLine, bool windowWord, const UserSettings& settings);
