#pragma once

#include <filesystem>

namespace tunecask {

// Runs the setup with its FLTK windows; returns the exit code.
int runWithWindows(const std::filesystem::path& toolFolder, const std::filesystem::path& ownFolder);

} // namespace tunecask
