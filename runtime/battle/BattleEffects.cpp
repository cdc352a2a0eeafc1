// The effect primitives of skills and items: each draws against its chance first, caps its
// amount at 999 and shows its message in the current line.
#include "runtime/battle/BattleActions.h"

#include <algorithm>

#include "runtime/battle/BattleData.h"
#include "runtime/battle/BattleJoint.h"
#include "runtime/battle/BattleRandom.h"
#include "runtime/battle/UnitItem.h"

namespace {

// Takes an int so that an enumerator plus an offset can be passed, as parameterWord does.
const std::string& word(int id)
{
    return BattleDataBase().Vocabulary.Text(static_cast<TLcfVocabulary::Id>(id));
}

int32_t capped(int32_t amount)
{
    return std::min(999, amount);
}

// With draws of 0 to 99, a chance of 100 never fails and a chance of 0 always does.
bool drawFails(int32_t chance)
{
    return BattleRandom(100) >= chance;
}

// "<name>の<what>が" + amount + tail.
std::string changeMessage(const TLcfgUnitItem& t, const std::string& what, int32_t amount, int tail)
{
    return AmountMessage(t.DisplayName() + Joint("の") + what + Joint("が"), amount, word(tail));
}

// Relies on the vocabulary ids of the parameters following one another from Attack, so parameter 0
// is Attack itself. Reordering those ids would put the wrong word into the messages.
const std::string& parameterWord(int parameter)
{
    return word(TLcfVocabulary::Attack + parameter);
}

} // namespace

// Waits only before the text; how long it stays on screen is up to the caller's own Wait.
void TBattleActions::showEffect(const std::string& text)
{
    m_stage.ClearLines(CurrentLine);
    m_stage.Wait(4, 4);
    m_stage.SetLine(CurrentLine, text);
}

bool TBattleActions::HealHp(TLcfgUnitItem& t, int32_t amount, int32_t chance)
{
    // The draw is the first operand, so it is made even for a target at 0 HP. Moving the other
    // tests ahead of it would change how many random numbers a battle uses.
    if (drawFails(chance) || t.Hp == 0 || amount == 0) {
        return false;
    }
    int32_t healed = t.HealHp(capped(amount));
    // Shows what the target's HealHp returned, not the amount asked for. A result of 0 is still
    // shown and counts as success, unlike in the methods that change parameters or take SP.
    showEffect(changeMessage(t, word(TLcfVocabulary::HpLong), healed, TLcfVocabulary::Recovery));
    m_stage.Wait(20, 60);
    return true;
}

bool TBattleActions::RecoverSp(TLcfgUnitItem& t, int32_t amount, int32_t chance)
{
    if (drawFails(chance)) {
        return false;
    }
    int32_t gained = t.GainSp(capped(amount));
    showEffect(changeMessage(t, word(TLcfVocabulary::SpLong), gained, TLcfVocabulary::Recovery));
    m_stage.Wait(20, 60);
    return true;
}

bool TBattleActions::RaiseParameter(TLcfgUnitItem& t, int parameter, int32_t amount, int32_t chance)
{
    if (drawFails(chance)) {
        return false;
    }
    int32_t change = t.ChangeModifier(parameter, capped(amount));
    // A modifier that did not move counts as a failed effect: no message and false, although the
    // draw succeeded.
    if (change == 0) {
        return false;
    }
    showEffect(changeMessage(t, parameterWord(parameter), change, TLcfVocabulary::ParameterRaised));
    m_stage.Wait(20, 60);
    return true;
}

bool TBattleActions::ReduceSp(TLcfgUnitItem& t, int32_t amount, int32_t chance)
{
    if (drawFails(chance)) {
        return false;
    }
    int32_t lost = t.LoseSp(capped(amount));
    if (lost == 0) {
        return false;
    }
    showEffect(changeMessage(t, word(TLcfVocabulary::SpLong), lost, TLcfVocabulary::ParameterLowered));
    m_stage.Wait(20, 60);
    return true;
}

bool TBattleActions::ReduceParameter(TLcfgUnitItem& t, int parameter, int32_t amount, int32_t chance)
{
    if (drawFails(chance)) {
        return false;
    }
    // The sign is turned twice: an amount of 30 is passed as -30, and if the modifier moves by
    // only -20, lost is 20. The message thus shows a positive number, the change that really took
    // place.
    int32_t lost = -t.ChangeModifier(parameter, -capped(amount));
    if (lost == 0) {
        return false;
    }
    showEffect(changeMessage(t, parameterWord(parameter), lost, TLcfVocabulary::ParameterLowered));
    m_stage.Wait(20, 60);
    return true;
}

namespace {

// "<name>の<what>を" for enemies, "<name>は<what>を" for actors.
std::string absorbMessage(const TLcfgUnitItem& t, const std::string& what, int32_t amount)
{
    bool enemy = t.IsEnemy();
    std::string head = t.DisplayName() + Joint(enemy ? "の" : "は") + what + Joint("を");
    return AmountMessage(head, amount, word(enemy ? TLcfVocabulary::AbsorbFromEnemy : TLcfVocabulary::AbsorbFromActor));
}

} // namespace

bool TBattleActions::AbsorbHp(TLcfgUnitItem& u, TLcfgUnitItem& t, int32_t amount, int32_t chance)
{
    if (drawFails(chance)) {
        return false;
    }
    if (t.Action.IsDefending()) {
        amount /= 2;
        if (t.StrongDefence()) {
            amount /= 2;
        }
    }
    // Bounded by the target's HP so that the user cannot gain more than the target had: 300
    // against a plain defender is halved to 150, and with 80 HP left d is 80. The same d is taken
    // from one and offered to the other.
    int32_t d = std::min({999, amount, t.Hp});
    if (d <= 0) {
        return false;
    }
    showEffect(absorbMessage(t, word(TLcfVocabulary::HpLong), d));
    m_stage.Wait(20, 40);
    t.DamageHp(d, TLcfgUnitItem::Kill::Allowed);
    u.HealHp(d);
    if (t.Hp == 0) {
        collapse(t, CurrentLine + 1);
    }
    m_stage.Wait(0, 20);
    return true;
}

bool TBattleActions::AbsorbSp(TLcfgUnitItem& u, TLcfgUnitItem& t, int32_t amount, int32_t chance)
{
    if (drawFails(chance)) {
        return false;
    }
    // Defending does not reduce an SP drain; only the cap and the SP the target has left limit it.
    int32_t d = std::min({999, amount, t.Sp});
    if (d <= 0) {
        return false;
    }
    showEffect(absorbMessage(t, word(TLcfVocabulary::SpLong), d));
    t.LoseSp(d);
    u.GainSp(d);
    m_stage.Wait(20, 60);
    return true;
}

bool TBattleActions::InflictCondition(TLcfgUnitItem& t, int32_t condition, int32_t chance)
{
    const TLcfStatusItem& record = ConditionOrDefault(condition);
    // Asked before any draw, so a condition already held reports success whatever the chance is.
    if (t.HasCondition(condition)) {
        // Already held: counts as taking effect.
        if (!record.AlreadyMessage.empty()) {
            showEffect(t.DisplayName() + record.AlreadyMessage);
            m_stage.Wait(20, 60);
        }
        return true;
    }
    // Chance, the record's chance for the target's rank and the protection multiply, each division
    // truncating: 80 with a rank chance of 50 gives 40, and a protection of 25 leaves 40 * 75 /
    // 100 = 30.
    int64_t p = int64_t{chance} * record.Chance(t.ConditionRank(condition)) / 100;
    if (BattleRandom(100) >= p * (100 - t.ConditionProtection(condition)) / 100) {
        return false;
    }
    t.AddCondition(condition);
    if (!t.HasCondition(condition)) {
        return false; // pushed out at once by a condition of higher priority
    }
    m_stage.ClearLines(CurrentLine);
    // The condition itself may have brought HP to 0. Then the collapse text takes the current line
    // and the condition's own message is left out.
    if (t.Hp == 0) {
        collapse(t, CurrentLine);
    }
    m_stage.Wait(4, 4);
    if (t.Hp > 0) {
        m_stage.SetLine(CurrentLine, t.DisplayName() + (t.IsEnemy() ? record.EnemyMessage : record.ActorMessage));
    }
    m_stage.Wait(20, 60);
    return true;
}

bool TBattleActions::CureCondition(TLcfgUnitItem& t, int32_t condition, int32_t chance)
{
    if (drawFails(chance) || !t.HasCondition(condition)) {
        return false;
    }
    t.RemoveCondition(condition);
    showEffect(t.DisplayName() + ConditionOrDefault(condition).WearsOffMessage);
    m_stage.Wait(20, 60);
    return true;
}

bool TBattleActions::LowerResistance(TLcfgUnitItem& t, int32_t attribute, int32_t chance)
{
    // The order matters: the target's LowerResistance is called only after the draw has succeeded,
    // and when it returns false no message appears.
    if (drawFails(chance) || !t.LowerResistance(attribute)) {
        return false;
    }
    showEffect(t.DisplayName() + Joint("は") + AttributeOrDefault(attribute).Name +
               word(TLcfVocabulary::ResistanceLowered));
    m_stage.Wait(20, 60);
    return true;
}

bool TBattleActions::RaiseResistance(TLcfgUnitItem& t, int32_t attribute, int32_t chance)
{
    // As in LowerResistance, the change is attempted only after a successful draw.
    if (drawFails(chance) || !t.RaiseResistance(attribute)) {
        return false;
    }
    showEffect(t.DisplayName() + Joint("は") + AttributeOrDefault(attribute).Name +
               word(TLcfVocabulary::ResistanceRaised));
    m_stage.Wait(20, 60);
    return true;
}
