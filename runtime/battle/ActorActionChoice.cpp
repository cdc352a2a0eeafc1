/*
 * Picks a battle action for an actor by rating the possible choices and taking the highest. An
 * actor who cannot act gets Nothing, and a berserk or confused one attacks at random. Otherwise
 * each skill is rated against the side it works on, then the normal attack against each enemy, and
 * the better of the two is written to the actor's Action. Ratings contain random draws, so the
 * order of evaluation decides how a seeded battle plays out.
 */
#include "runtime/battle/ActorActionChoice.h"

#include <algorithm>

#include "runtime/battle/BattleData.h"
#include "runtime/battle/BattleRandom.h"
#include "runtime/battle/BattlerWorld.h"
#include "runtime/battle/PlayerItem.h"

namespace {

using Battlers = std::vector<TLcfgUnitItem*>;

// Index of the first living battler, -1 when none lives.
int firstLiving(const Battlers& side)
{
    for (size_t i = 0; i < side.size(); ++i) {
        if (side[i]->Alive()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The random part of a rating: 0.00 .. 0.99.
double jitter()
{
    return BattleRandom(100) / 100.0;
}

// How useful the skill is on one target. The effect value (and its variance draw) is taken only
// for targets the skill can help.
double targetRating(const TLcfgPlayerItem& user, const TLcfSkillItem& skill, const TLcfgUnitItem& target,
                    bool firstLivingEnemy)
{
    double cost = user.SkillSpCost(skill);
    int32_t userMaxSp = user.MaxSp();
    bool changesHp = skill.Affects[0] != 0;
    // Scopes are compared by value: User and those after it work on the party, those before it on
    // the enemies.
    if (skill.SkillScope >= TLcfSkillItem::User) {
        if (!target.Alive()) {
            // A dead ally counts only for a skill that changes condition 1. A BasePower of 500
            // rates 1.5, with no deduction for SP.
            return skill.ChangesCondition(1) ? skill.BasePower / 1000.0 + 1 : 0.0;
        }
        int32_t maxHp = target.MaxHp();
        if (!changesHp || maxHp <= 0) {
            return 0;
        }
        // The healing that would really land, as a share of maximum HP: an effect of 50 on 70 of
        // 100 HP gives 30 / 100 = 0.3.
        double r = std::min<double>(user.SkillEffectValue(skill, target), maxHp - target.Hp) / maxHp;
        if (userMaxSp > 0) {
            // SP cost lowers the rating slightly: 10 of 50 SP takes off 0.025 here, and twice that
            // for skills on enemies, where the divisor is 4.
            r = std::max(r - cost / userMaxSp / 8, 0.0);
        }
        return r;
    }
    if (!target.Alive() || !changesHp) {
        return 0;
    }
    double r = std::min<double>(user.SkillEffectValue(skill, target), target.Hp) / target.Hp;
    // The exact comparison works because the damage is capped at the target's HP, so a kill
    // divides a number by itself.
    if (r == 1) {
        r = 1.5; // a kill
    }
    if (userMaxSp > 0) {
        r = std::max(r - cost / userMaxSp / 4, 0.0);
    }
    if (firstLivingEnemy) {
        // Favours the front enemy: 0.5 becomes 1.25, and even a rating of 0 becomes 0.5.
        r = r * 1.5 + 0.5;
    }
    return r;
}

double attackRating(const TLcfgPlayerItem& user, const TLcfgUnitItem& target, bool firstLivingEnemy)
{
    if (!target.Alive()) {
        return 0;
    }
    double r = std::min<double>(user.PhysicalDamageEstimate(target), target.Hp) / target.Hp;
    if (r == 1) {
        r = 1.5;
    }
    if (firstLivingEnemy) {
        r = r * 1.5 + 0.5;
    }
    if (r > 0) {
        // The attack has no SP cost, gets a further factor of 1.5 and draws its random part per
        // target, while a skill draws once for its total. A rating of 0.5 on the front enemy
        // becomes 1.25, then 1.875 plus the draw.
        r = r * 1.5 + jitter();
    }
    return r;
}

// The index of the first strictly highest rating; 0 when none is above 0.
int32_t bestIndex(const std::vector<double>& ratings)
{
    int32_t best = 0;
    double highest = 0;
    for (size_t i = 0; i < ratings.size(); ++i) {
        // Strictly greater, so equal ratings go to the lower index.
        if (ratings[i] > highest) {
            highest = ratings[i];
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

// The target ratings are kept so that the target can be chosen later without calculating, and
// drawing, again.
struct SkillRating {
    double rating = 0;
    std::vector<double> perTarget; // the target ratings it was made of
};

SkillRating rateSkill(const TLcfgPlayerItem& user, int32_t skillId, const Battlers& party, const Battlers& enemies)
{
    SkillRating result;
    const TLcfSkillItem* skill = FindSkill(skillId);
    // A skill that cannot be used returns 0 with no target ratings, and no rating draws are made
    // for it.
    if (!skill || skill->SkillKind != TLcfSkillItem::Normal || !user.CanUseSkill(skillId)) {
        return result;
    }
    int first = firstLiving(enemies);
    switch (skill->SkillScope) {
    case TLcfSkillItem::OneEnemy:
    case TLcfSkillItem::AllEnemies:
        for (size_t i = 0; i < enemies.size(); ++i) {
            result.perTarget.push_back(targetRating(user, *skill, *enemies[i], static_cast<int>(i) == first));
        }
        break;
    case TLcfSkillItem::User:
        result.perTarget.push_back(targetRating(user, *skill, user, false));
        break;
    default:
        for (TLcfgUnitItem* member : party) {
            result.perTarget.push_back(targetRating(user, *skill, *member, false));
        }
        break;
    }
    // Skills on a whole side add up their targets, others take the best one: ally ratings of 0.2,
    // 0.3 and 0.1 give 0.6 for AllAllies but 0.3 for OneAlly.
    bool sums = skill->SkillScope == TLcfSkillItem::AllEnemies || skill->SkillScope == TLcfSkillItem::AllAllies;
    for (double r : result.perTarget) {
        result.rating = sums ? result.rating + r : std::max(result.rating, r);
    }
    // A useless skill stays at exactly 0, so chance alone cannot get it chosen.
    if (result.rating > 0) {
        result.rating += jitter();
    }
    return result;
}

int32_t partyPosition(const TLcfgPlayerItem& actor, const Battlers& party)
{
    for (size_t i = 0; i < party.size(); ++i) {
        // Compares addresses, so the list must hold the actor itself; if it is not there, position
        // 0 is given.
        if (party[i] == &actor) {
            return static_cast<int32_t>(i);
        }
    }
    return 0;
}

} // namespace

void ChooseActorAction(TLcfgPlayerItem& actor, const Battlers& party, const Battlers& enemies)
{
    TLcfgUnitActItem& action = actor.Action;
    action.Reset();
    if (!actor.CanAct()) {
        action.ActionKind = TLcfgUnitActItem::Nothing;
        return;
    }
    // Tested before confusion, so an actor who is both attacks the enemies. The draw covers the
    // whole list, dead enemies included.
    if (actor.Berserk()) {
        action.ActionKind = TLcfgUnitActItem::Basic;
        action.ActionSubKind = TLcfgUnitActItem::Attack;
        action.TargetKind = TLcfgUnitActItem::OneEnemy;
        action.TargetIndex = BattleRandom(static_cast<int32_t>(enemies.size()));
        return;
    }
    if (actor.Confused()) {
        action.ActionKind = TLcfgUnitActItem::Basic;
        action.ActionSubKind = TLcfgUnitActItem::Attack;
        action.TargetKind = TLcfgUnitActItem::OneMember;
        action.TargetIndex = BattleRandom(static_cast<int32_t>(party.size()));
        return;
    }

    std::vector<SkillRating> skills;
    double best = 0;
    for (int32_t i = 0; i < actor.SkillCount(); ++i) {
        // One entry per skill, unusable ones too, so that an index in this list is also the index
        // for SkillAt below.
        skills.push_back(rateSkill(actor, actor.SkillAt(i), party, enemies));
        best = std::max(best, skills.back().rating);
    }
    int first = firstLiving(enemies);
    std::vector<double> attack;
    double attackBest = 0;
    for (size_t i = 0; i < enemies.size(); ++i) {
        attack.push_back(attackRating(actor, *enemies[i], static_cast<int>(i) == first));
        attackBest = std::max(attackBest, attack.back());
    }

    // A tie goes to the attack, including when everything rates 0. Past this point best is above
    // 0, so the chosen skill was found and usable when it was rated.
    if (attackBest >= best) {
        action.ActionKind = TLcfgUnitActItem::Basic;
        action.ActionSubKind = TLcfgUnitActItem::Attack;
        // An attack on all is still rated by its best single target, not by a sum.
        if (actor.AttacksAll()) {
            action.TargetKind = TLcfgUnitActItem::WholeTroop;
        } else {
            action.TargetKind = TLcfgUnitActItem::OneEnemy;
            action.TargetIndex = bestIndex(attack);
        }
        return;
    }
    for (size_t i = 0; i < skills.size(); ++i) {
        // Exact comparison is enough, as best is a copy of one of these ratings; the first match
        // wins.
        if (skills[i].rating != best) {
            continue;
        }
        int32_t skillId = actor.SkillAt(static_cast<int32_t>(i));
        action.ActionKind = TLcfgUnitActItem::UseSkill;
        action.Skill = skillId;
        switch (FindSkill(skillId)->SkillScope) {
        case TLcfSkillItem::OneEnemy:
            action.TargetKind = TLcfgUnitActItem::OneEnemy;
            action.TargetIndex = bestIndex(skills[i].perTarget);
            break;
        case TLcfSkillItem::AllEnemies:
            action.TargetKind = TLcfgUnitActItem::WholeTroop;
            break;
        case TLcfSkillItem::User:
            action.TargetKind = TLcfgUnitActItem::OneMember;
            // The list of target ratings has a single entry for this scope, so its index would not
            // be the actor's place in the party.
            action.TargetIndex = partyPosition(actor, party);
            break;
        case TLcfSkillItem::OneAlly:
            action.TargetKind = TLcfgUnitActItem::OneMember;
            action.TargetIndex = bestIndex(skills[i].perTarget);
            break;
        default:
            action.TargetKind = TLcfgUnitActItem::WholeParty;
            break;
        }
        return;
    }
}

void TLcfgPlayerItem::ChooseActionAutomatically()
{
    // Both sides are passed as BattlerWorld gives them, and the chosen TargetIndex refers to
    // positions in those lists.
    ChooseActorAction(*this, BattlerWorld().PartyBattlers(), BattlerWorld().EnemyBattlers());
}
