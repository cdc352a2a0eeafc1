#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/database/LD_DataBase.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// NORVALE_RT's battle test on the demo, Decide pressed every eight frames (fight, attack, the
// first enemy, and on through the messages), with the audio calls written down. The random
// draws are seeded, so every run plays the same battle: with other seeds the lost battle's party
// now and then wins.
struct BattleTestRun {
    testsupport::TempFolder folder{"battle-run"};
    testsupport::ProgramResult result;
    std::string audio;
    bool endedEarly = false;

    explicit BattleTestRun(int troop, const fs::path& game = fs::path(NORVALE_BINARY_DIR) / "demo")
    {
        const fs::path root = folder.path();
        fs::create_directories(root / "home");
        {
            std::ofstream input(root / "input.txt");
            for (int frame = 40; frame < 20000; frame += 8) {
                input << frame << " +Z\n" << frame + 3 << " -Z\n";
            }
        }
        const fs::path late = root / "late.png";
        testsupport::ProgramRun run;
        run.program = NORVALE_RT_PATH;
        run.args = {"--headless",
                    "--game",
                    game.string(),
                    "--frames",
                    "20000",
                    "--seed",
                    "1",
                    "--input",
                    (root / "input.txt").string(),
                    "--audio-log",
                    (root / "audio.txt").string(),
                    "--screenshot",
                    "19990:" + late.string(),
                    "BattleTest",
                    "HideTitle",
                    "Window",
                    std::to_string(troop)};
        run.env = {{"XDG_CONFIG_HOME", (root / "config").string()},
                   {"HOME", (root / "home").string()},
                   {"DISPLAY", ""},
                   {"TONVEX_OUTPUT", "null"}};
        result = testsupport::runProgram(run);
        std::ifstream log(root / "audio.txt");
        std::stringstream text;
        text << log.rdbuf();
        audio = text.str();
        // The battle test ends the program when the battle is over, long before the last frame.
        endedEarly = !fs::exists(late);
    }
};

TEST(BattleTestRun, DemoTroopsAreWonAndTheProgramEnds)
{
    for (int troop : {1, 2, 3, 4, 5, 6}) {
        BattleTestRun run(troop);
        EXPECT_EQ(run.result.exitCode, 0) << troop << ": " << run.result.err;
        EXPECT_TRUE(run.endedEarly) << troop;
        EXPECT_NE(run.audio.find("Music/Battle.mid"), std::string::npos) << troop;
        EXPECT_NE(run.audio.find("Music/Victory.mid"), std::string::npos) << troop;
    }
}

TEST(BattleTestRun, LostBattlePlaysTheGameOverMusicAndEnds)
{
    // A copy of the demo whose guardian no attack of the test party can scratch and whose blows
    // fell anyone.
    testsupport::TempFolder copy{"battle-lost"};
    fs::copy(fs::path(NORVALE_BINARY_DIR) / "demo", copy.path(), fs::copy_options::recursive);
    const std::string file = (copy.path() / TLcfDataBase::kFileName).string();
    {
        TLcfDataBase database;
        database.LoadFromFile(file);
        const int32_t guardian = database.MonGroup.Get(5).Members.ItemAt(0)->Monster;
        database.Monster.Get(guardian).Stats = {999, 0, 999, 999, 999, 999};
        database.SaveToFile(file);
    }
    BattleTestRun run(5, copy.path());
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_TRUE(run.endedEarly);
    EXPECT_NE(run.audio.find("Music/GameOver.mid"), std::string::npos);
}

TEST(BattleTestRun, UnknownTroopIsTheTroopError)
{
    BattleTestRun run(77);
    EXPECT_EQ(run.result.exitCode, 1);
    EXPECT_NE(run.result.err.find("無効な敵グループが指定されました。"), std::string::npos) << run.result.err;
}

} // namespace
