/*
 * Models enemies as numbered records in a list, each holding its own nested list of possible
 * actions. Both record types follow one pattern: the constructor calls Clear for the starting
 * values, and Describe maps chunk numbers to fields. The rank arrays are read through the two
 * lookup methods, which supply a default for numbers outside them.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/catalog/Catalog.h"

// One action an enemy may choose.
class TLcfMonsterActItem : public TCatalogItem {
public:
    // ActKind, BasicAction and ConditionKind hold these enumerators as plain bytes described as
    // chunks, so the order fixes the stored numbers: Transform is 2, Escape 6 and PartyExhaustion
    // 7. Inserting one in the middle would change the meaning of existing data.
    enum Kind : uint8_t { Basic, Skill, Transform };
    enum BasicKind : uint8_t { Attack, DoubleAttack, Defend, Observe, Charge, SelfDestruct, Escape };
    enum Condition : uint8_t { Always, SwitchOn, Turn, EnemyCount, OwnHp, OwnSp, PartyLevel, PartyExhaustion };

    explicit TLcfMonsterActItem(int32_t number) : TCatalogItem(number) { TLcfMonsterActItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    // The highest chunk number Describe handles; it must rise when a later chunk is added.
    int32_t LastChunkId() const override { return 13; }
    void Clear() override;

    uint8_t ActKind = Basic;
    uint8_t BasicAction = Attack;
    int32_t SkillNumber = 1;
    int32_t TransformInto = 1;
    uint8_t ConditionKind = Always;
    int32_t ConditionA = 0; // lower bound; turn period for Turn
    int32_t ConditionB = 0; // upper bound; first turn for Turn
    int32_t ConditionSwitch = 1;
    uint8_t SetsSwitchOn = 0;
    int32_t SwitchOnNumber = 1;
    uint8_t SetsSwitchOff = 0;
    int32_t SwitchOffNumber = 1;
    int32_t Rating = 50;
};

class TLcfMonsterAct : public TCatalogList<TLcfMonsterActItem> {};

// An enemy.
class TLcfMonsterItem : public TCatalogItem {
public:
    static constexpr uint8_t kDefaultConditionRank = 1; // B
    static constexpr uint8_t kDefaultAttributeRank = 2; // C

    explicit TLcfMonsterItem(int32_t number) : TCatalogItem(number) { TLcfMonsterItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 42; }
    void Clear() override;

    // Rank 0-4 for condition or attribute number n; the array's default outside it.
    int32_t ConditionRank(int32_t condition) const;
    int32_t AttributeRank(int32_t attribute) const;

    std::string Picture; // folder "Monster"
    int32_t Hue = 0;     // degrees
    // Max HP, max SP, attack, defence, intelligence, agility.
    std::array<int32_t, 6> Stats{};
    uint8_t Transparent = 0;
    int32_t Exp = 0;
    int32_t Money = 0;
    int32_t DropItem = 0;
    int32_t DropChance = 100;
    uint8_t CanCritical = 0;
    int32_t CriticalChance = 30;
    uint8_t MissesOften = 0;
    uint8_t Unused28 = 0;
    // Kept apart from the vector's own size because it is a chunk of its own; code that resizes
    // ConditionRanks must keep it in step.
    int32_t ConditionCount = 0;
    std::vector<uint8_t> ConditionRanks;
    int32_t AttributeCount = 0;
    std::vector<uint8_t> AttributeRanks;
    TLcfMonsterAct Actions;
};

class TLcfMonster : public TCatalogList<TLcfMonsterItem> {
public:
    // The text says that an invalid enemy was specified.
    TLcfMonster() : TCatalogList("無効な敵キャラが指定されました。") {}
};
