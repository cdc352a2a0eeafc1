#include "runtime/state/GameRandom.h"

namespace {

TSeededGameRandom& builtIn()
{
    // The program seeds it as it starts (from --seed, or the clock for a game in a window); until
    // then it starts from a fixed seed, so a tool or an in-process test that never seeds it still
    // draws the same numbers on every run instead of ones that change with the second it started.
    static TSeededGameRandom source(1u);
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
