#pragma once

#include <cstddef>

// The one output format of the library: what the device is opened with and what the mixer makes.
namespace tonvex {
inline constexpr int kOutputRate = 44100;
inline constexpr int kOutputChannels = 2;
// The largest block the mixer renders at once; longer requests are split.
inline constexpr std::size_t kMaxBlockFrames = 2048;
} // namespace tonvex
