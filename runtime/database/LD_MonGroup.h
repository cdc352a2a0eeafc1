#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/catalog/Catalog.h"
#include "runtime/database/LD_EventScript.h"

// One enemy of a troop and its place on the battle screen.
class TLcfMonGroupMonsterItem : public TCatalogItem {
public:
    explicit TLcfMonGroupMonsterItem(int32_t number) : TCatalogItem(number) { TLcfMonGroupMonsterItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 4; }
    void Clear() override;

    int32_t Monster = 1;
    int32_t X = 0;
    int32_t Y = 0;
    uint8_t Hidden = 0;
};

class TLcfMonGroupMonster : public TCatalogList<TLcfMonGroupMonsterItem> {};

// When a battle event page runs.
class TLcfBattleEventTrigger : public TCatalogBaseItem {
public:
    enum Flag : uint8_t {
        SwitchA = 1,
        SwitchB = 2,
        Variable = 4,
        TurnFlag = 8,
        Exhaustion = 16,
        EnemyHp = 32,
        ActorHp = 64
    };

    TLcfBattleEventTrigger() { TLcfBattleEventTrigger::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 15; }
    void Clear() override;

    // The turn rule: with period 0 the turn must equal the first turn; otherwise it must be at
    // least the first turn and leave its remainder when divided by the period.
    bool TurnMatches(int32_t turn) const;

    uint8_t Flags = 0; // no flag: the page never runs
    int32_t SwitchANumber = 1;
    int32_t SwitchBNumber = 1;
    int32_t VariableNumber = 1;
    int32_t VariableAtLeast = 0;
    int32_t TurnPeriod = 0;
    int32_t FirstTurn = 0;
    int32_t ExhaustionLow = 0;
    int32_t ExhaustionHigh = 100;
    int32_t EnemyIndex = 0; // 0-based within the troop
    int32_t EnemyHpLow = 0;
    int32_t EnemyHpHigh = 100;
    int32_t Actor = 1;
    int32_t ActorHpLow = 0;
    int32_t ActorHpHigh = 100;
};

// A page of a troop's battle events; its script is in chunks 11 and 12.
class TLcfBattleEventPageItem : public TLcfBaseEventPageItem {
public:
    explicit TLcfBattleEventPageItem(int32_t number) : TLcfBaseEventPageItem(number)
    {
        TLcfBattleEventPageItem::Clear();
    }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 12; }
    void Clear() override;

    TLcfBattleEventTrigger Trigger;
};

class TLcfBattleEventPage : public TCatalogList<TLcfBattleEventPageItem> {};

// A troop.
class TLcfMonGroupItem : public TCatalogItem {
public:
    explicit TLcfMonGroupItem(int32_t number) : TCatalogItem(number) { TLcfMonGroupItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 11; }
    void Clear() override;

    // Whether the troop can be met on terrain number n (terrains beyond the array: yes).
    bool MeetsOn(int32_t terrain) const;

    TLcfMonGroupMonster Members;
    int32_t TerrainCount = 0;
    std::vector<uint8_t> Terrains;
    TLcfBattleEventPage Pages;
};

class TLcfMonGroup : public TCatalogList<TLcfMonGroupItem> {
public:
    TLcfMonGroup() : TCatalogList("無効な敵グループが指定されました。") {}
};

// Party exhaustion in percent: 100 - trunc((HP / max HP * 2 + SP / max SP) * 100 / 3), in
// floating point over the party's sums; a maximum of 0 counts as 1.
int32_t PartyExhaustion(int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp);
