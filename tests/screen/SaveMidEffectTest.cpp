// A save made while the map interpreter's commands are still at work: loaded back into the same
// game, every frame after it is the frame the game had made before the load, byte for byte of
// the saved state, and the effect was still changing when the save was made.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/platform/KeyState.h"
#include "runtime/script/ScriptCommands.h"
#include "runtime/script/ScriptGameServices.h"
#include "runtime/script/ScriptMapWorld.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_Event.h"
#include "runtime/state/LGD_System.h"
#include "runtime/velin/VelinXyz.h"
#include "tests/screen/ScreenTestSupport.h"
#include "tests/script/ScriptTestGame.h"
#include "tests/state/StateTestSupport.h"

namespace {

// The field's side for a whole save data: its map, and a transfer that moves the player
// character (loading the other map) and ends the old map's effects as the field does.
class SaveDataWorld : public TLcfScriptMapWorld {
public:
    explicit SaveDataWorld(TLcfgSaveData& data) : m_data(data) { SetScriptMapWorld(this); }
    ~SaveDataWorld() override { SetScriptMapWorld(nullptr); }

    TLcfgMap* Map() const override { return &m_data.Map(); }
    void RequestTransfer(int32_t map, int32_t x, int32_t y) override { m_pending = {map, x, y}; }
    void PerformTransfer() override
    {
        const bool otherMap = m_pending[0] != m_data.Party().MapId;
        m_data.Party().SetPosition(m_pending[0], m_pending[1], m_pending[2]);
        if (otherMap) {
            m_data.Screen().ResetForNewMap();
            m_data.Picture().EraseAll();
        }
    }

private:
    TLcfgSaveData& m_data;
    std::array<int32_t, 3> m_pending{};
};

struct Row {
    const char* what;
    std::vector<ScriptLineRow> script;
    int framesBeforeSave;
    // What the row is about, read after every frame.
    std::function<std::string(TLcfgSaveData&)> probe;
    // The probe once the effect is over (two seconds after the save).
    std::string atEnd;
    // A weather keeps its kind while its particles (not saved) fall: nothing to see change.
    bool changesAfterSave = true;
};

std::string numbers(std::initializer_list<double> values)
{
    std::string text;
    for (double v : values) {
        text += std::to_string(v) + " ";
    }
    return text;
}

class SaveMidEffect : public testing::Test {
protected:
    SaveMidEffect()
    {
        std::filesystem::create_directories(rig.folder.path() / "Picture");
        testsupport::writeFileBytes(rig.folder.path() / "Picture" / "card.xyz",
                                    TVelinXyz::SaveToBytes(makeBitmap(4, 2, [](int x, int y) { return 1 + x + y; })));
        // A second map to transfer to, its event 1 standing at (7, 7).
        TLcfMap other;
        other.Events.Item(1).X = 7;
        other.Events.Item(1).Y = 7;
        other.SaveToFile(GameFolder + TLcfMap::FileName(2));
        FileFinder::Shared().clear();
    }

    // One field frame of what these commands drive: the characters, the screen, the pictures
    // and the map interpreter.
    void frame()
    {
        TLcfgMap& map = data.Map();
        for (int32_t i = 0; i < map.CharacterCount(); ++i) {
            map.CharacterAt(i)->UpdatedThisFrame = 0;
        }
        for (int32_t i = 0; i < map.CharacterCount(); ++i) {
            map.CharacterAt(i)->Update();
        }
        data.Screen().Update();
        data.Picture().UpdateAll();
        data.Scripter().RunMapFrame();
    }

    // The saved state, chunk by chunk, and the row's probe after each of n frames.
    struct Seen {
        std::vector<std::vector<uint8_t>> chunks;
        std::string probe;
    };
    std::vector<Seen> frames(const Row& row, int n)
    {
        std::vector<Seen> seen;
        for (int i = 0; i < n; ++i) {
            frame();
            Seen now{{}, row.probe(data)};
            for (int32_t id = TLcfgSaveData::kFirstChunk; id <= TLcfgSaveData::kLastChunk; ++id) {
                now.chunks.push_back(statetest::saved(*data.ChunkObject(id)));
            }
            seen.push_back(std::move(now));
        }
        return seen;
    }

    statetest::SaveRig rig;
    TLcfgSaveData& data = *rig.data;
    KeyState keys;
    GameScriptServices services{data, keys};
    SaveDataWorld world{data};
};

} // namespace

TEST_F(SaveMidEffect, EveryEffectGoesOnAfterALoadAsItWouldHave)
{
    SetScriptServices(&services);
    const auto event = [](TLcfgSaveData& d) -> TLcfgEventItem& { return d.Map().Events.Get(1); };
    const Row rows[] = {
        {"tint over two seconds",
         {{11030, 0, {0, 40, 100, 20, 20, 0}}},
         30,
         [](TLcfgSaveData& d) {
             return numbers({d.Screen().CurrentRed, d.Screen().CurrentGreen, d.Screen().CurrentSaturation});
         },
         numbers({0, 40, 20})},
        {"flash over two seconds",
         {{11040, 0, {31, 10, 0, 31, 20, 0}}},
         30,
         [](TLcfgSaveData& d) {
             return numbers({double(d.Screen().Colors().FlashLevel), double(d.Screen().FlashFrames)});
         },
         numbers({0, 0})},
        {"shake over two seconds",
         {{11050, 0, {7, 5, 20, 0}}},
         30,
         [](TLcfgSaveData& d) {
             return numbers({double(d.Screen().ShakeOffsetX), double(d.Screen().ShakeFrames)});
         },
         numbers({0, 0})},
        {"rain at full strength",
         {{11070, 0, {1, 2}}},
         30,
         [](TLcfgSaveData& d) {
             return numbers({double(d.Screen().WeatherKind), double(d.Screen().WeatherStrength)});
         },
         numbers({1, 2}),
         false},
        {"a rotating picture moving over two seconds, waited for",
         {{11110, 0, {1, 0, 10, 20, 0, 100, 0, 0, 100, 100, 100, 100, 1, 6}, "card"},
          {11120, 0, {1, 0, 210, 120, 0, 200, 50, 0, 50, 100, 100, 100, 1, 6, 20, 1}},
          {12320, 0, {}}},
         30,
         [&event](TLcfgSaveData& d) {
             const TLcfgPictureItem& p = *d.Picture().Picture(1);
             return numbers({p.X, p.Y, p.Magnification, p.Transparency, p.Red, double(event(d).Active)});
         },
         numbers({210, 120, 200, 50, 50, 0})},
        {"a move route through the walls, waited for",
         // Through on, right twice, down twice; then the script erases its event.
         {{11330, 0, {1, 8, 0, 0, 36, 1, 1, 2, 2}}, {11340, 0, {}}, {12320, 0, {}}},
         10,
         [&event](TLcfgSaveData& d) {
             const TLcfgEventItem& e = event(d);
             return numbers(
                 {double(e.X), double(e.Y), double(e.RemainingStep), double(e.ForcedRouteActive), double(e.Active)});
         },
         numbers({2, 2, 0, 0, 0})},
        {"a script going on after a transfer to another map",
         // The erase after the wait finds no event: the script belongs to none on the new map.
         {{10810, 0, {2, 3, 4}}, {11410, 0, {10}}, {12320, 0, {}}, {10820, 0, {5, 6, 7}}},
         20,
         [&event](TLcfgSaveData& d) {
             return numbers({double(d.Party().MapId), double(d.Scripter().IsRunning()),
                             double(d.System().GetVariable(6)), double(event(d).Active), double(event(d).X)});
         },
         numbers({2, 0, 3, 1, 7})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        data.ResetAll();
        rig.EnterMap();
        std::vector<ScriptLineRow> script = row.script;
        script.emplace_back(0, 0);
        data.Scripter().StartScript(1, MakeScript(script));
        for (int i = 0; i < row.framesBeforeSave; ++i) {
            frame();
        }
        const std::vector<uint8_t> file = data.SaveToMemory();
        const std::string atSave = row.probe(data);
        const auto went = frames(row, 120);

        data.LoadFromMemory(file);
        EXPECT_EQ(row.probe(data), atSave);
        const auto goes = frames(row, 120);
        ASSERT_EQ(went.size(), goes.size());
        for (size_t i = 0; i < went.size(); ++i) {
            ASSERT_EQ(goes[i].probe, went[i].probe) << "frame " << i + 1 << " after the load";
            for (size_t c = 0; c < went[i].chunks.size(); ++c) {
                ASSERT_EQ(goes[i].chunks[c], went[i].chunks[c])
                    << "chunk " << TLcfgSaveData::kFirstChunk + c << ", frame " << i + 1 << " after the load";
            }
        }
        EXPECT_EQ(went.back().probe != atSave, row.changesAfterSave) << atSave << "| " << went.back().probe;
        EXPECT_EQ(went.back().probe, row.atEnd);
    }
    SetScriptServices(nullptr);
}
