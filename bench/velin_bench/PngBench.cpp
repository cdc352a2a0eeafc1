// Decoding a 1024 x 1024 8-bit palette PNG to palette indices: our decoder against libpng.
#include "runtime/velin/VelinPng.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Times two decoders on one PNG held in memory, which is generated and encoded once on first use,
// outside the timed loops. libpng pulls its input through readFromMemory, whose position lives in
// a reader made anew for each iteration, and reports errors by jumping back to the setjmp point.
// Throughput is counted in decoded pixels, one byte each, and not in compressed bytes.
constexpr int kSize = 1024;

// A sheet like a game's chipset: tiles of a few colours with some noise, so deflate has work.
const std::vector<std::uint8_t>& pngFile()
{
    static const std::vector<std::uint8_t> file = [] {
        TVelinBitmap b(kSize, kSize, TPixelFormat::pf8bit);
        std::mt19937 rng(11);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // At x = 21, y = 40 the tile gives 1 * 7 + 2 * 13 = 33 and (21 ^ 40) & 3 adds 1,
                // so the index is 34. Larger sums wrap modulo 256 in the cast.
                const int tile = (x / 16) * 7 + (y / 16) * 13;
                b.ScanLine(y)[x] = static_cast<std::uint8_t>(rng() % 16 == 0 ? rng() : tile + ((x ^ y) & 3));
            }
        }
        for (int i = 0; i < 256; ++i) {
            b.Palette[i] = TVelinRgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3),
                                     static_cast<std::uint8_t>(i * 5)};
        }
        return TVelinPng::SaveToBytes(b);
    }();
    return file;
}

void BM_PngDecode_Norvale(benchmark::State& state)
{
    const auto& file = pngFile();
    for (auto _ : state) {
        TVelinBitmap b = TVelinPng::LoadFromBytes(file);
        benchmark::DoNotOptimize(b.ScanLine(kSize - 1)[kSize - 1]);
    }
    state.SetBytesProcessed(state.iterations() * kSize * kSize);
}

struct MemoryReader {
    const std::vector<std::uint8_t>* file;
    std::size_t pos;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (r->pos + length > r->file->size()) {
        // png_error does not return: it jumps to the setjmp point, so the copy below is not
        // reached. That jump skips C++ cleanup, so keep objects with destructors out of this
        // function.
        png_error(png, "read past the end");
    }
    std::memcpy(out, r->file->data() + r->pos, length);
    r->pos += length;
}

void BM_PngDecode_Libpng(benchmark::State& state)
{
    const auto& file = pngFile();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize);
    std::vector<png_bytep> rows(kSize);
    for (int y = 0; y < kSize; ++y) {
        rows[y] = pixels.data() + static_cast<std::size_t>(y) * kSize;
    }
    for (auto _ : state) {
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        MemoryReader reader{&file, 0};
        // Must be set before the first read. The jump returns here with a nonzero value, and the
        // loop has to be left after SkipWithError.
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_read_struct(&png, &info, nullptr);
            state.SkipWithError("libpng failed");
            break;
        }
        png_set_read_fn(png, &reader, &readFromMemory);
        png_read_info(png, info);
        // Keep palette indices as they are, like the runtime's sheets.
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(pixels[pixels.size() - 1]);
    }
    state.SetBytesProcessed(state.iterations() * kSize * kSize);
}

} // namespace

BENCHMARK(BM_PngDecode_Norvale);
BENCHMARK(BM_PngDecode_Libpng);
