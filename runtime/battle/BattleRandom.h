#pragma once

#include "runtime/state/GameRandom.h"

// Battles draw from the game's one random source, so that a battle started from the same seed
// plays out the same way; these are its names in the battle rules.
using TBattleRandomSource = TGameRandomSource;
using TSeededBattleRandom = TSeededGameRandom;
using TScopedBattleRandom = TScopedGameRandom;

// random(n) of the battle rules: uniform in 0 .. n - 1, 0 when n < 1.
inline int32_t BattleRandom(int32_t n)
{
    return GameRandom(n);
}
inline void SeedBattleRandom(uint32_t seed)
{
    SeedGameRandom(seed);
}
