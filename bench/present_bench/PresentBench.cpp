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

#include "bench/BenchSupport.h"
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

using benchsupport::fastest;
using benchsupport::fillPattern;

// A board holding a picture, and the offscreen window: a software renderer on a surface.
struct Window {
    TVelinBoard board;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    Window()
    {
        TVelinSheet picture;
        fillPattern(picture, kPictureWidth, kPictureHeight, 0);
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
    benchsupport::fullScreenBlit(state);
}
BENCHMARK(BM_Present_Blit)->ComputeStatistics("min", fastest);

} // namespace

BENCHMARK_MAIN();
