/*
 * Loads a game's database, map tree and one map, with the game folder set before the files are
 * looked up.
 */
#include "kit/KitGameMap.h"

#include "runtime/app/AssetLookup.h"
#include "runtime/app/StartupSettings.h"

void KitGameMap::Load(const std::string& gameFolder, int mapId)
{
    SetGameFolder(gameFolder);
    database.LoadFromFile(FindGameFile(TLcfDataBase::kFileName));
    tree.LoadFromFile(FindGameFile(TLcfMapTree::kFileName));
    // The result is not used; the call raises the error for a map the tree lacks, before its file
    // is opened.
    tree.Get(mapId);
    graphics = &AttachMapGraphics(map, &database.ChipSet);
    map.LoadFromFile(FindGameFile(TLcfMap::FileName(mapId)));
}
