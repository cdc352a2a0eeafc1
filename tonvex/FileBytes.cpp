#include "tonvex/FileBytes.h"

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
    // Read in pieces instead of trusting the reported size: the file may be a pipe or change.
    std::vector<std::uint8_t> bytes;
    std::uint8_t piece[65536];
    for (;;) {
        std::size_t got = std::fread(piece, 1, sizeof piece, file.get());
        if (got > 0) {
            if (bytes.size() + got > maxBytes) {
                error = "file is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
                return std::nullopt;
            }
            bytes.insert(bytes.end(), piece, piece + got);
        }
        if (got < sizeof piece) {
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
