#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/catalog/Catalog.h"

// A skill an actor learns on reaching a level.
class TLcfPlayerLearningItem : public TCatalogItem {
public:
    explicit TLcfPlayerLearningItem(int32_t number) : TCatalogItem(number) { TLcfPlayerLearningItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 2; }
    void Clear() override;

    int32_t Level = 1;
    int32_t Skill = 1;
};

class TLcfPlayerLearning : public TCatalogList<TLcfPlayerLearningItem> {};

// An actor.
class TLcfPlayerItem : public TCatalogItem {
public:
    static constexpr int kStatCount = 6; // max HP, max SP, attack, defence, intelligence, agility
    static constexpr int kLevelCount = 50;
    static constexpr uint8_t kDefaultRank = 2; // C

    explicit TLcfPlayerItem(int32_t number) : TCatalogItem(number) { TLcfPlayerItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 74; }
    void Clear() override;

    // Stat 0-5 at level 1-50; 0 outside.
    int32_t Stat(int32_t stat, int32_t level) const;
    // Initial equipment item number by slot 0-4; 0 outside.
    int32_t InitialEquip(int32_t slot) const;
    // Rank 0-4 (A-E) for condition or attribute number; rank C outside the array.
    int32_t ConditionRank(int32_t condition) const;
    int32_t AttributeRank(int32_t attribute) const;

    // The stat curves used when a record has none of its own.
    static const std::array<int16_t, kStatCount * kLevelCount>& BuiltInCurves();

    std::string Title;
    std::string CharSet; // folder "CharSet"
    int32_t CharIndex = 0;
    uint8_t Transparent = 0;
    int32_t InitialLevel = 1;
    int32_t MaxLevel = 50;
    uint8_t CanCritical = 1;
    int32_t CriticalChance = 30; // 1 in this many
    std::string FaceSet;         // folder "FaceSet"
    int32_t FaceIndex = 0;
    uint8_t TwoWeapons = 0;
    uint8_t EquipFixed = 0;
    uint8_t AutoBattle = 0;
    uint8_t StrongDefence = 0;
    // Stat s at level L is element s * 50 + L - 1.
    std::array<int16_t, kStatCount * kLevelCount> StatCurves{};
    int32_t ExpBase = 30;
    int32_t ExpIncrease = 30;
    int32_t ExpCorrection = 0;
    std::array<int16_t, 5> InitialEquipment{};
    int32_t UnarmedAnimation = 1;
    TLcfPlayerLearning Learning;
    uint8_t UseSkillCommandName = 0;
    std::string SkillCommandName;
    int32_t ConditionCount = 0;
    std::vector<uint8_t> ConditionRanks;
    int32_t AttributeCount = 0;
    std::vector<uint8_t> AttributeRanks;
};

class TLcfPlayer : public TCatalogList<TLcfPlayerItem> {
public:
    TLcfPlayer() : TCatalogList("無効な主人公が指定されました。") {}
};
