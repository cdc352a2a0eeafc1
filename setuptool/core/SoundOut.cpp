/*
 * Streams PCM to disk behind a 44-byte WAVE header. CreateFile opens the temporary file and writes
 * a provisional header, Write appends samples and counts them in m_dataBytes, and Close(Finish)
 * patches the two lengths from that count before renaming the file. m_fd is the shared state: -1
 * means no file is open, which turns Write and Close into no-ops. A file abandoned without Finish
 * is discarded by the destructor or by the next CreateFile.
 */
#include "setuptool/core/SoundOut.h"

#include "setuptool/core/TunecaskError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// WAVE numbers are little-endian, so the low byte goes first whatever the byte order of the
// machine: 0x1234 is stored as 34 12.
void put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

// The RIFF lengths are 32 bits; PCM past this would make them wrong.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

// A call may store fewer bytes than asked, so this repeats with the rest until size is 0; an empty
// buffer succeeds at once. With positioned set it uses pwrite, which leaves the append position
// alone; otherwise offset has no effect. On false, errno holds the cause when the call returned
// -1.
bool writeAll(int fd, const uint8_t* data, size_t size, off_t offset, bool positioned)
{
    while (size > 0) {
        ssize_t n = positioned ? ::pwrite(fd, data, size, offset) : ::write(fd, data, size);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

} // namespace

std::array<uint8_t, 44> makeWaveHeader(uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample,
                                       uint32_t dataBytes)
{
    std::array<uint8_t, 44> h{};
    // Bytes per sample frame: 2 channels of 16 bits give 2 * 16 / 8 = 4, and at 44100 Hz the byte
    // rate below becomes 176400.
    uint16_t blockAlign = static_cast<uint16_t>(channels * bitsPerSample / 8);
    std::memcpy(&h[0], "RIFF", 4);
    put32(&h[4], dataBytes + 36);
    std::memcpy(&h[8], "WAVE", 4);
    std::memcpy(&h[12], "fmt ", 4);
    put32(&h[16], 16);
    put16(&h[20], 1);
    put16(&h[22], channels);
    put32(&h[24], sampleRate);
    put32(&h[28], sampleRate * blockAlign);
    put16(&h[32], blockAlign);
    put16(&h[34], bitsPerSample);
    std::memcpy(&h[36], "data", 4);
    put32(&h[40], dataBytes);
    return h;
}

TSoundOut::~TSoundOut()
{
    if (IsOpen()) {
        Close(CloseMode::Discard);
    }
}

void TSoundOut::CreateFile(const std::string& fileName, uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample)
{
    if (IsOpen()) {
        Close(CloseMode::Discard);
    }
    std::string tempName = TemporaryName(fileName);
    int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(errno));
    }
    m_fd = fd;
    m_fileName = fileName;
    m_tempName = tempName;
    m_sampleRate = sampleRate;
    m_channels = channels;
    m_bits = bitsPerSample;
    m_dataBytes = 0;
    // Both lengths stay 0 until Close knows them.
    auto header = makeWaveHeader(sampleRate, channels, bitsPerSample, 0);
    // Even with dataBytes 0 the header carries 36 at offset 4, so that field is cleared here; the
    // length at offset 40 is 0 already.
    std::memset(&header[4], 0, 4);
    if (!writeAll(m_fd, header.data(), header.size(), 0, false)) {
        // Saved first, because the close and unlink inside Close can overwrite errno.
        int error = errno;
        Close(CloseMode::Discard);
        throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(error));
    }
}

void TSoundOut::Write(std::span<const uint8_t> pcm)
{
    if (!IsOpen()) {
        return;
    }
    // Checked before writing, so a refused block leaves the file and the count as they were.
    if (m_dataBytes + pcm.size() > kMaxDataBytes) {
        throw EMP3Error("The WAVE file \"" + m_fileName + "\" would exceed 4 GB.");
    }
    if (!writeAll(m_fd, pcm.data(), pcm.size(), 0, false)) {
        throw EMP3Error("Cannot write file \"" + m_fileName + "\". " + std::strerror(errno));
    }
    m_dataBytes += pcm.size();
}

void TSoundOut::Close(CloseMode mode)
{
    if (!IsOpen()) {
        return;
    }
    int fd = m_fd;
    // Cleared before anything can fail: if this call throws, the object already counts as closed
    // and the destructor won't close the descriptor twice.
    m_fd = -1;
    bool ok = mode == CloseMode::Finish;
    int error = 0;
    if (ok) {
        auto header = makeWaveHeader(m_sampleRate, m_channels, m_bits, static_cast<uint32_t>(m_dataBytes));
        ok = writeAll(fd, header.data() + 4, 4, 4, true) && writeAll(fd, header.data() + 40, 4, 40, true);
        error = errno;
    }
    // close can report a delayed write error, so its result counts too, but an earlier error keeps
    // its own errno.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // The rename comes last and replaces an existing file of that name in one step.
    if (ok && std::rename(m_tempName.c_str(), m_fileName.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    // Discard arrives here with ok false and error 0, and leaves without throwing, which is what
    // lets the destructor use it.
    if (!ok) {
        ::unlink(m_tempName.c_str());
        if (mode == CloseMode::Finish) {
            throw EMP3Error("Cannot write file \"" + m_fileName + "\". " + std::strerror(error));
        }
    }
}
