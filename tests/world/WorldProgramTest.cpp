// The program itself on the demo: a save made here puts the party somewhere, the runtime
// continues it from the title and is driven by an --input script; its --screenshot pictures and
// --audio-log show what happened.

#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/app/AssetLookup.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/graphics/GR_MapGraphics.h"
#include "runtime/platform/KeyState.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_MapGameServices.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_Ship.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"
#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinImageFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDemo = fs::path(NORVALE_BINARY_DIR) / "demo";
const fs::path kRuntime = fs::path(NORVALE_BINARY_DIR) / "bin" / "NORVALE_RT";

// The title (test play: no logos) takes Down and Decide for Continue, the load screen Decide for
// slot 1; the field has faded in by frame 450.
constexpr const char* kContinue = "100 +Down\n102 -Down\n110 +Z\n112 -Z\n200 +Z\n202 -Z\n";

class ProgramRun : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(kDemo / "NORVALE_RT.ldb")) << "the demo game is built with the demo target";
        ASSERT_TRUE(fs::exists(kRuntime)) << kRuntime;
        fs::copy(kDemo, game(), fs::copy_options::recursive);
    }
    void TearDown() override { SetGameFolder(m_oldFolder); }
    fs::path game() const { return m_folder.path() / "game"; }
    fs::path file(const std::string& name) const { return m_folder.path() / name; }

    // A new game with the opening seen, the party placed by `place`, saved into slot 1.
    void saveGame(const std::function<void(TLcfgSaveData&)>& place)
    {
        SetGameFolder(game().string());
        TLcfDataBase database;
        database.LoadFromFile(FindGameFile(TLcfDataBase::kFileName));
        TLcfMapTree tree;
        tree.LoadFromFile(FindGameFile(TLcfMapTree::kFileName));
        TLcfMap map;
        AttachMapGraphics(map);
        KeyState keys;
        TLcfgSaveData data;
        data.MapTree = &tree;
        GameMapServices services(data, keys);
        data.Map().Connect(map, tree, database);
        data.Map().SetServices(&services);
        data.NewGameTransfer = [&data](int32_t id, int32_t x, int32_t y) { data.Party().SetPosition(id, x, y); };
        data.NewGame();
        for (int32_t i = 0; i < database.Switch.Count(); ++i) {
            if (database.Switch.ItemAt(i)->Name == "Opening seen") {
                data.System().SetSwitch(database.Switch.ItemAt(i)->Number, 1);
            }
        }
        place(data);
        data.SaveGame(1);
        ASSERT_TRUE(fs::exists(game() / "Save01.lsd"));
        m_boatMusic = database.System.MusicSettings[TLcfSystem::BoatMusic].Name;
    }

    testsupport::ProgramResult runtime(const std::string& keys, std::vector<std::string> args)
    {
        testsupport::writeFileText(file("keys.txt"), std::string(kContinue) + keys);
        args.insert(args.begin(), {kRuntime.string(), "--headless", "--game", game().string(), "--input",
                                   file("keys.txt").string(), "--audio-log", file("audio.log").string()});
        args.insert(args.end(), {"TestPlay", "", "Window"});
        return testsupport::runProgram(args);
    }
    std::string audioLog() const { return testsupport::readFileText(file("audio.log")); }

    std::string m_boatMusic;

private:
    testsupport::TempFolder m_folder{"norvale-world-program"};
    std::string m_oldFolder = GameFolder;
};

// The share of pixels of rows [top, bottom) of `after` equal to `before` moved down by dy.
double matchingDown(const TVelinBitmap& before, const TVelinBitmap& after, int dy, int top, int bottom)
{
    int same = 0, all = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < 320 * 3; x += 3) {
            ++all;
            const uint8_t* a = before.ScanLine(y - dy) + x;
            const uint8_t* b = after.ScanLine(y) + x;
            same += a[0] == b[0] && a[1] == b[1] && a[2] == b[2] ? 1 : 0;
        }
    }
    return static_cast<double>(same) / all;
}

} // namespace

TEST_F(ProgramRun, WalkingTwoTilesUpMovesThePictureDown32Pixels)
{
    saveGame([](TLcfgSaveData&) {});
    const fs::path before = file("before.png"), after = file("after.png");
    // Up held for 12 frames: two steps at 8 frames a tile.
    auto r = runtime("460 +Up\n472 -Up\n", {"--frames", "530", "--screenshot", "455:" + before.string(), "--screenshot",
                                            "520:" + after.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    TVelinBitmap a, b;
    LoadImageFile(a, before.string());
    LoadImageFile(b, after.string());
    const double moved = matchingDown(a, b, 32, 40, 90);
    EXPECT_GT(moved, 0.99);
    for (int dy : {0, 16, 48}) {
        EXPECT_LT(matchingDown(a, b, dy, 48, 90), moved - 0.02) << dy;
    }
}

TEST_F(ProgramRun, TheElderDoorOpensAndTransfers)
{
    saveGame([](TLcfgSaveData& data) { data.Party().SetPosition(data.Party().MapId, 6, 4); });
    const fs::path outside = file("outside.png"), inside = file("inside.png");
    auto r = runtime("460 +Up\n466 -Up\n", {"--frames", "620", "--screenshot", "455:" + outside.string(),
                                            "--screenshot", "610:" + inside.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The door's script plays its sound, then the house is another picture altogether.
    EXPECT_NE(audioLog().find("Door"), std::string::npos);
    TVelinBitmap a, b;
    LoadImageFile(a, outside.string());
    LoadImageFile(b, inside.string());
    EXPECT_LT(matchingDown(a, b, 0, 0, 240), 0.5);
}

TEST_F(ProgramRun, TheBoatBoardsAndItsMusicPlays)
{
    saveGame([](TLcfgSaveData& data) {
        const TLcfgShip& boat = data.Boat();
        data.Party().SetPosition(boat.MapId, boat.X, boat.Y - 1);
        data.Party().Direction = data.Party().Facing = CharacterDirection::Down;
    });
    ASSERT_FALSE(m_boatMusic.empty());
    // Standing by the boat plays no boat music; the decision key boards it.
    auto still = runtime("", {"--frames", "520"});
    ASSERT_EQ(still.exitCode, 0) << still.err;
    EXPECT_EQ(audioLog().find(m_boatMusic), std::string::npos);
    auto r = runtime("460 +Z\n462 -Z\n", {"--frames", "520"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(audioLog().find(m_boatMusic), std::string::npos);
}
