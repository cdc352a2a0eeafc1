#include "tonvex/Resampler.h"

#include <algorithm>

namespace tonvex {
namespace {
// The fraction is taken to 16 bits, through a signed 32-bit value: converting that to float is a
// single instruction, where the unsigned 64-bit one is a slow sequence.
constexpr float kFracScale = 1.0f / 65536.0f;
constexpr std::uint64_t kOne = std::uint64_t{1} << 32;

float fractionOf(std::uint64_t position)
{
    return static_cast<float>(static_cast<std::int32_t>((position >> 16) & 0xFFFFu)) * kFracScale;
}

// Writes the frames it makes into a stereo buffer.
struct Store {
    float* out;
    void operator()(std::size_t i, float l, float r) const
    {
        out[2 * i] = l;
        out[2 * i + 1] = r;
    }
};

// Adds the frames it makes, scaled, onto a stereo mix.
struct Accumulate {
    float* mix;
    float gainLeft, gainRight;
    void operator()(std::size_t i, float l, float r) const
    {
        mix[2 * i] += l * gainLeft;
        mix[2 * i + 1] += r * gainRight;
    }
};

// The inner loop, for a stretch where every frame and the one after it lie inside the sound.
template <int Channels, typename Emit>
void interpolate(const std::int16_t* s, std::uint64_t& position, std::uint64_t step, std::size_t n, Emit emit)
{
    if (step == kOne && (position & 0xFFFFFFFFu) == 0) {
        // The usual case (the output rate at normal tempo): a plain copy.
        const std::int16_t* p = s + (position >> 32) * Channels;
        for (std::size_t i = 0; i < n; ++i) {
            emit(i, p[i * Channels], p[i * Channels + Channels - 1]);
        }
        position += n * kOne;
        return;
    }
    // Integer interpolation with a 15-bit fraction, rounded: (b - a) * f + half stays within 32
    // bits, and only the result is converted to float (a quarter faster than all in float).
    std::uint64_t pos = position;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int16_t* p = s + (pos >> 32) * Channels;
        const std::int32_t f = static_cast<std::int32_t>((pos >> 17) & 0x7FFFu);
        const std::int32_t l = p[0] + (((p[Channels] - p[0]) * f + 0x4000) >> 15);
        if constexpr (Channels == 1) {
            emit(i, static_cast<float>(l), static_cast<float>(l));
        } else {
            const std::int32_t r = p[1] + (((p[3] - p[1]) * f + 0x4000) >> 15);
            emit(i, static_cast<float>(l), static_cast<float>(r));
        }
        pos += step;
    }
    position = pos;
}

template <typename Emit> struct Offset {
    Emit emit;
    std::size_t base;
    void operator()(std::size_t i, float l, float r) const { emit(base + i, l, r); }
};
} // namespace

template <typename Emit> std::size_t Resampler::produce(std::size_t frames, Emit emit)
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
    // Sound still being read plays as far as it is filled in, then waits (silent) for the rest.
    const std::size_t ready = m_pcm->readyFrames();
    const bool partial = ready < total;
    // Positions below this have their next frame inside the sound (and filled in) too.
    const std::uint64_t innerEnd = static_cast<std::uint64_t>((partial ? ready : total) - (ready > 0 ? 1 : 0)) << 32;
    std::size_t written = 0;
    while (written < frames) {
        if (partial && m_position >= innerEnd) {
            break;
        }
        if (m_position < innerEnd) {
            std::uint64_t fit = (innerEnd - m_position + m_step - 1) / m_step;
            std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(fit, frames - written));
            Offset<Emit> at{emit, written};
            if (mono) {
                interpolate<1>(s, m_position, m_step, n, at);
            } else {
                interpolate<2>(s, m_position, m_step, n, at);
            }
            written += n;
            continue;
        }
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
        // The last frame: its successor is the first one for a loop and silence otherwise, so
        // that both the loop seam and the end stay smooth.
        float frac = fractionOf(m_position);
        float l0, r0, l1, r1;
        if (mono) {
            l0 = r0 = s[index];
            l1 = r1 = loops ? s[0] : 0.0f;
        } else {
            l0 = s[2 * index];
            r0 = s[2 * index + 1];
            l1 = loops ? s[0] : 0.0f;
            r1 = loops ? s[1] : 0.0f;
        }
        emit(written, l0 + (l1 - l0) * frac, r0 + (r1 - r0) * frac);
        ++written;
        m_position += m_step;
    }
    return written;
}

std::size_t Resampler::read(float* stereo, std::size_t frames)
{
    return produce(frames, Store{stereo});
}

std::size_t Resampler::mixInto(float* mix, std::size_t frames, float gainLeft, float gainRight)
{
    return produce(frames, Accumulate{mix, gainLeft, gainRight});
}
} // namespace tonvex
