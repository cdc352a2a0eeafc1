/*
 * Keeps an actor's saved state and combines it with the database record and the worn equipment
 * into the values the game uses. Nothing derived is stored: maxima, parameters and ranks are
 * worked out on each call from the record's curve at the current level, the bonuses and the items
 * in the slots. Names and graphics are stored as overrides that fall back to the record. Clear
 * builds a new actor in a fixed order, since later steps read the level and lists set by earlier
 * ones.
 */
#include "runtime/battle/PlayerItem.h"

#include <algorithm>

#include "runtime/battle/BattleData.h"
#include "runtime/battle/BattlerWorld.h"

// Marks a name or title as taken from the database. It is not the empty string, so an actor can
// also be given an empty name.
const std::string TLcfgPlayerItem::kDatabaseText = "\x01";

TLcfgPlayerItem::TLcfgPlayerItem(int32_t id) : TLcfgUnitItem(id)
{
    // Qualified because a virtual call made during construction would not reach a derived override
    // anyway.
    TLcfgPlayerItem::Clear();
}

void TLcfgPlayerItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // Fields passed this are written even when they equal their default of 0.
    constexpr TCatalogOmit always = TCatalogOmit::Never;
    // clang-format off
    switch (id) {
    // Each number identifies its field in the save data, so changing one would stop existing saves
    // from matching.
    case 1: d.String(NameOverride).Named("name"); break;
    case 2: d.String(TitleOverride).Named("title"); break;
    case 11: d.OptString(CharSetOverride).Named("charSet"); break;
    case 12: d.Int(CharIndexOverride, 0).Named("charIndex"); break;
    case 13: d.Int(CharTransparencyOverride, 0).Named("charTransparency"); break;
    case 21: d.OptString(FaceOverride).Named("faceSet"); break;
    case 22: d.Int(FaceIndexOverride, 0).Named("faceIndex"); break;
    case 31: d.Int(Level, 0, always).Named("level"); break;
    case 32: d.Int(Experience, 0, always).Named("experience"); break;
    case 33: d.Int(MaxHpBonus, 0, always).Named("maxHpBonus"); break;
    case 34: d.Int(MaxSpBonus, 0, always).Named("maxSpBonus"); break;
    case 41: d.Int(Bonus[0], 0).Named("attackBonus"); break;
    case 42: d.Int(Bonus[1], 0).Named("defenceBonus"); break;
    case 43: d.Int(Bonus[2], 0).Named("intelligenceBonus"); break;
    case 44: d.Int(Bonus[3], 0).Named("agilityBonus"); break;
    case 51: d.Int(SkillListCount, 0, always).Named("skillCount"); break;
    // The array takes its length from the count field above, so SkillListCount has to agree with
    // Skills whenever the actor is written.
    case 52: d.Array(Skills, SkillListCount).Named("skills"); break;
    case 61: d.Block(Equipment).Named("equipment"); break;
    case 71: d.Int(Hp, 0, always).Named("hp"); break;
    case 72: d.Int(Sp, 0, always).Named("sp"); break;
    case 81: d.Int(ConditionCount, 0).Named("conditionCount"); break;
    case 82: d.Array(Conditions, ConditionCount).Named("conditions"); break;
    }
    // clang-format on
}

void TLcfgPlayerItem::Clear()
{
    TCatalogItem::Clear();
    resetBattler();
    const TLcfPlayerItem& record = Record();
    NameOverride = kDatabaseText;
    TitleOverride = kDatabaseText;
    CharSetOverride.clear();
    CharIndexOverride = 0;
    CharTransparencyOverride = 0;
    FaceOverride.clear();
    FaceIndexOverride = 0;
    // The level is set first because ExperienceFor(Level) and both Curve calls below depend on it.
    Level = record.InitialLevel;
    Experience = ExperienceFor(Level);
    // The bare curve values serve as full HP and SP because the bonuses are zeroed just below.
    Hp = Curve(0);
    Sp = Curve(1);
    MaxHpBonus = 0;
    MaxSpBonus = 0;
    Bonus.fill(0);
    SkillListCount = 0;
    Skills.clear();
    for (int32_t i = 0; i < record.Learning.Count(); ++i) {
        const TLcfPlayerLearningItem& entry = *record.Learning.ItemAt(i);
        // A new actor knows what the levels up to the initial one teach: starting at 5 includes
        // entries for 5. LearnSkill drops duplicates and keeps the count in step.
        if (entry.Level <= Level) {
            LearnSkill(entry.Skill);
        }
    }
    // The initial equipment is not taken from the inventory.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        int32_t item = record.InitialEquip(slot);
        // Initial equipment obeys the same rules as equipping in play. An item the actor cannot
        // wear in that slot leaves it empty.
        Equipment[static_cast<size_t>(slot)] = static_cast<int16_t>(CanEquip(item, slot) ? item : 0);
    }
}

const TLcfPlayerItem& TLcfgPlayerItem::Record() const
{
    // Number is the actor's id in the database as well as in this list.
    if (const TLcfPlayerItem* record = BattleDataBase().Player.Find(Number)) {
        return *record;
    }
    static const TLcfPlayerItem defaults(0);
    return defaults;
}

int32_t TLcfgPlayerItem::Curve(int stat) const
{
    // The unclamped value at the current level, before bonuses and equipment: stat 0 is maximum
    // HP, 1 maximum SP, and 2 onwards the battle parameters.
    return Record().Stat(stat, Level);
}

// --- Parameters.

std::vector<const TLcfItemItem*> TLcfgPlayerItem::weapons() const
{
    std::vector<const TLcfItemItem*> found;
    // Only the two hand slots are searched, and the type test leaves out a shield in the second.
    // The result has zero to two weapons, first hand first.
    for (int slot = 0; slot < 2; ++slot) {
        const TLcfItemItem* item = FindItem(Equipped(slot));
        if (item && item->ItemType == TLcfItemItem::Weapon) {
            found.push_back(item);
        }
    }
    return found;
}

std::vector<const TLcfItemItem*> TLcfgPlayerItem::armour() const
{
    std::vector<const TLcfItemItem*> found;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const TLcfItemItem* item = FindItem(Equipped(slot));
        // The range test relies on the armour types being numbered without a break from Shield to
        // Accessory.
        if (item && item->ItemType >= TLcfItemItem::Shield && item->ItemType <= TLcfItemItem::Accessory) {
            found.push_back(item);
        }
    }
    return found;
}

int32_t TLcfgPlayerItem::MaxHp() const
{
    // A maximum of at least 1 is kept whatever the bonus, while MaxSp may reach 0. A curve value
    // of 950 with a bonus of 80 gives 999.
    return ClampWide(int64_t{Curve(0)} + MaxHpBonus, 1, 999);
}

int32_t TLcfgPlayerItem::MaxSp() const
{
    return ClampWide(int64_t{Curve(1)} + MaxSpBonus, 0, 999);
}

int32_t TLcfgPlayerItem::BaseParameter(int parameter) const
{
    if (parameter < 0 || parameter >= kParameterCount) {
        return 0;
    }
    size_t p = static_cast<size_t>(parameter);
    int64_t value = int64_t{Curve(2 + parameter)} + Bonus[p];
    // Weapons and armour alike add their bonus, and the clamp waits for the full sum so that gains
    // and penalties offset each other: 40 + 10 - 60 is -10 and gives 1.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (const TLcfItemItem* item = FindItem(Equipped(slot))) {
            value += item->Bonus[p];
        }
    }
    return ClampWide(value, 1, 999);
}

int32_t TLcfgPlayerItem::AttributeRank(int32_t attribute) const
{
    int32_t rank = Record().AttributeRank(attribute);
    // Armour with the attribute raises the rank by one step in total, however many pieces have it;
    // hence the break. A rank already at 4 stays there.
    for (const TLcfItemItem* item : armour()) {
        if (item->HasAttribute(attribute)) {
            ++rank;
            break;
        }
    }
    return std::clamp(rank, 0, 4);
}

int32_t TLcfgPlayerItem::ConditionRank(int32_t condition) const
{
    return Record().ConditionRank(condition);
}

bool TLcfgPlayerItem::AttackHasAttribute(int32_t attribute) const
{
    auto items = weapons();
    return std::any_of(items.begin(), items.end(), [&](auto* item) { return item->HasAttribute(attribute); });
}

int32_t TLcfgPlayerItem::AttackConditionChance(int32_t condition) const
{
    int32_t chance = 0;
    for (const TLcfItemItem* item : weapons()) {
        if (item->HasCondition(condition)) {
            // The better weapon counts and chances are not added: 20 and 30 give 30. Without a
            // matching weapon the chance is 0.
            chance = std::max(chance, item->ConditionChance);
        }
    }
    return chance;
}

int32_t TLcfgPlayerItem::ConditionProtection(int32_t condition) const
{
    int32_t chance = 0;
    for (const TLcfItemItem* item : armour()) {
        if (item->HasCondition(condition)) {
            // Armour works the same way: the strongest protection applies, not the sum.
            chance = std::max(chance, item->ConditionChance);
        }
    }
    return chance;
}

double TLcfgPlayerItem::CriticalChance() const
{
    const TLcfPlayerItem& record = Record();
    double chance = 0;
    if (record.CanCritical) {
        // "One in 0" would divide by zero: such an actor always lands critical hits.
        chance = record.CriticalChance > 0 ? 100.0 / record.CriticalChance : 100.0;
    }
    int32_t bonus = 0;
    for (const TLcfItemItem* item : weapons()) {
        // The best weapon bonus is added even for an actor whose own chance is 0. One in 30 with a
        // bonus of 10 gives about 13.33 percent. Starting from 0 means a negative bonus has no
        // effect.
        bonus = std::max(bonus, item->CriticalBonus);
    }
    return chance + bonus;
}

int32_t TLcfgPlayerItem::HitRate() const
{
    auto items = weapons();
    if (items.empty()) {
        return 90;
    }
    // Starts from a real weapon's rate, so the unarmed 90 does not act as a minimum: weapons at 70
    // and 80 give 80.
    int32_t rate = items.front()->HitRate;
    for (const TLcfItemItem* item : items) {
        rate = std::max(rate, item->HitRate);
    }
    return rate;
}

bool TLcfgPlayerItem::StrongDefence() const
{
    return Record().StrongDefence != 0;
}

namespace {

// The flag is a pointer to a member of the item record, so one search serves all the yes-or-no
// traits below. An empty list gives false.
template <class Items, class Flag> bool anyHas(const Items& items, Flag flag)
{
    return std::any_of(items.begin(), items.end(), [&](const TLcfItemItem* item) { return item->*flag != 0; });
}

} // namespace

// For this and the other attack traits, one of two weapons having the flag is enough.
bool TLcfgPlayerItem::FirstStrike() const
{
    return anyHas(weapons(), &TLcfItemItem::AttacksFirst);
}

bool TLcfgPlayerItem::AttacksTwice() const
{
    return anyHas(weapons(), &TLcfItemItem::AttacksTwice);
}

bool TLcfgPlayerItem::AttacksAll() const
{
    return anyHas(weapons(), &TLcfItemItem::AttacksAll);
}

bool TLcfgPlayerItem::IgnoresEvasion() const
{
    return anyHas(weapons(), &TLcfItemItem::IgnoresEvasion);
}

// From here on the traits come from armour, where again a single piece suffices.
bool TLcfgPlayerItem::PreventsCritical() const
{
    return anyHas(armour(), &TLcfItemItem::PreventsCritical);
}

bool TLcfgPlayerItem::RaisedEvasion() const
{
    return anyHas(armour(), &TLcfItemItem::RaisesEvasion);
}

bool TLcfgPlayerItem::HalfSpCost() const
{
    return anyHas(armour(), &TLcfItemItem::HalvesSpCost);
}

bool TLcfgPlayerItem::NoTerrainDamage() const
{
    return anyHas(armour(), &TLcfItemItem::NoTerrainDamage);
}

int32_t TLcfgPlayerItem::AttackSpCost() const
{
    int64_t cost = 0;
    for (const TLcfItemItem* item : weapons()) {
        // Unlike hit rate and critical bonus, costs add up: weapons costing 3 and 5 make an attack
        // cost 8.
        cost += item->SpPerAttack;
    }
    return ClampWide(cost, INT32_MIN, INT32_MAX);
}

bool TLcfgPlayerItem::CanUseItem(int32_t itemId) const
{
    const TLcfItemItem* item = FindItem(itemId);
    if (!item) {
        return false;
    }
    // Medicine skips the per-actor check. Everything must still pass the party's own test below.
    if (item->ItemType != TLcfItemItem::Medicine && !item->UsableBy(Number)) {
        return false;
    }
    return BattlerWorld().PartyCanUseItem(itemId);
}

// --- Name, title and graphics.

std::string TLcfgPlayerItem::Name() const
{
    return NameOverride == kDatabaseText ? Record().Name : NameOverride;
}

std::string TLcfgPlayerItem::Title() const
{
    return TitleOverride == kDatabaseText ? Record().Title : TitleOverride;
}

void TLcfgPlayerItem::SetName(const std::string& name)
{
    // Setting the database's own name stores the marker instead of a copy, so the actor goes back
    // to following the record.
    NameOverride = name == Record().Name ? kDatabaseText : name;
}

void TLcfgPlayerItem::SetTitle(const std::string& title)
{
    TitleOverride = title == Record().Title ? kDatabaseText : title;
}

namespace {

// The database's semi-transparent flag as the character's transparency.
int32_t databaseTransparency(const TLcfPlayerItem& record)
{
    return record.Transparent ? 3 : 0;
}

} // namespace

std::string TLcfgPlayerItem::CharSetName() const
{
    // The file name alone decides whether the override applies. CharIndex and CharTransparency
    // test the same string, so file, index and transparency switch together.
    return CharSetOverride.empty() ? Record().CharSet : CharSetOverride;
}

int32_t TLcfgPlayerItem::CharIndex() const
{
    return CharSetOverride.empty() ? Record().CharIndex : CharIndexOverride;
}

int32_t TLcfgPlayerItem::CharTransparency() const
{
    return CharSetOverride.empty() ? databaseTransparency(Record()) : CharTransparencyOverride;
}

void TLcfgPlayerItem::SetCharacter(const std::string& file, int32_t index, int32_t transparency)
{
    const TLcfPlayerItem& record = Record();
    // All three values have to match the record before the override is dropped; a different index
    // in the same file is still an override.
    if (file == record.CharSet && index == record.CharIndex && transparency == databaseTransparency(record)) {
        CharSetOverride.clear();
        CharIndexOverride = 0;
        CharTransparencyOverride = 0;
    } else {
        CharSetOverride = file;
        CharIndexOverride = index;
        CharTransparencyOverride = transparency;
    }
}

std::string TLcfgPlayerItem::FaceName() const
{
    // Faces follow the same scheme, with FaceOverride deciding for the index as well.
    return FaceOverride.empty() ? Record().FaceSet : FaceOverride;
}

int32_t TLcfgPlayerItem::FaceIndex() const
{
    return FaceOverride.empty() ? Record().FaceIndex : FaceIndexOverride;
}

void TLcfgPlayerItem::SetFace(const std::string& file, int32_t index)
{
    const TLcfPlayerItem& record = Record();
    // Choosing the record's own face removes the override, and the unused index returns to its
    // default of 0.
    if (file == record.FaceSet && index == record.FaceIndex) {
        FaceOverride.clear();
        FaceIndexOverride = 0;
    } else {
        FaceOverride = file;
        FaceIndexOverride = index;
    }
}
