#pragma once

#include "tonvex/FrameSink.h"

#include <cstdio>
#include <cstdint>
#include <memory>
#include <string>

namespace tonvex {
// Writes the mixed frames to a 44.1 kHz 16-bit stereo WAVE file. The header's sizes are brought
// up to date about once a second and on flush, so the file is readable while it grows.
class WaveWriter final : public FrameSink {
public:
    // Nothing (after one line on standard error) when the file cannot be created.
    static std::unique_ptr<WaveWriter> create(const std::string& path);
    ~WaveWriter() override;

    void write(std::span<const std::int16_t> stereo) override;
    void flush() override;

private:
    WaveWriter(std::FILE* file, std::string path) : m_file(file), m_path(std::move(path)) {}
    void writeHeader();

    std::FILE* m_file;
    std::string m_path;
    std::uint64_t m_dataBytes = 0;
    std::uint64_t m_sinceHeader = 0;
    bool m_full = false;
    bool m_failed = false;
};
} // namespace tonvex
