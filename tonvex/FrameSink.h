#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tonvex {
// Receives mixed interleaved stereo frames when there is no sound device.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void write(std::span<const std::int16_t> stereo) = 0;
    // Brings what was written to a consistent state on disk (the device is being closed).
    virtual void flush() {}
};

class NullSink final : public FrameSink {
public:
    void write(std::span<const std::int16_t>) override {}
};
} // namespace tonvex
