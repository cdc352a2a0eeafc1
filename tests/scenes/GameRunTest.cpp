// Whole-program runs on the demo game: the program itself for the title after the logos and the
// shutdown, the main form in this process (the same objects the program makes) where the test
// needs to look at the game state.

#include "runtime/app/AssetLookup.h"
#include "runtime/app/GameMain.h"
#include "runtime/app/Screenshot.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"
#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinImageFile.h"
#include "runtime/velin/VelinSheet.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FormRun.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const fs::path kDemo = fs::path(NORVALE_BINARY_DIR) / "demo";
const fs::path kRuntime = fs::path(NORVALE_BINARY_DIR) / "bin" / "NORVALE_RT";
const fs::path kKit = fs::path(NORVALE_BINARY_DIR) / "bin" / "norvale-kit";

class GameRun : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kDemo / "NORVALE_RT.ldb")) {
            GTEST_SKIP() << "the demo game is built with the demo target";
        }
        fs::copy(kDemo, m_folder.path() / "game", fs::copy_options::recursive);
    }
    fs::path game() const { return m_folder.path() / "game"; }
    fs::path file(const std::string& name) const { return m_folder.path() / name; }

    testsupport::ProgramResult runtime(std::vector<std::string> args)
    {
        args.insert(args.begin(), {kRuntime.string(), "--headless", "--game", game().string()});
        return testsupport::runProgram(args);
    }

    // Runs the main form here on the game with key changes; at frame `look` the check runs while
    // the game state is still there.
    void runForm(std::vector<std::string> words, std::vector<InputEvent> input, int frames, int look,
                 const testsupport::FormLook& check)
    {
        testsupport::runMainForm(game().string(), std::move(words), std::move(input), frames, {{look, check}});
    }

    testsupport::TempFolder m_folder{"norvale-scenes-run"};
};

using testsupport::keyPresses;

TEST_F(GameRun, TheTitleFollowsTheLogos)
{
    if (!fs::exists(kRuntime)) {
        GTEST_SKIP() << "NORVALE_RT is not built";
    }
    fs::path logo = file("logo.png"), title = file("title.png");
    auto r =
        runtime({"--frames", "480", "--screenshot", "100:" + logo.string(), "--screenshot", "470:" + title.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // The title picture as the board shows it, through the same screenshot writer.
    SetGameFolder(game().string());
    TLcfDataBase database;
    database.LoadFromFile(FindGameFile(TLcfDataBase::kFileName));
    TVelinSheet picture;
    picture.SetSize(320, 240);
    picture.LoadFromFile(ResolveAsset(database.System.TitlePicture, AssetFolder::Title, PictureExtensions),
                         RaiseErrors::Yes);
    TVelinBoard board;
    board.SetSize(320, 240);
    board.Draw(0, 0, picture, picture.GetBounds());
    fs::path expected = file("expected.png");
    WriteBoardPng(board, expected.string());

    TVelinBitmap shot, want, first;
    LoadImageFile(shot, title.string());
    LoadImageFile(want, expected.string());
    LoadImageFile(first, logo.string());
    // Above the command window (which starts at y 148) the screen is the title picture.
    int differing = 0, logoDiffering = 0;
    for (int y = 0; y < 140; ++y) {
        for (int x = 0; x < 320 * 3; ++x) {
            differing += shot.ScanLine(y)[x] != want.ScanLine(y)[x] ? 1 : 0;
            logoDiffering += first.ScanLine(y)[x] != want.ScanLine(y)[x] ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    // At frame 100 the first logo is showing, not the title.
    EXPECT_GT(logoDiffering, 1000);
}

TEST_F(GameRun, ShutdownEndsTheProgramWithExitZero)
{
    if (!fs::exists(kRuntime)) {
        GTEST_SKIP() << "NORVALE_RT is not built";
    }
    fs::path keys = file("keys.txt"), log = file("audio.log"), late = file("late.png");
    // Test play: no logos. Up wraps the cursor from New game to Shutdown.
    testsupport::writeFileText(keys, "100 +Up\n102 -Up\n110 +Z\n112 -Z\n");
    auto r = runtime({"TestPlay", "", "Window", "--frames", "3000", "--input", keys.string(), "--audio-log",
                      log.string(), "--screenshot", "2900:" + late.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(late)) << "the program ran on to its frame limit";
    EXPECT_NE(testsupport::readFileText(log).find("TonvexFadeOutMusic 400"), std::string::npos);
}

TEST_F(GameRun, NewGameReachesTheField)
{
    runForm({"TestPlay", "", "Window"}, keyPresses({{100, 'Z'}}), 300, 290, [](TFormLcfGameMain& form) {
        EXPECT_EQ(form.CurrentScene(), SceneNumber::Field);
        EXPECT_EQ(form.Draw().Board().Brightness, 100);
        // The party stands on the start position of the map tree.
        const TLcfgParty& party = TLcfgSaveData::Current()->Party();
        EXPECT_EQ(party.MapId, form.MapTree()->StartPosition.PartyMap);
        EXPECT_EQ(party.X, form.MapTree()->StartPosition.PartyX);
        EXPECT_EQ(party.Y, form.MapTree()->StartPosition.PartyY);
    });
}

TEST_F(GameRun, ContinueLoadsASaveMadeByTheTest)
{
    // A first run starts a new game and saves it into slot 3 on the field, with a mark.
    int map = 0;
    runForm({"TestPlay", "", "Window"}, keyPresses({{100, 'Z'}}), 300, 290, [&](TFormLcfGameMain& form) {
        ASSERT_EQ(form.CurrentScene(), SceneNumber::Field);
        TLcfgSaveData& save = *TLcfgSaveData::Current();
        save.System().SetVariable(7, 1234);
        map = save.Party().MapId;
        save.SaveGame(3);
    });
    ASSERT_TRUE(fs::exists(game() / "Save03.lsd"));
    ASSERT_GT(map, 0);
    // Down to Continue, Decide; the load screen starts on slot 3; Decide loads it.
    runForm({"TestPlay", "", "Window"}, keyPresses({{100, vk::Down}, {110, 'Z'}, {200, 'Z'}}), 400, 390,
            [&](TFormLcfGameMain& form) {
                EXPECT_EQ(form.CurrentScene(), SceneNumber::Field);
                TLcfgSaveData& save = *TLcfgSaveData::Current();
                EXPECT_EQ(save.System().GetVariable(7), 1234);
                EXPECT_EQ(save.Party().MapId, map);
            });
}

TEST_F(GameRun, KitRendersWindowsAndScenes)
{
    if (!fs::exists(kKit)) {
        GTEST_SKIP() << "norvale-kit is not built";
    }
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    const Case cases[] = {
        {{"message", "m.png", "\\C[2]Hello\\C[0] there", "second line", "--frame", "3"}, 0},
        {{"message", "m.png", "with a face", "--face", "Faces", "1", "--right", "--position", "0"}, 0},
        {{"transition", "t.png", "15", "20"}, 0},
        {{"transition", "t.png", "4", "40", "--erase"}, 0},
        {{"title", "t.png"}, 0},
        {{"save", "s.png"}, 0},
        {{"load", "s.png"}, 0},
        {{"transition", "t.png", "4", "41"}, 2},
        {{"message", "m.png", "--wrong"}, 2},
        {{"menu", "x.png"}, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{kKit.string(), "render-window", game().string()};
        for (const std::string& a : c.args) {
            argv.push_back(a == c.args[1] ? file(a).string() : a);
        }
        auto r = testsupport::runProgram(argv);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << ": " << r.err;
        if (c.exitCode == 0) {
            TVelinBitmap png;
            LoadImageFile(png, file(c.args[1]).string());
            EXPECT_EQ(png.Width(), 320);
            EXPECT_EQ(png.Height(), 240);
            fs::remove(file(c.args[1]));
        }
    }
}

} // namespace
