// Map tiles and text against the plain blit they are built from. In a Release build without
// sanitizers:
//
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/release --target graphics_bench
//   build/release/bin/graphics_bench --benchmark_repetitions=20 --benchmark_report_aggregates_only=true
//
// Goals: both layers of a full 20 x 15-tile screen at most 3 times one opaque 320 x 240 Draw;
// one full four-line message of full-width characters under 50 microseconds.

#include "bench/BenchSupport.h"
#include "runtime/graphics/GR_ChipSet.h"
#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinSheet.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <span>
#include <string>
#include <vector>

namespace {

using benchsupport::fastest;
using benchsupport::fillPattern;

void BM_OpaqueScreenDraw(benchmark::State& state)
{
    benchsupport::fullScreenBlit(state);
}
BENCHMARK(BM_OpaqueScreenDraw)->ComputeStatistics("min", fastest);

// A screen as maps have them: the lower layer a mix of water borders, autotile borders and
// plain ground; the upper layer mostly the empty upper tile with some plain upper tiles.
enum class Drawing { TileByTile, RowByRow };

void mapScreen(benchmark::State& state, Drawing drawing)
{
    TVelinBoard board;
    board.SetSize(320, 240);
    TLcfChipSetGraphic chipSet;
    TVelinBitmap picture(480, 256, TPixelFormat::pf8bit);
    for (int i = 0; i < 256; ++i) {
        picture.Palette[i] = TVelinRgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3),
                                       static_cast<std::uint8_t>(255 - i)};
    }
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 480; ++x) {
            // Upper tile 0 is the empty one: all index 0.
            bool emptyUpper = x >= 288 && x < 304 && y >= 128 && y < 144;
            picture.ScanLine(y)[x] = emptyUpper ? 0 : static_cast<std::uint8_t>((x * 7 + y * 13) % 255 + 1);
        }
    }
    chipSet.SetPicture(picture);
    chipSet.SetTransparent(true);
    std::vector<int> lower, upper;
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 20; ++x) {
            int n = y * 20 + x;
            switch (n % 4) {
            case 0:
                lower.push_back((n % 3) * 1000 + (n * 7) % 50); // water of every kind and pattern
                break;
            case 1:
                lower.push_back(4000 + (n % 12) * 50 + (n * 11) % 50); // autotile borders
                break;
            default:
                lower.push_back(5000 + n % 144); // plain ground
            }
            upper.push_back(n % 5 == 0 ? 10001 + n % 143 : 10000);
        }
    }
    int frame = 0;
    for (auto _ : state) {
        if (drawing == Drawing::TileByTile) {
            for (int i = 0; i < 300; ++i) {
                chipSet.DrawTile(board, (i % 20) * 16, (i / 20) * 16, lower[i], frame);
            }
            for (int i = 0; i < 300; ++i) {
                chipSet.DrawTile(board, (i % 20) * 16, (i / 20) * 16, upper[i], frame);
            }
        } else {
            for (int y = 0; y < 15; ++y) {
                chipSet.DrawTileRow(board, 0, y * 16, std::span<const int>(lower).subspan(y * 20, 20), frame);
            }
            for (int y = 0; y < 15; ++y) {
                chipSet.DrawTileRow(board, 0, y * 16, std::span<const int>(upper).subspan(y * 20, 20), frame);
            }
        }
        ++frame;
        benchmark::DoNotOptimize(board.Row(0));
    }
}

void BM_MapScreenBothLayers(benchmark::State& state)
{
    mapScreen(state, Drawing::RowByRow);
}
BENCHMARK(BM_MapScreenBothLayers)->ComputeStatistics("min", fastest);

void BM_MapScreenBothLayersTileByTile(benchmark::State& state)
{
    mapScreen(state, Drawing::TileByTile);
}
BENCHMARK(BM_MapScreenBothLayersTileByTile)->ComputeStatistics("min", fastest);

// Four lines of 24 full-width characters each into a message window's contents, with the real
// faces (their glyphs cached, as they are after the first message).
void BM_FourLineMessage(benchmark::State& state)
{
    TLcfSystemGraphic graphic;
    fillPattern(graphic.Sheet(), 160, 80, 0);
    TVelinSheet contents;
    contents.SetSize(320, 80);
    std::vector<std::string> lines(4);
    for (int line = 0; line < 4; ++line) {
        for (int i = 0; i < 24; ++i) {
            int cell = 1 + (line * 24 + i) % 83; // hiragana row of the Shift-JIS table
            lines[line] += static_cast<char>(0x82);
            lines[line] += static_cast<char>(0x9F + cell - 1);
        }
    }
    for (const std::string& line : lines) {
        graphic.DrawText(contents, 8, 0, line, 0);
    }
    for (auto _ : state) {
        for (int line = 0; line < 4; ++line) {
            graphic.DrawText(contents, 8, 16 * line + 8, lines[line], 0);
        }
        benchmark::DoNotOptimize(contents.Row(0));
    }
}
BENCHMARK(BM_FourLineMessage)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

} // namespace

BENCHMARK_MAIN();
