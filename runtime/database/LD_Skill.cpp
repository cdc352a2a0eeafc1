/*
 * Ties skill records to numbered chunks, sets their starting values, and answers whether a skill
 * touches a given condition or attribute. The six "affects" flags are handled as a range and the
 * other chunks by a switch. The defaults passed in Describe are repeated in Clear, and both must
 * agree.
 */
#include "runtime/database/LD_Skill.h"

#include "runtime/database/LD_Arrays.h"

void TLcfSkillItem::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    // The order must follow the elements of Affects, because one index selects both the flag and
    // its name.
    static const char* const kAffectNames[6] = {"affectsHp",      "affectsSp",           "affectsAttack",
                                                "affectsDefence", "affectsIntelligence", "affectsAgility"};
    // Chunk 33, for example, gives index 2, the attack flag. The early return keeps these numbers
    // away from the switch.
    if (id >= 31 && id <= 36) {
        d.ByteDefault(Affects[static_cast<size_t>(id - 31)], 0).Named(kAffectNames[id - 31]);
        return;
    }
    // clang-format off
    switch (id) {
    case 1: d.OptString(Name).Named("name"); break;
    case 2: d.OptString(Description).Named("description"); break;
    case 3: d.OptString(UseMessage1).Named("useMessage1"); break;
    case 4: d.OptString(UseMessage2).Named("useMessage2"); break;
    case 7: d.Int(FailureMessage, 0).Named("failureMessage"); break;
    case 8: d.Byte(SkillKind).Named("kind"); break;
    case 11: d.Int(SpCost, 0).Named("spCost"); break;
    case 12: d.Byte(SkillScope).Named("scope"); break;
    case 13: d.Int(SwitchNumber, 1).Named("switch"); break;
    case 14: d.Int(Animation, 1).Named("animation"); break;
    case 16: d.Object(Sound).Named("sound"); break;
    case 18: d.ByteDefault(UsableOnMap, 1).Named("usableOnMap"); break;
    case 19: d.ByteDefault(UsableInBattle, 0).Named("usableInBattle"); break;
    case 21: d.Int(AttackInfluence, 0).Named("attackInfluence"); break;
    case 22: d.Int(IntelligenceInfluence, 3).Named("intelligenceInfluence"); break;
    case 23: d.Int(Variance, 4).Named("variance"); break;
    case 24: d.Int(BasePower, 0).Named("basePower"); break;
    case 25: d.Int(SuccessRate, 100).Named("successRate"); break;
    case 37: d.ByteDefault(Absorbs, 0).Named("absorbs"); break;
    case 38: d.ByteDefault(IgnoresDefence, 0).Named("ignoresDefence"); break;
    // The default entry is 0, meaning not included, and the two lookup methods pass the same 0.
    case 41: DescribeTrimmedCount(d, ConditionCount, Conditions, 0, forReading).Named("conditionCount"); break;
    case 42: d.Array(Conditions, ConditionCount).Named("conditions"); break;
    case 43: DescribeTrimmedCount(d, AttributeCount, Attributes, 0, forReading).Named("attributeCount"); break;
    case 44: d.Array(Attributes, AttributeCount).Named("attributes"); break;
    case 45: d.ByteDefault(ChangesResistance, 0).Named("changesResistance"); break;
    }
    // clang-format on
}

// A fresh skill is of the normal kind, aims at one enemy, costs no SP and has a success rate of
// 100.
void TLcfSkillItem::Clear()
{
    TCatalogItem::Clear();
    Description.clear();
    UseMessage1.clear();
    UseMessage2.clear();
    FailureMessage = 0;
    SkillKind = Normal;
    SpCost = 0;
    SkillScope = OneEnemy;
    SwitchNumber = 1;
    Animation = 1;
    Sound.Clear();
    // The two places of use start out different: allowed on the map, not in battle.
    UsableOnMap = 1;
    UsableInBattle = 0;
    AttackInfluence = 0;
    IntelligenceInfluence = 3;
    Variance = 4;
    BasePower = 0;
    SuccessRate = 100;
    // With each flag at 0, a fresh skill affects none of the six values until its flags are set.
    Affects.fill(0);
    Absorbs = 0;
    IgnoresDefence = 0;
    ConditionCount = 0;
    Conditions.clear();
    AttributeCount = 0;
    Attributes.clear();
    ChangesResistance = 0;
}

bool TLcfSkillItem::ChangesCondition(int32_t condition) const
{
    // The stored byte is treated as a flag: 1 and 2 both count as yes, and a number outside the
    // array yields 0 and so no.
    return ArrayEntry(Conditions, ConditionCount, condition, 0) != 0;
}

bool TLcfSkillItem::HasAttribute(int32_t attribute) const
{
    return ArrayEntry(Attributes, AttributeCount, attribute, 0) != 0;
}
