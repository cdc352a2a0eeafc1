// Saving and loading a full save file (four actors, 100 items, a map of 200 events, 50 shown
// pictures) against a bare walk over the same bytes that reads only the chunk ids and lengths,
// item counts and numbers (goal: the load costs at most 4 times the walk; the save is reported).
//
// The load is the whole of TLcfgSaveData::LoadFromMemory as a game's load runs it: the framing
// check, the image of the state before (kept to restore a damaged load), ResetAll, the fifteen
// chunks with their load rules (the player character reloads its map file), the after-load steps
// (the pictures load their images again).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench/catalog_bench/ChunkWalk.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/catalog/CatalogStream.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/graphics/GR_Picture.h"
#include "runtime/platform/FileBytes.h"
#include "runtime/platform/FileFinder.h"
#include "runtime/state/LGD_Event.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"
#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinBmp.h"

namespace {

struct FullGame {
    std::filesystem::path folder;
    TLcfDataBase database;
    TLcfMapTree tree;
    TLcfMap file;
    std::unique_ptr<TLcfgSaveData> data;
    std::vector<uint8_t> save;

    FullGame()
    {
        folder = std::filesystem::temp_directory_path() / ("norvale-state-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Picture");
        SetGameFolder(folder.string());
        FileFinder::Shared().clear();
        for (int32_t actor = 1; actor <= 4; ++actor) {
            database.Player.Item(actor).Name = "Actor" + std::to_string(actor);
        }
        for (int32_t item = 1; item <= 100; ++item) {
            database.Item.Item(item).Name = "Item" + std::to_string(item);
        }
        database.System.PartySize = 4;
        database.System.Party = {1, 2, 3, 4};
        TLcfMap map(1);
        map.Width = 60;
        map.Height = 60;
        for (int32_t event = 1; event <= 200; ++event) {
            map.Events.Item(event).X = event % 60;
            map.Events.Item(event).Y = event / 60;
        }
        map.SaveToFile(GameFolder + TLcfMap::FileName(1));
        TVelinBitmap picture(32, 32, TPixelFormat::pf8bit);
        WriteWholeFile((folder / "Picture" / "Card.bmp").string(), SaveBmpToBytes(picture));

        data = std::make_unique<TLcfgSaveData>();
        data->ConnectWorld(file, tree, database);
        data->Party().MapId = 1;
        data->Map().LoadCurrentMap(true);
        for (int32_t item = 1; item <= 100; ++item) {
            data->PartyInfo().AddItems(item, item % 99 + 1);
        }
        for (int32_t n = 1; n <= 50; ++n) {
            data->Picture().ShowPicture(n, "Card", n * 4, n * 2, false, 100, 0, true, 100, 100, 100, 100, 0, 0);
        }
        data->System().SetSwitchCount(500);
        data->System().SetVariableCount(500);
        for (int32_t event = 1; event <= 200; ++event) {
            data->Map().Events.Get(event).X = (event * 7) % 60;
        }
        save = data->SaveToMemory();
    }
    ~FullGame()
    {
        data.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
};

FullGame& game()
{
    static FullGame instance;
    return instance;
}

void BM_SaveLoad_Norvale(benchmark::State& state)
{
    FullGame& g = game();
    for (auto _ : state) {
        g.data->LoadFromMemory(g.save);
        benchmark::DoNotOptimize(g.data->PartyInfo().InventoryCount);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g.save.size()));
    state.counters["file_bytes"] = static_cast<double>(g.save.size());
}

void BM_SaveLoad_Walk(benchmark::State& state)
{
    FullGame& g = game();
    // The shapes come from the save data's own objects, once, outside the timing (a second save
    // data, so that the sample lists the walk asks about are not the game's).
    TLcfgSaveData sample;
    TWalkShapes shapes;
    std::vector<const TWalkShape*> byId(TLcfgSaveData::kLastChunk + 1, nullptr);
    for (int32_t id = TLcfgSaveData::kFirstChunk; id <= TLcfgSaveData::kLastChunk; ++id) {
        byId[static_cast<size_t>(id)] = &shapes.Of(*sample.ChunkObject(id));
    }
    uint64_t chunks = 0;
    for (auto _ : state) {
        TCatalogReader in(g.save);
        ReadString(in);
        chunks = WalkTopLevel(in, [&](uint32_t id) { return id < byId.size() ? byId[id] : nullptr; });
        benchmark::DoNotOptimize(chunks);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g.save.size()));
    state.counters["chunks"] = static_cast<double>(chunks);
}

void BM_Save_Norvale(benchmark::State& state)
{
    FullGame& g = game();
    size_t size = 0;
    for (auto _ : state) {
        size = g.data->SaveToMemory().size();
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

} // namespace

BENCHMARK(BM_SaveLoad_Norvale)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLoad_Walk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save_Norvale)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
