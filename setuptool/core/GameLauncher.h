#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tunecask {

enum class StartResult { Started, NotFound };

// Starts the game's program after the setup, in the tool folder, never through a shell:
// an executable file of that name runs as it is; a Windows program name (ending in ".exe") starts
// NORVALE_RT (beside this program, else on the PATH) on the tool folder instead.
// programName must already be a plain name (see requirePlainName).
StartResult startGame(const std::filesystem::path& toolFolder, const std::string& programName,
                      const std::filesystem::path& ownFolder);

// The command that startGame runs, or an empty list when there is nothing to run.
std::vector<std::string> gameCommand(const std::filesystem::path& toolFolder, const std::string& programName,
                                     const std::filesystem::path& ownFolder);

} // namespace tunecask
