// A transition step and a message-window frame against the board's own opaque full-screen blit.
// In a Release build without sanitizers:
//
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/release --target scenes_bench
//   build/release/bin/scenes_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//
// Goal: each at most 3 times one opaque 320 x 240 Draw.

#include "bench/BenchSupport.h"
#include "runtime/app/MainLoop.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/scenes/LS_Transition.h"
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinSheet.h"
#include "tests/scenes/SceneRig.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using benchsupport::fastest;
using benchsupport::fillPattern;

void fillBoard(TVelinBoard& board, int seed)
{
    board.SetSize(320, 240);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            board.Row(y)[x] = static_cast<std::uint16_t>(x * 31 + y * 17 + seed);
        }
    }
}

void BM_Transition_Blit(benchmark::State& state)
{
    benchsupport::fullScreenBlit(state);
}
BENCHMARK(BM_Transition_Blit)->ComputeStatistics("min", fastest);

// One step of a transition over the full screen, by type (0 the cross-fade).
void BM_Transition_Norvale(benchmark::State& state)
{
    int type = static_cast<int>(state.range(0));
    TVelinBoard oldPicture, newPicture, screen;
    fillBoard(oldPicture, 1);
    fillBoard(newPicture, 7);
    screen.SetSize(320, 240);
    TLcfTransition transition(type, true, oldPicture, newPicture, TPoint{160, 120}, [](int n) { return n / 2; });
    int s = 0;
    for (auto _ : state) {
        if (type == 0) {
            CrossFadeStep(screen, oldPicture, newPicture, s);
        } else {
            transition.Step(screen, s);
        }
        s = (s + 1) % TLcfTransition::kSteps;
        benchmark::DoNotOptimize(screen.Row(0));
    }
}
BENCHMARK(BM_Transition_Norvale)
    ->Arg(0)
    ->Arg(4)
    ->Arg(9)
    ->Arg(13)
    ->Arg(15)
    ->Arg(16)
    ->Arg(17)
    ->Arg(18)
    ->ComputeStatistics("min", fastest);

void BM_MessageFrame_Blit(benchmark::State& state)
{
    benchsupport::fullScreenBlit(state);
}
BENCHMARK(BM_MessageFrame_Blit)->ComputeStatistics("min", fastest);

// One frame of a four-line message being typed: the window's update (one chunk) and its draw
// onto the screen with a face. The page restarts when typed.
void BM_MessageFrame_Norvale(benchmark::State& state)
{
    EnvironmentScope scope;
    scope.environment.scene = SceneNumber::Menu;
    scope.environment.message.FaceShown = true;
    fillPattern(scope.environment.face, 320, 240, 0);
    scope.environment.face.SetSize(48, 48);
    TVelinBoard board;
    board.SetSize(320, 240);
    TLcfMessageWindow window;
    auto page = [&] {
        window.Start();
        for (int i = 0; i < 4; ++i) {
            window.AddLine("\\C[2]Twenty-six letters and a colour \\C[0]code, four lines");
        }
    };
    page();
    for (auto _ : state) {
        if (window.Typed()) {
            page();
        }
        window.Update();
        window.Draw(board);
        benchmark::DoNotOptimize(board.Row(0));
    }
}
BENCHMARK(BM_MessageFrame_Norvale)->ComputeStatistics("min", fastest);

} // namespace

BENCHMARK_MAIN();
