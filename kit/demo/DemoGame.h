#pragma once

#include <filesystem>

namespace demo {

// Writes the whole demo game into a folder (created when missing): the database, the map tree,
// the maps, the ini file and every asset folder. The same call always writes the same bytes.
void writeDemoGame(const std::filesystem::path& folder);

} // namespace demo
