#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/catalog/Catalog.h"

class TLcfItemItem : public TCatalogItem {
public:
    enum Type : uint8_t {
        Ordinary,
        Weapon,
        Shield,
        Armour,
        Helmet,
        Accessory,
        Medicine,
        Book,
        Seed,
        Special,
        SwitchItem
    };

    explicit TLcfItemItem(int32_t number) : TCatalogItem(number) { TLcfItemItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 67; }
    void Clear() override;

    // Equipment slot of the item's type (weapon 0 ... accessory 4), -1 for other types.
    int32_t EquipSlot() const;
    // Whether actor number n may equip or use the item (actors beyond the array may).
    bool UsableBy(int32_t actor) const;
    // Whether the item holds condition number n / has attribute number n.
    bool HasCondition(int32_t condition) const;
    bool HasAttribute(int32_t attribute) const;

    std::string Description;
    uint8_t ItemType = Ordinary;
    int32_t Price = 0;
    int32_t Uses = 1; // 0 = never consumed
    // Equipment bonus to attack, defence, intelligence, agility.
    std::array<int32_t, 4> Bonus{};
    uint8_t TwoHanded = 0;
    int32_t SpPerAttack = 0;
    int32_t HitRate = 90;
    int32_t CriticalBonus = 0;
    int32_t Animation = 1;
    uint8_t AttacksFirst = 0;
    uint8_t AttacksTwice = 0;
    uint8_t AttacksAll = 0;
    uint8_t IgnoresEvasion = 0;
    uint8_t PreventsCritical = 0;
    uint8_t RaisesEvasion = 0;
    uint8_t HalvesSpCost = 0;
    uint8_t NoTerrainDamage = 0;
    uint8_t WholeParty = 0; // medicine target
    int32_t HpPercent = 0;
    int32_t HpPoints = 0;
    int32_t SpPercent = 0;
    int32_t SpPoints = 0;
    uint8_t MapOnly = 0;
    uint8_t KnockedOutOnly = 0;
    // Seed: permanent increase of max HP, max SP, attack, defence, intelligence, agility.
    std::array<int32_t, 6> SeedBonus{};
    uint8_t ShowSkillMessage = 0;
    int32_t Skill = 1;
    int32_t SwitchNumber = 1;
    uint8_t SwitchOnMap = 1;
    uint8_t SwitchInBattle = 0;
    int32_t ActorCount = 0;
    std::vector<uint8_t> Actors;
    int32_t ConditionCount = 0;
    std::vector<uint8_t> Conditions;
    int32_t AttributeCount = 0;
    std::vector<uint8_t> Attributes;
    int32_t ConditionChance = 0;
};

class TLcfItem : public TCatalogList<TLcfItemItem> {
public:
    TLcfItem() : TCatalogList("無効なアイテムが指定されました。") {}
};
