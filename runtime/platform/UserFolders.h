#pragma once

#include <string>

// The user's folders, each with a trailing "/"; empty when the system cannot say.
// Documents: $XDG_DOCUMENTS_DIR, else ~/Documents. Desktop: $XDG_DESKTOP_DIR, else ~/Desktop.
std::string userDocumentsFolder();
std::string userDesktopFolder();
// Settings: $XDG_CONFIG_HOME, else ~/.config (".config/" without a home).
std::string userConfigFolder();
// Pictures: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of the user's
// ~/.config/user-dirs.dirs (as desktops write it, "$HOME/..." allowed), else ~/Pictures.
std::string userPicturesFolder();
std::string systemTempFolder();
