#include "runtime/battle/BattleRandom.h"

#include <ctime>

namespace {

TSeededBattleRandom& builtIn()
{
    // A game is seeded from the clock once; tools and tests seed it themselves.
    static TSeededBattleRandom source(static_cast<uint32_t>(std::time(nullptr)));
    return source;
}

TBattleRandomSource* g_current = nullptr;

TBattleRandomSource& current()
{
    return g_current ? *g_current : builtIn();
}

} // namespace

int32_t TSeededBattleRandom::Next(int32_t n)
{
    m_state = m_state * 0x08088405u + 1u;
    if (n < 1) {
        return 0;
    }
    // The high bits of the product spread evenly over 0 .. n - 1.
    return static_cast<int32_t>((static_cast<uint64_t>(m_state) * static_cast<uint64_t>(n)) >> 32);
}

int32_t BattleRandom(int32_t n)
{
    return current().Next(n);
}

void SeedBattleRandom(uint32_t seed)
{
    builtIn().Seed(seed);
    g_current = nullptr;
}

TScopedBattleRandom::TScopedBattleRandom(TBattleRandomSource& source) : m_previous(g_current)
{
    g_current = &source;
}

TScopedBattleRandom::~TScopedBattleRandom()
{
    g_current = m_previous;
}
