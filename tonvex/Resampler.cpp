#include "tonvex/Resampler.h"

namespace tonvex {
std::size_t Resampler::read(float* stereo, std::size_t frames)
{
    if (!m_pcm || m_finished) {
        return 0;
    }
    const std::size_t total = m_pcm->frames();
    if (total == 0) {
        m_finished = true;
        return 0;
    }
    const std::int16_t* s = m_pcm->samples.data();
    const bool mono = m_pcm->channels == 1;
    const bool loops = m_looping == Looping::Yes;
    constexpr float kFracScale = 1.0f / 4294967296.0f;
    std::size_t written = 0;
    while (written < frames) {
        std::size_t index = static_cast<std::size_t>(m_position >> 32);
        if (index >= total) {
            if (!loops) {
                m_finished = true;
                break;
            }
            m_position -= static_cast<std::uint64_t>(total) << 32;
            ++m_wraps;
            continue;
        }
        // The frame after the last one is the first one for a loop and silence otherwise, so
        // that both the loop seam and the end stay smooth.
        std::size_t nextIndex = index + 1;
        bool nextIsSilence = false;
        if (nextIndex >= total) {
            nextIndex = 0;
            nextIsSilence = !loops;
        }
        float frac = static_cast<float>(m_position & 0xFFFFFFFFu) * kFracScale;
        float l0, r0, l1, r1;
        if (mono) {
            l0 = r0 = s[index];
            l1 = r1 = nextIsSilence ? 0.0f : s[nextIndex];
        } else {
            l0 = s[2 * index];
            r0 = s[2 * index + 1];
            l1 = nextIsSilence ? 0.0f : s[2 * nextIndex];
            r1 = nextIsSilence ? 0.0f : s[2 * nextIndex + 1];
        }
        stereo[2 * written] = l0 + (l1 - l0) * frac;
        stereo[2 * written + 1] = r0 + (r1 - r0) * frac;
        ++written;
        m_position += m_step;
    }
    return written;
}
} // namespace tonvex
