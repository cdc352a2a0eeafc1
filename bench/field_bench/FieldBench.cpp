// One field frame (the world's update and the whole draw) against the plain blit it is built
// from. In a Release build without sanitizers:
//
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVALE_TESTS=OFF
//   cmake --build build/release --target field_bench
//   build/release/bin/field_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//
// Goal: a frame of a 40 x 30 map with both layers, 40 walking events and an open message window
// at most 5 times one opaque 320 x 240 Draw.

#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/graphics/GR_MapGraphics.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/Display.h"
#include "runtime/platform/KeyState.h"
#include "runtime/scenes/LS_Field.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_Ship.h"
#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinDraw.h"
#include "tests/scenes/SceneRig.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The machine is shared with other builds: the fastest repetition is the least disturbed one.
double fastest(const std::vector<double>& v)
{
    // v must hold at least one value, since the end iterator of an empty vector cannot be
    // dereferenced.
    return *std::min_element(v.begin(), v.end());
}

// Makes a sheet with indices 1 to 255 in a diagonal pattern; at x = 4, y = 6 the index is (28 +
// 78) % 255 + 1 = 107. With holes set, index 0 fills the first 4 columns of every 24 and the first
// 6 rows of every 32.
std::unique_ptr<TVelinSheet> patternSheet(int width, int height, bool holes)
{
    auto sheet = std::make_unique<TVelinSheet>();
    sheet->SetSize(width, height);
    for (int i = 0; i < 256; ++i) {
        sheet->SetPaletteEntry(i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3),
                               static_cast<std::uint8_t>(255 - i));
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool hole = holes && (x % 24 < 4 || y % 32 < 6);
            sheet->Row(y)[x] = hole ? 0 : static_cast<std::uint8_t>((x * 7 + y * 13) % 255 + 1);
        }
    }
    sheet->UpdateColors();
    return sheet;
}

// Deterministic randomness and a frame counter; nothing else of the game.
class BenchServices : public MapServices {
public:
    // The seed moves on even when n is 0 or less, so the state depends only on the number of
    // calls; such an n gives 0 instead of a division by zero. The shift leaves 16 bits, so results
    // stay below 65536.
    int32_t Random(int32_t n) override
    {
        m_seed = m_seed * 1103515245u + 12345u;
        return n <= 0 ? 0 : static_cast<int32_t>((m_seed >> 16) % static_cast<uint32_t>(n));
    }
    int32_t FrameCounter() const override { return frames; }
    // The map file is already in memory: loading it again is not part of a frame.
    void LoadMapFile(TLcfMap&, int32_t) override {}
    // Advanced by hand in the timed loop, once per frame.
    int32_t frames = 0;

private:
    uint32_t m_seed = 1;
};

void BM_FieldFrame_Blit(benchmark::State& state)
{
    TVelinBoard board;
    board.SetSize(320, 240);
    std::unique_ptr<TVelinSheet> floor = patternSheet(320, 240, false);
    for (auto _ : state) {
        board.Draw(0, 0, *floor, floor->GetBounds());
        benchmark::DoNotOptimize(board.Row(0));
    }
}
BENCHMARK(BM_FieldFrame_Blit)->ComputeStatistics("min", fastest);

// Sets up a complete map, its graphics, the party and an open message before timing, so that the
// loop holds only the field's update and draw.
void BM_FieldFrame_Norvale(benchmark::State& state)
{
    EnvironmentScope environment;
    NullDisplay display;
    ManualClock clock;
    KeyState keys;
    TVelinDraw draw(display, clock, keys);

    TLcfDataBase database;
    TLcfChipSetItem& chipSet = database.ChipSet.Item(1);
    chipSet.LowerFlags.fill(TLcfChipSetItem::PassAll);
    chipSet.UpperFlags.fill(TLcfChipSetItem::PassAll);
    // Written after the fill, which would otherwise overwrite it.
    chipSet.UpperFlags[0] = TLcfChipSetItem::PassAll | TLcfChipSetItem::Above;
    TLcfMapTree tree;
    tree.Item(1).EncounterSteps = 0;

    TLcfMap file;
    file.Width = 40;
    file.Height = 30;
    file.Lower.Resize(40, 30);
    file.Upper.Resize(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const int n = y * 40 + x;
            // Mixes three ranges of tile numbers: 0 to 2049, 4000 to 4599 and 5000 to 5143. For n
            // = 5 the second case applies: 4000 + 5 * 50 + 55 % 50 = 4255.
            const int lower = n % 4 == 0   ? (n % 3) * 1000 + (n * 7) % 50
                              : n % 4 == 1 ? 4000 + (n % 12) * 50 + (n * 11) % 50
                                           : 5000 + n % 144;
            file.Lower.SetCell(x, y, static_cast<int16_t>(lower));
            // Every fifth cell gets a tile from 10001 to 10143, the others 10000.
            file.Upper.SetCell(x, y, static_cast<int16_t>(n % 5 == 0 ? 10001 + n % 143 : 10000));
        }
    }
    for (int id = 1; id <= 40; ++id) {
        TLcfEventItem& event = file.Events.Item(id);
        // 7 and 40 share no factor, so the 40 ids land in 40 different columns and no two events
        // start on the same cell.
        event.X = (id * 7) % 40;
        event.Y = (id * 11) % 30;
        // Relies on a new event already having its first page.
        TLcfEventPageItem& page = *event.Pages.ItemAt(0);
        page.CharSetName = "Person";
        page.CharSetIndex = id % 8;
        page.Layer = 1;
        page.MoveType = 1; // random walking
        page.MoveFrequency = 7;
        page.MoveSpeed = 4;
    }
    // The same number as party.MapId and the tree entry set up above.
    file.SetNumber(1);
    TLcfMapGraphicSet& graphics = AttachMapGraphics(file, &database.ChipSet);
    TVelinBitmap picture(480, 256, TPixelFormat::pf8bit);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 480; ++x) {
            // One block of 16 x 16 pixels, x 288 to 303 and y 128 to 143, stays at index 0; the
            // rest of the picture has no 0 in it.
            const bool emptyUpper = x >= 288 && x < 304 && y >= 128 && y < 144;
            picture.ScanLine(y)[x] = emptyUpper ? 0 : static_cast<std::uint8_t>((x * 7 + y * 13) % 255 + 1);
        }
    }
    graphics.ChipSet().SetPicture(picture);
    // The name must match the one given to the event pages and the party.
    graphics.CharSets().Add("Person", patternSheet(288, 256, true));

    BenchServices services;
    TLcfgMap map;
    TLcfgParty party;
    TLcfgShip boat(TLcfgShip::kBoat), ship(TLcfgShip::kShip), airship(TLcfgShip::kAirship);
    map.Connect(file, tree, database);
    map.ConnectCharacters(party, boat, ship, airship);
    // The map is given a pointer; services is declared before map and therefore destroyed after
    // it.
    map.SetServices(&services);
    party.MapId = 1;
    party.X = 20;
    party.Y = 15;
    party.SpriteName = "Person";
    // Comes after the connections, the services and the party's map and position.
    map.LoadCurrentMap(true);
    // Set again so that the sprite name holds whatever the loading did to it.
    party.SpriteName = "Person";

    TLcfMessageWindow message;
    message.Start();
    for (int line = 0; line < 4; ++line) {
        message.AddLine("\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8 message line");
    }
    // Runs the window until it is open and its text is typed out, so that the timed frames draw it
    // in full. The limit of 400 updates ends the wait in any case.
    for (int i = 0; i < 400 && !(message.IsOpen() && message.Typed()); ++i) {
        message.Update();
    }

    TLcfFieldScene field(draw, TLcfFieldParts{.Map = &map, .Message = &message});
    field.FadedIn = true;
    TVelinBoard& board = draw.Board();
    for (auto _ : state) {
        field.UpdateField();
        field.Draw(board);
        // Advanced after update and draw, so both see the same frame number within a round.
        ++services.frames;
        benchmark::DoNotOptimize(board.Row(0));
    }
}
BENCHMARK(BM_FieldFrame_Norvale)->ComputeStatistics("min", fastest);

} // namespace

BENCHMARK_MAIN();
