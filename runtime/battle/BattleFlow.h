#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "runtime/battle/BattleActions.h"

class TLcfgMonster;
class TLcfgUnitItem;

// Raised by the end of a battle to leave all of its nested frame loops; only the battle scene
// catches it.
class ELcfBattleEnd : public std::exception {
public:
    const char* what() const noexcept override { return "battle end"; }
};

// How a battle ended, as written into the calling event's result cell.
enum class BattleResult : uint8_t { Victory = 0, Escape = 1, Defeat = 2, Aborted = 3 };

// What a victory brings: the sums over the present enemies and the items they dropped.
struct BattleRewards {
    int32_t Experience = 0;
    int32_t Gold = 0;
    std::vector<int32_t> Items;
};

// The rules of a battle's course that do not depend on windows: the set-up of the troop and the
// escape chance, the turn order, the end check, escape attempts and the rewards. The battle
// scene drives them frame by frame; the battle simulator drives them straight through.
class TBattleFlow {
public:
    TBattleFlow(TBattleStage& stage, TLcfgMonster& troop) : Actions(stage, troop), m_stage(stage), m_troop(troop) {}

    // Builds the troop's enemies, zeroes the turn counter and works out the escape chance; then
    // shows the opening lines (one per present enemy, then the first-strike line).
    void SetUp(int32_t troop, bool firstStrike);
    // clamp(150 - nearest(100 * enemies / party), 0, 100) of the two average agilities.
    static int32_t EscapeChanceFor(int32_t enemyAverage, int32_t partyAverage);

    // A new turn: the turn counter, the enemies' choices, the order list by initiative.
    void StartTurn();
    // Executes the turn of the first battler of the order list and removes it; false when the
    // list was empty (the first-strike turn is over then).
    bool RunNextBattler();
    // Defeat when every party member is permanently disabled (an empty party too), else victory
    // when no enemy lives, else nothing.
    std::optional<BattleResult> EndCheck() const;
    // Every actor does nothing; true when the party got away (the escape sound has played),
    // otherwise the chance has risen by 10.
    bool TryEscape();
    // The sums of the present enemies, drawing each drop against its chance in troop order.
    BattleRewards CollectRewards() const;
    // The victory texts and the rewards given: experience to every living member (with level-up
    // lines), the gold and the items.
    void Victory();
    void Defeat();

    TBattleActions Actions;
    bool FirstStrike = false;
    int32_t EscapeChance = 0;
    std::vector<TLcfgUnitItem*> Order;

private:
    TBattleStage& m_stage;
    TLcfgMonster& m_troop;
};

// Sum div count of the party's effective agilities, 1 when that comes out 0.
int32_t PartyAverageAgility(const std::vector<TLcfgUnitItem*>& party);
