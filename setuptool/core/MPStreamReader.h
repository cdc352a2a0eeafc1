#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

// Buffered reading of the MP3 input. The decoder sees only the range that holds MPEG data (the
// tags and a RIFF wrapper lie outside it), through Read and Seek relative to that range.
class TMPStreamReader {
public:
    // Opens the file for reading (others may read and write it meanwhile); throws EFOpenError.
    explicit TMPStreamReader(const std::string& fileName);
    ~TMPStreamReader();
    TMPStreamReader(const TMPStreamReader&) = delete;
    TMPStreamReader& operator=(const TMPStreamReader&) = delete;

    int64_t FileSize() const { return m_fileSize; }

    // Reads at an absolute file offset, unbuffered; returns the bytes read (short at the end).
    size_t ReadAt(int64_t offset, std::span<uint8_t> out) const;

    // Limits Read and Seek to [begin, begin + size) of the file and rewinds.
    void SetRange(int64_t begin, int64_t size);
    int64_t RangeSize() const { return m_rangeSize; }

    // Sequential reading inside the range; returns -1 on a read error.
    ssize_t Read(void* out, size_t count);
    // Like lseek inside the range; returns the new position or -1.
    int64_t Seek(int64_t offset, int whence);

private:
    int m_fd = -1;
    int64_t m_fileSize = 0;
    int64_t m_rangeBegin = 0;
    int64_t m_rangeSize = 0;
    int64_t m_position = 0;    // inside the range
    int64_t m_bufferStart = 0; // range offset of m_buffer[0]
    size_t m_bufferFill = 0;
    std::vector<uint8_t> m_buffer;
};
