/*
 * Describes monster groups as stored in the database, with their members, terrain table and battle
 * event pages, and answers a few questions the battle asks of them. Each Describe binds a chunk id
 * to a field, and each Clear supplies the values that stand when a chunk is absent. A group clears
 * its member and page lists, and a page clears its trigger. TurnMatches, MeetsOn and
 * PartyExhaustion only compute from their input and change nothing.
 */
#include "runtime/database/LD_MonGroup.h"

#include <algorithm>
#include <cmath>

#include "runtime/database/LD_Arrays.h"

void TLcfMonGroupMonsterItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // clang-format off
    switch (id) {
    // The default 1 matches Clear, so a member of monster 1 needs no chunk and still loads as
    // monster 1.
    case 1: d.Int(Monster, 1).Named("monster"); break;
    case 2: d.Int(X, 0).Named("x"); break;
    case 3: d.Int(Y, 0).Named("y"); break;
    case 4: d.ByteDefault(Hidden, 0).Named("hidden"); break;
    }
    // clang-format on
}

void TLcfMonGroupMonsterItem::Clear()
{
    TCatalogItem::Clear();
    Monster = 1;
    X = 0;
    Y = 0;
    Hidden = 0;
}

void TLcfBattleEventTrigger::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // clang-format off
    switch (id) {
    // The ranges and numbers below have their own chunks and keep their values whatever Flags
    // holds.
    case 1: d.Byte(Flags).Named("flags"); break;
    case 2: d.Int(SwitchANumber, 1).Named("switchA"); break;
    case 3: d.Int(SwitchBNumber, 1).Named("switchB"); break;
    case 4: d.Int(VariableNumber, 1).Named("variable"); break;
    case 5: d.Int(VariableAtLeast, 0).Named("variableAtLeast"); break;
    case 6: d.Int(TurnPeriod, 0).Named("turnPeriod"); break;
    case 7: d.Int(FirstTurn, 0).Named("firstTurn"); break;
    case 8: d.Int(ExhaustionLow, 0).Named("exhaustionLow"); break;
    case 9: d.Int(ExhaustionHigh, 100).Named("exhaustionHigh"); break;
    // Unlike the switch, variable and actor numbers, which start at 1, this one starts at 0.
    case 10: d.Int(EnemyIndex, 0).Named("enemyIndex"); break;
    case 11: d.Int(EnemyHpLow, 0).Named("enemyHpLow"); break;
    case 12: d.Int(EnemyHpHigh, 100).Named("enemyHpHigh"); break;
    case 13: d.Int(Actor, 1).Named("actor"); break;
    case 14: d.Int(ActorHpLow, 0).Named("actorHpLow"); break;
    case 15: d.Int(ActorHpHigh, 100).Named("actorHpHigh"); break;
    }
    // clang-format on
}

void TLcfBattleEventTrigger::Clear()
{
    Flags = 0;
    SwitchANumber = 1;
    SwitchBNumber = 1;
    VariableNumber = 1;
    VariableAtLeast = 0;
    TurnPeriod = 0;
    FirstTurn = 0;
    ExhaustionLow = 0;
    ExhaustionHigh = 100;
    EnemyIndex = 0;
    EnemyHpLow = 0;
    EnemyHpHigh = 100;
    Actor = 1;
    ActorHpLow = 0;
    ActorHpHigh = 100;
}

bool TLcfBattleEventTrigger::TurnMatches(int32_t turn) const
{
    // A period of 0 means one single turn, and it has to be handled before the remainder, which is
    // undefined for 0.
    if (TurnPeriod == 0) {
        return turn == FirstTurn;
    }
    // Compared in 64 bits so that no period or turn from a file can overflow.
    const int64_t period = TurnPeriod;
    // First turn 5 with period 3 matches turns 5, 8 and 11. Turn 2 has the same remainder, 2, but
    // comes before the first turn and is refused.
    return turn >= FirstTurn && int64_t{turn} % period == int64_t{FirstTurn} % period;
}

void TLcfBattleEventPageItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // clang-format off
    switch (id) {
    case 2: d.Object(Trigger).Named("trigger"); break;
    // Both script chunks are described by helpers of the base page, whose Clear also resets what
    // it holds; only the trigger is added here.
    case 11: DescribeScriptLength(d); d.Named("scriptLength"); break;
    case 12: DescribeScriptBlock(d); d.Named("script"); break;
    }
    // clang-format on
}

void TLcfBattleEventPageItem::Clear()
{
    TLcfBaseEventPageItem::Clear();
    Trigger.Clear();
}

void TLcfMonGroupItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // clang-format off
    switch (id) {
    case 1: d.OptString(Name).Named("name"); break;
    case 2: d.Object(Members).Named("members"); break;
    // The count has an id below that of the array, which is described with it, and MeetsOn passes
    // the same pair on.
    case 4: d.Int(TerrainCount, 0).Named("terrainCount"); break;
    case 5: d.Array(Terrains, TerrainCount).Named("terrains"); break;
    case 11: d.Object(Pages).Named("pages"); break;
    }
    // clang-format on
}

void TLcfMonGroupItem::Clear()
{
    TCatalogItem::Clear();
    Members.Clear();
    TerrainCount = 0;
    Terrains.clear();
    Pages.Clear();
    // The returned page is ignored; the call is there for page 1 itself, so it has to follow the
    // clearing of the list.
    Pages.Item(1);
}

bool TLcfMonGroupItem::MeetsOn(int32_t terrain) const
{
    return ArrayEntry(Terrains, TerrainCount, terrain, 1) != 0;
}

int32_t PartyExhaustion(int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp)
{
    // A maximum of 0 is replaced by 1 to avoid dividing by zero, so 0 of 0 counts as an empty
    // share.
    const double hpShare = static_cast<double>(hp) / (maxHp == 0 ? 1 : maxHp);
    const double spShare = static_cast<double>(sp) / (maxSp == 0 ? 1 : maxSp);
    // HP weighs twice as much as SP. With 30 of 100 HP and 10 of 40 SP the sum is 0.6 + 0.25,
    // which gives 28.33, cut to 28, and an exhaustion of 72. Full HP with no SP at all gives 66
    // and so 34.
    const double share = std::trunc((hpShare * 2 + spShare) * 100 / 3);
    // Sane parties give 0-100; the clamp only keeps absurd numbers from overflowing.
    return 100 - static_cast<int32_t>(std::clamp(share, -1.0e9, 1.0e9));
}
