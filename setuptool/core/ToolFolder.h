#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tunecask {

namespace fs = std::filesystem;

// The games were made on Windows, whose file names ignore case: "MP3_File", "mp3_file" and
// "Mp3_FILE" are one folder there. These helpers give that behaviour on Linux.

// ASCII-only case folding, as the names involved are ASCII or Japanese (which has no case).
bool equalsNoCase(std::string_view a, std::string_view b);
bool endsWithNoCase(std::string_view text, std::string_view suffix);

// The entry of dir whose name equals name regardless of case: the exact name when it exists,
// else the first match in name order, else dir / name (which does not exist).
fs::path findNoCase(const fs::path& dir, std::string_view name);

// Like findNoCase, for a relative path of several parts ("Data/Tunecask.gif").
fs::path findPathNoCase(const fs::path& dir, std::string_view relative);

// The regular files of dir whose names end with the given extension (any case), sorted by name.
std::vector<std::string> listFilesWithExtension(const fs::path& dir, std::string_view extension);

// A name taken from the settings file must name an entry directly inside the tool folder.
// Returns an empty string when name is such a plain name, else the reason it is refused.
std::string unsafeNameReason(std::string_view name);

// Throws EUnsafeName with a message naming the setting when name is not a plain name.
void requirePlainName(std::string_view name, std::string_view settingLabel);

// Whether path, with every symbolic link followed, lies inside folder (or is folder itself).
bool isInsideFolder(const fs::path& path, const fs::path& folder);

// The folder the tool works in: the --folder option when given, else the program's own folder when
// it holds an "MP3_File" folder, else the current folder. Always absolute.
fs::path chooseToolFolder(const std::string& folderOption, const fs::path& programFolder);

// The folder of the running program (from /proc/self/exe).
fs::path programFolder();

} // namespace tunecask
