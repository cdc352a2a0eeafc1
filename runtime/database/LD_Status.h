#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/catalog/Catalog.h"

// A condition. Condition 1 is the knock-out condition: its Clear sets other defaults (kind 1,
// colour 5, priority 100, restriction 1), so a record 1 lacking one of those chunks reads as
// those values.
class TLcfStatusItem : public TCatalogItem {
public:
    enum Restriction : uint8_t { None, CannotAct, AttacksEnemies, AttacksAllies };

    explicit TLcfStatusItem(int32_t number) : TCatalogItem(number) { TLcfStatusItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 68; }
    void Clear() override;

    // Infliction chance in percent for rank 0-4 (A-E); 0 for any other rank.
    int32_t Chance(int32_t rank) const;

    uint8_t Kind = 0; // 0 cured when a battle ends, 1 persists (unless WearOffChance > 0)
    int32_t Color = 6;
    int32_t Priority = 50;
    uint8_t StatusRestriction = None;
    std::array<int32_t, 5> Chances{};
    int32_t MinTurns = 0;
    int32_t WearOffChance = 0;
    int32_t PhysicalCureChance = 0;
    // Halves attack, defence, intelligence, agility.
    std::array<uint8_t, 4> Halves{};
    int32_t HitRate = 100;
    uint8_t LimitsByAttack = 0;
    int32_t AttackLimit = 0;
    uint8_t LimitsByIntelligence = 0;
    int32_t IntelligenceLimit = 0;
    std::string ActorMessage;
    std::string EnemyMessage;
    std::string AlreadyMessage;
    std::string LastsMessage;
    std::string WearsOffMessage;
    int32_t HpTurnPercent = 0;
    int32_t HpTurnPoints = 0;
    int32_t HpStepInterval = 0;
    int32_t HpStepPoints = 0;
    int32_t SpTurnPercent = 0;
    int32_t SpTurnPoints = 0;
    int32_t SpStepInterval = 0;
    int32_t SpStepPoints = 0;
};

class TLcfStatus : public TCatalogList<TLcfStatusItem> {
public:
    TLcfStatus() : TCatalogList("無効な状態が指定されました。") {}
};
