#pragma once

#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinSheet.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace velintest {

using Bytes = std::vector<std::uint8_t>;

using testsupport::readFileBytes;

// A folder of its own per test program run, removed again when the program ends.
inline std::filesystem::path tempDir()
{
    static const testsupport::TempFolder folder{"velin-test"};
    return folder.path();
}

// Writes the bytes as tempDir()/name and returns the path.
inline std::string writeFile(const std::string& name, const Bytes& bytes)
{
    const auto path = (tempDir() / name).string();
    testsupport::writeFileBytes(path, bytes);
    return path;
}

inline void be32(Bytes& out, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> s));
    }
}

inline void le16(Bytes& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void le32(Bytes& out, std::uint32_t v)
{
    le16(out, v & 0xFFFF);
    le16(out, v >> 16);
}

inline Bytes zlibCompress(const Bytes& raw)
{
    uLongf size = compressBound(raw.size());
    Bytes out(size);
    compress2(out.data(), &size, raw.data(), raw.size(), 9);
    out.resize(size);
    return out;
}

// Builds PNG files chunk by chunk, so that tests can write what no encoder would.
struct PngBuilder {
    Bytes bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

    PngBuilder& chunk(const std::string& type, const Bytes& data, bool goodCrc = true)
    {
        be32(bytes, static_cast<std::uint32_t>(data.size()));
        Bytes typed(type.begin(), type.end());
        typed.insert(typed.end(), data.begin(), data.end());
        bytes.insert(bytes.end(), typed.begin(), typed.end());
        const auto crc = static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size())));
        be32(bytes, goodCrc ? crc : crc ^ 0xDEADBEEF);
        return *this;
    }

    PngBuilder& ihdr(std::uint32_t width, std::uint32_t height, int depth, int colorType, int interlace = 0)
    {
        Bytes d;
        be32(d, width);
        be32(d, height);
        d.push_back(static_cast<std::uint8_t>(depth));
        d.push_back(static_cast<std::uint8_t>(colorType));
        d.push_back(0);
        d.push_back(0);
        d.push_back(static_cast<std::uint8_t>(interlace));
        return chunk("IHDR", d);
    }

    // Splits the compressed data into IDAT chunks at the given cut offsets.
    PngBuilder& idat(const Bytes& compressed, std::vector<std::size_t> cuts = {})
    {
        std::size_t from = 0;
        cuts.push_back(compressed.size());
        for (std::size_t cut : cuts) {
            chunk("IDAT", Bytes(compressed.begin() + from, compressed.begin() + cut));
            from = cut;
        }
        return *this;
    }

    PngBuilder& iend() { return chunk("IEND", {}); }
};

// A bitmap from rows of indices with palette entry i = (i, 2i, 3i) mod 256 unless given.
inline TVelinBitmap indexedBitmap(int width, int height, std::initializer_list<int> pixels)
{
    TVelinBitmap b(width, height, TPixelFormat::pf8bit);
    auto it = pixels.begin();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            b.ScanLine(y)[x] = static_cast<std::uint8_t>(*it++);
        }
    }
    for (int i = 0; i < 256; ++i) {
        b.Palette[i] =
            TVelinRgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(2 * i), static_cast<std::uint8_t>(3 * i)};
    }
    return b;
}

// A sheet whose colour table maps index i to the 5-6-5 value i for i < 32 (blue only), so that
// board pixels read back as the indices that were drawn.
inline void makeIndexSheet(TVelinSheet& sheet, int width, int height, std::initializer_list<int> pixels)
{
    sheet.SetSize(width, height);
    auto it = pixels.begin();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            sheet.Row(y)[x] = static_cast<std::uint8_t>(*it++);
        }
    }
    for (int i = 0; i < 32; ++i) {
        sheet.SetPaletteEntry(i, 0, 0, static_cast<std::uint8_t>(i << 3));
    }
    sheet.UpdateColors();
}

inline bool haveFfmpeg()
{
    return testsupport::runProgram({"ffmpeg", "-version"}).exitCode == 0;
}

} // namespace velintest
