#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/battle/BattleFlow.h"

// A whole battle run without windows, for authors balancing their games and for tests: the
// database's battle-test party against a troop on a game state of its own, the auto command at
// every party command, the random source seeded. It follows the battle scene's course, battle
// events included (their messages are dismissed at once, choices take the first answer). The
// log holds the party at the start, one entry per shown line (UTF-8, as the reader sees it), per
// message window line and per turn, the result and the party's HP at the end.
struct BattleSimulation {
    BattleResult Result = BattleResult::Aborted;
    int32_t Turns = 0;
    std::vector<std::string> Log;
};

// Runs troop against the current database's battle-test party; a battle still going after
// maxTurns turns ends as aborted.
BattleSimulation SimulateBattle(int32_t troop, uint32_t seed, int32_t maxTurns = 1000);
