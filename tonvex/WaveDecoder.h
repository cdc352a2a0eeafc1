#pragma once

#include "tonvex/PcmData.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tonvex {
// The limits a WAVE file must keep to be played.
inline constexpr int kMinWaveRate = 1000;
inline constexpr int kMaxWaveRate = 384000;

struct WaveDecodeResult {
    std::shared_ptr<const PcmData> pcm; // null on failure
    std::string error;                  // the reason when pcm is null
};

// True when the bytes start like a RIFF WAVE file.
bool looksLikeWave(std::span<const std::uint8_t> bytes);

// Decodes a RIFF WAVE file: PCM 8- and 16-bit, mono or stereo, any rate within the limits, and
// the compressed kinds the SDL decoder knows (MS ADPCM, IMA ADPCM, A-law, mu-law).
WaveDecodeResult decodeWave(std::span<const std::uint8_t> bytes);
} // namespace tonvex
