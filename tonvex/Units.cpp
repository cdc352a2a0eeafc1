#include "tonvex/Units.h"

#include "tonvex/AudioFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tonvex {
float volumeToGain(int volume)
{
    double v = std::clamp(volume, 0, 100) / 100.0;
    return static_cast<float>(v * v);
}

StereoGain balanceToGain(int balance)
{
    double angle = std::clamp(balance, 0, 100) / 100.0 * (std::numbers::pi / 2.0);
    // cos and sin keep left² + right² constant; the factor √2 makes the centre 1.0 so that a
    // sound at the usual balance plays at exactly its own level.
    double left = std::cos(angle) * std::numbers::sqrt2;
    double right = std::sin(angle) * std::numbers::sqrt2;
    // cos(π/2) is not exactly 0 in floating point; a hard pan must silence the other side.
    if (balance <= 0) {
        right = 0.0;
    }
    if (balance >= 100) {
        left = 0.0;
    }
    return StereoGain{static_cast<float>(left), static_cast<float>(right)};
}

double tempoFactor(int tempo)
{
    return std::clamp(tempo, kMinTempo, kMaxTempo) / 100.0;
}

std::uint64_t resampleStep(int sourceRate, int tempo)
{
    std::uint64_t rate = static_cast<std::uint64_t>(std::max(sourceRate, 1));
    std::uint64_t percent = static_cast<std::uint64_t>(std::clamp(tempo, kMinTempo, kMaxTempo));
    return (rate << 32) / 100u * percent / static_cast<std::uint64_t>(kOutputRate);
}

std::uint64_t millisecondsToFrames(std::int64_t milliseconds)
{
    if (milliseconds <= 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(milliseconds) * kOutputRate / 1000u;
}
} // namespace tonvex
