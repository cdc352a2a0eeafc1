// A field frame's screen work against the plain blit it is built from. In a Release build
// without sanitizers:
//
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/release --target screen_bench
//   build/release/bin/screen_bench --benchmark_repetitions=20 --benchmark_report_aggregates_only=true
//
// The frame: the map stand-in (one opaque 320 x 240 Draw), then the update and draw steps of
// the screen effects (rain at full strength, a tint in progress) and of 20 pictures of 64 x 64,
// half of them rotating. Goal: at most 6 times one opaque 320 x 240 Draw.

#include "bench/BenchSupport.h"
#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinSheet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using benchsupport::fastest;
using benchsupport::fillPattern;

void BM_ScreenFrame_Blit(benchmark::State& state)
{
    benchsupport::fullScreenBlit(state);
}
BENCHMARK(BM_ScreenFrame_Blit)->ComputeStatistics("min", fastest);

void BM_ScreenFrame_Norvale(benchmark::State& state)
{
    TVelinBoard board;
    board.SetSize(320, 240);
    TVelinSheet floor;
    fillPattern(floor, 320, 240, 0);

    TLcfgScreen screen;
    screen.SetWeather(TLcfgWeather::Rain, 2);
    TLcfgPicture pictures;
    for (int n = 1; n <= 20; ++n) {
        TLcfgPictureItem& p = *pictures.Picture(n);
        fillPattern(p.Sheet(), 64, 64, n);
        p.Name = "bench";
        p.TransparentColor = 1;
        p.Sheet().Transparent = true;
        p.X = p.TargetX = 32 + (n % 5) * 64;
        p.Y = p.TargetY = 40 + (n / 5) * 50;
        p.Red = p.TargetRed = 80 + n * 5;
        if (n % 2 == 0) {
            p.EffectKind = TLcfgPictureItem::Rotation;
            p.Power = p.TargetPower = 6;
        } else {
            p.Transparency = p.TargetTransparency = 30;
        }
    }

    int frame = 0;
    for (auto _ : state) {
        // A tint that keeps going: a new one every 120 frames, toward dusk and back.
        if (frame % 120 == 0) {
            const int v = (frame / 120) % 2 == 0 ? 40 : 100;
            screen.StartTint(v, v, v + 20, 100, 120);
        }
        ++frame;
        screen.Update();
        pictures.UpdateAll();

        board.Draw(0, 0, floor, floor.GetBounds());
        screen.DrawWeather(board);
        screen.DrawMapAnimation(board);
        pictures.DrawAll(board, screen);
        benchmark::DoNotOptimize(board.Row(0));
    }
}
BENCHMARK(BM_ScreenFrame_Norvale)->ComputeStatistics("min", fastest);

} // namespace

BENCHMARK_MAIN();
