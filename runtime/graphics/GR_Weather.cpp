/*
 * Animates and draws rain, snow, sandstorm and fog from two small sheets painted in the
 * constructor. The first three share one pool of particles: Update ages, moves and revives them,
 * and Draw shows the first few according to strength, repeated around the view. Fog uses only a
 * drift counter and a tiled veil. Movement happens in Update alone, so drawing twice does not
 * speed up the weather.
 */
#include "runtime/graphics/GR_Weather.h"

#include <algorithm>

#include "runtime/graphics/GR_ScreenColors.h"
#include "runtime/velin/VelinBoard.h"

namespace {

constexpr int kSheetWidth = 6;
constexpr int kSheetHeight = 26;
// Longer than the life in any rule, so after Scatter some particles stay hidden until they have
// aged into range, and they do not all start at once.
constexpr int kStartLife = 40;

struct KindRule {
    int32_t Life;    // life of a reborn particle
    int32_t Rebirth; // a dead particle comes back with probability 1 / Rebirth per frame
    int32_t Opacity; // opacity per life point is life x (strength + Opacity)
};

constexpr KindRule kRain{12, 10, 5};
constexpr KindRule kSnow{30, 20, 7};
constexpr KindRule kSand{16, 8, 10};

// The fog veil: a tile of soft grey that drifts slowly over the map.
constexpr int kFogSize = 64;

} // namespace

TLcfgWeather::TLcfgWeather() : m_random(20000)
{
    m_sheet.Transparent = true;
    m_sheet.SetSize(kSheetWidth, kSheetHeight);
    m_sheet.SetPaletteEntry(1, 255, 255, 255);
    m_sheet.SetPaletteEntry(2, 224, 196, 136);
    // A rain streak slanting down to the left...
    for (int r = 0; r < kStreakHeight; ++r) {
        // One pixel left for every four rows down, the same slope as the rain's movement in
        // Update.
        m_sheet.Row(r)[kStreakWidth - 1 - r / 4] = 1;
    }
    // ... a snowflake, and a grain of sand beside it.
    for (int y = 0; y < kFlakeSize; ++y) {
        for (int x = 0; x < kFlakeSize; ++x) {
            m_sheet.Row(kFlakeY + y)[x] = 1;
        }
    }
    for (int x = 0; x < kSandWidth; ++x) {
        m_sheet.Row(kSandY)[kSandX + x] = 2;
    }
    m_sheet.UpdateColors();

    m_fog.Transparent = true;
    m_fog.SetSize(kFogSize, kFogSize);
    m_fog.SetPaletteEntry(1, 200, 200, 208);
    m_fog.SetPaletteEntry(2, 232, 232, 240);
    // Two greys in soft diagonal bands, so the veil shows it drifts; the tile wraps seamlessly.
    for (int y = 0; y < kFogSize; ++y) {
        for (int x = 0; x < kFogSize; ++x) {
            // Adding kFogSize keeps x - y from going negative, where division would round the
            // other way. A shift by 64 changes the sum by 8 + 4 or 8 - 4, both even, so the bands
            // meet at the tile's edges.
            m_fog.Row(y)[x] = ((x + y) / 8 + (x - y + kFogSize) / 16) % 2 == 0 ? 1 : 2;
        }
    }
    m_fog.UpdateColors();
    Scatter();
}

int32_t TLcfgWeather::Random(int32_t n)
{
    // Also keeps a zero or negative n away from the modulo; no random number is used up then.
    if (n <= 1) {
        return 0;
    }
    return static_cast<int32_t>(m_random() % static_cast<uint32_t>(n));
}

void TLcfgWeather::Scatter()
{
    for (Particle& p : m_particles) {
        p.Life = Random(kStartLife);
        p.X = Random(kFieldWidth);
        p.Y = Random(kFieldHeight);
    }
    m_fogDrift = 0;
}

int TLcfgWeather::VisibleCount(int32_t strength)
{
    // Strengths -1, 0, 1 and 2 give 0, 20, 60 and 100 particles, held to the size of the pool.
    return std::clamp(20 + 40 * std::clamp(strength, -1, 2), 0, kParticles);
}

void TLcfgWeather::Update(int32_t kind)
{
    const KindRule* rule = nullptr;
    switch (kind) {
    case Rain:
        rule = &kRain;
        break;
    case Snow:
        rule = &kSnow;
        break;
    case Sandstorm:
        rule = &kSand;
        break;
    case Fog:
        ++m_fogDrift;
        return;
    default:
        return;
    }
    // The whole pool moves whatever the strength, so particles that a stronger weather adds are
    // already in motion.
    for (Particle& p : m_particles) {
        if (p.Life > 0) {
            --p.Life;
            switch (kind) {
            case Rain:
                p.X -= 1;
                p.Y += 4;
                break;
            case Snow:
                p.X -= Random(2);
                p.Y += 2 + Random(2);
                break;
            default:
                p.X -= 6 + Random(3);
                p.Y += Random(2);
                break;
            }
        } else if (Random(rule->Rebirth) == 0) {
            p.X = Random(kFieldWidth);
            p.Y = Random(kFieldHeight);
            p.Life = rule->Life;
        }
    }
}

void TLcfgWeather::Draw(TVelinBoard& board, int32_t kind, int32_t strength, const TLcfgScreenColors& colors,
                        const Placement& placement)
{
    if (kind == Fog) {
        ApplyScreenColors(m_fog, colors);
        drawFog(board, strength, placement);
        return;
    }
    const KindRule* rule = nullptr;
    TRect piece;
    switch (kind) {
    case Rain:
        rule = &kRain;
        piece = Bounds(0, 0, kStreakWidth, kStreakHeight);
        break;
    case Snow:
        rule = &kSnow;
        piece = Bounds(0, kFlakeY, kFlakeSize, kFlakeSize);
        break;
    case Sandstorm:
        rule = &kSand;
        piece = Bounds(kSandX, kSandY, kSandWidth, kSandHeight);
        break;
    default:
        return;
    }
    ApplyScreenColors(m_sheet, colors);
    const int count = VisibleCount(strength);
    for (int i = 0; i < count; ++i) {
        const Particle& p = m_particles[static_cast<size_t>(i)];
        // After a change of kind, lives can exceed the new rule: a snowflake with 30 left stays
        // hidden in rain until it is down to 12.
        if (p.Life < 1 || p.Life > rule->Life) {
            continue;
        }
        // Particles fade as they age: rain at strength 1 goes from 12 x 6 = 72 down to 6. The
        // product is computed wide because strength is not limited here.
        m_sheet.Opacity =
            static_cast<int>(std::clamp<int64_t>(int64_t{p.Life} * (int64_t{strength} + rule->Opacity), 0, 255));
        drawTiled(board, piece, p, placement);
    }
}

void TLcfgWeather::drawTiled(TVelinBoard& board, const TRect& piece, const Particle& particle,
                             const Placement& placement)
{
    // Offsets are in 1/16 pixel, while particle positions and shake are in pixels.
    const int baseX = placement.OffsetX / 16 + particle.X + placement.ShakeX;
    const int baseY = placement.OffsetY / 16 + particle.Y + placement.ShakeY;
    // Twelve copies, one field apart, let particles that left the field or were moved by the
    // scroll still appear in the view.
    for (int k = -1; k <= 1; ++k) {
        for (int j = -1; j <= 2; ++j) {
            board.Draw(baseX + kFieldWidth * k, baseY + kFieldHeight * j, m_sheet, piece);
        }
    }
}

void TLcfgWeather::drawFog(TVelinBoard& board, int32_t strength, const Placement& placement)
{
    // Gives opacity 48, 80 or 112; strengths outside 0 ... 2 are held to the nearest end.
    m_fog.Opacity = 48 + 32 * std::clamp(strength, 0, 2);
    // The veil drifts a pixel every four frames and stays fixed to the map like the particles.
    const int left = (placement.OffsetX / 16 + m_fogDrift / 4 + placement.ShakeX) % kFogSize - kFogSize;
    // The remainder lies in -63 ... 63, so after subtracting 64 the first tile starts above the
    // view and leaves no gap. Only left includes the drift, so the veil moves sideways.
    const int top = (placement.OffsetY / 16 + placement.ShakeY) % kFogSize - kFogSize;
    const TRect tile = m_fog.GetBounds();
    for (int y = top; y < board.Height(); y += kFogSize) {
        for (int x = left; x < board.Width(); x += kFogSize) {
            board.Draw(x, y, m_fog, tile);
        }
    }
}
