/*
 * Streams 16-bit samples into a WAVE file whose header is rewritten in place as the data grows.
 * Creation writes a header with zero sizes, so samples start at byte 44; each block is then
 * appended, and the header is renewed after a second's worth of data, on flush and on destruction.
 * Reaching the size limit or failing to write stops the output for good.
 */
#include "tonvex/WaveWriter.h"

#include "tonvex/AudioFormat.h"
#include "tonvex/Diagnostics.h"

#include <cerrno>
#include <cstring>

namespace tonvex {
namespace {
// A RIFF file cannot describe more than 4 GiB; writing stops a little before.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 64;
// Two bytes per sample: 44100 stereo frames make 176400 bytes.
constexpr std::uint64_t kBytesPerSecond = std::uint64_t{kOutputRate} * kOutputChannels * 2;

void put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v)
{
    put16(p, static_cast<std::uint16_t>(v));
    put16(p + 2, static_cast<std::uint16_t>(v >> 16));
}
} // namespace

std::unique_ptr<WaveWriter> WaveWriter::create(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        reportProblem(path, std::string("cannot create the output file: ") + std::strerror(errno));
        return nullptr;
    }
    std::unique_ptr<WaveWriter> writer(new WaveWriter(file, path));
    writer->writeHeader();
    return writer;
}

WaveWriter::~WaveWriter()
{
    flush();
    std::fclose(m_file);
}

void WaveWriter::writeHeader()
{
    std::uint8_t h[44];
    std::memcpy(h, "RIFF", 4);
    // The RIFF size covers all but the first 8 of the 44 header bytes, plus the data: 1000 data
    // bytes give 1036. The data limit keeps this sum within 32 bits.
    put32(h + 4, static_cast<std::uint32_t>(36 + m_dataBytes));
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);
    put16(h + 22, kOutputChannels);
    put32(h + 24, kOutputRate);
    put32(h + 28, static_cast<std::uint32_t>(kBytesPerSecond));
    put16(h + 32, kOutputChannels * 2);
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, static_cast<std::uint32_t>(m_dataBytes));
    long end = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, m_file);
    // New samples must go on at the old end, not over the data after the header. On the first call
    // the file is empty, and writing the header already leaves the position at 44.
    if (end > static_cast<long>(sizeof h)) {
        std::fseek(m_file, end, SEEK_SET);
    }
    m_sinceHeader = 0;
}

void WaveWriter::write(std::span<const std::int16_t> stereo)
{
    // Both flags stay set, so the problem is reported once and no later, smaller block is written
    // after a gap.
    if (m_full || m_failed) {
        return;
    }
    std::uint64_t bytes = stereo.size() * 2;
    if (m_dataBytes + bytes > kMaxDataBytes) {
        m_full = true;
        reportProblem(m_path, "output file reached the WAVE size limit; later output is not written");
        return;
    }
    // Little-endian on disk whatever the machine.
    std::uint8_t buffer[4096];
    std::size_t done = 0;
    while (done < stereo.size()) {
        // The buffer holds 2048 samples, so 5000 go out as 2048, 2048 and 904.
        std::size_t n = std::min(stereo.size() - done, sizeof buffer / 2);
        for (std::size_t i = 0; i < n; ++i) {
            put16(buffer + 2 * i, static_cast<std::uint16_t>(stereo[done + i]));
        }
        if (std::fwrite(buffer, 2, n, m_file) != n) {
            m_failed = true;
            reportProblem(m_path, std::string("cannot write the output file: ") + std::strerror(errno));
            return;
        }
        done += n;
    }
    // Counted only once the whole block is written, so a block that fails partway never enters the
    // header's sizes.
    m_dataBytes += bytes;
    m_sinceHeader += bytes;
    if (m_sinceHeader >= kBytesPerSecond) {
        writeHeader();
    }
}

void WaveWriter::flush()
{
    writeHeader();
    std::fflush(m_file);
}
} // namespace tonvex
