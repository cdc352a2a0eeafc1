#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/catalog/Catalog.h"

class TLcfgSaveHeader;
class TLcfgSystem;
class TLcfgScreen;
class TLcfgPicture;
class TLcfgParty;
class TLcfgShip;
class TLcfgPlayer;
class TLcfgPartyInfo;
class TLcfgTeleport;
class TLcfgMap;
class TLcfgPanorama;
class TLcfgScripter;
class TLcfgCommonEvent;
class TLcfgMonster;
class TLcfgBattleScripter;
class TLcfDataBase;
class TLcfMap;
class TLcfMapTree;

// The whole game state, and the save file that holds it.
//
// The main form creates one TLcfgSaveData at start-up; it creates, owns and frees every
// game-state object, and the rest of the game reaches them through Current():
//   TLcfgSaveData::Current()->System().SetSwitch(3, 1);
// This header only declares the state classes; include a class's own header where it is used.
//
// A save file ("Save%.2d.lsd") is the string "LcfSaveData" followed by the chunks 100 to 114 in
// ascending order (id, byte length, the object's record), with no end marker:
//   100 header, 101 system, 102 screen, 103 pictures, 104 player character, 105 boat, 106 ship,
//   107 airship, 108 actors, 109 party info, 110 teleports, 111 map, 112 panorama,
//   113 map interpreter, 114 common events.
// The enemies of a battle and the battle interpreter are owned here too but never saved.
//
// Every object has a slot, listed in one place (the constructor in SaveData.cpp) in the order
// ResetAll resets them: its chunk id (0 for an object owned and reset but not saved), the object
// that reads and writes the chunk, its reset, and an optional step run once a whole file has
// loaded (the screen's and the pictures').
class TLcfgSaveData {
public:
    static constexpr const char* kMagic = "LcfSaveData";
    static constexpr int32_t kFirstChunk = 100;
    static constexpr int32_t kLastChunk = 114;
    static constexpr int kSlotCount = 15;

    // Creates every state object (all reset) and becomes Current().
    TLcfgSaveData();
    ~TLcfgSaveData();
    TLcfgSaveData(const TLcfgSaveData&) = delete;
    TLcfgSaveData& operator=(const TLcfgSaveData&) = delete;

    // The save data created last and not yet destroyed (null when there is none); destroying
    // it makes the one created before it current again (tools and tests may hold two).
    static TLcfgSaveData* Current();

    TLcfgSaveHeader& Header();
    TLcfgSystem& System();
    TLcfgScreen& Screen();
    TLcfgPicture& Picture();
    TLcfgParty& Party(); // the player character
    TLcfgShip& Boat();
    TLcfgShip& Ship();
    TLcfgShip& Airship();
    TLcfgPlayer& Player(); // the actors
    TLcfgPartyInfo& PartyInfo();
    TLcfgTeleport& Teleport();
    TLcfgMap& Map();
    TLcfgPanorama& Panorama();
    TLcfgScripter& Scripter(); // the map interpreter
    TLcfgCommonEvent& CommonEvent();
    TLcfgMonster& Monster();
    TLcfgBattleScripter& BattleScripter();

    // The loading in progress stops after the header chunk.
    bool HeaderOnly = false;

    // The main form's map file, map tree and database: the map state works on them, and NewGame
    // takes the party's start position from the tree. Until then (tools, tests of single
    // objects) the objects load and save as records only: the player character's load reloads no
    // map.
    void ConnectWorld(TLcfMap& file, TLcfMapTree& tree, TLcfDataBase& database);
    // The map tree whose party start position NewGame uses.
    TLcfMapTree* MapTree = nullptr;
    // Moves the player character to (map, x, y) for a new game: the field scene's RequestTransfer
    // followed by PerformTransfer. The field scene sets it; empty, NewGame only resets.
    std::function<void(int32_t map, int32_t x, int32_t y)> NewGameTransfer;

    // The file of a slot: the game folder, or the documents folder + the game folder's name when
    // the game folder cannot be written (that folder is created when missing), + "Save%.2d.lsd".
    static std::string SlotPath(int slot);
    static std::string SlotFileName(int slot);

    // Every state object back to a new game's state, in a fixed order.
    void ResetAll();
    // ResetAll, then the player character to the party's start position. A tree without a start
    // map raises "パーティーの初期位置が設定されていません。".
    void NewGame();
    // Fills the header, then writes the slot's file in one step (a crash or a full disk leaves
    // the previous file whole). Errors are raised.
    void SaveGame(int slot);
    // False when the slot's file does not exist; else the whole load, errors raised. A file that
    // cannot be read leaves the game state as it was before the call.
    bool LoadGame(int slot);
    // Only the header of the slot's file into Header(); false when the file does not exist or
    // cannot be read in any way (the header is then reset).
    bool LoadHeader(int slot);

    // The whole save file in memory: fills the header first (time, leader, faces).
    std::vector<uint8_t> SaveToMemory();
    // The save file as the objects hold it now, header as it is (tools, resave).
    std::vector<uint8_t> WriteImage();
    // Loads a whole save file image (magic included) as LoadGame does: with HeaderOnly just the
    // header; otherwise ResetAll first, and on any error the state before the call comes back
    // and the error is raised.
    void LoadFromMemory(std::span<const uint8_t> file);

    // The object of a save chunk id (100-114), or null. Tools use it.
    TCatalogObject* ChunkObject(int32_t id);

private:
    struct Slot {
        int32_t chunkId = 0; // 100-114; 0 for an object that is not saved
        TCatalogObject* object = nullptr;
        std::function<void()> reset;
        std::function<void()> afterLoad;
    };
    Slot recordSlot(int32_t chunkId, TCatalogBaseItem& record);
    Slot listSlot(int32_t chunkId, TCatalog& list);
    Slot slot(int32_t chunkId, TCatalogObject* object, std::function<void()> reset);
    static Slot withAfterLoad(Slot slot, std::function<void()> step);

    void fillHeader();
    void loadImage(std::span<const uint8_t> file);

    std::unique_ptr<TLcfgSaveHeader> m_header;
    std::unique_ptr<TLcfgSystem> m_system;
    std::unique_ptr<TLcfgScreen> m_screen;
    std::unique_ptr<TLcfgPicture> m_picture;
    std::unique_ptr<TLcfgParty> m_party;
    std::unique_ptr<TLcfgShip> m_boat;
    std::unique_ptr<TLcfgShip> m_ship;
    std::unique_ptr<TLcfgShip> m_airship;
    std::unique_ptr<TLcfgPlayer> m_player;
    std::unique_ptr<TLcfgPartyInfo> m_partyInfo;
    std::unique_ptr<TLcfgTeleport> m_teleport;
    std::unique_ptr<TLcfgMap> m_map;
    std::unique_ptr<TLcfgPanorama> m_panorama;
    std::unique_ptr<TLcfgScripter> m_scripter;
    std::unique_ptr<TLcfgCommonEvent> m_commonEvent;
    std::unique_ptr<TLcfgMonster> m_monster;
    std::unique_ptr<TLcfgBattleScripter> m_battleScripter;
    // Every object in the order ResetAll resets them.
    std::vector<Slot> m_slots;
    TLcfgSaveData* m_previous = nullptr;
};
