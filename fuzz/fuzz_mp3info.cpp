// Any bytes as an MP3 file for the setup tool: the tag and wrapper reading finds a data range that
// lies inside the file whatever tags it is asked to collect, and the buffered stream reader hands
// out exactly the bytes of that range through any mix of reads and seeks.
#include "setuptool/core/MP3Info.h"
#include "setuptool/core/MPStreamReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// The tool reads through the stream reader by offset; this does the same on the fuzzer's bytes.
TMP3Info::ReadAtFunction memoryReader(std::span<const uint8_t> bytes)
{
    return [bytes](int64_t offset, std::span<uint8_t> out) -> size_t {
        if (offset < 0 || static_cast<uint64_t>(offset) >= bytes.size()) {
            return 0;
        }
        size_t n = std::min(out.size(), bytes.size() - static_cast<size_t>(offset));
        std::memcpy(out.data(), bytes.data() + offset, n);
        return n;
    };
}

void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}

// One in-memory file per process, reused by every input: the stream reader only opens paths.
int memoryFile()
{
    static const int fd = memfd_create("fuzz_mp3info", 0);
    return fd;
}

// Reads the whole data range through Read with step sizes and seeks taken from the input's first
// bytes, and compares every byte with the input.
void readRange(std::span<const uint8_t> bytes, const TMP3Info& info)
{
    const int fd = memoryFile();
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        return;
    }
    TMPStreamReader reader("/proc/self/fd/" + std::to_string(fd));
    check(reader.FileSize() == static_cast<int64_t>(bytes.size()));
    reader.SetRange(info.DataOffset, info.DataSize);
    check(reader.RangeSize() == info.DataSize);
    const std::span<const uint8_t> range = bytes.subspan(static_cast<size_t>(info.DataOffset),
                                                         static_cast<size_t>(info.DataSize));
    std::vector<uint8_t> got(range.size() + 16);
    int64_t position = 0;
    for (size_t step = 0; step < 64 && position < info.DataSize; ++step) {
        const uint8_t control = step < bytes.size() ? bytes[step] : 0;
        if ((control & 0xC0) == 0xC0) {
            // A seek back by the low bits; the next reads must see those bytes again.
            const int64_t back = std::min<int64_t>(control & 0x3F, position);
            check(reader.Seek(-back, SEEK_CUR) == position - back);
            position -= back;
            continue;
        }
        const size_t want = 1 + static_cast<size_t>(control) * 37;
        const ssize_t n = reader.Read(got.data(), std::min(want, got.size()));
        check(n >= 0 && n <= info.DataSize - position);
        check(std::memcmp(got.data(), range.data() + position, static_cast<size_t>(n)) == 0);
        position += n;
    }
    check(reader.Seek(0, SEEK_END) == info.DataSize);
    uint8_t one = 0;
    check(reader.Read(&one, 1) == 0);
    check(reader.Seek(1, SEEK_END) == -1);
    check(reader.Seek(-1, SEEK_SET) == -1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    const int64_t fileSize = static_cast<int64_t>(size);
    const auto readAt = memoryReader(bytes);

    TMP3Info all;
    all.Analyze(readAt, fileSize, TMP3Info::kAll);
    check(all.DataOffset >= 0 && all.DataSize >= 0 && all.DataOffset + all.DataSize <= fileSize);
    for (const std::string& item : all.Items) {
        check(item.find('=') != std::string::npos);
    }

    // The data range never depends on which tags' text is collected.
    TMP3Info none;
    none.Analyze(readAt, fileSize, 0);
    check(none.Items.empty());
    check(none.DataOffset == all.DataOffset && none.DataSize == all.DataSize);
    check(none.HasID3v1 == all.HasID3v1 && none.HasID3v2 == all.HasID3v2 && none.HasLyrics3 == all.HasLyrics3 &&
          none.IsRIFF == all.IsRIFF && none.RIFFIsNotMPEG == all.RIFFIsNotMPEG);

    readRange(bytes, all);
    return 0;
}
