#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "runtime/velin/VelinSheet.h"

class TVelinBoard;
struct TLcfgScreenColors;

// The particles of the weather and the small sheet they are drawn from. The particles live in a
// 320 x 160 field that is tiled over the screen and moves with the map (the screen's effect
// offsets), so a hundred of them fill the picture.
//
// Rain and snow are the two kinds that saved games of every version know. Fog and sandstorm come
// after them: fog is a drifting veil over the whole picture, the sandstorm a fast sideways drift
// of grains; both keep the strengths 0 ... 2 of the others.
class TLcfgWeather {
public:
    enum Kind : int32_t { None = 0, Rain = 1, Snow = 2, Fog = 3, Sandstorm = 4 };

    static constexpr int kParticles = 100;
    static constexpr int kFieldWidth = 320;
    static constexpr int kFieldHeight = 160;

    struct Particle {
        int32_t Life = 0;
        int32_t X = 0;
        int32_t Y = 0;
        friend bool operator==(const Particle&, const Particle&) = default;
    };

    // Where the tiled field stands on the screen: the effect offsets (1/16 pixel) and the shake.
    struct Placement {
        int32_t OffsetX = 0;
        int32_t OffsetY = 0;
        int32_t ShakeX = 0;
        int32_t ShakeY = 0;
    };

    TLcfgWeather();

    // Every particle gets a random life 0 ... 39 and a random place.
    void Scatter();
    // One frame of the kind's particles.
    void Update(int32_t kind);
    // The particles of the kind (20 + 40 x strength of them) with the screen's tint and flash.
    void Draw(TVelinBoard& board, int32_t kind, int32_t strength, const TLcfgScreenColors& colors,
              const Placement& placement);

    // The random source of the particles; tests seed it to draw the same weather every time.
    void Seed(uint32_t seed) { m_random.seed(seed); }
    // Uniform in 0 ... n - 1.
    int32_t Random(int32_t n);

    const std::array<Particle, kParticles>& Particles() const { return m_particles; }
    std::array<Particle, kParticles>& Particles() { return m_particles; }
    // How many particles the strength shows.
    static int VisibleCount(int32_t strength);
    TVelinSheet& Sheet() { return m_sheet; }

    // The pieces of the sheet.
    static constexpr int kStreakWidth = 6;
    static constexpr int kStreakHeight = 24;
    static constexpr int kFlakeY = 24;
    static constexpr int kFlakeSize = 2;
    static constexpr int kSandY = 24;
    static constexpr int kSandX = 2;
    static constexpr int kSandWidth = 3;
    static constexpr int kSandHeight = 1;

private:
    void drawTiled(TVelinBoard& board, const TRect& piece, const Particle& particle, const Placement& placement);
    void drawFog(TVelinBoard& board, int32_t strength, const Placement& placement);

    std::array<Particle, kParticles> m_particles{};
    TVelinSheet m_sheet;
    TVelinSheet m_fog;
    int32_t m_fogDrift = 0;
    std::mt19937 m_random;
};
