/*
 * Reads one file in two ways: ReadAt takes absolute offsets for tag parsing, while Read and Seek
 * work through a buffer inside the range given by SetRange. Both use pread, which leaves the
 * descriptor's own offset alone, so they do not disturb each other. Until SetRange is called the
 * range is the whole file.
 */
#include "setuptool/core/MPStreamReader.h"

#include "setuptool/core/TunecaskError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kBufferSize = 256 * 1024;

} // namespace

TMPStreamReader::TMPStreamReader(const std::string& fileName) : m_buffer(kBufferSize)
{
    m_fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
    }
    struct stat st {};
    // The destructor does not run when a constructor throws, so the descriptor has to be closed
    // here.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        throw EFOpenError("Cannot open file \"" + fileName + "\". Not a regular file");
    }
    m_fileSize = st.st_size;
    m_rangeSize = m_fileSize;
}

TMPStreamReader::~TMPStreamReader()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

size_t TMPStreamReader::ReadAt(int64_t offset, std::span<uint8_t> out) const
{
    size_t done = 0;
    // pread may return less than asked for, so it is repeated until the span is full. End of file
    // and a read error both end in a short count.
    while (done < out.size()) {
        ssize_t n = ::pread(m_fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

void TMPStreamReader::SetRange(int64_t begin, int64_t size)
{
    m_rangeBegin = std::clamp<int64_t>(begin, 0, m_fileSize);
    // Cuts the range at the file's end: in a file of 1000 bytes, begin 900 and size 500 leave 100.
    m_rangeSize = std::clamp<int64_t>(size, 0, m_fileSize - m_rangeBegin);
    m_position = 0;
    // Buffer offsets count from the start of the range, so bytes buffered for the old range would
    // be taken for the wrong data.
    m_bufferStart = 0;
    m_bufferFill = 0;
}

ssize_t TMPStreamReader::Read(void* out, size_t count)
{
    auto* dst = static_cast<uint8_t*>(out);
    size_t done = 0;
    while (done < count && m_position < m_rangeSize) {
        // Refills only when the position lies outside the buffered window, so a short seek within
        // it costs no system call.
        if (m_position < m_bufferStart || m_position >= m_bufferStart + static_cast<int64_t>(m_bufferFill)) {
            m_bufferStart = m_position;
            size_t want = static_cast<size_t>(std::min<int64_t>(kBufferSize, m_rangeSize - m_position));
            ssize_t n;
            do {
                n = ::pread(m_fd, m_buffer.data(), want, static_cast<off_t>(m_rangeBegin + m_position));
            } while (n < 0 && errno == EINTR);
            if (n < 0) {
                return done > 0 ? static_cast<ssize_t>(done) : -1;
            }
            m_bufferFill = static_cast<size_t>(n);
            if (n == 0) {
                break; // the file shrank under us: treat as its end
            }
        }
        size_t offset = static_cast<size_t>(m_position - m_bufferStart);
        size_t take = std::min(count - done, m_bufferFill - offset);
        std::memcpy(dst + done, m_buffer.data() + offset, take);
        done += take;
        m_position += static_cast<int64_t>(take);
    }
    return static_cast<ssize_t>(done);
}

int64_t TMPStreamReader::Seek(int64_t offset, int whence)
{
    // An unknown whence yields -1 and is refused below.
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m_position : whence == SEEK_END ? m_rangeSize : -1;
    if (base < 0) {
        return -1;
    }
    int64_t target = base + offset;
    // The end itself is a valid target; a Read from there returns 0.
    if (target < 0 || target > m_rangeSize) {
        return -1;
    }
    // Moves only the position; Read decides whether the buffer still covers it.
    m_position = target;
    return m_position;
}
