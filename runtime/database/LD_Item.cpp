/*
 * Maps the chunk ids of an item record to its fields, resets them, and answers what slot an item
 * takes, who may use it and which conditions and attributes it has. Actors, conditions and
 * attributes are byte arrays, each with a count field described by the chunk id just before it.
 * The query methods pass array and count together to ArrayEntry, along with the answer for a
 * number the array does not cover.
 */
#include "runtime/database/LD_Item.h"

#include "runtime/database/LD_Arrays.h"

void TLcfItemItem::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    static const char* const kBonusNames[4] = {"attackBonus", "defenceBonus", "intelligenceBonus", "agilityBonus"};
    static const char* const kSeedNames[6] = {"seedMaxHp",   "seedMaxSp",        "seedAttack",
                                              "seedDefence", "seedIntelligence", "seedAgility"};
    // Chunks 11 to 14 are the entries of Bonus in order: id 13 gives index 2, intelligence. The
    // range test keeps the index inside both the array and the name table.
    if (id >= 11 && id <= 14) {
        d.Int(Bonus[static_cast<size_t>(id - 11)], 0).Named(kBonusNames[id - 11]);
        return;
    }
    // SeedBonus works the same way: id 44 gives index 3, defence. Both ranges return early, so the
    // switch has no cases for them.
    if (id >= 41 && id <= 46) {
        d.Int(SeedBonus[static_cast<size_t>(id - 41)], 0).Named(kSeedNames[id - 41]);
        return;
    }
    // clang-format off
    switch (id) {
    case 1: d.OptString(Name).Named("name"); break;
    case 2: d.OptString(Description).Named("description"); break;
    case 3: d.Byte(ItemType).Named("type"); break;
    case 5: d.Int(Price, 0).Named("price"); break;
    case 6: d.Int(Uses, 1).Named("uses"); break;
    case 15: d.Byte(TwoHanded).Named("twoHanded"); break;
    case 16: d.Int(SpPerAttack, 0).Named("spPerAttack"); break;
    case 17: d.Int(HitRate, 90).Named("hitRate"); break;
    case 18: d.Int(CriticalBonus, 0).Named("criticalBonus"); break;
    case 20: d.Int(Animation, 1).Named("animation"); break;
    case 21: d.ByteDefault(AttacksFirst, 0).Named("attacksFirst"); break;
    case 22: d.ByteDefault(AttacksTwice, 0).Named("attacksTwice"); break;
    case 23: d.ByteDefault(AttacksAll, 0).Named("attacksAll"); break;
    case 24: d.ByteDefault(IgnoresEvasion, 0).Named("ignoresEvasion"); break;
    case 25: d.ByteDefault(PreventsCritical, 0).Named("preventsCritical"); break;
    case 26: d.ByteDefault(RaisesEvasion, 0).Named("raisesEvasion"); break;
    case 27: d.ByteDefault(HalvesSpCost, 0).Named("halvesSpCost"); break;
    case 28: d.ByteDefault(NoTerrainDamage, 0).Named("noTerrainDamage"); break;
    case 31: d.Byte(WholeParty).Named("wholeParty"); break;
    case 32: d.Int(HpPercent, 0).Named("hpPercent"); break;
    case 33: d.Int(HpPoints, 0).Named("hpPoints"); break;
    case 34: d.Int(SpPercent, 0).Named("spPercent"); break;
    case 35: d.Int(SpPoints, 0).Named("spPoints"); break;
    case 37: d.ByteDefault(MapOnly, 0).Named("mapOnly"); break;
    case 38: d.ByteDefault(KnockedOutOnly, 0).Named("knockedOutOnly"); break;
    case 51: d.Byte(ShowSkillMessage).Named("showSkillMessage"); break;
    case 53: d.Int(Skill, 1).Named("skill"); break;
    case 55: d.Int(SwitchNumber, 1).Named("switch"); break;
    case 57: d.ByteDefault(SwitchOnMap, 1).Named("switchOnMap"); break;
    case 58: d.ByteDefault(SwitchInBattle, 0).Named("switchInBattle"); break;
    case 61: d.Int(ActorCount, 0).Named("actorCount"); break;
    // The array's length comes from ActorCount, so chunk 61 has to be read before this one.
    case 62: d.Array(Actors, ActorCount).Named("actors"); break;
    case 63: DescribeTrimmedCount(d, ConditionCount, Conditions, 0, forReading).Named("conditionCount"); break;
    case 64: d.Array(Conditions, ConditionCount).Named("conditions"); break;
    case 65: DescribeTrimmedCount(d, AttributeCount, Attributes, 0, forReading).Named("attributeCount"); break;
    case 66: d.Array(Attributes, AttributeCount).Named("attributes"); break;
    case 67: d.Int(ConditionChance, 0).Named("conditionChance"); break;
    }
    // clang-format on
}

void TLcfItemItem::Clear()
{
    TCatalogItem::Clear();
    Description.clear();
    ItemType = Ordinary;
    Price = 0;
    // The non-zero values here (Uses, HitRate, Animation, Skill, SwitchNumber, SwitchOnMap) repeat
    // the defaults in Describe. A missing chunk leaves them in place, so change both together.
    Uses = 1;
    Bonus.fill(0);
    TwoHanded = 0;
    SpPerAttack = 0;
    HitRate = 90;
    CriticalBonus = 0;
    Animation = 1;
    AttacksFirst = AttacksTwice = AttacksAll = IgnoresEvasion = 0;
    PreventsCritical = RaisesEvasion = HalvesSpCost = NoTerrainDamage = 0;
    WholeParty = 0;
    HpPercent = HpPoints = SpPercent = SpPoints = 0;
    MapOnly = KnockedOutOnly = 0;
    SeedBonus.fill(0);
    ShowSkillMessage = 0;
    Skill = 1;
    SwitchNumber = 1;
    SwitchOnMap = 1;
    SwitchInBattle = 0;
    // Each count is reset with its array, because the queries rely on the pair agreeing.
    ActorCount = 0;
    Actors.clear();
    ConditionCount = 0;
    Conditions.clear();
    AttributeCount = 0;
    Attributes.clear();
    ConditionChance = 0;
}

int32_t TLcfItemItem::EquipSlot() const
{
    // Relies on Weapon to Accessory being consecutive in the enum, 1 to 5. A Helmet is 4 and gives
    // slot 3; Ordinary (0) and Medicine (6) fall outside and give -1. A type inserted between them
    // would shift the slots.
    return ItemType >= Weapon && ItemType <= Accessory ? ItemType - Weapon : -1;
}

bool TLcfItemItem::UsableBy(int32_t actor) const
{
    // The fallback of 1 admits actors without an entry, so an item with an empty array does not
    // shut out actor 1.
    return ArrayEntry(Actors, ActorCount, actor, 1) != 0;
}

bool TLcfItemItem::HasCondition(int32_t condition) const
{
    // Here the fallback is 0: a condition without an entry is one the item does not hold.
    return ArrayEntry(Conditions, ConditionCount, condition, 0) != 0;
}

bool TLcfItemItem::HasAttribute(int32_t attribute) const
{
    return ArrayEntry(Attributes, AttributeCount, attribute, 0) != 0;
}
