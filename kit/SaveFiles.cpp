/*
 * Opens save files together with their game, and creates bare state records by class name. Loading
 * sets the game folder, reads the database and map tree from it, connects a new TLcfgSaveData to
 * them and only then reads the save itself. Save and Parts work on the object that Load makes, so
 * Load has to come first. The folder and the file finder are shared by the whole program, so
 * loading a save changes them for later code too. The records come from one table of names and
 * creators, which serves both the lookup and the list of names.
 */
#include "kit/SaveFiles.h"

#include <functional>
#include <utility>

#include "runtime/app/AssetLookup.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/battle/Monster.h"
#include "runtime/battle/Player.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/graphics/GR_Panorama.h"
#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/platform/FileFinder.h"
#include "runtime/script/ScriptData.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_CommonEvent.h"
#include "runtime/state/LGD_Event.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_Ship.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/LGD_Teleport.h"
#include "runtime/state/SaveData.h"
#include "runtime/state/SaveDataHeader.h"

namespace {

// The chunk names the dump shows, by chunk id - 100.
constexpr const char* kChunkNames[] = {"header",    "system", "screen",   "pictures",       "party",
                                       "boat",      "ship",   "airship",  "actors",         "partyInfo",
                                       "teleports", "map",    "panorama", "mapInterpreter", "commonEvents"};

class TSaveDataFile : public TDataFile {
public:
    void Load(std::span<const uint8_t> file) override
    {
        SetGameFolder(GameFolder.empty() ? std::string(".") : GameFolder);
        // The finder is shared, so what it holds from an earlier folder is dropped before this
        // game's files are looked up.
        FileFinder::Shared().clear();
        m_database.LoadFromFile(FindGameFile(TLcfDataBase::kFileName));
        m_tree.LoadFromFile(FindGameFile(TLcfMapTree::kFileName));
        m_data = std::make_unique<TLcfgSaveData>();
        // Comes before the load because reading the save needs the game's data. m_map is still
        // empty at this point; the player character's load fills it.
        m_data->ConnectWorld(m_map, m_tree, m_database);
        m_data->LoadFromMemory(file);
    }
    // The file as its objects hold it: the header as it was read, nothing advanced.
    std::vector<uint8_t> Save() override { return m_data->WriteImage(); }
    std::vector<TDataFilePart> Parts() override
    {
        std::vector<TDataFilePart> parts;
        for (int32_t id = TLcfgSaveData::kFirstChunk; id <= TLcfgSaveData::kLastChunk; ++id) {
            // The names are found by position, so kChunkNames must keep the order of the ids and
            // have an entry for each: with a first chunk of 100, id 111 takes entry 11, "map". A
            // new last chunk needs a new name there.
            parts.push_back({kChunkNames[id - TLcfgSaveData::kFirstChunk], m_data->ChunkObject(id)});
        }
        return parts;
    }

private:
    // Made before the save data, freed after it.
    TLcfDataBase m_database;
    TLcfMapTree m_tree;
    TLcfMap m_map;
    std::unique_ptr<TLcfgSaveData> m_data;
};

// Gives a function that builds a new T on each call. The arguments are captured by copy, so they
// outlive this call: make<TLcfgPictureItem>(1) can be run later, and each run makes a separate
// item from the same 1.
template <class T, class... Args> std::function<std::unique_ptr<TCatalogObject>()> make(Args... args)
{
    return [=] { return std::make_unique<T>(args...); };
}

const std::vector<std::pair<std::string, std::function<std::unique_ptr<TCatalogObject>()>>>& stateClasses()
{
    // Classes whose constructor takes an argument get a fixed one here, as the caller gives only a
    // name.
    static const std::vector<std::pair<std::string, std::function<std::unique_ptr<TCatalogObject>()>>> classes = {
        {"TLcfgSaveHeader", make<TLcfgSaveHeader>()},
        {"TLcfgSystem", make<TLcfgSystem>()},
        {"TLcfgScreen", make<TLcfgScreen>()},
        {"TLcfgPicture", make<TLcfgPicture>()},
        {"TLcfgPictureItem", make<TLcfgPictureItem>(1)},
        {"TLcfgParty", make<TLcfgParty>()},
        {"TLcfgShip", make<TLcfgShip>(TLcfgShip::kBoat)},
        {"TLcfgPlayer", make<TLcfgPlayer>()},
        {"TLcfgPlayerItem", make<TLcfgPlayerItem>(1)},
        {"TLcfgPartyInfo", make<TLcfgPartyInfo>()},
        {"TLcfgTeleport", make<TLcfgTeleport>()},
        {"TLcfgTeleportItem", make<TLcfgTeleportItem>(1)},
        {"TLcfgMap", make<TLcfgMap>()},
        {"TLcfgEvent", make<TLcfgEvent>()},
        {"TLcfgEventItem", make<TLcfgEventItem>(1)},
        {"TLcfgPanorama", make<TLcfgPanorama>()},
        {"TLcfgScripter", make<TLcfgScripter>()},
        {"TLcfgScriptData", make<TLcfgScriptData>(1)},
        {"TLcfgCommonEvent", make<TLcfgCommonEvent>()},
        {"TLcfgCommonEventItem", make<TLcfgCommonEventItem>(1)},
    };
    return classes;
}

} // namespace

std::unique_ptr<TDataFile> MakeSaveDataFile()
{
    return std::make_unique<TSaveDataFile>();
}

std::unique_ptr<TCatalogObject> MakeStateRecord(const std::string& className)
{
    // The name must match exactly, case included. An unknown one gives null, which resave turns
    // into an error that lists the known names.
    for (const auto& [name, create] : stateClasses()) {
        if (name == className) {
            return create();
        }
    }
    return nullptr;
}

std::vector<std::string> StateRecordClasses()
{
    std::vector<std::string> names;
    for (const auto& entry : stateClasses()) {
        names.push_back(entry.first);
    }
    return names;
}
