/*
 * Gives the battle rules their record lookups, a clamp and the test for usable items. Every lookup
 * goes through BattleDataBase, which throws when no database is current, so a null from a Find
 * function speaks only of the id, not of a missing database.
 */
#include "runtime/battle/BattleData.h"

#include "runtime/platform/Exception.h"

TLcfDataBase& BattleDataBase()
{
    TLcfDataBase* database = TLcfDataBase::Current();
    if (!database) {
        throw Exception("battlers need a database");
    }
    return *database;
}

const TLcfStatusItem* FindCondition(int32_t id)
{
    return BattleDataBase().Status.Find(id);
}

const TLcfAttribItem* FindAttribute(int32_t id)
{
    return BattleDataBase().Attrib.Find(id);
}

const TLcfItemItem* FindItem(int32_t id)
{
    return id > 0 ? BattleDataBase().Item.Find(id) : nullptr;
}

const TLcfSkillItem* FindSkill(int32_t id)
{
    return id > 0 ? BattleDataBase().Skill.Find(id) : nullptr;
}

// The fallback records are static, so the returned reference stays valid after the call; callers
// can read messages and chances without a null check.
const TLcfStatusItem& ConditionOrDefault(int32_t id)
{
    if (const TLcfStatusItem* condition = FindCondition(id)) {
        return *condition;
    }
    // Condition 1 has defaults of its own.
    static const TLcfStatusItem knockOut(1);
    static const TLcfStatusItem other(0);
    return id == 1 ? knockOut : other;
}

const TLcfAttribItem& AttributeOrDefault(int32_t id)
{
    if (const TLcfAttribItem* attribute = FindAttribute(id)) {
        return *attribute;
    }
    static const TLcfAttribItem defaults(0);
    return defaults;
}

// Callers compute in 64 bits and narrow here: 3000000000 with high at INT32_MAX gives 2147483647
// instead of wrapping.
int32_t ClampWide(int64_t value, int32_t low, int32_t high)
{
    if (value < low) {
        return low;
    }
    if (value > high) {
        return high;
    }
    return static_cast<int32_t>(value);
}

bool ItemUsableInBattle(const TLcfItemItem& item)
{
    switch (item.ItemType) {
    case TLcfItemItem::Medicine:
        return !item.MapOnly;
    case TLcfItemItem::SwitchItem:
        return item.SwitchInBattle != 0;
    case TLcfItemItem::Special: {
        const TLcfSkillItem* skill = FindSkill(item.Skill);
        // A special item whose skill is not in the database is unusable.
        return skill && (skill->SkillKind == TLcfSkillItem::Normal ||
                         (skill->SkillKind == TLcfSkillItem::Switch && skill->UsableInBattle));
    }
    }
    return false;
}
