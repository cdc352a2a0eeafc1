// Loading a large map file, against the bare chunk walk over the same bytes (goal: the full load
// costs at most 4 times the walk). The map is 500 × 500 tiles with 5000 events of one to three
// pages, each page with conditions, a graphic, a custom route and a short script.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/catalog_bench/ChunkWalk.h"
#include "runtime/database/LD_Map.h"
#include "tests/database/EventFixtures.h"

namespace {

// A fixed sequence, so that every run loads the same bytes.
class TSequence {
public:
    // Returns 0 to below - 1, so below must not be 0. The lowest 8 bits, the least random ones,
    // are dropped, which leaves 24 bits to take the remainder of.
    uint32_t next(uint32_t below)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) % below;
    }

private:
    uint32_t m_state = 12345;
};

// Builds the map in memory and returns its saved bytes. All content comes from one sequence, so
// the order of the draws is part of the result.
std::vector<uint8_t> generateLargeMap()
{
    constexpr int kSize = 500;
    constexpr int kEvents = 5000;
    TSequence random;
    TLcfMap map;
    map.Width = kSize;
    map.Height = kSize;
    // Both layers get their size before any cell is set.
    map.Lower.Resize(kSize, kSize);
    map.Upper.Resize(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Lower tiles run from 5000 to 5143. About one upper cell in eight gets a tile from
            // 10000 to 10143, and the others keep what Resize gave them.
            map.Lower.SetCell(x, y, static_cast<int16_t>(5000 + random.next(144)));
            if (random.next(8) == 0) {
                map.Upper.SetCell(x, y, static_cast<int16_t>(10000 + random.next(144)));
            }
        }
    }
    for (int e = 1; e <= kEvents; ++e) {
        TLcfEventItem& event = map.Events.Item(e);
        char name[16];
        // Names run from EV0001 to EV5000: six characters and the terminator, well within the 16
        // bytes.
        std::snprintf(name, sizeof name, "EV%04d", e);
        event.Name = name;
        event.X = static_cast<int32_t>(random.next(kSize));
        event.Y = static_cast<int32_t>(random.next(kSize));
        const int pages = 1 + static_cast<int>(random.next(3));
        for (int p = 1; p <= pages; ++p) {
            TLcfEventPageItem& page = event.Pages.Item(p);
            page.CharSetName = random.next(2) ? "People" : "Monsters";
            page.CharSetIndex = static_cast<int32_t>(random.next(8));
            // Random values 0 to 63 switch the six lowest flag bits on and off in every
            // combination.
            page.Condition.Flags = static_cast<uint8_t>(random.next(64));
            page.Condition.SwitchA = static_cast<int32_t>(1 + random.next(500));
            page.Condition.Variable = static_cast<int32_t>(1 + random.next(500));
            page.Condition.VariableValue = static_cast<int32_t>(random.next(1000));
            page.Trigger = static_cast<uint8_t>(random.next(5));
            page.MoveType = 6;
            for (int c = 0; c < 4; ++c) {
                page.MoveRoute.AddCommand(routeCommand(static_cast<int32_t>(random.next(12))));
            }
            // The fifth and last command of the route, after the four random ones.
            page.MoveRoute.AddCommand(switchCommand(32, static_cast<int32_t>(1 + random.next(500))));
            // Cleared first, so the page ends up with 3 to 10 drawn lines plus the empty closing
            // one, 4 to 11 in all.
            page.Script.Clear();
            const int lines = 3 + static_cast<int>(random.next(8));
            for (int l = 0; l < lines; ++l) {
                if (random.next(2)) {
                    page.Script.AddLine(scriptLine(10110, "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd"));
                } else {
                    // Both values are drawn into constants before the call, item first, which
                    // keeps their order in the sequence plain.
                    const auto item = static_cast<int32_t>(random.next(500));
                    const auto amount = static_cast<int32_t>(random.next(100000));
                    page.Script.AddLine(scriptLine(10220, "", {0, item, 0, 1, 0, amount}));
                }
            }
            page.Script.AddLine();
        }
    }
    return map.SaveToMemory();
}

// The map is generated on the first call and then shared by both benchmarks. They fetch it before
// their timed loops, so generating it is not measured.
const std::vector<uint8_t>& largeMap()
{
    static const std::vector<uint8_t> bytes = generateLargeMap();
    return bytes;
}

void BM_LoadLargeMap(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = largeMap();
    for (auto _ : state) {
        // A fresh map each round, as the runtime's map starts from the previous one cleared;
        // freeing the previous round is not counted.
        state.PauseTiming();
        auto map = std::make_unique<TLcfMap>();
        state.ResumeTiming();
        map->LoadFromMemory(bytes);
        benchmark::DoNotOptimize(map->Events.Count());
        state.PauseTiming();
        map.reset();
        state.ResumeTiming();
    }
    // Both benchmarks report the same byte count per round, so their throughputs can be compared
    // directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_WalkLargeMap(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = largeMap();
    TLcfMap sample;
    TWalkShapes shapes;
    // The shape depends on classes, not on content, so an empty map is enough as a sample.
    const TWalkShape& shape = shapes.Of(sample);
    uint64_t chunks = 0;
    for (auto _ : state) {
        TCatalogReader in(bytes);
        // The magic has to be read first, or its bytes would be taken for a chunk id.
        ReadString(in);
        // Assigned, not added up: the counter shows the chunks of one walk, however many rounds
        // are run.
        chunks = WalkObject(in, shape);
        benchmark::DoNotOptimize(chunks);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["chunks"] = static_cast<double>(chunks);
}

} // namespace

// There is no BENCHMARK_MAIN here, so this has to be linked with a file that has one, such as
// CatalogBench.cpp.
BENCHMARK(BM_LoadLargeMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkLargeMap)->Unit(benchmark::kMillisecond);
