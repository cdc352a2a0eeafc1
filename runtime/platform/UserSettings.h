#pragma once

#include "runtime/platform/Display.h"
#include "runtime/platform/IniFile.h"
#include "runtime/platform/PictureFit.h"

#include <optional>
#include <string>
#include <vector>

// The player's own settings for every game, in $XDG_CONFIG_HOME/norvale/norvale.ini
// (~/.config/norvale/norvale.ini when unset). Nothing here is the game's: a game plays exactly as
// made whatever the player chooses. Every key is optional:
//
//   [Display]
//   Mode=window | fullscreen     how the game starts when the command line does not say
//   Scale=1 … 4                  the window's size in multiples of 320 × 240 (default 2)
//   FullScreen=aspect | integer  full screen as large as the shape allows, or whole multiples only
//   Filter=nearest | sharp       nearest neighbour, or sharp bilinear for scales between multiples
//   [Audio]
//   MusicVolume=0 … 100          percent of the game's own volumes (default 100)
//   SoundVolume=0 … 100
//   SoundFont=/path/to/file.sf2  the General MIDI soundfont for MIDI music
//   [Screenshots]
//   Folder=/path                 where the screenshot key saves (default: the pictures folder)
struct UserSettings {
    std::optional<ScreenMode> mode;
    int windowScale = 2;
    PresentationOptions presentation;
    int musicVolume = 100;
    int soundVolume = 100;
    std::string soundFont;
    std::string screenshotFolder;
};

struct UserSettingsResult {
    UserSettings settings;
    // One line for each value that could not be used (its default is kept), e.g.
    // "Scale=7 is not one of 1, 2, 3, 4".
    std::vector<std::string> problems;
};

UserSettingsResult ParseUserSettings(const IniFile& ini);
std::string UserSettingsPath();
