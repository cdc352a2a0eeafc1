// The normal attack: hits, evasion, critical hits and the damage they deal.
#include "runtime/battle/BattleActions.h"

#include <algorithm>

#include "runtime/battle/BattleData.h"
#include "runtime/battle/BattleJoint.h"
#include "runtime/battle/BattleRandom.h"
#include "runtime/battle/Monster.h"
#include "runtime/battle/PlayerItem.h"

namespace {

const std::string& word(int id)
{
    return BattleDataBase().Vocabulary.Text(static_cast<TLcfVocabulary::Id>(id));
}

} // namespace

// The result is a percentage that is not clamped here. With a base of 10 and agility 25 against
// the attacker's 50, ratio is 0.5 and f becomes 0.75 * 10 = 7.5; raised evasion then adds a flat
// 25 points, giving 32.5.
double TBattleActions::MissChance(const TLcfgUnitItem& u, const TLcfgUnitItem& t, double missPercent)
{
    double f = missPercent;
    if (!u.IgnoresEvasion()) {
        // A faster target evades more: twice the attacker's agility makes misses half as likely
        // again.
        // (An agility halved down to 0 divides as 1.)
        double ratio = static_cast<double>(t.EffectiveAgility()) / std::max(1, u.EffectiveAgility());
        f = ((ratio - 1) / 2 + 1) * f;
        if (t.RaisedEvasion()) {
            f += 25;
        }
    }
    // Comes last so that it also cancels raised evasion: a target that cannot act never dodges.
    if (!t.CanAct()) {
        f = 0;
    }
    return f;
}

void TBattleActions::NormalAttack(TLcfgUnitItem& u)
{
    if (!retarget(u)) {
        return;
    }
    m_stage.SetLine(0, u.DisplayName() + word(TLcfVocabulary::NormalAttack));
    int32_t cost = u.AttackSpCost();
    // The cost is taken once per attack, before any hit is rolled. Half of an odd cost rounds up,
    // so 5 becomes 3.
    u.LoseSp(u.HalfSpCost() ? (cost + 1) / 2 : cost);
    if (u.IsEnemy()) {
        m_stage.PlayAnimation(0, TLcfgMonster::kPartySide);
        m_stage.Wait(20, 40);
        m_stage.WaitForAnimation();
    } else if (auto* actor = dynamic_cast<TLcfgPlayerItem*>(&u)) {
        int32_t target = animationTarget(u);
        m_stage.PlayAnimation(actor->WeaponAnimation(), target);
        if (int32_t second = actor->SecondWeaponAnimation()) {
            m_stage.WaitForAnimation();
            m_stage.PlayAnimation(second, target);
        }
        m_stage.Wait(20, 40);
        m_stage.WaitForAnimation();
    }
    for (TLcfgUnitItem* t : targets(u)) {
        if (t->Alive()) {
            Hit(u, *t);
        }
        // Both hits are tried on one target before the next one's turn. Alive() is asked again
        // because the first hit may have felled it.
        if ((u.AttacksTwice() || u.Action.ActionSubKind == TLcfgUnitActItem::DoubleAttack) && t->Alive() &&
            u.Action.ActionKind != TLcfgUnitActItem::Nothing) {
            Hit(u, *t);
        }
    }
}

void TBattleActions::Hit(TLcfgUnitItem& u, TLcfgUnitItem& t)
{
    CurrentLine = 1;
    m_stage.ClearLines(CurrentLine);
    m_stage.Wait(4, 4);

    double miss = MissChance(u, t, 100 - (int64_t{u.HitRate()} * u.HitRateFactor()) / 100);
    // Drawing out of 10000 keeps hundredths of a percent: a miss chance of 7.5 gives the threshold
    // 750. The early return below leaves Charged as it was.
    if (BattleRandom(10000) < miss * 100) {
        m_stage.ClearLines(CurrentLine);
        m_stage.Wait(4, 4);
        m_stage.SetLine(CurrentLine, t.DisplayName() + word(TLcfVocabulary::SkillFailure3));
        m_stage.PlaySound(BattleSound::Evasion);
        m_stage.Wait(20, 60);
        return;
    }
    double critical = u.CriticalChance();
    if (t.PreventsCritical() || u.SameSideAs(t)) {
        critical = 0;
    }
    bool isCritical = BattleRandom(10000) < critical * 100;
    if (isCritical) {
        m_stage.SetLine(1, word(t.IsActor() ? TLcfVocabulary::CriticalOnActor : TLcfVocabulary::CriticalOnEnemy));
        CurrentLine = 2;
        m_stage.Wait(10, 10);
    }
    int32_t d = u.PhysicalDamageEstimate(t);
    // A critical hit takes precedence over a charge and the two do not multiply: an estimate of 50
    // becomes 150, not 300. The charge is spent either way.
    if (isCritical) {
        d = ClampWide(int64_t{d} * 3, 0, INT32_MAX);
    } else if (u.Charged) {
        d = ClampWide(int64_t{d} * 2, 0, INT32_MAX);
    }
    u.Charged = 0;
    // k is the width of the random spread, 40 percent of the damage but at least 1. For d = 100 it
    // is 40, and a draw of 0 to 40 minus 20 gives 80 to 120. The upper bound of INT32_MAX - 1
    // keeps k + 1 from overflowing.
    int32_t k = std::max<int32_t>(1, ClampWide(int64_t{d} * 4 / 10, 0, INT32_MAX - 1));
    d = ClampWide(int64_t{d} + BattleRandom(k + 1) - k / 2, INT32_MIN, INT32_MAX);
    ApplyDamage(t, d, 10, 100);
    // Conditions are tried only on a survivor. Those already held are skipped, since
    // InflictCondition would show their "already" message instead.
    if (t.Hp > 0) {
        int32_t conditions = BattleDataBase().Status.Count();
        for (int32_t c = 1; c <= conditions; ++c) {
            int32_t chance = u.AttackConditionChance(c);
            if (chance >= 1 && !t.HasCondition(c)) {
                InflictCondition(t, c, chance);
            }
        }
    }
}

// Returns false only when the chance draw fails; a blow that does no damage still shows its text
// and returns true.
bool TBattleActions::ApplyDamage(TLcfgUnitItem& t, int32_t amount, int32_t influence, int32_t chance)
{
    if (BattleRandom(100) >= chance) {
        return false;
    }
    m_stage.ClearLines(CurrentLine);
    if (t.Action.IsDefending()) {
        amount /= 2;
        if (t.StrongDefence()) {
            amount /= 2;
        }
    }
    // The cap follows the halving, so 2400 against a plain defender becomes 1200 and then 999, not
    // 499.
    int32_t d = std::min(999, amount);
    const std::string name = t.DisplayName();
    if (t.IsEnemy()) {
        std::string text = d < 1 ? name + word(TLcfVocabulary::EnemyUndamaged)
                                 : AmountMessage(name + Joint("に"), d, word(TLcfVocabulary::EnemyDamaged));
        m_stage.Wait(4, 4);
        m_stage.SetLine(CurrentLine, text);
        m_stage.PlaySound(BattleSound::EnemyDamaged);
        if (auto* enemy = dynamic_cast<TLcfgMonsterItem*>(&t)) {
            enemy->StartBlink();
        }
    } else {
        std::string text = d < 1 ? name + word(TLcfVocabulary::ActorUndamaged)
                                 : AmountMessage(name + Joint("は"), d, word(TLcfVocabulary::ActorDamaged));
        m_stage.Wait(4, 4);
        m_stage.SetLine(CurrentLine, text);
        m_stage.PlaySound(BattleSound::ActorDamaged);
        if (d > 0) {
            m_stage.ShakeScreen(3, 5, 8);
        }
    }
    m_stage.Wait(20, 40);
    t.DamageHp(d, TLcfgUnitItem::Kill::Allowed);
    // Follow-up texts go one line down so that the damage stays readable. The influence is out of
    // 10, so the 10 passed by Hit tries the cures whenever the target survives.
    if (t.Hp == 0) {
        collapse(t, CurrentLine + 1);
    } else if (BattleRandom(10) < influence) {
        damageCure(t, CurrentLine + 1);
    }
    m_stage.Wait(0, 20);
    return true;
}

void TBattleActions::collapse(TLcfgUnitItem& t, int line)
{
    const TLcfStatusItem& knockOut = ConditionOrDefault(1);
    m_stage.SetLine(line, t.DisplayName() + (t.IsEnemy() ? knockOut.EnemyMessage : knockOut.ActorMessage));
    if (auto* enemy = dynamic_cast<TLcfgMonsterItem*>(&t)) {
        m_stage.PlaySound(BattleSound::EnemyCollapses);
        enemy->StartCollapse();
    }
    m_stage.Wait(36, 40);
}

void TBattleActions::damageCure(TLcfgUnitItem& t, int line)
{
    // Each condition draws on its own, so one hit can cure several; their texts replace one
    // another on the same line.
    for (int32_t held : t.CurrentConditions()) {
        const TLcfStatusItem& condition = ConditionOrDefault(held);
        if (BattleRandom(100) < condition.PhysicalCureChance) {
            t.RemoveCondition(held);
            m_stage.ClearLines(line);
            m_stage.Wait(4, 4);
            m_stage.SetLine(line, t.DisplayName() + condition.WearsOffMessage);
            m_stage.Wait(20, 40);
        }
    }
}
