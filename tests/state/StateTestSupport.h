#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/app/StartupSettings.h"
#include "runtime/audio/Tonvex.h"
#include "runtime/catalog/Catalog.h"
#include "runtime/catalog/CatalogStream.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/platform/FileFinder.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/SaveData.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

namespace statetest {

// A record saved to bytes.
inline std::vector<uint8_t> saved(TCatalogObject& object)
{
    TCatalogWriter out;
    object.SaveToStream(out);
    return out.Take();
}

inline void load(TCatalogObject& object, const std::vector<uint8_t>& bytes)
{
    TCatalogReader in(bytes);
    object.LoadFromStream(in);
}

// An empty game folder as GameFolder and a database with its defaults as the current one, for
// the life of the test.
struct GameRig {
    testsupport::TempFolder folder{"norvale-state"};
    std::unique_ptr<TLcfDataBase> database = std::make_unique<TLcfDataBase>();

    GameRig()
    {
        SetGameFolder(folder.path().string());
        ExeReadOnly = false;
        FileFinder::Shared().clear();
    }
};

// A game of four actors, twenty items and one 20 x 15 map ("Map0001.lmu" in the game folder,
// two events), with the save data connected to it and the player character on the map: what a
// whole save file needs to load (the player character reloads its map).
struct SaveRig : GameRig {
    TLcfMapTree tree;
    TLcfMap file;
    std::unique_ptr<TLcfgSaveData> data;

    SaveRig()
    {
        for (int32_t actor = 1; actor <= 4; ++actor) {
            TLcfPlayerItem& record = database->Player.Item(actor);
            record.Name = "Actor" + std::to_string(actor);
        }
        for (int32_t item = 1; item <= 20; ++item) {
            database->Item.Item(item).Name = "Item" + std::to_string(item);
        }
        database->System.PartySize = 2;
        database->System.Party = {1, 2};
        TLcfMap map;
        map.Events.Item(1);
        map.Events.Item(2);
        map.SaveToFile(GameFolder + TLcfMap::FileName(1));
        tree.StartPosition.PartyMap = 1;
        data = std::make_unique<TLcfgSaveData>();
        data->ConnectWorld(file, tree, *database);
        EnterMap();
    }
    // The player character on map 1, the map loaded.
    void EnterMap(TLcfgSaveData& on)
    {
        on.Party().MapId = 1;
        on.Map().LoadCurrentMap(true);
    }
    void EnterMap() { EnterMap(*data); }
    // Another save data on the same world (the first one stays Current() no longer).
    std::unique_ptr<TLcfgSaveData> Another()
    {
        auto other = std::make_unique<TLcfgSaveData>();
        other->ConnectWorld(file, tree, *database);
        return other;
    }
};

// The audio calls made while it lives, one line each.
class AudioLog {
public:
    explicit AudioLog(const testsupport::TempFolder& folder) : m_path(folder.file("audio.log"))
    {
        TonvexSetLog(m_path);
    }
    ~AudioLog() { TonvexSetLog(""); }
    // The lines written since the last call.
    std::vector<std::string> Take()
    {
        const std::string text = testsupport::readFileText(m_path);
        std::vector<std::string> lines;
        size_t start = m_taken;
        for (size_t at = text.find('\n', start); at != std::string::npos; at = text.find('\n', start)) {
            lines.push_back(text.substr(start, at - start));
            start = at + 1;
        }
        m_taken = start;
        return lines;
    }

private:
    std::string m_path;
    size_t m_taken = 0;
};

} // namespace statetest
