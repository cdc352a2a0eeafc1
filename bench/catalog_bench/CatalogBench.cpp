// Loading the game database, against a bare walk over the same bytes that reads only the chunk
// ids and lengths (goal: the full load costs at most 4 times the walk); and the start-up cost
// of loading the small database of the tests.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/catalog_bench/ChunkWalk.h"
#include "bench/catalog_bench/GeneratedDataBase.h"
#include "runtime/database/LD_DataBase.h"
#include "tests/database/SmallDataBase.h"

namespace {

const std::vector<uint8_t>& largeDataBase()
{
    static const std::vector<uint8_t> bytes = GenerateLargeDataBase();
    return bytes;
}

const std::vector<uint8_t>& smallDataBase()
{
    static const std::vector<uint8_t> bytes = [] {
        TLcfDataBase db;
        FillSmallDataBase(db);
        return db.SaveToMemory();
    }();
    return bytes;
}

void loadDataBase(benchmark::State& state, const std::vector<uint8_t>& bytes)
{
    for (auto _ : state) {
        // Creating the tables (their defaults) and loading them is the start-up cost; freeing
        // the previous round is not counted.
        state.PauseTiming();
        auto db = std::make_unique<TLcfDataBase>();
        state.ResumeTiming();
        db->LoadFromMemory(bytes);
        benchmark::DoNotOptimize(db->Player.Count());
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void walkDataBase(benchmark::State& state, const std::vector<uint8_t>& bytes)
{
    // The shapes come from the database's own tables, once, outside the timing.
    TLcfDataBase sample;
    TWalkShapes shapes;
    std::vector<const TWalkShape*> byId(TLcfDataBase::kLastTableId + 1, nullptr);
    for (int32_t id = TLcfDataBase::kFirstTableId; id <= TLcfDataBase::kLastTableId; ++id) {
        byId[static_cast<size_t>(id)] = &shapes.Of(*sample.Table(id));
    }
    uint64_t chunks = 0;
    for (auto _ : state) {
        TCatalogReader in(bytes);
        ReadString(in);
        chunks = WalkTopLevel(in, [&](uint32_t id) { return id < byId.size() ? byId[id] : nullptr; });
        benchmark::DoNotOptimize(chunks);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["chunks"] = static_cast<double>(chunks);
}

void BM_LoadLargeDataBase(benchmark::State& state)
{
    loadDataBase(state, largeDataBase());
}
void BM_WalkLargeDataBase(benchmark::State& state)
{
    walkDataBase(state, largeDataBase());
}
void BM_LoadTestDataBase(benchmark::State& state)
{
    loadDataBase(state, smallDataBase());
}
void BM_WalkTestDataBase(benchmark::State& state)
{
    walkDataBase(state, smallDataBase());
}

} // namespace

BENCHMARK(BM_LoadLargeDataBase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkLargeDataBase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTestDataBase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkTestDataBase)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
