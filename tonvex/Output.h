#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace tonvex {
class Mixer;
class FrameSink;

// Where the mixed frames go, chosen by the environment variable TONVEX_OUTPUT:
// unset or "sdl" the sound device; "null" nowhere (the mixer's clock still runs, in real time);
// "wav:PATH" exactly what was mixed, written to a WAVE file, also in real time.
enum class OutputKind { Device, Null, WaveFile };

struct OutputConfig {
    OutputKind kind = OutputKind::Device;
    std::string wavePath;
};

// Parses a TONVEX_OUTPUT value; an unknown one falls back to the device after one line on
// standard error.
OutputConfig parseOutputConfig(const char* value);

// Who drives the mixer when there is no device: a thread at the pace of the real clock, or the
// owner through pump() (tests, which must not depend on time).
enum class ClockMode { RealTime, Manual };

// A running output: opened, it pulls frames from the mixer until closed.
class Output {
public:
    virtual ~Output() = default;
    virtual bool open() = 0;
    virtual void close() = 0;
    // Manual clock only: mixes this many frames now.
    virtual void pump(std::size_t frames) {}
};

// The SDL device output, opened; nothing when it cannot be opened, with error set to the reason.
std::unique_ptr<Output> openDeviceOutput(Mixer& mixer, std::string& error);
// The clock-driven output into a sink (null or WAVE file).
std::unique_ptr<Output> makeClockOutput(Mixer& mixer, FrameSink& sink, ClockMode mode);
} // namespace tonvex
