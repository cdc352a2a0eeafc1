#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/battle/BattleStage.h"

class TLcfgMonster;
class TLcfgUnitItem;
class TLcfSkillItem;
class TLcfItemItem;

// A battler's turn in the execution phase: the checks that skip it, the per-turn conditions,
// the normal attack, the basic actions, skills and items with all their effects and messages.
// The random draws follow the order of the rules, so a seeded battle plays the same way again.
class TBattleActions {
public:
    TBattleActions(TBattleStage& stage, TLcfgMonster& troop) : m_stage(stage), m_troop(troop) {}

    // Set during the first-strike turn: enemies skip it.
    bool FirstStrikeTurn = false;

    void ExecuteTurn(TLcfgUnitItem& u);

    // The steps of a turn, each usable on its own (tests, items that invoke skills).
    void PerTurnConditions(TLcfgUnitItem& u);
    void NormalAttack(TLcfgUnitItem& u);
    void Hit(TLcfgUnitItem& u, TLcfgUnitItem& t);
    void UseSkill(TLcfgUnitItem& u, const TLcfSkillItem& skill, bool byItem);
    void SkillEffect(TLcfgUnitItem& u, const TLcfSkillItem& skill);
    void ApplySkill(TLcfgUnitItem& u, const TLcfSkillItem& skill, TLcfgUnitItem& t);
    void UseItem(TLcfgUnitItem& u, const TLcfItemItem& item);
    void ApplyMedicine(const TLcfItemItem& item, TLcfgUnitItem& t);

    // The effect primitives; each returns whether it took effect.
    bool ApplyDamage(TLcfgUnitItem& t, int32_t amount, int32_t influence, int32_t chance);
    bool HealHp(TLcfgUnitItem& t, int32_t amount, int32_t chance);
    bool RecoverSp(TLcfgUnitItem& t, int32_t amount, int32_t chance);
    bool RaiseParameter(TLcfgUnitItem& t, int parameter, int32_t amount, int32_t chance);
    bool ReduceSp(TLcfgUnitItem& t, int32_t amount, int32_t chance);
    bool ReduceParameter(TLcfgUnitItem& t, int parameter, int32_t amount, int32_t chance);
    bool AbsorbHp(TLcfgUnitItem& u, TLcfgUnitItem& t, int32_t amount, int32_t chance);
    bool AbsorbSp(TLcfgUnitItem& u, TLcfgUnitItem& t, int32_t amount, int32_t chance);
    bool InflictCondition(TLcfgUnitItem& t, int32_t condition, int32_t chance);
    bool CureCondition(TLcfgUnitItem& t, int32_t condition, int32_t chance);
    bool LowerResistance(TLcfgUnitItem& t, int32_t attribute, int32_t chance);
    bool RaiseResistance(TLcfgUnitItem& t, int32_t attribute, int32_t chance);

    // The line of the battle message window in use.
    int CurrentLine = 0;

    // The miss chance in percent of an evadable hit of u on t (floating point).
    static double MissChance(const TLcfgUnitItem& u, const TLcfgUnitItem& t, double hitPercent);

private:
    std::vector<TLcfgUnitItem*> party() const;
    std::vector<TLcfgUnitItem*> enemies() const;
    // Replaces a dead single target by the first living one of its side; whether the target
    // is alive then (other target kinds always go ahead).
    bool retarget(TLcfgUnitItem& u);
    std::vector<TLcfgUnitItem*> targets(const TLcfgUnitItem& u) const;
    int32_t animationTarget(const TLcfgUnitItem& u) const;
    void basicAction(TLcfgUnitItem& u);
    void selfDestruct(TLcfgUnitItem& u);
    bool skipsTurn(TLcfgUnitItem& u);
    void collapse(TLcfgUnitItem& t, int line);
    void damageCure(TLcfgUnitItem& t, int line);
    // A message of an effect: the lower lines cleared, a short wait, the text in the current line.
    void showEffect(const std::string& text);
    void announce(TLcfgUnitItem& u, const std::string& text, int least, int most);

    TBattleStage& m_stage;
    TLcfgMonster& m_troop;
};

// head + code 1 + amount + code 1 + tail: the shape of every message with a number in it (the
// code-1 characters draw as narrow gaps).
std::string AmountMessage(const std::string& head, int32_t amount, const std::string& tail);
