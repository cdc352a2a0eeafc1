// Save files from hostile bytes, loaded against a small fixed game (four actors, ten items, two
// common events, one map of three events): a load either succeeds or raises one of the system's
// own errors; a failed load leaves the game state exactly as it was; whatever loads saves to a
// file that loads again and saves back to itself; the header-only read changes nothing else.
//
// NORVALE_FUZZ_SEEDS=DIR fuzz_save -runs=0 writes the seed saves (a new game, a game in
// progress) into DIR before it runs; fuzz/fuzz_save.dict holds the tokens of the format.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

#include "runtime/app/StartupSettings.h"
#include "runtime/catalog/CatalogStream.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/platform/Exception.h"
#include "runtime/platform/FileBytes.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/LGD_Teleport.h"
#include "runtime/state/SaveData.h"

namespace {

struct Game {
    TLcfDataBase database;
    TLcfMapTree tree;
    TLcfMap file;
    std::unique_ptr<TLcfgSaveData> data;
    std::unique_ptr<TLcfgSaveData> other;
};

Game* game = nullptr;

std::unique_ptr<TLcfgSaveData> connected(Game& g)
{
    auto data = std::make_unique<TLcfgSaveData>();
    data->ConnectWorld(g.file, g.tree, g.database);
    return data;
}

void writeSeeds(const std::string& folder, TLcfgSaveData& data)
{
    std::filesystem::create_directories(folder);
    WriteWholeFile(folder + "/new-game.lsd", data.SaveToMemory());
    data.System().SetSwitch(30, 1);
    data.System().SetVariable(12, -5);
    data.System().MusicOverride[TLcfSystem::BattleMusic].Name = "Fight";
    data.PartyInfo().AddMember(3);
    data.PartyInfo().AddItems(4, 20);
    data.PartyInfo().AddGold(1500);
    data.PartyInfo().SetTimer(30);
    data.PartyInfo().StartTimer(true, false);
    data.Teleport().SetDestination(1, 4, 5, true, 2);
    data.Party().X = 3;
    TLcfEventScriptList script;
    TLcfEventScriptLine wait;
    wait.Code = 11410;
    wait.Parameters = {5};
    script.AddLine(std::move(wait));
    data.Scripter().PushFrame(2, script);
    WriteWholeFile(folder + "/in-progress.lsd", data.SaveToMemory());
}

Game& setUp()
{
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("norvale-fuzz-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    SetGameFolder(folder.string());
    auto* g = new Game;
    for (int32_t actor = 1; actor <= 4; ++actor) {
        g->database.Player.Item(actor).Name = "Actor";
    }
    for (int32_t item = 1; item <= 10; ++item) {
        g->database.Item.Item(item);
    }
    g->database.CommonEvent.Item(2);
    g->database.System.PartySize = 2;
    g->database.System.Party = {1, 2};
    TLcfMap map;
    for (int32_t event = 1; event <= 3; ++event) {
        map.Events.Item(event);
    }
    map.SaveToFile(GameFolder + TLcfMap::FileName(1));
    g->tree.StartPosition.PartyMap = 1;
    g->data = connected(*g);
    g->data->Party().MapId = 1;
    g->data->Map().LoadCurrentMap(true);
    if (const char* seeds = std::getenv("NORVALE_FUZZ_SEEDS")) {
        auto writer = connected(*g);
        writer->Party().MapId = 1;
        writer->Map().LoadCurrentMap(true);
        writeSeeds(seeds, *writer);
    }
    // The second one checks reloading; the first stays the game the inputs are loaded into.
    g->other = connected(*g);
    return *g;
}

std::vector<uint8_t> withMagic(std::span<const uint8_t> rest)
{
    TCatalogWriter out;
    WriteString(out, TLcfgSaveData::kMagic);
    out.WriteBytes(rest);
    return out.Take();
}

// Names the first chunk in which two save images differ, on standard error, before aborting:
// the crash report then says which object does not save back to itself (with NORVALE_FUZZ_HEX
// set, both chunks' bytes follow).
[[noreturn]] void abortWithDifference(const char* what, std::span<const uint8_t> a, std::span<const uint8_t> b)
{
    TCatalogReader ra(a), rb(b);
    ReadString(ra);
    ReadString(rb);
    while (!ra.AtEnd() && !rb.AtEnd()) {
        const uint32_t id = ReadNumber(ra);
        ReadNumber(rb);
        const std::span<const uint8_t> ca = ra.ReadBytes(ReadNumber(ra));
        const std::span<const uint8_t> cb = rb.ReadBytes(ReadNumber(rb));
        if (!std::equal(ca.begin(), ca.end(), cb.begin(), cb.end())) {
            std::fprintf(stderr, "%s: chunk %u differs (%zu and %zu bytes)\n", what, id, ca.size(), cb.size());
            if (std::getenv("NORVALE_FUZZ_HEX")) {
                for (auto chunk : {ca, cb}) {
                    for (uint8_t byte : chunk) {
                        std::fprintf(stderr, "%02x ", byte);
                    }
                    std::fprintf(stderr, "\n");
                }
            }
            break;
        }
    }
    std::abort();
}

void check(Game& g, std::span<const uint8_t> bytes)
{
    TLcfgSaveData& data = *g.data;
    const std::vector<uint8_t> before = data.WriteImage();
    try {
        data.LoadFromMemory(bytes);
    } catch (const Exception&) {
        if (const std::vector<uint8_t> after = data.WriteImage(); after != before) {
            abortWithDifference("a failed load changed the game", before, after);
        }
        return;
    }
    const std::vector<uint8_t> once = data.WriteImage();
    try {
        g.other->LoadFromMemory(once);
    } catch (const Exception&) {
        std::abort(); // a file of our own does not load
    }
    if (const std::vector<uint8_t> twice = g.other->WriteImage(); twice != once) {
        abortWithDifference("a loaded file does not save back to itself", once, twice);
    }
}

// The header-only read of the save screens: only the header may change, so the system chunk
// is compared (the cheapest witness of the rest).
void checkHeader(Game& g, std::span<const uint8_t> bytes)
{
    TLcfgSaveData& data = *g.data;
    TCatalogWriter before;
    data.System().SaveToStream(before);
    data.HeaderOnly = true;
    try {
        data.LoadFromMemory(bytes);
    } catch (const Exception&) {
    }
    data.HeaderOnly = false;
    TCatalogWriter after;
    data.System().SaveToStream(after);
    if (before.Vector() != after.Vector()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    game = &setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> input(data, size);
    check(*game, input);
    checkHeader(*game, input);
    // Most inputs lack the magic: give the loader the body after a valid one as well, so that
    // the fuzzer spends its time inside the chunks.
    const std::vector<uint8_t> body = withMagic(input);
    check(*game, body);
    checkHeader(*game, body);
    return 0;
}
