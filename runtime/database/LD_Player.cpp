/*
 * Ties actor records and their skill-learning entries to numbered chunks, supplies their starting
 * values, and answers lookups of stats, equipment and ranks. Clear fills an actor with the
 * built-in stat curves, and a described curve chunk then works on that same array, which Stat
 * reads. Defaults passed in Describe match those set in Clear and must be changed in both places.
 */
#include "runtime/database/LD_Player.h"

#include "runtime/database/LD_Arrays.h"

void TLcfPlayerLearningItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // clang-format off
    switch (id) {
    case 1: d.Int(Level, 1).Named("level"); break;
    case 2: d.Int(Skill, 1).Named("skill"); break;
    }
    // clang-format on
}

// A fresh entry teaches skill 1 at level 1.
void TLcfPlayerLearningItem::Clear()
{
    TCatalogItem::Clear();
    Level = 1;
    Skill = 1;
}

// The table is built on the first call and kept for the whole run, so the returned reference stays
// valid and later calls cost nothing more.
const std::array<int16_t, TLcfPlayerItem::kStatCount * TLcfPlayerItem::kLevelCount>& TLcfPlayerItem::BuiltInCurves()
{
    // HP and SP follow the first row, attack and defence the second, intelligence and agility
    // the third.
    static constexpr int16_t kRows[3][kLevelCount] = {
        {40,  43,  49,  55,  60,  66,  72,  79,  85,  92,  98,  105, 112, 120, 127, 135, 143,
         151, 160, 168, 177, 186, 195, 205, 215, 225, 236, 247, 258, 269, 281, 293, 305, 318,
         331, 345, 359, 373, 388, 404, 419, 436, 453, 471, 489, 508, 527, 547, 568, 600},
        {15, 16, 18, 19, 20,  22,  23,  25,  26,  28,  30,  31,  33,  35,  37,  38, 40,
         42, 44, 47, 49, 51,  53,  55,  58,  60,  63,  65,  68,  71,  74,  77,  80, 83,
         86, 89, 93, 96, 100, 103, 107, 111, 115, 119, 124, 128, 133, 138, 143, 150},
        {20,  22,  25,  28,  31,  34,  37,  40,  43,  46,  50,  53,  57,  61,  64,  68,  72,
         76,  81,  85,  89,  94,  98,  103, 108, 113, 119, 124, 129, 135, 141, 147, 153, 160,
         166, 173, 180, 187, 194, 202, 210, 218, 227, 236, 245, 254, 264, 274, 284, 300},
    };
    static const std::array<int16_t, kStatCount* kLevelCount> curves = [] {
        std::array<int16_t, kStatCount * kLevelCount> c{};
        for (int stat = 0; stat < kStatCount; ++stat) {
            for (int level = 0; level < kLevelCount; ++level) {
                // Integer division pairs the stats: 0 and 1 use row 0, 2 and 3 row 1, 4 and 5 row
                // 2. Stat 3 at loop level 9, which is actor level 10, goes to element 3 * 50 + 9 =
                // 159 and takes 28 from the second row.
                c[static_cast<size_t>(stat * kLevelCount + level)] = kRows[stat / 2][level];
            }
        }
        return c;
    }();
    return curves;
}

void TLcfPlayerItem::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    // clang-format off
    switch (id) {
    case 1: d.OptString(Name).Named("name"); break;
    case 2: d.OptString(Title).Named("title"); break;
    case 3: d.OptString(CharSet).Named("charSet"); break;
    case 4: d.Int(CharIndex, 0).Named("charIndex"); break;
    case 5: d.ByteDefault(Transparent, 0).Named("transparent"); break;
    case 7: d.Int(InitialLevel, 1).Named("initialLevel"); break;
    case 8: d.Int(MaxLevel, 50).Named("maxLevel"); break;
    // Actors start with critical hits allowed, whereas enemies start without them.
    case 9: d.ByteDefault(CanCritical, 1).Named("canCritical"); break;
    case 10: d.Int(CriticalChance, 30).Named("criticalChance"); break;
    case 15: d.OptString(FaceSet).Named("faceSet"); break;
    case 16: d.Int(FaceIndex, 0).Named("faceIndex"); break;
    case 21: d.ByteDefault(TwoWeapons, 0).Named("twoWeapons"); break;
    case 22: d.ByteDefault(EquipFixed, 0).Named("equipFixed"); break;
    case 23: d.ByteDefault(AutoBattle, 0).Named("autoBattle"); break;
    case 24: d.ByteDefault(StrongDefence, 0).Named("strongDefence"); break;
    // All six curves travel as one block of 6 * 50 = 300 values, so a change to kStatCount or
    // kLevelCount also changes the size of this chunk's array.
    case 31: d.Block(StatCurves).Named("statCurves"); break;
    case 41: d.Int(ExpBase, 30).Named("expBase"); break;
    case 42: d.Int(ExpIncrease, 30).Named("expIncrease"); break;
    case 43: d.Int(ExpCorrection, 0).Named("expCorrection"); break;
    case 51: d.Block(InitialEquipment).Named("initialEquipment"); break;
    case 56: d.Int(UnarmedAnimation, 1).Named("unarmedAnimation"); break;
    case 63: d.Object(Learning).Named("learning"); break;
    case 66: d.ByteDefault(UseSkillCommandName, 0).Named("useSkillCommandName"); break;
    case 67: d.OptString(SkillCommandName).Named("skillCommandName"); break;
    // Conditions and attributes share one default rank for actors, unlike enemies, which have a
    // separate one for each. The lookups below must keep using the same constant.
    case 71:
        DescribeTrimmedCount(d, ConditionCount, ConditionRanks, kDefaultRank, forReading).Named("conditionCount");
        break;
    case 72: d.Array(ConditionRanks, ConditionCount).Named("conditionRanks"); break;
    case 73:
        DescribeTrimmedCount(d, AttributeCount, AttributeRanks, kDefaultRank, forReading).Named("attributeCount");
        break;
    case 74: d.Array(AttributeRanks, AttributeCount).Named("attributeRanks"); break;
    }
    // clang-format on
}

void TLcfPlayerItem::Clear()
{
    TCatalogItem::Clear();
    Title.clear();
    CharSet.clear();
    CharIndex = 0;
    Transparent = 0;
    InitialLevel = 1;
    MaxLevel = 50;
    CanCritical = 1;
    CriticalChance = 30;
    FaceSet.clear();
    FaceIndex = 0;
    TwoWeapons = 0;
    EquipFixed = 0;
    AutoBattle = 0;
    StrongDefence = 0;
    // The array is copied, so editing one actor's curves leaves the shared table and other actors
    // alone.
    StatCurves = BuiltInCurves();
    ExpBase = 30;
    ExpIncrease = 30;
    ExpCorrection = 0;
    InitialEquipment.fill(0);
    UnarmedAnimation = 1;
    // No first entry is requested afterwards, in contrast to the action list of an enemy.
    Learning.Clear();
    UseSkillCommandName = 0;
    SkillCommandName.clear();
    ConditionCount = 0;
    ConditionRanks.clear();
    AttributeCount = 0;
    AttributeRanks.clear();
}

int32_t TLcfPlayerItem::Stat(int32_t stat, int32_t level) const
{
    // Levels count from 1 while the array counts from 0. Stat 1 at level 50 reads element 1 * 50 +
    // 50 - 1 = 99, which is 600 in the built-in curves. Without the check, level 0 of stat 1 would
    // read element 49, the last level of stat 0. The limit is the table's 50 levels; the actor's
    // own MaxLevel is not consulted.
    if (stat < 0 || stat >= kStatCount || level < 1 || level > kLevelCount) {
        return 0;
    }
    return StatCurves[static_cast<size_t>(stat * kLevelCount + level - 1)];
}

int32_t TLcfPlayerItem::InitialEquip(int32_t slot) const
{
    // Slots 0 to 4 are valid; a slot of -1 or 5 gives 0, the same value Clear puts in each slot.
    return slot >= 0 && slot < 5 ? InitialEquipment[static_cast<size_t>(slot)] : 0;
}

int32_t TLcfPlayerItem::ConditionRank(int32_t condition) const
{
    // With a cleared actor the count is 0, so each condition number gives rank 2.
    return ArrayEntry(ConditionRanks, ConditionCount, condition, kDefaultRank);
}

int32_t TLcfPlayerItem::AttributeRank(int32_t attribute) const
{
    return ArrayEntry(AttributeRanks, AttributeCount, attribute, kDefaultRank);
}
