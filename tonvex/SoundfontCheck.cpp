/*
 * Judges a SoundFont 2 file by its chunk headers alone. After the RIFF header it hops from one
 * top-level chunk to the next, reading twelve bytes of each, and notes which of the three required
 * lists turned up. The first fault ends the check with a reason, and the owning pointer closes the
 * file on every way out.
 */
#include "tonvex/SoundfontCheck.h"

#include "tonvex/ByteReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tonvex {
namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool readAt(std::FILE* f, long offset, std::uint8_t* out, std::size_t n)
{
    return std::fseek(f, offset, SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
}
} // namespace

std::optional<std::string> checkSoundfontOutline(const std::string& path)
{
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        return std::string("cannot open: ") + std::strerror(errno);
    }
    if (std::fseek(f.get(), 0, SEEK_END) != 0) {
        return std::string("cannot seek");
    }
    long size = std::ftell(f.get());
    std::uint8_t header[12];
    if (size < 12 || !readAt(f.get(), 0, header, sizeof header)) {
        return std::string("too short for a soundfont");
    }
    ByteReader h(header);
    std::uint32_t riff = h.u32();
    std::uint32_t riffSize = h.u32();
    if (riff != fourCc("RIFF") || h.u32() != fourCc("sfbk")) {
        return std::string("not a SoundFont 2 file");
    }
    // The RIFF size leaves out its own eight-byte header, so a file of 1000 bytes may claim at
    // most 992. The size is at least 12 here, so the subtraction cannot wrap.
    if (riffSize > static_cast<std::uint64_t>(size) - 8) {
        return std::string("soundfont is truncated");
    }
    bool info = false, samples = false, presets = false;
    long pos = 12;
    const long end = 8 + static_cast<long>(riffSize);
    // Each step needs id, length and list type, twelve bytes in all; a shorter tail ends the walk
    // without a complaint.
    while (pos + 12 <= end) {
        std::uint8_t chunk[12];
        if (!readAt(f.get(), pos, chunk, sizeof chunk)) {
            return std::string("read error");
        }
        ByteReader c(chunk);
        std::uint32_t id = c.u32();
        std::uint32_t length = c.u32();
        std::uint32_t type = c.u32();
        if (length > static_cast<std::uint64_t>(end - pos - 8)) {
            return std::string("soundfont chunk runs past the end of the file");
        }
        if (id == fourCc("LIST")) {
            info |= type == fourCc("INFO");
            samples |= type == fourCc("sdta");
            presets |= type == fourCc("pdta");
        }
        // Chunk bodies are padded to even sizes: a length of 5 at position 12 leads to 12 + 8 + 5
        // + 1 = 26.
        pos += 8 + static_cast<long>(length) + static_cast<long>(length & 1u);
    }
    if (!info || !samples || !presets) {
        return std::string("soundfont lacks its INFO, sample or preset list");
    }
    return std::nullopt;
}
} // namespace tonvex
