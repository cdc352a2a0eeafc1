#include "runtime/state/GameRandom.h"

#include <ctime>

namespace {

TSeededGameRandom& builtIn()
{
    // A game is seeded from the clock once; tools and tests seed it themselves.
    static TSeededGameRandom source(static_cast<uint32_t>(std::time(nullptr)));
    return source;
}

TGameRandomSource* g_current = nullptr;

TGameRandomSource& current()
{
    return g_current ? *g_current : builtIn();
}

} // namespace

int32_t TSeededGameRandom::Next(int32_t n)
{
    m_state = m_state * 0x08088405u + 1u;
    if (n < 1) {
        return 0;
    }
    // The high bits of the product spread evenly over 0 .. n - 1.
    return static_cast<int32_t>((static_cast<uint64_t>(m_state) * static_cast<uint64_t>(n)) >> 32);
}

int32_t GameRandom(int32_t n)
{
    return current().Next(n);
}

void SeedGameRandom(uint32_t seed)
{
    builtIn().Seed(seed);
    g_current = nullptr;
}

TScopedGameRandom::TScopedGameRandom(TGameRandomSource& source) : m_previous(g_current)
{
    g_current = &source;
}

TScopedGameRandom::~TScopedGameRandom()
{
    g_current = m_previous;
}
