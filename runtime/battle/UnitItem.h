#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/battle/UnitActItem.h"
#include "runtime/catalog/Catalog.h"

class TLcfSkillItem;
class TLcfStatusItem;

// A battler: what actors and enemies share. Hit and skill points, conditions, the battle
// modifiers and the chosen action, and the rules that derive effective values from them. The
// subclasses say what the parameters are (database curves and equipment for actors, the enemy
// record for enemies). Its chunk table is empty: enemies are never saved; actors describe their
// own chunks.
class TLcfgUnitItem : public TCatalogItem {
public:
    // The four parameters a battle can modify, in their usual order.
    enum Parameter { Attack, Defence, Intelligence, Agility };
    static constexpr int kParameterCount = 4;

    explicit TLcfgUnitItem(int32_t id);
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override {}
    int32_t LastChunkId() const override { return 0; }
    // The reset of the battler: present, no action, no HP or SP, no conditions.
    void Clear() override;

    // --- What the subclass decides.
    virtual std::string DisplayName() const = 0;
    virtual int32_t MaxHp() const = 0;
    virtual int32_t MaxSp() const = 0;
    // Attack, defence, intelligence or agility without the battle modifier.
    virtual int32_t BaseParameter(int parameter) const = 0;
    // Rank 0-4 (A-E) before the attribute shift.
    virtual int32_t AttributeRank(int32_t attribute) const = 0;
    virtual int32_t ConditionRank(int32_t condition) const = 0;
    virtual bool AttackHasAttribute(int32_t attribute) const { return false; }
    // Chance in percent that a normal attack inflicts the condition.
    virtual int32_t AttackConditionChance(int32_t condition) const { return 0; }
    // Chance in percent that equipment wards the condition off.
    virtual int32_t ConditionProtection(int32_t condition) const { return 0; }
    virtual double CriticalChance() const = 0;
    virtual int32_t HitRate() const = 0;
    virtual bool StrongDefence() const { return false; }
    virtual bool FirstStrike() const { return false; }
    virtual bool AttacksTwice() const { return false; }
    virtual bool AttacksAll() const { return false; }
    virtual bool IgnoresEvasion() const { return false; }
    virtual bool PreventsCritical() const { return false; }
    virtual bool RaisedEvasion() const { return false; }
    virtual bool HalfSpCost() const { return false; }
    virtual bool NoTerrainDamage() const { return false; }
    virtual int32_t AttackSpCost() const { return 0; }
    virtual bool SameSideAs(const TLcfgUnitItem& other) const = 0;
    virtual bool IsActor() const = 0;
    virtual bool IsEnemy() const = 0;
    virtual bool CanUseItem(int32_t item) const { return false; }
    virtual bool CanUseSkill(int32_t skill) const;
    // Picks this turn's action without the player (automatic battle, berserk, confusion).
    virtual void ChooseActionAutomatically() = 0;

    // --- Hit and skill points.
    bool Alive() const { return Present != 0 && Hp > 0; }
    // Returns the change. A battler at 0 HP is not healed.
    int32_t HealHp(int32_t n);
    // Returns the HP lost. At 0 HP, condition 1 when killing is allowed, else 1 HP is left.
    enum class Kill { Allowed, NotAllowed };
    int32_t DamageHp(int32_t n, Kill kill);
    int32_t GainSp(int32_t n);
    int32_t LoseSp(int32_t n);
    // SP that skill s costs this battler (halved rounding up with half SP cost).
    int32_t SkillSpCost(const TLcfSkillItem& skill) const;
    // Font colours of the status windows.
    int32_t HpColor() const;
    int32_t SpColor() const;

    // --- Parameters in battle.
    // Moves the battle modifier by n within -(base div 2) .. base; returns the change.
    int32_t ChangeModifier(int parameter, int32_t n);
    // Base plus modifier within 1 .. 9999, halved by a condition that halves it.
    int32_t EffectiveParameter(int parameter) const;
    int32_t EffectiveAttack() const { return EffectiveParameter(Attack); }
    int32_t EffectiveDefence() const { return EffectiveParameter(Defence); }
    int32_t EffectiveIntelligence() const { return EffectiveParameter(Intelligence); }
    int32_t EffectiveAgility() const { return EffectiveParameter(Agility); }

    // --- Attribute resistance.
    int32_t AttributeShift(int32_t attribute) const;
    int32_t EffectiveAttributeRank(int32_t attribute) const;
    // Each returns whether it changed anything; a shift stays within -1 .. +1.
    bool LowerResistance(int32_t attribute);
    bool RaiseResistance(int32_t attribute);

    // --- Conditions.
    int32_t ConditionLevel(int32_t condition) const;
    void SetConditionLevel(int32_t condition, int32_t level);
    bool HasCondition(int32_t condition) const { return ConditionLevel(condition) > 0; }
    // The ids of the conditions held, ascending.
    std::vector<int32_t> CurrentConditions() const;
    void AddCondition(int32_t condition);
    void RemoveCondition(int32_t condition);
    // The held condition of the highest priority (the higher id among equals); 0 when none.
    int32_t LeadingCondition() const;
    std::string LeadingConditionName() const;
    int32_t LeadingConditionColor() const;
    // The lowest hit rate among the conditions held; 100 when none.
    int32_t HitRateFactor() const;
    bool CanAct() const;
    bool Berserk() const;
    bool Confused() const;
    bool ActsNormally() const { return CanAct() && !Berserk() && !Confused(); }
    bool PermanentlyDisabled() const;
    void FullRecovery();

    // --- Battle turns.
    void RollInitiative();
    void EndOfBattleCleanup();

    // --- Estimates shared by the damage rules and the automatic action choice.
    int32_t PhysicalDamageEstimate(const TLcfgUnitItem& target) const;
    // Draws the variance of the skill.
    int32_t SkillEffectValue(const TLcfSkillItem& skill, const TLcfgUnitItem& target) const;
    // Whether skill s would have any effect on target.
    bool SkillWorthUsing(const TLcfSkillItem& skill, const TLcfgUnitItem& target) const;

    uint8_t Present = 1;
    TLcfgUnitActItem Action;
    int32_t Hp = 0;
    int32_t Sp = 0;
    std::array<int32_t, kParameterCount> Modifiers{};
    // Per attribute: shift + 1 (1 = no shift). Per condition: turns held, 0 = not held.
    int32_t AttributeShiftCount = 0;
    std::vector<int16_t> AttributeShifts;
    int32_t ConditionCount = 0;
    std::vector<int16_t> Conditions;
    int32_t Initiative = 0;
    uint8_t Charged = 0;

protected:
    // Reset of the base alone, for the subclasses' own resets.
    void resetBattler();

private:
    // Whether any held condition has that restriction.
    bool hasRestriction(uint8_t restriction) const;
    void setAttributeShift(int32_t attribute, int32_t shift);
    // The in-battle correction of the chosen action after a condition was added.
    void correctActionAfterCondition();
};

// value scaled by the target's rates for the given attributes: the highest rate among the
// attributes of kind 0 is applied first, then the highest among those of kind 1 (v * rate div
// 100 each; a kind none of them has leaves the value alone).
int32_t ApplyAttributeRates(int32_t value, const TLcfgUnitItem& target, const std::vector<int32_t>& attributes);
