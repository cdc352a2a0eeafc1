#pragma once

#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/graphics/GR_MapGraphics.h"

#include <string>

// A game's database, map tree and one of its maps with the map's graphics, loaded the way the
// program loads them, for the kit commands that draw a map. Errors (a missing file, a map the
// tree does not have) are raised as the loaders raise them.
struct KitGameMap {
    TLcfDataBase database;
    TLcfMapTree tree;
    TLcfMap map;
    TLcfMapGraphicSet* graphics = nullptr;

    // Makes the folder the game folder and loads the map with that number.
    void Load(const std::string& gameFolder, int mapId);
};
