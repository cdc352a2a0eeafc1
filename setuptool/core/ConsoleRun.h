#pragma once

#include "setuptool/core/ConsoleWindow.h"

#include <filesystem>

namespace tunecask {

// Runs the whole setup without windows, as if the start button were pressed at once and again
// when it offers "セットアップ終了". Ctrl+C asks the close question; SIGTERM ends without
// asking (and without leaving an unfinished WAVE file). Returns the exit code.
int runWithoutWindows(const std::filesystem::path& toolFolder, const std::filesystem::path& ownFolder, TAnswer answer);

} // namespace tunecask
