#pragma once

#include <cstdint>

// The random draws of battles and of everything battlers decide (initiative, damage variance,
// condition wear-off, enemy action choice). They all come from one source so that a battle
// started from the same seed plays out the same way: the battle simulator and the tests seed
// it or put a scripted source in its place.
class TBattleRandomSource {
public:
    virtual ~TBattleRandomSource() = default;
    // A whole number in 0 .. n - 1; 0 when n < 1.
    virtual int32_t Next(int32_t n) = 0;
};

// A 32-bit linear congruential generator: the same sequence on every machine and compiler,
// unlike the standard library's distributions.
class TSeededBattleRandom : public TBattleRandomSource {
public:
    explicit TSeededBattleRandom(uint32_t seed = 0) : m_state(seed) {}
    int32_t Next(int32_t n) override;
    void Seed(uint32_t seed) { m_state = seed; }

private:
    uint32_t m_state;
};

// random(n) of the battle rules: uniform in 0 .. n - 1, 0 when n < 1.
int32_t BattleRandom(int32_t n);
// Seeds the built-in source (and makes it current again).
void SeedBattleRandom(uint32_t seed);

// Puts another source in place for the lifetime of this object (tests, the simulator).
class TScopedBattleRandom {
public:
    explicit TScopedBattleRandom(TBattleRandomSource& source);
    ~TScopedBattleRandom();
    TScopedBattleRandom(const TScopedBattleRandom&) = delete;
    TScopedBattleRandom& operator=(const TScopedBattleRandom&) = delete;

private:
    TBattleRandomSource* m_previous;
};
