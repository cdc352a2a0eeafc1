/*
 * Models skills as numbered records in a list. The kind decides which fields matter: some serve
 * only the switch kind, others only the kinds that play a sound. Conditions and attributes are
 * byte arrays with separate counts, meant to be read through the two query methods.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/catalog/Catalog.h"
#include "runtime/database/LD_Sound.h"

class TLcfSkillItem : public TCatalogItem {
public:
    // SkillKind and SkillScope hold these values as plain bytes described as chunks, so the order
    // is part of the data: Switch is 3 and AllAllies is 4.
    enum Kind : uint8_t { Normal, Teleport, Escape, Switch };
    enum Scope : uint8_t { OneEnemy, AllEnemies, User, OneAlly, AllAllies };

    explicit TLcfSkillItem(int32_t number) : TCatalogItem(number) { TLcfSkillItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    // Matches the highest case in Describe and must rise with it.
    int32_t LastChunkId() const override { return 45; }
    void Clear() override;

    // Whether the skill changes condition number n / has attribute number n.
    bool ChangesCondition(int32_t condition) const;
    bool HasAttribute(int32_t attribute) const;

    std::string Description;
    std::string UseMessage1;
    std::string UseMessage2;
    int32_t FailureMessage = 0; // 0-3, vocabulary texts 24-27
    uint8_t SkillKind = Normal;
    int32_t SpCost = 0;
    uint8_t SkillScope = OneEnemy;
    int32_t SwitchNumber = 1; // kind Switch
    int32_t Animation = 1;
    TLcfSound Sound;            // kinds Teleport, Escape, Switch
    uint8_t UsableOnMap = 1;    // kind Switch
    uint8_t UsableInBattle = 0; // kind Switch
    int32_t AttackInfluence = 0;
    int32_t IntelligenceInfluence = 3;
    int32_t Variance = 4;
    int32_t BasePower = 0;
    int32_t SuccessRate = 100;
    // Affects HP, SP, attack, defence, intelligence, agility.
    std::array<uint8_t, 6> Affects{};
    uint8_t Absorbs = 0;
    uint8_t IgnoresDefence = 0;
    int32_t ConditionCount = 0;
    std::vector<uint8_t> Conditions;
    int32_t AttributeCount = 0;
    std::vector<uint8_t> Attributes;
    uint8_t ChangesResistance = 0;
};

class TLcfSkill : public TCatalogList<TLcfSkillItem> {
public:
    // The text says that an invalid special skill was specified.
    TLcfSkill() : TCatalogList("無効な特殊技能が指定されました。") {}
};
