/*
 * Keeps a battler's HP, SP, conditions, parameter modifiers and attribute shifts within their
 * limits, and derives from them what it can do and how hard it hits. CurrentConditions turns the
 * stored levels into ids, and effective parameters, restrictions, hit rate and skill checks are
 * worked out from those ids on each call, so there is no cached result to refresh. Condition 1 is
 * tied to 0 HP: a killing DamageHp goes through AddCondition, and RemoveCondition gives 1 HP back.
 * In the battle scene both of these may also rewrite the chosen action. The damage estimates
 * combine effective parameters with the target's attribute rates.
 */
#include "runtime/battle/UnitItem.h"

#include <algorithm>
#include <climits>

#include "runtime/battle/BattleData.h"
#include "runtime/battle/BattleRandom.h"
#include "runtime/battle/BattlerWorld.h"

namespace {

constexpr uint8_t kMenuScene = 1;
constexpr uint8_t kBattleScene = 2;

// Entry number (1-based) of a count-and-array pair, 0 outside what both say.
int32_t entryOf(const std::vector<int16_t>& array, int32_t count, int32_t number, int32_t outside)
{
    // Count and array are separate public fields that may disagree, so both bound the number.
    // Testing for less than 1 first keeps a negative number from becoming a huge size_t.
    if (number < 1 || number > count || static_cast<size_t>(number) > array.size()) {
        return outside;
    }
    return array[static_cast<size_t>(number - 1)];
}

// Makes entry number (1-based) writable: the array grows to the table's size (at least number)
// with fill. False for numbers the table does not have.
bool growFor(std::vector<int16_t>& array, int32_t& count, int32_t number, int32_t tableSize, int16_t fill)
{
    // Entries already stored beyond the table's size stay writable.
    int32_t limit = std::max(tableSize, static_cast<int32_t>(array.size()));
    if (number < 1 || number > limit) {
        return false;
    }
    // Growth covers the whole table at once: writing entry 3 of a 10-entry table into an empty
    // array gives 10 entries and a count of 10. The array never shrinks here.
    if (static_cast<size_t>(number) > array.size() || number > count) {
        array.resize(std::max(array.size(), static_cast<size_t>(std::max(number, tableSize))), fill);
        count = static_cast<int32_t>(array.size());
    }
    return true;
}

int32_t saturate(int64_t value)
{
    return ClampWide(value, INT32_MIN, INT32_MAX);
}

} // namespace

// A virtual call made during construction would not reach a subclass's Clear, so the constructor
// runs the base reset directly.
TLcfgUnitItem::TLcfgUnitItem(int32_t id) : TCatalogItem(id)
{
    resetBattler();
}

void TLcfgUnitItem::Clear()
{
    TCatalogItem::Clear();
    resetBattler();
}

// Leaves the battler present but at 0 HP, hence not Alive until something sets its HP, as
// FullRecovery does.
void TLcfgUnitItem::resetBattler()
{
    Present = 1;
    Action.Reset();
    Hp = 0;
    Sp = 0;
    Modifiers.fill(0);
    AttributeShiftCount = 0;
    AttributeShifts.clear();
    ConditionCount = 0;
    Conditions.clear();
    Initiative = 0;
    Charged = 0;
}

// --- Hit and skill points.

int32_t TLcfgUnitItem::HealHp(int32_t n)
{
    // Healing cannot revive; that takes RemoveCondition(1).
    if (Hp == 0) {
        return 0;
    }
    int32_t before = Hp;
    // The lower bound of 1 means a negative n cannot kill here. With 90 of 100 HP, healing 30
    // stops at 100 and returns 10. The sum is 64-bit so that it cannot overflow before the clamp.
    Hp = ClampWide(int64_t{Hp} + n, 1, MaxHp());
    return Hp - before;
}

int32_t TLcfgUnitItem::DamageHp(int32_t n, Kill kill)
{
    if (Hp == 0) {
        return 0;
    }
    int32_t before = Hp;
    Hp = ClampWide(int64_t{Hp} - n, 0, MaxHp());
    // With 5 HP and 20 damage, a permitted kill returns 5 and adds condition 1; otherwise HP ends
    // at 1 and the result is 4.
    if (Hp == 0) {
        if (kill == Kill::Allowed) {
            AddCondition(1);
        } else {
            Hp = 1;
        }
    }
    return before - Hp;
}

// Unlike HealHp, this also works on a battler at 0 HP.
int32_t TLcfgUnitItem::GainSp(int32_t n)
{
    int32_t before = Sp;
    Sp = ClampWide(int64_t{Sp} + n, 0, MaxSp());
    return Sp - before;
}

int32_t TLcfgUnitItem::LoseSp(int32_t n)
{
    int32_t before = Sp;
    Sp = ClampWide(int64_t{Sp} - n, 0, MaxSp());
    return before - Sp;
}

int32_t TLcfgUnitItem::SkillSpCost(const TLcfSkillItem& skill) const
{
    // A cost of 7 becomes 4. Widening before the + 1 keeps the largest cost from overflowing.
    return HalfSpCost() ? saturate((int64_t{skill.SpCost} + 1) / 2) : skill.SpCost;
}

int32_t TLcfgUnitItem::HpColor() const
{
    if (Hp == 0) {
        return 5;
    }
    // The quarter is rounded down and included: with a maximum of 100, 25 HP gives 4 and 26 gives
    // 0.
    return Hp <= MaxHp() / 4 ? 4 : 0;
}

int32_t TLcfgUnitItem::SpColor() const
{
    int32_t maxSp = MaxSp();
    // Without the test for a positive maximum, a battler that has no SP at all would show the
    // low-SP colour permanently.
    return maxSp > 0 && Sp <= maxSp / 4 ? 4 : 0;
}

// --- Parameters in battle.

int32_t TLcfgUnitItem::ChangeModifier(int parameter, int32_t n)
{
    if (parameter < 0 || parameter >= kParameterCount) {
        return 0;
    }
    int32_t base = BaseParameter(parameter);
    int32_t& modifier = Modifiers[static_cast<size_t>(parameter)];
    int32_t before = modifier;
    // With base 101 the modifier stays within -50 and 101, so n = -80 from 0 moves it by only -50,
    // and that is the result. Callers can tell from 0 that the limit was already reached.
    modifier = ClampWide(int64_t{modifier} + n, -(base / 2), base);
    return modifier - before;
}

int32_t TLcfgUnitItem::EffectiveParameter(int parameter) const
{
    if (parameter < 0 || parameter >= kParameterCount) {
        return 0;
    }
    // The clamp comes before the halving, so a halved value of 1 comes out as 0; callers must not
    // rely on a minimum of 1.
    int32_t value = ClampWide(int64_t{BaseParameter(parameter)} + Modifiers[static_cast<size_t>(parameter)], 1, 9999);
    // The first halving condition ends the loop: several of them still halve only once.
    for (int32_t condition : CurrentConditions()) {
        if (ConditionOrDefault(condition).Halves[static_cast<size_t>(parameter)] != 0) {
            return value / 2;
        }
    }
    return value;
}

// --- Attribute resistance.

int32_t TLcfgUnitItem::AttributeShift(int32_t attribute) const
{
    // Entries hold 0, 1 or 2 for shifts -1, 0 and +1. A missing entry reads as 1, which gives no
    // shift.
    return entryOf(AttributeShifts, AttributeShiftCount, attribute, 1) - 1;
}

int32_t TLcfgUnitItem::EffectiveAttributeRank(int32_t attribute) const
{
    return AttributeRank(attribute) + AttributeShift(attribute);
}

void TLcfgUnitItem::setAttributeShift(int32_t attribute, int32_t shift)
{
    // New entries are filled with 1, not 0, since 0 would mean a shift of -1 for every other
    // attribute.
    if (growFor(AttributeShifts, AttributeShiftCount, attribute, BattleDataBase().Attrib.Count(), 1)) {
        AttributeShifts[static_cast<size_t>(attribute - 1)] = static_cast<int16_t>(shift + 1);
    }
}

bool TLcfgUnitItem::LowerResistance(int32_t attribute)
{
    int32_t shift = AttributeShift(attribute);
    // The base rank must be at least 1 so that a shift of -1 cannot take the effective rank below
    // 0.
    if (AttributeRank(attribute) < 1 || shift < 0) {
        return false;
    }
    setAttributeShift(attribute, shift - 1);
    // Reading the shift back catches an attribute the table does not have: setAttributeShift drops
    // it silently, and the result is then false.
    return AttributeShift(attribute) != shift;
}

bool TLcfgUnitItem::RaiseResistance(int32_t attribute)
{
    int32_t shift = AttributeShift(attribute);
    // Mirror of LowerResistance: a base rank of 4 has no room for a shift of +1.
    if (AttributeRank(attribute) > 3 || shift > 0) {
        return false;
    }
    setAttributeShift(attribute, shift + 1);
    return AttributeShift(attribute) != shift;
}

// --- Conditions.

int32_t TLcfgUnitItem::ConditionLevel(int32_t condition) const
{
    return entryOf(Conditions, ConditionCount, condition, 0);
}

void TLcfgUnitItem::SetConditionLevel(int32_t condition, int32_t level)
{
    // Clearing a condition that is not held must not make the array grow.
    if (level == 0 && ConditionLevel(condition) == 0) {
        return;
    }
    if (growFor(Conditions, ConditionCount, condition, BattleDataBase().Status.Count(), 0)) {
        Conditions[static_cast<size_t>(condition - 1)] = static_cast<int16_t>(level);
    }
}

// Returns a copy of the ids, which is why callers may add or remove conditions while looping over
// the result.
std::vector<int32_t> TLcfgUnitItem::CurrentConditions() const
{
    std::vector<int32_t> held;
    // A negative count is raised to 0 first; cast directly to size_t it would exceed any array
    // size and so not limit the loop.
    size_t n = std::min(Conditions.size(), static_cast<size_t>(std::max(ConditionCount, 0)));
    for (size_t i = 0; i < n; ++i) {
        if (Conditions[i] > 0) {
            held.push_back(static_cast<int32_t>(i + 1));
        }
    }
    return held;
}

// Looks at every held condition and not just the leading one, so a low-priority condition
// restricts as well.
bool TLcfgUnitItem::hasRestriction(uint8_t restriction) const
{
    for (int32_t condition : CurrentConditions()) {
        if (ConditionOrDefault(condition).StatusRestriction == restriction) {
            return true;
        }
    }
    return false;
}

void TLcfgUnitItem::AddCondition(int32_t condition)
{
    // Adding a condition already held sets its level back to 1. An id the table lacks is not
    // stored, and the check below then returns before HP or the action is touched.
    SetConditionLevel(condition, 1);
    if (!HasCondition(condition)) {
        return;
    }
    if (condition == 1) {
        Hp = 0;
    }
    // A condition of much higher priority pushes the minor ones out.
    int32_t highest = INT32_MIN;
    for (int32_t held : CurrentConditions()) {
        highest = std::max(highest, ConditionOrDefault(held).Priority);
    }
    // With a highest priority of 50, conditions at 40 or lower go and those at 41 stay. The
    // condition just added can be the one that goes. The 64-bit subtraction keeps a very low
    // priority from wrapping around.
    for (int32_t held : CurrentConditions()) {
        if (int64_t{ConditionOrDefault(held).Priority} <= int64_t{highest} - 10) {
            RemoveCondition(held);
        }
    }
    if (BattlerWorld().SceneNumber() == kBattleScene) {
        correctActionAfterCondition();
    }
}

// Expects the new condition to be stored already, since Berserk, Confused and CanAct read the held
// list. Each branch that replaces the action also drops the charge.
void TLcfgUnitItem::correctActionAfterCondition()
{
    if ((Berserk() || Confused()) && Action.ActionKind != TLcfgUnitActItem::Automatic) {
        Charged = 0;
        ChooseActionAutomatically();
    } else if (!CanAct()) {
        Charged = 0;
        Action.ActionKind = TLcfgUnitActItem::Nothing;
    } else if (Action.ActionKind == TLcfgUnitActItem::UseSkill && !CanUseSkill(Action.Skill)) {
        Charged = 0;
        Action.ActionKind = TLcfgUnitActItem::Nothing;
    }
    // Stands outside the chain above so that it applies whatever happened to the action. A battler
    // revived later in the battle starts without its old modifiers and shifts.
    if (Hp == 0) {
        Modifiers.fill(0);
        AttributeShiftCount = 0;
        AttributeShifts.clear();
        Charged = 0;
    }
}

void TLcfgUnitItem::RemoveCondition(int32_t condition)
{
    // Must be read before the level is cleared, or the return of control below could not be
    // noticed.
    bool wasOutOfControl = Berserk() || Confused();
    SetConditionLevel(condition, 0);
    // Revives with 1 HP; HP already above that is kept.
    if (condition == 1) {
        Hp = std::max(Hp, 1);
    }
    // An action picked while out of control is dropped once control returns. If the battler is
    // still berserk or confused through another condition, the action stands.
    if (BattlerWorld().SceneNumber() == kBattleScene && wasOutOfControl && !Berserk() && !Confused()) {
        Action.ActionKind = TLcfgUnitActItem::Nothing;
    }
}

int32_t TLcfgUnitItem::LeadingCondition() const
{
    int32_t leading = 0;
    int32_t priority = INT32_MIN;
    for (int32_t held : CurrentConditions()) {
        int32_t p = ConditionOrDefault(held).Priority;
        // Ids come in ascending order, so >= lets the higher id win a tie.
        if (p >= priority) {
            leading = held;
            priority = p;
        }
    }
    return leading;
}

std::string TLcfgUnitItem::LeadingConditionName() const
{
    int32_t leading = LeadingCondition();
    return leading ? ConditionOrDefault(leading).Name : BattleDataBase().Vocabulary.Text(TLcfVocabulary::NormalStatus);
}

int32_t TLcfgUnitItem::LeadingConditionColor() const
{
    int32_t leading = LeadingCondition();
    return leading ? ConditionOrDefault(leading).Color : 0;
}

int32_t TLcfgUnitItem::HitRateFactor() const
{
    int32_t factor = 100;
    bool any = false;
    for (int32_t held : CurrentConditions()) {
        int32_t rate = ConditionOrDefault(held).HitRate;
        // The first rate replaces the 100 instead of competing with it, so a single condition with
        // rate 120 gives 120, while 120 and 80 together give 80.
        factor = any ? std::min(factor, rate) : rate;
        any = true;
    }
    return factor;
}

bool TLcfgUnitItem::CanAct() const
{
    return !hasRestriction(TLcfStatusItem::CannotAct);
}

bool TLcfgUnitItem::Berserk() const
{
    return hasRestriction(TLcfStatusItem::AttacksEnemies);
}

bool TLcfgUnitItem::Confused() const
{
    return hasRestriction(TLcfStatusItem::AttacksAllies);
}

bool TLcfgUnitItem::PermanentlyDisabled() const
{
    for (int32_t held : CurrentConditions()) {
        const TLcfStatusItem& condition = ConditionOrDefault(held);
        // Both must hold for the same condition; a restricting condition with any chance of
        // wearing off does not count.
        if (condition.StatusRestriction == TLcfStatusItem::CannotAct && condition.WearOffChance == 0) {
            return true;
        }
    }
    return false;
}

void TLcfgUnitItem::FullRecovery()
{
    // Removing condition 1 here lifts the battler off 0 HP, so this also revives. Modifiers and
    // attribute shifts are left as they are.
    for (int32_t held : CurrentConditions()) {
        RemoveCondition(held);
    }
    Hp = MaxHp();
    Sp = MaxSp();
}

// --- Battle turns.

void TLcfgUnitItem::RollInitiative()
{
    int32_t agility = EffectiveAgility();
    // Agility 100 gives 100 plus BattleRandom(28). The + 3 keeps the argument positive even at
    // agility 0.
    Initiative = agility + BattleRandom(agility / 4 + 3);
    // Depends on the chosen action, so the roll has to come after the choice. The bonus equals the
    // highest effective agility and applies to a plain attack only.
    if (FirstStrike() && Action.IsAttack()) {
        Initiative += 9999;
    }
}

void TLcfgUnitItem::EndOfBattleCleanup()
{
    Action.Reset();
    Modifiers.fill(0);
    for (int32_t held : CurrentConditions()) {
        const TLcfStatusItem& condition = ConditionOrDefault(held);
        // Kind 0 goes in any case, kind 1 only if it can wear off; a kind 1 condition with chance
        // 0 outlasts the battle. Should condition 1 qualify, RemoveCondition leaves the battler
        // with 1 HP.
        if (condition.Kind == 0 || (condition.Kind == 1 && condition.WearOffChance > 0)) {
            RemoveCondition(held);
        }
    }
    AttributeShiftCount = 0;
    AttributeShifts.clear();
    Charged = 0;
}

// --- Skills.

bool TLcfgUnitItem::CanUseSkill(int32_t skillId) const
{
    const TLcfSkillItem* skill = FindSkill(skillId);
    if (!skill || Sp < SkillSpCost(*skill)) {
        return false;
    }
    // Conditions that seal skills by how much they draw on attack or intelligence.
    int32_t attackLimit = 11;
    // Conditions can only lower the limits from 11, and the strictest one counts. A limit of 3
    // seals skills whose influence is 3 or more.
    int32_t intelligenceLimit = 11;
    for (int32_t held : CurrentConditions()) {
        const TLcfStatusItem& condition = ConditionOrDefault(held);
        if (condition.LimitsByAttack) {
            attackLimit = std::min(attackLimit, condition.AttackLimit);
        }
        if (condition.LimitsByIntelligence) {
            intelligenceLimit = std::min(intelligenceLimit, condition.IntelligenceLimit);
        }
    }
    if (skill->AttackInfluence >= attackLimit || skill->IntelligenceInfluence >= intelligenceLimit) {
        return false;
    }
    // An actor's weapon skills need a weapon of the skill's weapon attributes.
    if (IsActor() && !skill->ChangesResistance) {
        // The attack must have every kind 0 attribute of the skill; one missing is enough to
        // refuse it.
        for (size_t i = 0; i < skill->Attributes.size(); ++i) {
            int32_t attribute = static_cast<int32_t>(i + 1);
            if (skill->HasAttribute(attribute) && AttributeOrDefault(attribute).Kind == 0 &&
                !AttackHasAttribute(attribute)) {
                return false;
            }
        }
    }
    switch (BattlerWorld().SceneNumber()) {
    case kMenuScene:
        switch (skill->SkillKind) {
        case TLcfSkillItem::Teleport:
            return BattlerWorld().TeleportAllowedFromMenu();
        case TLcfSkillItem::Escape:
            return BattlerWorld().EscapeAllowedFromMenu();
        case TLcfSkillItem::Switch:
            return skill->UsableOnMap != 0;
        case TLcfSkillItem::Normal: {
            // Scopes before User are refused in the menu.
            if (skill->SkillScope < TLcfSkillItem::User) {
                return false;
            }
            if (skill->Affects[0] || skill->Affects[1]) {
                return true;
            }
            // Only kind 1 conditions count here, because EndOfBattleCleanup removes those of kind
            // 0 after each battle.
            for (size_t i = 0; i < skill->Conditions.size(); ++i) {
                int32_t condition = static_cast<int32_t>(i + 1);
                if (skill->ChangesCondition(condition) && ConditionOrDefault(condition).Kind == 1) {
                    return true;
                }
            }
            return false;
        }
        }
        return false;
    case kBattleScene:
        return skill->SkillKind == TLcfSkillItem::Normal ||
               (skill->SkillKind == TLcfSkillItem::Switch && skill->UsableInBattle);
    }
    // Scenes other than the menu and battle allow no skill.
    return false;
}

bool TLcfgUnitItem::SkillWorthUsing(const TLcfSkillItem& skill, const TLcfgUnitItem& target) const
{
    switch (skill.SkillKind) {
    case TLcfSkillItem::Switch:
        return true;
    case TLcfSkillItem::Teleport:
    case TLcfSkillItem::Escape:
        return false;
    }
    // Against enemies being alive is enough; whether the skill would do any damage is not
    // examined.
    if (skill.SkillScope <= TLcfSkillItem::AllEnemies) {
        return target.Alive();
    }
    // On a target that is not alive, only a skill that changes condition 1 has a use.
    if (!target.Alive()) {
        return skill.ChangesCondition(1);
    }
    // Current values are not compared with their maxima, so a healing skill counts as useful even
    // at full HP.
    if (std::any_of(skill.Affects.begin(), skill.Affects.end(), [](uint8_t a) { return a != 0; })) {
        return true;
    }
    for (int32_t held : target.CurrentConditions()) {
        if (skill.ChangesCondition(held)) {
            return true;
        }
    }
    if (skill.ChangesResistance) {
        for (size_t i = 0; i < skill.Attributes.size(); ++i) {
            if (skill.HasAttribute(static_cast<int32_t>(i + 1))) {
                return true;
            }
        }
    }
    return false;
}

// --- Estimates.

int32_t ApplyAttributeRates(int32_t value, const TLcfgUnitItem& target, const std::vector<int32_t>& attributes)
{
    // The two kinds multiply: 200 with kind 0 rates of 150 and 50 becomes 300, and a kind 1 rate
    // of 50 then makes it 150.
    for (uint8_t kind : {uint8_t{0}, uint8_t{1}}) {
        bool any = false;
        int32_t best = 0;
        for (int32_t attribute : attributes) {
            const TLcfAttribItem& record = AttributeOrDefault(attribute);
            if (record.Kind != kind) {
                continue;
            }
            int32_t rate = record.Rate(target.EffectiveAttributeRank(attribute));
            // Taking the first rate as it is, rather than comparing it with 0, lets a negative
            // rate come through.
            best = any ? std::max(best, rate) : rate;
            any = true;
        }
        if (any) {
            value = saturate(int64_t{value} * best / 100);
        }
    }
    return value;
}

int32_t TLcfgUnitItem::PhysicalDamageEstimate(const TLcfgUnitItem& target) const
{
    // Attack 100 against defence 80 gives 50 - 20 = 30 before the rates. Neither hit chance nor
    // variance enters.
    int32_t damage = std::max(0, EffectiveAttack() / 2 - target.EffectiveDefence() / 4);
    std::vector<int32_t> attributes;
    for (int32_t attribute = 1; attribute <= BattleDataBase().Attrib.Count(); ++attribute) {
        if (AttackHasAttribute(attribute)) {
            attributes.push_back(attribute);
        }
    }
    return ApplyAttributeRates(damage, target, attributes);
}

int32_t TLcfgUnitItem::SkillEffectValue(const TLcfSkillItem& skill, const TLcfgUnitItem& target) const
{
    // Base power 20, attack 100 and intelligence 80, both influences 10: 20 + 50 + 20 = 90.
    int64_t value = int64_t{skill.BasePower} + int64_t{EffectiveAttack()} * skill.AttackInfluence / 20 +
                    int64_t{EffectiveIntelligence()} * skill.IntelligenceInfluence / 40;
    // Continuing with defence 80 and intelligence 40 on the target, 20 + 5 comes off and 65
    // remains. Skills aimed at the own side skip this step.
    if (skill.SkillScope <= TLcfSkillItem::AllEnemies && !skill.IgnoresDefence) {
        value -= int64_t{target.EffectiveDefence()} * skill.AttackInfluence / 40 +
                 int64_t{target.EffectiveIntelligence()} * skill.IntelligenceInfluence / 80;
    }
    int32_t v = saturate(std::max<int64_t>(value, 0));
    std::vector<int32_t> attributes;
    for (size_t i = 0; i < skill.Attributes.size(); ++i) {
        if (skill.HasAttribute(static_cast<int32_t>(i + 1))) {
            attributes.push_back(static_cast<int32_t>(i + 1));
        }
    }
    v = ApplyAttributeRates(v, target, attributes);
    // Applied after the rates, so the spread follows the scaled value: 65 with variance 4 gives a
    // spread of 26 and a result of 52 plus BattleRandom(27). The spread is at least 1, so even a
    // value of 0 makes a draw, and repeated calls may differ.
    if (skill.Variance >= 1) {
        int32_t spread = saturate(std::max<int64_t>(1, int64_t{v} * skill.Variance / 10));
        v = saturate(int64_t{BattleRandom(saturate(int64_t{spread} + 1))} + v - spread / 2);
    }
    return v;
}
