// Presenting one frame in a window against drawing one opaque full-screen picture onto the board.
// The window is SDL's software renderer on an offscreen surface of the doubled window size, in
// the 32-bit format an X11 window surface has, so no display is needed and the figure is the
// one a player without GPU acceleration gets. In a Release build without sanitizers:
//
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/release --target present_bench
//   build/release/bin/present_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//
// Goal: BM_Present_Norvale at most 10 times BM_Present_Blit. BM_Present_Rgb565Texture is the
// plain way for comparison: an RGB565 texture that the renderer converts while it scales.

#include "runtime/platform/Display.h"
#include "runtime/platform/sdl/SdlPresenter.h"
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinSheet.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

// The machine is shared with other builds: the fastest of the repetitions is the figure least
// disturbed by them.
double fastest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

void fillPattern(TVelinSheet& sheet)
{
    sheet.SetSize(kPictureWidth, kPictureHeight);
    for (int i = 0; i < 256; ++i) {
        sheet.SetPaletteEntry(i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3),
                              static_cast<std::uint8_t>(255 - i));
    }
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            sheet.Row(y)[x] = static_cast<std::uint8_t>((x * 7 + y * 13) % 255 + 1);
        }
    }
    sheet.UpdateColors();
}

// A board holding a picture, and the offscreen window: a software renderer on a surface.
struct Window {
    TVelinBoard board;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    Window()
    {
        TVelinSheet picture;
        fillPattern(picture);
        board.SetSize(kPictureWidth, kPictureHeight);
        board.Draw(0, 0, picture, picture.GetBounds());
        surface = SDL_CreateRGBSurfaceWithFormat(0, 2 * kPictureWidth, 2 * kPictureHeight, 32, SDL_PIXELFORMAT_RGB888);
        renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer == nullptr) {
            throw std::runtime_error(SDL_GetError());
        }
    }
    ~Window()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void BM_Present_Norvale(benchmark::State& state)
{
    Window window;
    SdlPresenter presenter(window.renderer, window.surface->format->format);
    for (auto _ : state) {
        presenter.present(window.board.Row(0), window.board.Pitch());
        benchmark::DoNotOptimize(window.surface->pixels);
    }
}
BENCHMARK(BM_Present_Norvale)->ComputeStatistics("min", fastest);

void BM_Present_Rgb565Texture(benchmark::State& state)
{
    Window window;
    SdlPresenter presenter(window.renderer, SDL_PIXELFORMAT_RGB565);
    for (auto _ : state) {
        presenter.present(window.board.Row(0), window.board.Pitch());
        benchmark::DoNotOptimize(window.surface->pixels);
    }
}
BENCHMARK(BM_Present_Rgb565Texture)->ComputeStatistics("min", fastest);

void BM_Present_Blit(benchmark::State& state)
{
    TVelinBoard board;
    board.SetSize(kPictureWidth, kPictureHeight);
    TVelinSheet picture;
    fillPattern(picture);
    for (auto _ : state) {
        board.Draw(0, 0, picture, picture.GetBounds());
        benchmark::DoNotOptimize(board.Row(0));
    }
}
BENCHMARK(BM_Present_Blit)->ComputeStatistics("min", fastest);

} // namespace

BENCHMARK_MAIN();
