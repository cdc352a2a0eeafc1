/*
 * Fills enemy.Action with one choice per call. After a reset, an enemy that can't act keeps the
 * empty action, and berserk, charged or confused ones get a forced basic attack. Otherwise the
 * entries whose conditions hold are weighted by rating, one is drawn, and setFromEntry copies it
 * and picks its target. Target draws come after the entry draw, so reordering these steps changes
 * the outcome for a given random sequence.
 */
#include "runtime/battle/EnemyActionChoice.h"

#include <algorithm>

#include "runtime/battle/BattleData.h"
#include "runtime/battle/BattleRandom.h"
#include "runtime/battle/BattlerWorld.h"
#include "runtime/battle/MonsterItem.h"

namespace {

using Battlers = std::vector<TLcfgUnitItem*>;

// Both ends are included; if low is above high, no value fits.
bool within(int64_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

// value * 100 div maximum; 0 for a maximum of 0.
int64_t percentOf(int32_t value, int32_t maximum)
{
    // Widening first keeps the product from overflowing 32 bits. The fraction is dropped, so 2 of
    // 300 gives 0 and 299 of 300 gives 99.
    return maximum > 0 ? int64_t{value} * 100 / maximum : 0;
}

bool conditionHolds(const TLcfMonsterActItem& entry, const TLcfgMonsterItem& enemy, const Battlers& troop)
{
    const TBattlerWorld& world = BattlerWorld();
    int32_t a = entry.ConditionA;
    int32_t b = entry.ConditionB;
    switch (entry.ConditionKind) {
    case TLcfMonsterActItem::Always:
        return true;
    case TLcfMonsterActItem::SwitchOn:
        return world.Switch(entry.ConditionSwitch);
    case TLcfMonsterActItem::Turn: {
        int32_t turn = world.TurnCount();
        // Without a period only turn b itself matches; this branch also keeps the remainders below
        // from dividing by zero.
        if (a == 0) {
            return turn == b;
        }
        // With a = 3 and b = 5 this holds on turns 5, 8, 11 and so on; b is reduced by a as well
        // because it may exceed the period.
        return turn >= b && turn % a == b % a;
    }
    case TLcfMonsterActItem::EnemyCount: {
        int64_t living = std::count_if(troop.begin(), troop.end(), [](TLcfgUnitItem* u) { return u->Alive(); });
        return within(living, a, b);
    }
    case TLcfMonsterActItem::OwnHp:
        return within(percentOf(enemy.Hp, enemy.MaxHp()), a, b);
    case TLcfMonsterActItem::OwnSp:
        return within(percentOf(enemy.Sp, enemy.MaxSp()), a, b);
    case TLcfMonsterActItem::PartyLevel:
        return within(world.PartyAverageLevel(), a, b);
    case TLcfMonsterActItem::PartyExhaustion:
        return within(world.PartyExhaustion(), a, b);
    }
    // A condition kind not handled above never holds, so its entry is never chosen.
    return false;
}

// A living party member chosen uniformly at random; -1 when none lives.
int32_t randomLivingMember(const Battlers& party)
{
    std::vector<int32_t> living;
    for (size_t i = 0; i < party.size(); ++i) {
        if (party[i]->Alive()) {
            living.push_back(static_cast<int32_t>(i));
        }
    }
    if (living.empty()) {
        return -1;
    }
    // The draw picks a place among the living, and the result is the index in the whole party:
    // with members 0 and 2 alive, a draw of 1 gives 2.
    return living[static_cast<size_t>(BattleRandom(static_cast<int32_t>(living.size())))];
}

bool anyoneGains(const TLcfgMonsterItem& enemy, const TLcfSkillItem& skill, const Battlers& troop)
{
    return std::any_of(troop.begin(), troop.end(),
                       [&](TLcfgUnitItem* member) { return enemy.SkillWorthUsing(skill, *member); });
}

// Aims at a random living party member; without one the enemy does nothing.
void aimAtMember(TLcfgUnitActItem& action, const Battlers& party)
{
    // Callers set ActionKind beforehand, since the fallback to Nothing has to overwrite it.
    int32_t member = randomLivingMember(party);
    if (member < 0) {
        action.ActionKind = TLcfgUnitActItem::Nothing;
        return;
    }
    action.TargetKind = TLcfgUnitActItem::OneMember;
    action.TargetIndex = member;
}

void setFromEntry(TLcfgMonsterItem& enemy, const TLcfMonsterActItem& entry, const Battlers& party,
                  const Battlers& troop)
{
    TLcfgUnitActItem& action = enemy.Action;
    // Copied straight across, which relies on both types numbering the action kinds alike.
    action.ActionKind = entry.ActKind;
    switch (entry.ActKind) {
    case TLcfMonsterActItem::Basic:
        action.ActionSubKind = entry.BasicAction;
        if (entry.BasicAction == TLcfMonsterActItem::Attack || entry.BasicAction == TLcfMonsterActItem::DoubleAttack) {
            aimAtMember(action, party);
        } else if (entry.BasicAction == TLcfMonsterActItem::SelfDestruct) {
            action.TargetKind = TLcfgUnitActItem::WholeParty;
        }
        break;
    case TLcfMonsterActItem::Skill: {
        action.Skill = entry.SkillNumber;
        const TLcfSkillItem* skill = FindSkill(entry.SkillNumber);
        // Such a skill keeps its number in the action, while the target stays as Reset left it.
        if (!skill || skill->SkillKind != TLcfSkillItem::Normal) {
            break;
        }
        switch (skill->SkillScope) {
        case TLcfSkillItem::OneEnemy:
            aimAtMember(action, party);
            break;
        case TLcfSkillItem::AllEnemies:
            action.TargetKind = TLcfgUnitActItem::WholeParty;
            break;
        case TLcfSkillItem::User:
            action.TargetKind = TLcfgUnitActItem::OneEnemy;
            // Number counts from 1 and the target index from 0, so enemy 3 aims at index 2.
            action.TargetIndex = enemy.Number - 1;
            break;
        case TLcfSkillItem::OneAlly: {
            action.TargetKind = TLcfgUnitActItem::OneEnemy;
            action.TargetIndex = 0;
            // Redraws until the skill is worth using on the drawn ally. The limit ends the loop
            // when luck or the troop offers none, leaving index 0; the number of draws used
            // therefore varies.
            for (int attempt = 0; attempt < 100; ++attempt) {
                int32_t index = BattleRandom(static_cast<int32_t>(troop.size()));
                if (index < static_cast<int32_t>(troop.size()) &&
                    enemy.SkillWorthUsing(*skill, *troop[static_cast<size_t>(index)])) {
                    action.TargetIndex = index;
                    break;
                }
            }
            break;
        }
        default:
            action.TargetKind = TLcfgUnitActItem::WholeTroop;
            break;
        }
        break;
    }
    case TLcfMonsterActItem::Transform:
        action.TransformInto = entry.TransformInto;
        break;
    }
    // Applies to every action kind, even when aiming has just turned the action into Nothing.
    if (entry.SetsSwitchOn) {
        action.SwitchOn = entry.SwitchOnNumber;
    }
    if (entry.SetsSwitchOff) {
        action.SwitchOff = entry.SwitchOffNumber;
    }
}

} // namespace

void ChooseEnemyAction(TLcfgMonsterItem& enemy, const Battlers& party, const Battlers& troop)
{
    TLcfgUnitActItem& action = enemy.Action;
    action.Reset();
    if (!enemy.CanAct()) {
        return;
    }
    // Tested before confusion, so an enemy that is both berserk and confused attacks the party.
    if (enemy.Berserk() || enemy.Charged) {
        action.ActionKind = TLcfgUnitActItem::Basic;
        action.ActionSubKind = TLcfgUnitActItem::Attack;
        aimAtMember(action, party);
        return;
    }
    if (enemy.Confused()) {
        action.ActionKind = TLcfgUnitActItem::Basic;
        action.ActionSubKind = TLcfgUnitActItem::Attack;
        action.TargetKind = TLcfgUnitActItem::OneEnemy;
        action.TargetIndex = BattleRandom(static_cast<int32_t>(troop.size()));
        return;
    }

    const TLcfMonsterAct& entries = enemy.Record().Actions;
    // One weight per entry, at the same index; entries skipped below keep 0.
    std::vector<int64_t> weights(static_cast<size_t>(entries.Count()), 0);
    int64_t best = 0;
    for (int32_t i = 0; i < entries.Count(); ++i) {
        const TLcfMonsterActItem& entry = *entries.ItemAt(i);
        if (!conditionHolds(entry, enemy, troop)) {
            continue;
        }
        if (entry.ActKind == TLcfMonsterActItem::Skill && !enemy.CanUseSkill(entry.SkillNumber)) {
            continue;
        }
        weights[static_cast<size_t>(i)] = entry.Rating;
        best = std::max<int64_t>(best, entry.Rating);
    }
    if (best <= 0) {
        return;
    }
    int64_t sum = 0;
    for (int32_t i = 0; i < entries.Count(); ++i) {
        int64_t& weight = weights[static_cast<size_t>(i)];
        // Excluded entries must be held at 0 here: with a best rating of 5, the shift below would
        // lift a 0 to 5.
        if (weight <= 0) {
            weight = 0;
            continue;
        }
        // Only the entries rated within 9 of the best remain; the best weighs 10.
        weight = std::max<int64_t>(0, weight + 10 - best);
        const TLcfMonsterActItem& entry = *entries.ItemAt(i);
        const TLcfSkillItem* skill =
            entry.ActKind == TLcfMonsterActItem::Skill ? FindSkill(entry.SkillNumber) : nullptr;
        if (weight > 0 && skill && skill->SkillKind == TLcfSkillItem::Normal) {
            // Usefulness is judged after best is fixed, so a useless skill still sets the scale.
            // If it is rated 50 and the only other entry 40, the first is dropped, the second
            // weighs 0, and no action is chosen.
            if (skill->SkillScope == TLcfSkillItem::User && !enemy.SkillWorthUsing(*skill, enemy)) {
                weight = 0;
            } else if (skill->SkillScope >= TLcfSkillItem::OneAlly && !anyoneGains(enemy, *skill, troop)) {
                weight = 0;
            }
        }
        sum += weight;
    }
    if (sum <= 0) {
        return;
    }
    int64_t r = BattleRandom(static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX)));
    int64_t total = 0;
    for (int32_t i = 0; i < entries.Count(); ++i) {
        int64_t weight = weights[static_cast<size_t>(i)];
        // Each entry owns a stretch of the draw as long as its weight. Weights 10, 0 and 5 give 0
        // to 9 to the first and 10 to 14 to the third; a weight of 0 leaves an empty stretch that
        // can't match.
        if (r >= total && r < total + weight) {
            setFromEntry(enemy, *entries.ItemAt(i), party, troop);
            return;
        }
        total += weight;
    }
}

// Takes both sides from the world installed at the moment of the call, so a test's own world
// decides whom the enemy sees.
void TLcfgMonsterItem::ChooseActionAutomatically()
{
    ChooseEnemyAction(*this, BattlerWorld().PartyBattlers(), BattlerWorld().EnemyBattlers());
}
