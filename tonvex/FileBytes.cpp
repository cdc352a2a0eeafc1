/*
 * Reads a file into memory in pieces of up to 1 MiB and holds it to a size limit twice, first by
 * the reported size and then by the bytes that really arrive. Failures return nullopt with the
 * reason in error, while an empty file succeeds with an empty vector.
 */
#include "tonvex/FileBytes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tonvex {
namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
} // namespace

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path, std::size_t maxBytes,
                                                       std::string& error)
{
    if (path.empty()) {
        error = "empty file name";
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return std::nullopt;
    }
    // The reported size only reserves room; the reading goes on until the end, so a file that is
    // a pipe or changes meanwhile is still read correctly and never past maxBytes.
    std::vector<std::uint8_t> bytes;
    struct stat info {};
    if (fstat(fileno(file.get()), &info) == 0 && info.st_size > 0) {
        if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
            error = "file is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
            return std::nullopt;
        }
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    constexpr std::size_t kPiece = 1 << 20;
    for (;;) {
        std::size_t before = bytes.size();
        // Asks for up to one byte beyond the limit to tell a full file from one too large. With
        // maxBytes 10 and 10 bytes read, want is 1: getting it makes 11 and fails, getting none
        // ends the loop.
        std::size_t want = std::min(kPiece, maxBytes + 1 - before);
        bytes.resize(before + want);
        std::size_t got = std::fread(bytes.data() + before, 1, want, file.get());
        bytes.resize(before + got);
        if (bytes.size() > maxBytes) {
            error = "file is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
            return std::nullopt;
        }
        // A short count means the end or an error; ferror below tells which.
        if (got < want) {
            break;
        }
    }
    if (std::ferror(file.get())) {
        error = "read error";
        return std::nullopt;
    }
    return bytes;
}
} // namespace tonvex
