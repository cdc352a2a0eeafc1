#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tonvex {
// Decoded sound: signed 16-bit frames, interleaved when stereo, at the file's own rate.
struct PcmData {
    int rate = 0;
    int channels = 0; // 1 or 2
    std::vector<std::int16_t> samples;
    // For sound still being read (long music): how many frames from the start are filled in.
    // Null when all of it is.
    std::shared_ptr<const std::atomic<std::size_t>> filled;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    std::size_t readyFrames() const { return filled ? filled->load(std::memory_order_acquire) : frames(); }
    std::size_t bytes() const { return samples.size() * sizeof(std::int16_t); }
};
} // namespace tonvex
