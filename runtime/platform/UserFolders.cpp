/*
 * Finds each folder from an environment variable first, then from a name under HOME. The pictures
 * folder has an extra step between the two, reading the desktop's user-dirs.dirs file. Results end
 * in a slash so that callers can append a file name directly.
 */
#include "runtime/platform/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Empty stays empty, so an unknown folder does not turn into the root "/".
std::string withDelimiter(std::string path)
{
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string xdgFolder(const char* variable, const char* fallbackName)
{
    // A variable that is set but empty counts as unset.
    if (const char* value = std::getenv(variable); value != nullptr && value[0] != '\0') {
        return withDelimiter(value);
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return withDelimiter(std::string(home) + "/" + fallbackName);
    }
    return "";
}

} // namespace

std::string userDocumentsFolder()
{
    return xdgFolder("XDG_DOCUMENTS_DIR", "Documents");
}

std::string userDesktopFolder()
{
    return xdgFolder("XDG_DESKTOP_DIR", "Desktop");
}

std::string userConfigFolder()
{
    std::string home = xdgFolder("XDG_CONFIG_HOME", ".config");
    return home.empty() ? std::string(".config/") : home;
}

std::string userPicturesFolder()
{
    // Checked here rather than through xdgFolder, whose fallback to ~/Pictures would hide the
    // file's entry.
    if (const char* value = std::getenv("XDG_PICTURES_DIR"); value != nullptr && value[0] != '\0') {
        return withDelimiter(value);
    }
    const char* home = std::getenv("HOME");
    std::string homeFolder = home != nullptr ? home : "";
    // Lines such as: XDG_PICTURES_DIR="$HOME/Bilder"
    std::ifstream dirs(userConfigFolder() + "user-dirs.dirs");
    for (std::string line; std::getline(dirs, line);) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) != 0) {
            continue;
        }
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // With HOME=/home/user, "$HOME/Bilder" becomes /home/user/Bilder/; 5 is the length of
        // "$HOME".
        if (value.rfind("$HOME", 0) == 0) {
            value = homeFolder + value.substr(5);
        }
        // An empty or relative value is passed over and the search goes on with the next line.
        if (!value.empty() && value.front() == '/') {
            return withDelimiter(value);
        }
    }
    // The variable is known to be unset or empty by now, so this yields the fallback under HOME,
    // or "".
    return xdgFolder("XDG_PICTURES_DIR", "Pictures");
}

std::string systemTempFolder()
{
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp/") : withDelimiter(temp.string());
}
