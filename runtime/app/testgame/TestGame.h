#pragma once

#include <string>

// The smallest game folder the runtime starts on: "NORVALE_RT.ini" with FullPackageFlag=1 and a
// title, a database and a map tree with their defaults. The tests and scripts/play (while there
// is no demo game) use it.
void WriteTestGame(const std::string& folder);
