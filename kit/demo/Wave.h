#pragma once

#include <cstdint>
#include <vector>

namespace demo {

inline constexpr int kSampleRate = 22050;

// A sound being synthesised: 16-bit mono samples at kSampleRate, built from short tones that are
// mixed in. Pure integer arithmetic, so the same sound gives the same bytes everywhere.
class Synth {
public:
    enum class Wave { Square, Triangle, Saw, Noise };

    // Mixes a tone in: from startMs for lengthMs, gliding from fromHz to toHz, at volume 0 ... 100,
    // with a quick attack and a linear fade to silence.
    Synth& tone(int startMs, int lengthMs, int fromHz, int toHz, Wave wave, int volume);
    const std::vector<std::int16_t>& samples() const { return m_samples; }

private:
    std::vector<std::int32_t> m_mix;
    std::vector<std::int16_t> m_samples;
};

// A RIFF WAVE file (PCM, 16-bit mono, kSampleRate) of the samples.
std::vector<std::uint8_t> writeWave(const std::vector<std::int16_t>& samples);

} // namespace demo
