#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/battle/BattleFlow.h"

// A whole battle run without windows, for authors balancing their games and for tests: the
// database's battle-test party against a troop, every command automatic, the random source
// seeded. No battle events run. The log holds one entry per shown line (UTF-8), per message
// window text and per turn.
struct BattleSimulation {
    BattleResult Result = BattleResult::Aborted;
    int32_t Turns = 0;
    std::vector<std::string> Log;
};

// Runs troop against the current database's battle-test party; a battle still going after
// maxTurns turns ends as aborted.
BattleSimulation SimulateBattle(int32_t troop, uint32_t seed, int32_t maxTurns = 1000);
