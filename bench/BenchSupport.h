#pragma once

// Pieces the benchmark programs share.

#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinSheet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace benchsupport {

// The machine is shared with other builds: the fastest of the repetitions
// (--benchmark_repetitions=N) is the figure least disturbed by them.
inline double fastest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

// A sheet of the size filled with a pattern of every colour but 0, the seed shifting the palette
// and the pattern.
inline void fillPattern(TVelinSheet& sheet, int width, int height, int seed)
{
    sheet.SetSize(width, height);
    for (int i = 0; i < 256; ++i) {
        sheet.SetPaletteEntry(i, static_cast<std::uint8_t>(i + seed), static_cast<std::uint8_t>(i * 3),
                              static_cast<std::uint8_t>(255 - i));
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A ring of index 0 around the picture, as pictures with a transparent colour have.
            const bool edge = x < 4 || y < 4 || x >= width - 4 || y >= height - 4;
            sheet.Row(y)[x] = static_cast<std::uint8_t>(edge ? 0 : (x * 7 + y * 13 + seed) % 255 + 1);
        }
    }
    sheet.UpdateColors();
}

// The peer of a frame benchmark: one opaque 320 x 240 Draw of a patterned sheet onto the board,
// the plain blit a frame's work is measured against.
inline void fullScreenBlit(benchmark::State& state)
{
    TVelinBoard board;
    board.SetSize(320, 240);
    TVelinSheet sheet;
    fillPattern(sheet, 320, 240, 0);
    for (auto _ : state) {
        board.Draw(0, 0, sheet, sheet.GetBounds());
        benchmark::DoNotOptimize(board.Row(0));
    }
}

} // namespace benchsupport
