#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/DataFiles.h"

// Save files ("LcfSaveData") are read the way the runtime reads them, with their game: the
// database, the map tree and the maps of the game folder (the player character's load reloads
// its map, and the map's events, the interpreter and the common events are kept only when the
// saved counts match the game's files). The game folder is the one OpenDataFile is given, else
// the save file's own folder.
std::unique_ptr<TDataFile> MakeSaveDataFile();

// A bare record of a game-state class, created by its class name ("TLcfgSystem",
// "TLcfgPartyInfo", ...): resave --class and dump --class read and write one without a game.
std::unique_ptr<TCatalogObject> MakeStateRecord(const std::string& className);
// The class names MakeStateRecord knows.
std::vector<std::string> StateRecordClasses();
