/*
 * Ties the chunk ids of a condition record to its fields and sets the values the record holds
 * before a chunk is read. Describe handles one id per call: two runs of ids land in arrays, the
 * rest go through a switch. Clear and Describe work as a pair: a chunk left out at its default is
 * restored by what Clear set, so a default changed in one has to be changed in the other.
 */
#include "runtime/database/LD_Status.h"

namespace {
// Shared by Describe and Clear, so that the value left out and the value restored stay the same
// for each rank.
constexpr std::array<int32_t, 5> kDefaultChances = {100, 80, 60, 30, 0};
constexpr const char* kChanceNames[5] = {"chanceA", "chanceB", "chanceC", "chanceD", "chanceE"};
constexpr const char* kHalvesNames[4] = {"halvesAttack", "halvesDefence", "halvesIntelligence", "halvesAgility"};
} // namespace

void TLcfStatusItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // Ids 11-15 are ranks 0-4: id 13 gives rank 2, so Chances[2] with default 60 under the name
    // chanceC.
    if (id >= 11 && id <= 15) {
        const size_t rank = static_cast<size_t>(id - 11);
        d.Int(Chances[rank], kDefaultChances[rank]).Named(kChanceNames[rank]);
        return;
    }
    // Id 33 becomes index 2, halvesIntelligence; the range test keeps the index inside the four
    // elements.
    if (id >= 31 && id <= 34) {
        d.ByteDefault(Halves[static_cast<size_t>(id - 31)], 0).Named(kHalvesNames[id - 31]);
        return;
    }
    // Condition 1 clears colour and priority to 5 and 100, not to the written defaults 6 and
    // 50; leaving a 6 or a 50 out of its record would load back as 5 or 100. So record 1
    // always writes them.
    const TCatalogOmit knockOut = Number == 1 ? TCatalogOmit::Never : TCatalogOmit::Default;
    // clang-format off
    switch (id) {
    case 1: d.OptString(Name).Named("name"); break;
    case 2: d.Byte(Kind).Named("kind"); break;
    case 3: d.Int(Color, 6, knockOut).Named("color"); break;
    case 4: d.Int(Priority, 50, knockOut).Named("priority"); break;
    case 5: d.Byte(StatusRestriction).Named("restriction"); break;
    case 21: d.Int(MinTurns, 0).Named("minTurns"); break;
    case 22: d.Int(WearOffChance, 0).Named("wearOffChance"); break;
    case 23: d.Int(PhysicalCureChance, 0).Named("physicalCureChance"); break;
    case 35: d.Int(HitRate, 100).Named("hitRate"); break;
    case 41: d.ByteDefault(LimitsByAttack, 0).Named("limitsByAttack"); break;
    case 42: d.Int(AttackLimit, 0).Named("attackLimit"); break;
    case 43: d.ByteDefault(LimitsByIntelligence, 0).Named("limitsByIntelligence"); break;
    case 44: d.Int(IntelligenceLimit, 0).Named("intelligenceLimit"); break;
    case 51: d.OptString(ActorMessage).Named("actorMessage"); break;
    case 52: d.OptString(EnemyMessage).Named("enemyMessage"); break;
    case 53: d.OptString(AlreadyMessage).Named("alreadyMessage"); break;
    case 54: d.OptString(LastsMessage).Named("lastsMessage"); break;
    case 55: d.OptString(WearsOffMessage).Named("wearsOffMessage"); break;
    case 61: d.Int(HpTurnPercent, 0).Named("hpTurnPercent"); break;
    case 62: d.Int(HpTurnPoints, 0).Named("hpTurnPoints"); break;
    case 63: d.Int(HpStepInterval, 0).Named("hpStepInterval"); break;
    case 64: d.Int(HpStepPoints, 0).Named("hpStepPoints"); break;
    case 65: d.Int(SpTurnPercent, 0).Named("spTurnPercent"); break;
    case 66: d.Int(SpTurnPoints, 0).Named("spTurnPoints"); break;
    case 67: d.Int(SpStepInterval, 0).Named("spStepInterval"); break;
    case 68: d.Int(SpStepPoints, 0).Named("spStepPoints"); break;
    }
    // clang-format on
}

void TLcfStatusItem::Clear()
{
    TCatalogItem::Clear();
    // Clear relies on Number already being set: the constructor hands it to the base class before
    // calling Clear, and record 1 would otherwise start with the ordinary values.
    const bool knockOut = Number == 1;
    Kind = knockOut ? 1 : 0;
    Color = knockOut ? 5 : 6;
    Priority = knockOut ? 100 : 50;
    StatusRestriction = knockOut ? CannotAct : None;
    Chances = kDefaultChances;
    MinTurns = 0;
    WearOffChance = 0;
    PhysicalCureChance = 0;
    Halves.fill(0);
    HitRate = 100;
    LimitsByAttack = 0;
    AttackLimit = 0;
    LimitsByIntelligence = 0;
    IntelligenceLimit = 0;
    ActorMessage.clear();
    EnemyMessage.clear();
    AlreadyMessage.clear();
    LastsMessage.clear();
    WearsOffMessage.clear();
    HpTurnPercent = HpTurnPoints = HpStepInterval = HpStepPoints = 0;
    SpTurnPercent = SpTurnPoints = SpStepInterval = SpStepPoints = 0;
}

// The range is tested before the cast, as a negative rank would turn into a huge index. With the
// default chances, rank 1 gives 80 and rank 5 gives 0.
int32_t TLcfStatusItem::Chance(int32_t rank) const
{
    return rank >= 0 && rank < 5 ? Chances[static_cast<size_t>(rank)] : 0;
}
