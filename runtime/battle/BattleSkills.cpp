// Skills and items in battle.
#include "runtime/battle/BattleActions.h"

#include <algorithm>
#include <cmath>

#include "runtime/battle/BattleData.h"
#include "runtime/battle/BattleJoint.h"
#include "runtime/battle/BattleRandom.h"
#include "runtime/battle/BattlerWorld.h"
#include "runtime/battle/Monster.h"

namespace {

// Takes a plain int so that callers can add an offset to an id, as ApplySkill does with
// SkillFailure0 + choice.
const std::string& word(int id)
{
    return BattleDataBase().Vocabulary.Text(static_cast<TLcfVocabulary::Id>(id));
}

// Compares by order: scopes from User upward count as the user's side, so the order of the scope
// values matters here.
bool ownSide(const TLcfSkillItem& skill)
{
    return skill.SkillScope >= TLcfSkillItem::User;
}

// The ids 1 .. n whose entry in a per-condition or per-attribute set is set.
template <class Has> std::vector<int32_t> setMembers(size_t n, Has has)
{
    std::vector<int32_t> members;
    for (size_t i = 0; i < n; ++i) {
        if (has(static_cast<int32_t>(i + 1))) {
            members.push_back(static_cast<int32_t>(i + 1));
        }
    }
    return members;
}

} // namespace

// Shows the use text, takes the SP and hands over to SkillEffect. CurrentLine is left at the first
// line below the text, 1 or 2, because ApplySkill clears and writes from there for each target.
void TBattleActions::UseSkill(TLcfgUnitItem& u, const TLcfSkillItem& skill, bool byItem)
{
    m_stage.SetLine(0, u.DisplayName() + skill.UseMessage1);
    CurrentLine = 1;
    if (!skill.UseMessage2.empty()) {
        m_stage.Wait(20, 40);
        m_stage.SetLine(1, skill.UseMessage2);
        CurrentLine = 2;
    }
    // An item that invokes a skill costs no SP. Otherwise the SP goes before the effect, so it is
    // spent even when SkillEffect finds no living target.
    if (!byItem) {
        u.LoseSp(u.SkillSpCost(skill));
    }
    SkillEffect(u, skill);
}

void TBattleActions::SkillEffect(TLcfgUnitItem& u, const TLcfSkillItem& skill)
{
    switch (skill.SkillKind) {
    case TLcfSkillItem::Normal:
        // retarget would move the choice from a fallen battler to a living one, so an own-side
        // skill that changes condition 1 skips it and can still reach the fallen.
        if (!(ownSide(skill) && skill.ChangesCondition(1)) && !retarget(u)) {
            return;
        }
        // The animation plays once and runs out before the first target's results are shown, even
        // for a skill on a whole side.
        m_stage.PlayAnimation(skill.Animation, animationTarget(u));
        m_stage.Wait(20, 40);
        m_stage.WaitForAnimation();
        for (TLcfgUnitItem* t : targets(u)) {
            ApplySkill(u, skill, *t);
        }
        break;
    case TLcfSkillItem::Switch:
        m_stage.PlaySound(skill.Sound);
        BattlerWorld().SetSwitch(skill.SwitchNumber, true);
        m_stage.Wait(20, 60);
        break;
    }
}

// Applies one skill to one target. Each effect call reports whether it took, and since |= does not
// short-circuit, one success does not keep later effects from being tried. The failure text
// appears only if none took.
void TBattleActions::ApplySkill(TLcfgUnitItem& u, const TLcfSkillItem& skill, TLcfgUnitItem& t)
{
    if (!t.Present) {
        return;
    }
    int32_t v = u.SkillEffectValue(skill, t);
    int32_t h = skill.SuccessRate;
    if (skill.FailureMessage == 3 && !ownSide(skill)) {
        // Evadable like a normal attack.
        double missPercent = 100 - (int64_t{u.HitRateFactor()} * h) / 100;
        h = static_cast<int32_t>(100 - std::trunc(MissChance(u, t, missPercent)));
    }
    std::vector<int32_t> conditions =
        setMembers(skill.Conditions.size(), [&](int32_t c) { return skill.ChangesCondition(c); });
    std::vector<int32_t> attributes =
        setMembers(skill.Attributes.size(), [&](int32_t a) { return skill.HasAttribute(a); });
    const auto& affects = skill.Affects;
    bool took = false;

    if (ownSide(skill)) {
        if (!t.Alive() && !skill.ChangesCondition(1)) {
            return;
        }
        m_stage.ClearLines(CurrentLine);
        // Must be read before the conditions are cured, since a revived target no longer has 0 HP.
        bool wasDead = t.Hp == 0;
        if (affects[0]) {
            took |= HealHp(t, v, h);
        }
        if (affects[1]) {
            took |= RecoverSp(t, v, h);
        }
        for (int p = 0; p < TLcfgUnitItem::kParameterCount; ++p) {
            if (affects[static_cast<size_t>(2 + p)]) {
                took |= RaiseParameter(t, p, v, h);
            }
        }
        for (int32_t c : conditions) {
            took |= CureCondition(t, c, h);
        }
        if (skill.ChangesResistance) {
            for (int32_t a : attributes) {
                took |= RaiseResistance(t, a, h);
            }
        }
        // The minus 1 allows for the 1 HP a revived battler already has. With v = 50 and a maximum
        // of 200, an HP skill adds 49 and another skill adds 99, for 50 or 100 HP in the end.
        if (wasDead && t.Hp > 0) {
            // A revived battler ends with v HP, or v percent of its maximum.
            t.HealHp(affects[0] ? v - 1 : ClampWide(int64_t{t.MaxHp()} * v / 100 - 1, INT32_MIN, INT32_MAX));
        }
    } else {
        if (!t.Alive()) {
            return;
        }
        m_stage.ClearLines(CurrentLine);
        // Set once the target has fallen, so that the remaining effects leave it alone.
        bool stopped = false;
        if (affects[0] && skill.Absorbs) {
            took |= AbsorbHp(u, t, v, h);
            stopped = !t.Alive();
        }
        if (!stopped && affects[1] && skill.Absorbs) {
            took |= AbsorbSp(u, t, v, h);
        }
        if (!stopped && affects[0] && !skill.Absorbs) {
            took |= ApplyDamage(t, v, skill.AttackInfluence, h);
            stopped = !t.Alive();
        }
        if (!stopped && affects[1] && !skill.Absorbs) {
            took |= ReduceSp(t, v, h);
        }
        // Side effects depend on the main one: a skill that aims at HP or SP and misses with both
        // inflicts no conditions and lowers nothing. A skill without an HP or SP part goes
        // straight to them.
        if (!stopped && (took || (!affects[0] && !affects[1]))) {
            for (int p = 0; p < TLcfgUnitItem::kParameterCount; ++p) {
                if (affects[static_cast<size_t>(2 + p)]) {
                    took |= ReduceParameter(t, p, v, h);
                }
            }
            for (int32_t c : conditions) {
                took |= InflictCondition(t, c, h);
                // A condition can itself bring the target down, which ends the remaining
                // conditions and the resistance changes.
                if (!t.Alive()) {
                    stopped = true;
                    break;
                }
            }
            if (!stopped && skill.ChangesResistance) {
                for (int32_t a : attributes) {
                    took |= LowerResistance(t, a, h);
                }
            }
        }
    }
    if (!took) {
        m_stage.ClearLines(CurrentLine);
        m_stage.Wait(4, 4);
        // Clamped because the value is an offset from SkillFailure0; 5 would be read as 3, the
        // evasion text with its sound.
        int choice = std::clamp(skill.FailureMessage, 0, 3);
        m_stage.SetLine(CurrentLine, t.DisplayName() + word(TLcfVocabulary::SkillFailure0 + choice));
        if (choice == 3) {
            m_stage.PlaySound(BattleSound::Evasion);
        }
        m_stage.Wait(20, 60);
    }
}

void TBattleActions::UseItem(TLcfgUnitItem& u, const TLcfItemItem& item)
{
    // Comes before the effect, so the use counts even when no target gains anything from it.
    BattlerWorld().UseItem(item.Number);
    bool skillMessage = item.ItemType == TLcfItemItem::Special && item.ShowSkillMessage;
    if (!skillMessage) {
        m_stage.SetLine(0, u.DisplayName() + Joint("は") + item.Name + word(TLcfVocabulary::ItemUsed));
        CurrentLine = 1;
    }
    switch (item.ItemType) {
    case TLcfItemItem::Special:
        u.Action.Skill = item.Skill;
        if (const TLcfSkillItem* skill = FindSkill(item.Skill)) {
            if (skillMessage) {
                UseSkill(u, *skill, true);
            } else {
                SkillEffect(u, *skill);
            }
        }
        break;
    case TLcfItemItem::Medicine:
        m_stage.PlaySound(BattleSound::ItemUsed);
        m_stage.Wait(20, 60);
        for (TLcfgUnitItem* t : targets(u)) {
            ApplyMedicine(item, *t);
        }
        break;
    case TLcfItemItem::SwitchItem:
        m_stage.PlaySound(BattleSound::ItemUsed);
        BattlerWorld().SetSwitch(item.SwitchNumber, true);
        m_stage.Wait(20, 60);
        break;
    }
}

// Gives one target the medicine's effects, with a chance of 100 throughout. An unsuitable target
// returns after the lines are cleared, so the previous target's results do not stay up.
void TBattleActions::ApplyMedicine(const TLcfItemItem& item, TLcfgUnitItem& t)
{
    m_stage.ClearLines(CurrentLine);
    if ((item.KnockedOutOnly && t.Hp > 0) || (t.IsActor() && !item.UsableBy(t.Number))) {
        return;
    }
    bool wasDead = t.Hp == 0;
    // Percent and points add up: 20 percent of a maximum of 300 plus 50 points is 110. The sum is
    // made in 64 bits and then clamped, so large maximums do not overflow.
    int32_t hp = ClampWide(int64_t{t.MaxHp()} * item.HpPercent / 100 + item.HpPoints, INT32_MIN, INT32_MAX);
    if (item.HpPercent > 0 || item.HpPoints > 0) {
        HealHp(t, hp, 100);
    }
    if (item.SpPercent > 0 || item.SpPoints > 0) {
        RecoverSp(t, ClampWide(int64_t{t.MaxSp()} * item.SpPercent / 100 + item.SpPoints, INT32_MIN, INT32_MAX), 100);
    }
    for (int32_t c : setMembers(item.Conditions.size(), [&](int32_t c) { return item.HasCondition(c); })) {
        CureCondition(t, c, 100);
    }
    // A revived target gets the rest of the amount here, 109 of the 110 above. Medicine that only
    // cures conditions has hp = 0, and the max keeps the -1 from being passed on as healing.
    if (wasDead && t.Hp > 0) {
        t.HealHp(std::max(0, hp - 1));
    }
}
