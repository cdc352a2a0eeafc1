#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/catalog/Catalog.h"
#include "runtime/database/LD_Animation.h"
#include "runtime/database/LD_Attrib.h"
#include "runtime/database/LD_ChipSet.h"
#include "runtime/database/LD_CommonEvent.h"
#include "runtime/database/LD_Ground.h"
#include "runtime/database/LD_Item.h"
#include "runtime/database/LD_MonGroup.h"
#include "runtime/database/LD_Monster.h"
#include "runtime/database/LD_Player.h"
#include "runtime/database/LD_Skill.h"
#include "runtime/database/LD_Status.h"
#include "runtime/database/LD_Switch.h"
#include "runtime/database/LD_System.h"
#include "runtime/database/LD_Vocabulary.h"

// The game database: fifteen tables, loaded once at start-up and never changed by the game.
//
// The file is the magic string "LcfDataBase" followed by one chunk per table (ids 11-25), with
// no end marker. Tables the file lacks keep their defaults.
//
// While a database exists it is the process-wide one (Current()), through which the rest of
// the engine reaches the tables: TLcfDataBase::Current()->Skill.Get(n).
class TLcfDataBase {
public:
    static constexpr std::string_view kMagic = "LcfDataBase";
    static constexpr const char* kFileName = "NORVALE_RT.ldb";

    // Creates the fifteen tables with their defaults and becomes Current().
    TLcfDataBase();
    ~TLcfDataBase();
    TLcfDataBase(const TLcfDataBase&) = delete;
    TLcfDataBase& operator=(const TLcfDataBase&) = delete;

    // The database created last and not yet destroyed (null when there is none).
    static TLcfDataBase* Current();

    // Every table back to its defaults: the ten lists 11-20 hold one item numbered 1,
    // vocabulary and system are cleared, switches, variables and common events hold one item.
    void SetDefaults();

    // Reads the file whole and loads it. A file that cannot be opened raises EFOpenError
    // ("ファイル %s は開けません" with the path); a broken file raises the stream read error.
    void LoadFromFile(const std::string& path);
    // Loads a whole file already in memory (magic included).
    void LoadFromMemory(std::span<const uint8_t> file);
    // Writes magic and the fifteen table chunks in id order. Nothing is advanced (the save
    // count of the system table stays as loaded).
    std::vector<uint8_t> SaveToMemory();
    void SaveToFile(const std::string& path);

    // The table of top-level chunk id (11-25), or null.
    TCatalogObject* Table(int32_t id);
    // The table's name (tools show it), or null.
    static const char* TableName(int32_t id);
    static constexpr int32_t kFirstTableId = 11;
    static constexpr int32_t kLastTableId = 25;

    TLcfPlayer Player;           // 11 actors
    TLcfSkill Skill;             // 12
    TLcfItem Item;               // 13
    TLcfMonster Monster;         // 14 enemies
    TLcfMonGroup MonGroup;       // 15 troops
    TLcfGround Ground;           // 16 terrain
    TLcfAttrib Attrib;           // 17 attributes
    TLcfStatus Status;           // 18 conditions
    TLcfAnimation Animation;     // 19 battle animations
    TLcfChipSet ChipSet;         // 20
    TLcfVocabulary Vocabulary;   // 21
    TLcfSystem System;           // 22
    TLcfSwitch Switch;           // 23 switch names
    TLcfVariable Variable;       // 24 variable names
    TLcfCommonEvent CommonEvent; // 25

private:
    // The per-condition and per-attribute arrays are saved no longer than the database has
    // conditions and attributes.
    void limitArraysToTables();

    TLcfDataBase* m_previous = nullptr;
};

