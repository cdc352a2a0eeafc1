#pragma once

#include "tonvex/PcmData.h"

#include <cstddef>
#include <cstdint>

namespace tonvex {
enum class Looping { No, Yes };

// Plays decoded sound at the output rate by linear interpolation with a 32.32 fixed-point step.
// A step of exactly 1.0 copies the frames unchanged; a larger step plays faster and higher.
class Resampler {
public:
    Resampler() = default;
    Resampler(const PcmData* pcm, Looping looping) : m_pcm(pcm), m_looping(looping) {}

    void setStep(std::uint64_t step) { m_step = step == 0 ? 1 : step; }

    // Writes up to `frames` interleaved stereo frames; returns how many were written (fewer when
    // a sound that does not loop reached its end, or sound still being read ran out of frames).
    std::size_t read(float* stereo, std::size_t frames);
    // The same frames, scaled by the gains and added onto a stereo mix.
    std::size_t mixInto(float* mix, std::size_t frames, float gainLeft, float gainRight);

    bool finished() const { return m_finished; }
    // How often a looping sound has wrapped around to its start.
    std::uint32_t wraps() const { return m_wraps; }
    std::uint64_t positionFrames() const { return m_position >> 32; }

private:
    template <typename Emit> std::size_t produce(std::size_t frames, Emit emit);

    const PcmData* m_pcm = nullptr;
    Looping m_looping = Looping::No;
    std::uint64_t m_position = 0; // 32.32 fixed point, in source frames
    std::uint64_t m_step = std::uint64_t{1} << 32;
    std::uint32_t m_wraps = 0;
    bool m_finished = false;
};
} // namespace tonvex
