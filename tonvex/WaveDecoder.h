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

// Where a WAVE file keeps its samples and how they are laid out.
struct WaveLayout {
    std::uint16_t tag = 0; // 1 is PCM
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
    std::uint64_t dataOffset = 0; // from the start of the file
    std::uint64_t dataSize = 0;
};

struct WaveLayoutResult {
    WaveLayout layout;
    std::string error; // empty when the layout is good
};

// Reads the chunk outline of a WAVE file from its first bytes (`head`) and its whole length: the
// data chunk may reach past the head, never past the file. Checks channels and rate.
WaveLayoutResult readWaveLayout(std::span<const std::uint8_t> head, std::uint64_t fileSize);

// The reason why PCM of this layout cannot be played, or empty when it can (8 or 16 bits, a block
// size that fits).
std::string pcmLayoutProblem(const WaveLayout& layout);

// Converts little-endian PCM of 8 or 16 bits into signed 16-bit samples; `out` has room for all.
void convertPcm(int bits, std::span<const std::uint8_t> in, std::int16_t* out);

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
