#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/battle/UnitItem.h"

class TLcfPlayerItem;
class TLcfItemItem;

// An actor: a playable character with its level, experience, learnt skills, equipment and the
// overrides of its database name and graphics. Its id is the database actor id.
class TLcfgPlayerItem : public TLcfgUnitItem {
public:
    static constexpr int kSlotCount = 5; // weapon, shield (or second weapon), armour, helmet, accessory
    static constexpr int kStatCount = 6; // max HP, max SP, attack, defence, intelligence, agility
    // The name and title overrides hold this one-character string while they stand for the
    // database's text.
    static const std::string kDatabaseText;

    explicit TLcfgPlayerItem(int32_t id);
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 82; }
    // The actor reset: level, experience, HP and SP, skills and equipment as the database starts
    // the actor.
    void Clear() override;

    // The database record of this actor (one at its defaults when the database has none).
    const TLcfPlayerItem& Record() const;

    // --- Battler rules.
    std::string DisplayName() const override { return Name(); }
    int32_t MaxHp() const override;
    int32_t MaxSp() const override;
    int32_t BaseParameter(int parameter) const override;
    int32_t AttributeRank(int32_t attribute) const override;
    int32_t ConditionRank(int32_t condition) const override;
    bool AttackHasAttribute(int32_t attribute) const override;
    int32_t AttackConditionChance(int32_t condition) const override;
    int32_t ConditionProtection(int32_t condition) const override;
    double CriticalChance() const override;
    int32_t HitRate() const override;
    bool StrongDefence() const override;
    bool FirstStrike() const override;
    bool AttacksTwice() const override;
    bool AttacksAll() const override;
    bool IgnoresEvasion() const override;
    bool PreventsCritical() const override;
    bool RaisedEvasion() const override;
    bool HalfSpCost() const override;
    bool NoTerrainDamage() const override;
    int32_t AttackSpCost() const override;
    bool SameSideAs(const TLcfgUnitItem& other) const override { return other.IsActor(); }
    bool IsActor() const override { return true; }
    bool IsEnemy() const override { return false; }
    bool CanUseItem(int32_t item) const override;
    void ChooseActionAutomatically() override;

    // The stat curve (0-5) at the current level; 0 outside levels 1-50.
    int32_t Curve(int stat) const;

    // --- Name, title and graphics: the override or the database's.
    std::string Name() const;
    std::string Title() const;
    // Setting the database's own text stores the code-1 string instead.
    void SetName(const std::string& name);
    void SetTitle(const std::string& title);
    std::string CharSetName() const;
    int32_t CharIndex() const;
    int32_t CharTransparency() const; // 0 or 3
    // Setting the database's own graphic clears the override.
    void SetCharacter(const std::string& file, int32_t index, int32_t transparency);
    std::string FaceName() const;
    int32_t FaceIndex() const;
    void SetFace(const std::string& file, int32_t index);

    // --- Experience and levels.
    enum class ShowMessages { No, Yes };
    int32_t ExperienceFor(int32_t level) const;
    int32_t NextLevelExperience() const { return ExperienceFor(Level < INT32_MAX ? Level + 1 : Level); }
    // The highest level whose requirement can be met (the database maximum or below it).
    int32_t EffectiveMaxLevel() const;
    void GainExperience(int32_t n, ShowMessages show);
    void LoseExperience(int32_t n);
    void GainLevels(int32_t n, ShowMessages show);
    void LoseLevels(int32_t n);
    // Bonus of stat 0-5 by n, within -999 .. 999; HP and SP are cut to the new maxima.
    void ChangeBonus(int stat, int32_t n);
    void CutToMaxima();

    // --- Skills, held sorted by id without duplicates.
    void LearnSkill(int32_t skill);
    void ForgetSkill(int32_t skill);
    bool KnowsSkill(int32_t skill) const;
    int32_t SkillCount() const { return static_cast<int32_t>(Skills.size()); }
    // 0 outside the list.
    int32_t SkillAt(int32_t index) const;

    // --- Equipment.
    // The item in slot 0-4; 0 when empty or outside.
    int32_t Equipped(int slot) const;
    bool CanEquip(int32_t item, int slot) const;
    // Puts item into the slot, swapping with the party's inventory; a two-handed weapon and a
    // second piece in the other hand cannot stay together.
    void Equip(int slot, int32_t item);
    // After filledSlot was filled: the other hand's slot when both hands are full and one holds a
    // two-handed weapon (that hand gives its piece back), else -1.
    int HandToEmpty(int filledSlot) const;
    void Unequip(int slot) { Equip(slot, 0); }
    // The inventory's items that can go into the slot, in inventory order; the equipment window
    // shows one row more, for taking the item off.
    std::vector<int32_t> EquipmentChoices(int slot) const;
    int32_t WeaponAnimation() const;
    int32_t SecondWeaponAnimation() const;

    // The damage of walking conditions after a step of the party.
    void WalkingDamage();

    // Saved fields, in chunk order.
    std::string NameOverride;
    std::string TitleOverride;
    std::string CharSetOverride;
    int32_t CharIndexOverride = 0;
    int32_t CharTransparencyOverride = 0;
    std::string FaceOverride;
    int32_t FaceIndexOverride = 0;
    int32_t Level = 1;
    int32_t Experience = 0;
    int32_t MaxHpBonus = 0;
    int32_t MaxSpBonus = 0;
    std::array<int32_t, kParameterCount> Bonus{}; // attack, defence, intelligence, agility
    int32_t SkillListCount = 0;
    std::vector<int16_t> Skills;
    std::array<int16_t, kSlotCount> Equipment{};

private:
    // The equipped records: weapons (type 1 in the two hand slots) and the other pieces.
    std::vector<const TLcfItemItem*> weapons() const;
    std::vector<const TLcfItemItem*> armour() const;
    void setLevelFromExperience();
};
