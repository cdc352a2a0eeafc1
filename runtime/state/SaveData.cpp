#include "runtime/state/SaveData.h"

#include <bitset>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "runtime/app/AssetPaths.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/battle/Monster.h"
#include "runtime/battle/Player.h"
#include "runtime/catalog/CatalogStream.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/graphics/GR_Panorama.h"
#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/platform/Exception.h"
#include "runtime/platform/FileBytes.h"
#include "runtime/platform/FileFinder.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_CommonEvent.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_Ship.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/LGD_Teleport.h"
#include "runtime/state/SaveDataHeader.h"

namespace {

TLcfgSaveData* g_current = nullptr;

// The folder the save files live in, with a trailing "/".
std::string saveFolder()
{
    if (!ExeReadOnly) {
        return GameFolder;
    }
    return IncludeDelimiter(DocumentsFolder() + GameFolderName);
}

// Walks the chunk framing of a whole save file without loading anything: the magic, then every
// chunk's id and length within the data, and each of the chunks 100-114 present. The runtime
// always writes all fifteen, and as the file has no end marker a file cut between two chunks
// would otherwise load as a game with half its state reset; so a truncated file fails here,
// before any state changes.
void checkFraming(std::span<const uint8_t> file)
{
    TCatalogReader reader(file);
    if (ReadString(reader) != TLcfgSaveData::kMagic) {
        RaiseReadError();
    }
    std::bitset<TLcfgSaveData::kLastChunk - TLcfgSaveData::kFirstChunk + 1> present;
    while (!reader.AtEnd()) {
        const uint32_t id = ReadNumber(reader);
        reader.Skip(ReadNumber(reader));
        if (id >= TLcfgSaveData::kFirstChunk && id <= TLcfgSaveData::kLastChunk) {
            present.set(id - TLcfgSaveData::kFirstChunk);
        }
    }
    if (!present.all()) {
        RaiseReadError();
    }
}

} // namespace

// ---- the objects ----

TLcfgSaveData::TLcfgSaveData()
{
    m_header = std::make_unique<TLcfgSaveHeader>();
    m_system = std::make_unique<TLcfgSystem>();
    m_screen = std::make_unique<TLcfgScreen>();
    m_picture = std::make_unique<TLcfgPicture>();
    m_party = std::make_unique<TLcfgParty>();
    m_boat = std::make_unique<TLcfgShip>(TLcfgShip::kBoat);
    m_ship = std::make_unique<TLcfgShip>(TLcfgShip::kShip);
    m_airship = std::make_unique<TLcfgShip>(TLcfgShip::kAirship);
    m_player = std::make_unique<TLcfgPlayer>();
    m_partyInfo = std::make_unique<TLcfgPartyInfo>();
    m_teleport = std::make_unique<TLcfgTeleport>();
    m_map = std::make_unique<TLcfgMap>();
    m_panorama = std::make_unique<TLcfgPanorama>();
    m_scripter = std::make_unique<TLcfgScripter>();
    m_commonEvent = std::make_unique<TLcfgCommonEvent>();
    m_monster = std::make_unique<TLcfgMonster>();
    m_battleScripter = std::make_unique<TLcfgBattleScripter>();
    // The player character and the vehicles walk on the map state.
    m_map->ConnectCharacters(*m_party, *m_boat, *m_ship, *m_airship);
    // Every state object in the order ResetAll resets them (see the header for how a class
    // takes its slot). The actors come before the party info, whose reset adds them.
    m_slots = {
        recordSlot(100, *m_header),
        recordSlot(101, *m_system),
        // A playing map animation finds its graphic and target again.
        withAfterLoad(recordSlot(102, *m_screen), [this] { m_screen->AfterLoad(); }),
        // Pictures reset to the twenty every save holds, and load their images again.
        withAfterLoad(slot(103, m_picture.get(), [this] { m_picture->Clear(); }), [this] { m_picture->AfterLoad(); }),
        recordSlot(104, *m_party),
        recordSlot(105, *m_boat),
        recordSlot(106, *m_ship),
        recordSlot(107, *m_airship),
        slot(108, m_player.get(), [this] { m_player->Reset(); }),
        slot(109, m_partyInfo.get(), [this] { m_partyInfo->Reset(); }),
        slot(110, m_teleport.get(), [this] { m_teleport->Reset(); }),
        recordSlot(111, *m_map),
        // The panorama keeps no fields of its own in the file: it is rebuilt from the loaded map.
        withAfterLoad(recordSlot(112, *m_panorama), [this] { m_panorama->EnterMap(); }),
        recordSlot(113, *m_scripter),
        slot(114, m_commonEvent.get(), [this] { m_commonEvent->Reset(); }),
        slot(0, m_monster.get(), [this] { m_monster->Reset(); }),
        slot(0, m_battleScripter.get(), [this] { m_battleScripter->Clear(); }),
    };
    m_previous = g_current;
    g_current = this;
    ResetAll();
}

TLcfgSaveData::~TLcfgSaveData()
{
    if (g_current == this) {
        g_current = m_previous;
    }
}

TLcfgSaveData* TLcfgSaveData::Current()
{
    return g_current;
}

TLcfgSaveHeader& TLcfgSaveData::Header()
{
    return *m_header;
}

TLcfgSystem& TLcfgSaveData::System()
{
    return *m_system;
}

TLcfgScreen& TLcfgSaveData::Screen()
{
    return *m_screen;
}

TLcfgPicture& TLcfgSaveData::Picture()
{
    return *m_picture;
}

TLcfgParty& TLcfgSaveData::Party()
{
    return *m_party;
}

TLcfgShip& TLcfgSaveData::Boat()
{
    return *m_boat;
}

TLcfgShip& TLcfgSaveData::Ship()
{
    return *m_ship;
}

TLcfgShip& TLcfgSaveData::Airship()
{
    return *m_airship;
}

TLcfgPlayer& TLcfgSaveData::Player()
{
    return *m_player;
}

TLcfgPartyInfo& TLcfgSaveData::PartyInfo()
{
    return *m_partyInfo;
}

TLcfgTeleport& TLcfgSaveData::Teleport()
{
    return *m_teleport;
}

TLcfgMap& TLcfgSaveData::Map()
{
    return *m_map;
}

TLcfgPanorama& TLcfgSaveData::Panorama()
{
    return *m_panorama;
}

TLcfgScripter& TLcfgSaveData::Scripter()
{
    return *m_scripter;
}

TLcfgCommonEvent& TLcfgSaveData::CommonEvent()
{
    return *m_commonEvent;
}

TLcfgMonster& TLcfgSaveData::Monster()
{
    return *m_monster;
}

TLcfgBattleScripter& TLcfgSaveData::BattleScripter()
{
    return *m_battleScripter;
}

void TLcfgSaveData::ConnectWorld(TLcfMap& file, TLcfMapTree& tree, TLcfDataBase& database)
{
    m_map->Connect(file, tree, database);
    MapTree = &tree;
}

TLcfgSaveData::Slot TLcfgSaveData::recordSlot(int32_t chunkId, TCatalogBaseItem& record)
{
    return slot(chunkId, &record, [&record] { record.Clear(); });
}

TLcfgSaveData::Slot TLcfgSaveData::listSlot(int32_t chunkId, TCatalog& list)
{
    return slot(chunkId, &list, [&list] { list.Clear(); });
}

TLcfgSaveData::Slot TLcfgSaveData::slot(int32_t chunkId, TCatalogObject* object, std::function<void()> reset)
{
    return Slot{chunkId, object, std::move(reset), {}};
}

TLcfgSaveData::Slot TLcfgSaveData::withAfterLoad(Slot slot, std::function<void()> step)
{
    slot.afterLoad = std::move(step);
    return slot;
}

TCatalogObject* TLcfgSaveData::ChunkObject(int32_t id)
{
    for (const Slot& slot : m_slots) {
        if (slot.chunkId == id && id != 0) {
            return slot.object;
        }
    }
    return nullptr;
}

void TLcfgSaveData::ResetAll()
{
    for (const Slot& slot : m_slots) {
        slot.reset();
    }
}

void TLcfgSaveData::NewGame()
{
    ResetAll();
    const int32_t map = MapTree != nullptr ? MapTree->StartPosition.PartyMap : 0;
    if (map == 0) {
        throw Exception("パーティーの初期位置が設定されていません。");
    }
    if (NewGameTransfer) {
        NewGameTransfer(map, MapTree->StartPosition.PartyX, MapTree->StartPosition.PartyY);
    }
}

// ---- files ----

std::string TLcfgSaveData::SlotFileName(int slot)
{
    char name[32];
    std::snprintf(name, sizeof name, "Save%.2d.lsd", slot);
    return name;
}

std::string TLcfgSaveData::SlotPath(int slot)
{
    const std::string folder = saveFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string name = SlotFileName(slot);
    // A file spelled in another case is the same slot (the games come from a system whose names
    // ignore case): it is read and replaced rather than joined by a second file.
    if (std::optional<std::string> found = FileFinder::Shared().find(folder, {name}, FileFinder::Kind::File)) {
        return *found;
    }
    return folder + name;
}

void TLcfgSaveData::fillHeader()
{
    m_header->Clear();
    m_header->SaveTime = SaveTimeNow();
    for (int32_t position = 0; position < m_partyInfo->Size(); ++position) {
        const TLcfgPlayerItem* member = m_partyInfo->MemberAt(position);
        if (member == nullptr) {
            continue;
        }
        if (position == 0) {
            m_header->LeaderName = member->DisplayName();
            m_header->LeaderLevel = member->Level;
            m_header->LeaderHp = member->Hp;
        }
        m_header->FaceName[static_cast<size_t>(position)] = member->FaceName();
        m_header->FaceIndex[static_cast<size_t>(position)] = member->FaceIndex();
    }
}

std::vector<uint8_t> TLcfgSaveData::WriteImage()
{
    TCatalogWriter out;
    WriteString(out, kMagic);
    for (int32_t id = kFirstChunk; id <= kLastChunk; ++id) {
        WriteNumber(out, static_cast<uint32_t>(id));
        const size_t start = out.Size();
        ChunkObject(id)->SaveToStream(out);
        InsertNumber(out, start, static_cast<uint32_t>(out.Size() - start));
    }
    return out.Take();
}

std::vector<uint8_t> TLcfgSaveData::SaveToMemory()
{
    fillHeader();
    return WriteImage();
}

void TLcfgSaveData::SaveGame(int slot)
{
    const std::vector<uint8_t> image = SaveToMemory();
    const std::string path = SlotPath(slot);
    WriteWholeFile(path, image);
    FileFinder::Shared().forget(saveFolder());
}

void TLcfgSaveData::loadImage(std::span<const uint8_t> file)
{
    TCatalogReader reader(file);
    if (ReadString(reader) != kMagic) {
        RaiseReadError();
    }
    while (!reader.AtEnd()) {
        const uint32_t id = ReadNumber(reader);
        const uint32_t length = ReadNumber(reader);
        // Each object reads inside its own chunk; reading goes on after the chunk whatever the
        // object consumed.
        TCatalogReader payload = reader.Sub(length);
        if (HeaderOnly) {
            // Only the header: chunks standing before it are not loaded into the running game.
            if (id == 100) {
                m_header->LoadFromStream(payload);
                return;
            }
            continue;
        }
        if (id >= kFirstChunk && id <= kLastChunk) {
            ChunkObject(static_cast<int32_t>(id))->LoadFromStream(payload);
        }
    }
    if (!HeaderOnly) {
        for (const Slot& slot : m_slots) {
            if (slot.afterLoad) {
                slot.afterLoad();
            }
        }
    }
}

void TLcfgSaveData::LoadFromMemory(std::span<const uint8_t> file)
{
    if (HeaderOnly) {
        m_header->Clear();
        loadImage(file);
        return;
    }
    checkFraming(file);
    // A fault inside a chunk shows only while the objects read it, after the reset: the state
    // as it was is kept as a save image and comes back when the load fails.
    const std::vector<uint8_t> before = WriteImage();
    ResetAll();
    try {
        loadImage(file);
    } catch (...) {
        ResetAll();
        try {
            loadImage(before);
        } catch (...) {
            // Our own image of a moment ago: nothing better is left to restore.
        }
        throw;
    }
}

bool TLcfgSaveData::LoadGame(int slot)
{
    HeaderOnly = false;
    const std::string path = SlotPath(slot);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    const std::vector<uint8_t> file = ReadWholeFile(path);
    LoadFromMemory(file);
    return true;
}

bool TLcfgSaveData::LoadHeader(int slot)
{
    m_header->Clear();
    HeaderOnly = true;
    struct Restore {
        bool& flag;
        ~Restore() { flag = false; }
    } restore{HeaderOnly};
    try {
        const std::string path = SlotPath(slot);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            return false;
        }
        LoadFromMemory(ReadWholeFile(path));
        return true;
    } catch (const std::exception&) {
        m_header->Clear();
        return false;
    }
}
