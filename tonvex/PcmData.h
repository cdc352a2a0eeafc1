#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tonvex {
// Decoded sound: signed 16-bit frames, interleaved when stereo, at the file's own rate.
struct PcmData {
    int rate = 0;
    int channels = 0; // 1 or 2
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    std::size_t bytes() const { return samples.size() * sizeof(std::int16_t); }
};
} // namespace tonvex
