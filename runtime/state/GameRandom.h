#pragma once

#include <cstdint>

// The game's one source of random draws: battles (initiative, damage variance, enemy choices),
// encounters, wandering events, the interpreter's random operands and the random transitions.
// One seeded source makes a whole session reproducible: a headless run with the same seed and
// the same input plays the same game, so a play-through test or a soak crash replays exactly.
class TGameRandomSource {
public:
    virtual ~TGameRandomSource() = default;
    // A whole number in 0 .. n - 1; 0 when n < 1.
    virtual int32_t Next(int32_t n) = 0;
};

// A 32-bit linear congruential generator: the same sequence on every machine and compiler,
// unlike the standard library's distributions.
class TSeededGameRandom : public TGameRandomSource {
public:
    explicit TSeededGameRandom(uint32_t seed = 0) : m_state(seed) {}
    int32_t Next(int32_t n) override;
    void Seed(uint32_t seed) { m_state = seed; }

private:
    uint32_t m_state;
};

// random(n): uniform in 0 .. n - 1, 0 when n < 1.
int32_t GameRandom(int32_t n);
// Seeds the built-in source (and makes it current again). Until seeded it starts from seed 1.
void SeedGameRandom(uint32_t seed);

// Puts another source in place for the lifetime of this object (tests, the battle simulator).
class TScopedGameRandom {
public:
    explicit TScopedGameRandom(TGameRandomSource& source);
    ~TScopedGameRandom();
    TScopedGameRandom(const TScopedGameRandom&) = delete;
    TScopedGameRandom& operator=(const TScopedGameRandom&) = delete;

private:
    TGameRandomSource* m_previous;
};
