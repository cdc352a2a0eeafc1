/*
 * Mixes simple waveforms into a 32-bit buffer, then packs the finished samples as a WAVE file.
 * Each tone adds to what earlier calls left in the buffer and refreshes the 16-bit copy that
 * callers read, so the samples are complete after any call. The file writer holds no state and
 * needs only those samples.
 */
#include "kit/demo/Wave.h"

#include <algorithm>

namespace demo {

Synth& Synth::tone(int startMs, int lengthMs, int fromHz, int toHz, Wave wave, int volume)
{
    const int start = startMs * kSampleRate / 1000;
    const int length = std::max(1, lengthMs * kSampleRate / 1000);
    if (static_cast<int>(m_mix.size()) < start + length) {
        // Only grows the buffer: earlier tones stay and the new part starts silent.
        m_mix.resize(static_cast<std::size_t>(start + length), 0);
    }
    // Phase in 1/65536 of a cycle; the noise generator is a fixed linear congruential one.
    std::uint32_t phase = 0;
    // Seeding from the two frequencies makes the same noise tone repeat exactly.
    std::uint32_t seed = 0x1234567u + static_cast<std::uint32_t>(fromHz * 31 + toHz);
    std::int32_t held = 0;
    // The attack takes 110 samples, about 5 ms, or a quarter of a shorter tone.
    const int attack = std::min(length / 4, kSampleRate / 200);
    for (int i = 0; i < length; ++i) {
        const long long hz = fromHz + static_cast<long long>(toHz - fromHz) * i / length;
        const std::uint32_t before = phase;
        // Adding up steps keeps the wave continuous while the frequency glides. At 1320 Hz the
        // step is 3923, so a cycle takes about 16.7 samples.
        phase += static_cast<std::uint32_t>(hz * 65536 / kSampleRate);
        const std::int32_t p = static_cast<std::int32_t>(phase & 0xFFFF); // 0 ... 65535
        std::int32_t v;
        switch (wave) {
        case Wave::Square:
            v = p < 32768 ? 16384 : -16384;
            break;
        case Wave::Triangle:
            v = p < 32768 ? p - 16384 : 49151 - p;
            break;
        case Wave::Saw:
            v = p / 2 - 16384;
            break;
        default:
            // Noise changes value once per cycle, so its pitch follows the tone's frequency.
            if ((phase & 0xFFFF0000u) != (before & 0xFFFF0000u) || i == 0) {
                seed = seed * 1103515245u + 12345u;
                // Uses the generator's upper bits, as its low bits repeat after short periods; the
                // result spans -16384 to 16383.
                held = static_cast<std::int32_t>((seed >> 16) & 0x7FFF) - 16384;
            }
            v = held;
            break;
        }
        // Climbs from 0 towards 100 during the attack, is 100 at its end, then falls linearly.
        const int envelope =
            i < attack ? (i * 100) / std::max(1, attack) : ((length - i) * 100) / std::max(1, length - attack);
        m_mix[static_cast<std::size_t>(start + i)] += v * volume / 100 * envelope / 100;
    }
    // Clamps only the copy, so the mix keeps its full sums and a later tone can still bring a peak
    // back into range.
    m_samples.resize(m_mix.size());
    for (std::size_t i = 0; i < m_mix.size(); ++i) {
        m_samples[i] = static_cast<std::int16_t>(std::clamp(m_mix[i], -32767, 32767));
    }
    return *this;
}

namespace {

void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    // Lowest byte first: 22050 in four bytes becomes 22 56 00 00 in hex. At most four bytes fit
    // the value.
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

} // namespace

std::vector<std::uint8_t> writeWave(const std::vector<std::int16_t>& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44 header bytes plus the
    // data.
    putLittle(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLittle(out, 16, 4);
    putLittle(out, 1, 2); // PCM
    putLittle(out, 1, 2); // mono
    putLittle(out, kSampleRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three must change
    // together with the sample format.
    putLittle(out, kSampleRate * 2, 4);
    putLittle(out, 2, 2);
    putLittle(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLittle(out, dataBytes, 4);
    for (std::int16_t s : samples) {
        putLittle(out, static_cast<std::uint16_t>(s), 2);
    }
    return out;
}

} // namespace demo
