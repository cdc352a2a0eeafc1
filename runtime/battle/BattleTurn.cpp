// A battler's turn: the checks that skip it, its conditions, and the basic actions.
#include "runtime/battle/BattleActions.h"

#include <algorithm>

#include "runtime/battle/BattleData.h"
#include "runtime/battle/BattleRandom.h"
#include "runtime/battle/BattlerWorld.h"
#include "runtime/battle/Monster.h"

// Sets the number between two code-1 gaps, which the simulator's log turns into spaces. The gaps
// are separate literals so that the hex escape cannot take in characters that follow it.
std::string AmountMessage(const std::string& head, int32_t amount, const std::string& tail)
{
    return head + "\x01" + std::to_string(amount) + "\x01" + tail;
}

namespace {

const std::string& word(int id)
{
    return BattleDataBase().Vocabulary.Text(static_cast<TLcfVocabulary::Id>(id));
}

} // namespace

// TargetIndex of a OneMember action is a position in this list, not an actor number, so a change
// of the party can shift or invalidate it.
std::vector<TLcfgUnitItem*> TBattleActions::party() const
{
    return BattlerWorld().PartyBattlers();
}

std::vector<TLcfgUnitItem*> TBattleActions::enemies() const
{
    return m_troop.Battlers();
}

void TBattleActions::announce(TLcfgUnitItem& u, const std::string& text, int least, int most)
{
    m_stage.SetLine(0, u.DisplayName() + text);
    m_stage.Wait(least, most);
}

// Tests the action as it was chosen against the battle as it is now, since earlier turns may have
// changed it. A skipped battler gets no turn at all: its conditions neither wear off nor drain it.
bool TBattleActions::skipsTurn(TLcfgUnitItem& u)
{
    const TLcfgUnitActItem& action = u.Action;
    if (FirstStrikeTurn && u.IsEnemy()) {
        return true;
    }
    // An actor may have left the party after the turn order was made.
    auto members = party();
    if (u.IsActor() && std::find(members.begin(), members.end(), &u) == members.end()) {
        return true;
    }
    if (action.ActionKind == TLcfgUnitActItem::UseSkill && !u.CanUseSkill(action.Skill)) {
        return true;
    }
    // The last piece may have gone to a battler who acted earlier.
    if (action.ActionKind == TLcfgUnitActItem::UseItem && BattlerWorld().ItemCount(action.Item) <= 0) {
        return true;
    }
    if (action.TargetKind == TLcfgUnitActItem::OneMember &&
        (action.TargetIndex < 0 || action.TargetIndex >= static_cast<int32_t>(members.size()))) {
        return true;
    }
    // For an enemy, OneEnemy means a fellow member of the troop. The skill is dropped if that
    // target is gone or no longer worth it, such as healing that is not needed any more.
    if (u.IsEnemy() && action.ActionKind == TLcfgUnitActItem::UseSkill &&
        action.TargetKind == TLcfgUnitActItem::OneEnemy) {
        const TLcfSkillItem* skill = FindSkill(action.Skill);
        TLcfgMonsterItem* target = m_troop.ItemAt(action.TargetIndex);
        if (skill && (!target || !u.SkillWorthUsing(*skill, *target))) {
            return true;
        }
    }
    return false;
}

// Runs one battler's whole turn: the skip checks, a late choice of action, the conditions and then
// the action itself. The order matters, since conditions work even on a battler that ends up doing
// nothing.
void TBattleActions::ExecuteTurn(TLcfgUnitItem& u)
{
    if (skipsTurn(u)) {
        return;
    }
    TLcfgUnitActItem& action = u.Action;
    // Berserk and confused battlers lose the action they were given. action refers to u.Action, so
    // the tests below see a choice made here.
    if (action.ActionKind == TLcfgUnitActItem::Automatic || u.Berserk() || u.Confused()) {
        u.ChooseActionAutomatically();
    }
    // Null for an actor, which has no flash, transformation or collapse to show.
    auto* enemy = dynamic_cast<TLcfgMonsterItem*>(&u);
    if (enemy) {
        enemy->Flash(31, 31, 31, 10, 10);
    }
    PerTurnConditions(u);
    if (action.ActionKind != TLcfgUnitActItem::Nothing) {
        m_stage.ResetMessages();
        CurrentLine = 0;
        m_stage.Wait(4, 4);
        switch (action.ActionKind) {
        case TLcfgUnitActItem::Basic:
            basicAction(u);
            break;
        case TLcfgUnitActItem::UseSkill:
            if (const TLcfSkillItem* skill = FindSkill(action.Skill)) {
                UseSkill(u, *skill, false);
            }
            break;
        case TLcfgUnitActItem::Transform:
            m_stage.SetLine(0, u.DisplayName() + word(TLcfVocabulary::EnemyTransforms));
            if (enemy) {
                enemy->Transform(action.TransformInto);
            }
            m_stage.Wait(20, 60);
            break;
        case TLcfgUnitActItem::UseItem:
            if (const TLcfItemItem* item = FindItem(action.Item)) {
                UseItem(u, *item);
            }
            break;
        }
        // Number 0 means no switch. The switches are set even if the skill or item found no
        // target.
        if (action.SwitchOn) {
            BattlerWorld().SetSwitch(action.SwitchOn, true);
        }
        if (action.SwitchOff) {
            BattlerWorld().SetSwitch(action.SwitchOff, false);
        }
    }
    // Without an action there is nothing for the flash to announce, so it is broken off.
    if (action.ActionKind == TLcfgUnitActItem::Nothing && enemy) {
        enemy->StopFlash();
    }
}

// Lets each held condition either wear off or grow a turn older and change HP and SP. The leading
// one is noted first because removals can change which condition leads, and only its messages are
// shown.
void TBattleActions::PerTurnConditions(TLcfgUnitItem& u)
{
    int32_t leading = u.LeadingCondition();
    for (int32_t held : u.CurrentConditions()) {
        const TLcfStatusItem& condition = ConditionOrDefault(held);
        // The level must exceed MinTurns: with 3, the first try comes at level 4. The random
        // number is drawn only then, so reordering the test would change the sequence of a seeded
        // battle. A condition that wears off no longer drains in this turn.
        if (u.ConditionLevel(held) > condition.MinTurns && BattleRandom(100) < condition.WearOffChance) {
            u.RemoveCondition(held);
            if (held == leading) {
                m_stage.ResetMessages();
                m_stage.Wait(4, 4);
                announce(u, condition.WearsOffMessage, 20, 60);
            }
            continue;
        }
        u.SetConditionLevel(held, std::min(u.ConditionLevel(held) + 1, 32767));
        // With a maximum of 500 HP, 5 percent and 3 points take 28. This loss may not kill, unlike
        // damage from an attack.
        u.DamageHp(ClampWide(int64_t{u.MaxHp()} * condition.HpTurnPercent / 100 + condition.HpTurnPoints, INT32_MIN,
                             INT32_MAX),
                   TLcfgUnitItem::Kill::NotAllowed);
        u.LoseSp(ClampWide(int64_t{u.MaxSp()} * condition.SpTurnPercent / 100 + condition.SpTurnPoints, INT32_MIN,
                           INT32_MAX));
    }
    // Shown only if the leading condition outlasted the loop; 0 means there was none.
    if (leading && u.HasCondition(leading)) {
        const std::string& lasts = ConditionOrDefault(leading).LastsMessage;
        if (!lasts.empty()) {
            m_stage.ResetMessages();
            m_stage.Wait(4, 4);
            announce(u, lasts, 20, 60);
        }
    }
}

// Keeps a living single target, else moves the action to the first living battler of the same
// side. With target 2 and battler 0 fallen and 1 alive, the index becomes 1. Returns false when
// nobody there is alive; whole-side actions pass unchecked.
bool TBattleActions::retarget(TLcfgUnitItem& u)
{
    TLcfgUnitActItem& action = u.Action;
    std::vector<TLcfgUnitItem*> side;
    if (action.TargetKind == TLcfgUnitActItem::OneMember) {
        side = party();
    } else if (action.TargetKind == TLcfgUnitActItem::OneEnemy) {
        side = enemies();
    } else {
        return true;
    }
    auto alive = [&](int32_t index) {
        return index >= 0 && index < static_cast<int32_t>(side.size()) && side[static_cast<size_t>(index)]->Alive();
    };
    if (!alive(action.TargetIndex)) {
        for (int32_t i = 0; i < static_cast<int32_t>(side.size()); ++i) {
            if (alive(i)) {
                action.TargetIndex = i;
                break;
            }
        }
    }
    return alive(action.TargetIndex);
}

// Turns the action into battlers without testing whether they are alive, which is left to
// ApplySkill and ApplyMedicine. An index outside the list gives no targets, so the callers' loops
// simply do nothing.
std::vector<TLcfgUnitItem*> TBattleActions::targets(const TLcfgUnitItem& u) const
{
    const TLcfgUnitActItem& action = u.Action;
    std::vector<TLcfgUnitItem*> side =
        action.TargetKind == TLcfgUnitActItem::OneMember || action.TargetKind == TLcfgUnitActItem::WholeParty
            ? party()
            : enemies();
    switch (action.TargetKind) {
    case TLcfgUnitActItem::OneMember:
    case TLcfgUnitActItem::OneEnemy:
        if (action.TargetIndex >= 0 && action.TargetIndex < static_cast<int32_t>(side.size())) {
            return {side[static_cast<size_t>(action.TargetIndex)]};
        }
        return {};
    case TLcfgUnitActItem::WholeParty:
    case TLcfgUnitActItem::WholeTroop:
        return side;
    }
    return {};
}

// Reads TargetIndex, so it has to follow retarget, which may have changed it. Targets in the party
// share one value, whichever member is meant.
int32_t TBattleActions::animationTarget(const TLcfgUnitItem& u) const
{
    switch (u.Action.TargetKind) {
    case TLcfgUnitActItem::OneEnemy:
        return u.Action.TargetIndex;
    case TLcfgUnitActItem::WholeTroop:
        return TLcfgMonster::kAllEnemies;
    }
    return TLcfgMonster::kPartySide;
}

void TBattleActions::basicAction(TLcfgUnitItem& u)
{
    switch (u.Action.ActionSubKind) {
    case TLcfgUnitActItem::Attack:
    case TLcfgUnitActItem::DoubleAttack:
        NormalAttack(u);
        break;
    case TLcfgUnitActItem::Defend:
        announce(u, word(TLcfVocabulary::EnemyDefends), 20, 60);
        break;
    case TLcfgUnitActItem::Observe:
        announce(u, word(TLcfVocabulary::EnemyObserves), 20, 60);
        break;
    case TLcfgUnitActItem::Charge:
        announce(u, word(TLcfVocabulary::EnemyCharges), 20, 60);
        u.Charged = 1;
        break;
    case TLcfgUnitActItem::SelfDestruct:
        selfDestruct(u);
        break;
    case TLcfgUnitActItem::Escape:
        m_stage.SetLine(0, u.DisplayName() + word(TLcfVocabulary::EnemyEscapes));
        // Once cleared, ApplySkill passes this battler over, while its HP stay as they are.
        u.Present = 0;
        m_stage.PlaySound(BattleSound::Escape);
        if (auto* enemy = dynamic_cast<TLcfgMonsterItem*>(&u)) {
            enemy->StartCollapse();
        }
        m_stage.Wait(36, 60);
        break;
    }
}

// The user leaves the battle first and then damages the living party members one by one, without a
// check for a miss.
void TBattleActions::selfDestruct(TLcfgUnitItem& u)
{
    m_stage.SetLine(0, u.DisplayName() + word(TLcfVocabulary::EnemySelfDestruct));
    u.Present = 0;
    m_stage.PlaySound(BattleSound::EnemyCollapses);
    if (auto* enemy = dynamic_cast<TLcfgMonsterItem*>(&u)) {
        enemy->StartExplosion();
    }
    m_stage.Wait(20, 40);
    for (TLcfgUnitItem* member : party()) {
        if (!member->Alive()) {
            continue;
        }
        CurrentLine = 1;
        m_stage.ClearLines(CurrentLine);
        m_stage.Wait(4, 4);
        // Attack 100 against defence 60 gives d = 70 and a spread k = 28, so the damage is 56 plus
        // the number drawn from BattleRandom(29). k is at least 1, so even d = 0 leaves room for a
        // draw.
        int32_t d = std::max(0, u.EffectiveAttack() - member->EffectiveDefence() / 2);
        int32_t k = std::max(1, d * 4 / 10);
        d = d + BattleRandom(k + 1) - k / 2;
        // The 10 stands where a skill passes its AttackInfluence, and the 100 is the chance to
        // take effect.
        ApplyDamage(*member, d, 10, 100);
    }
}
