/*
 * Ties the fields of enemy records, and of the actions inside them, to numbered chunks and gives
 * them their starting values. Describe receives one chunk number at a time and binds the matching
 * field; a number without a case binds nothing. Where Describe passes a default, Clear sets the
 * same value, so the two must be changed together. Rank lookups read the arrays through
 * ArrayEntry, with the default rank the chunk description uses.
 */
#include "runtime/database/LD_Monster.h"

#include "runtime/database/LD_Arrays.h"

void TLcfMonsterActItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // clang-format off
    switch (id) {
    case 1: d.Byte(ActKind).Named("kind"); break;
    case 2: d.Byte(BasicAction).Named("basicAction"); break;
    case 3: d.Int(SkillNumber, 1).Named("skill"); break;
    case 4: d.Int(TransformInto, 1).Named("transformInto"); break;
    case 5: d.Byte(ConditionKind).Named("condition"); break;
    case 6: d.Int(ConditionA, 0).Named("conditionA"); break;
    case 7: d.Int(ConditionB, 0).Named("conditionB"); break;
    case 8: d.Int(ConditionSwitch, 1).Named("conditionSwitch"); break;
    case 9: d.ByteDefault(SetsSwitchOn, 0).Named("setsSwitchOn"); break;
    case 10: d.Int(SwitchOnNumber, 1).Named("switchOn"); break;
    case 11: d.ByteDefault(SetsSwitchOff, 0).Named("setsSwitchOff"); break;
    case 12: d.Int(SwitchOffNumber, 1).Named("switchOff"); break;
    case 13: d.Int(Rating, 50).Named("rating"); break;
    }
    // clang-format on
}

// A fresh action is a plain attack with no condition and a rating of 50.
void TLcfMonsterActItem::Clear()
{
    TCatalogItem::Clear();
    ActKind = Basic;
    BasicAction = Attack;
    SkillNumber = 1;
    TransformInto = 1;
    ConditionKind = Always;
    ConditionA = 0;
    ConditionB = 0;
    ConditionSwitch = 1;
    SetsSwitchOn = 0;
    SwitchOnNumber = 1;
    SetsSwitchOff = 0;
    SwitchOffNumber = 1;
    Rating = 50;
}

void TLcfMonsterItem::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    static const char* const kStatNames[6] = {"maxHp", "maxSp", "attack", "defence", "intelligence", "agility"};
    // Chunks 4 to 9 map onto Stats[0] to Stats[5] and are handled before the switch, which has no
    // cases for them. Chunk 6, for example, gives index 2, named "attack".
    if (id >= 4 && id <= 9) {
        d.Int(Stats[static_cast<size_t>(id - 4)], 10).Named(kStatNames[id - 4]);
        return;
    }
    // clang-format off
    switch (id) {
    case 1: d.OptString(Name).Named("name"); break;
    case 2: d.OptString(Picture).Named("picture"); break;
    case 3: d.Int(Hue, 0).Named("hue"); break;
    case 10: d.ByteDefault(Transparent, 0).Named("transparent"); break;
    case 11: d.Int(Exp, 0).Named("exp"); break;
    case 12: d.Int(Money, 0).Named("money"); break;
    case 13: d.Int(DropItem, 0).Named("dropItem"); break;
    case 14: d.Int(DropChance, 100).Named("dropChance"); break;
    case 21: d.ByteDefault(CanCritical, 0).Named("canCritical"); break;
    case 22: d.Int(CriticalChance, 30).Named("criticalChance"); break;
    case 26: d.ByteDefault(MissesOften, 0).Named("missesOften"); break;
    case 28: d.ByteDefault(Unused28, 0).Named("unused28"); break;
    // The count is described together with its array and default rank. That rank must stay the
    // constant ConditionRank uses; conditions default to 1 and attributes to 2, so the two are not
    // interchangeable.
    case 31:
        DescribeTrimmedCount(d, ConditionCount, ConditionRanks, kDefaultConditionRank, forReading)
            .Named("conditionCount");
        break;
    case 32: d.Array(ConditionRanks, ConditionCount).Named("conditionRanks"); break;
    case 33:
        DescribeTrimmedCount(d, AttributeCount, AttributeRanks, kDefaultAttributeRank, forReading)
            .Named("attributeCount");
        break;
    case 34: d.Array(AttributeRanks, AttributeCount).Named("attributeRanks"); break;
    case 42: d.Object(Actions).Named("actions"); break;
    }
    // clang-format on
}

void TLcfMonsterItem::Clear()
{
    // Name is inherited and is not among the fields reset below.
    TCatalogItem::Clear();
    Picture.clear();
    Hue = 0;
    Stats.fill(10);
    Transparent = 0;
    Exp = 0;
    Money = 0;
    DropItem = 0;
    DropChance = 100;
    CanCritical = 0;
    CriticalChance = 30;
    MissesOften = 0;
    Unused28 = 0;
    ConditionCount = 0;
    ConditionRanks.clear();
    AttributeCount = 0;
    AttributeRanks.clear();
    Actions.Clear();
    // The result is not used. The call has to follow Actions.Clear(), which would otherwise undo
    // what it does to the list.
    Actions.Item(1);
}

int32_t TLcfMonsterItem::ConditionRank(int32_t condition) const
{
    // After Clear the count is 0, so each condition number gives rank 1.
    return ArrayEntry(ConditionRanks, ConditionCount, condition, kDefaultConditionRank);
}

int32_t TLcfMonsterItem::AttributeRank(int32_t attribute) const
{
    return ArrayEntry(AttributeRanks, AttributeCount, attribute, kDefaultAttributeRank);
}
