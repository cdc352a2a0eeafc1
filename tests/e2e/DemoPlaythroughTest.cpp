// The demo played as a player would: NORVALE_RT headless on a copy of the demo with the input
// script tests/e2e/playthrough.input (written by DemoPlaythroughInput.py from DemoPlaythrough.plan),
// from the title to the ending and back to a save; then a second run on the same folder with
// playthrough-gameover.input, which loads the cave's save and lets the collapse bury the party.
// The scripts' "# @shot FRAME NAME" lines are screenshots compared with golden PNGs, their
// "# @mark FRAME NAME" lines name the frames the checks below rely on; a run ends at "end".
//
// Refresh the golden pictures on purpose, after looking at them:
//   NORVALE_UPDATE_GOLDEN=1 build/<dir>/bin/test_e2e --gtest_filter='DemoPlaythrough.*'
#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinImageFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path kDemo = fs::path(NORVALE_BINARY_DIR) / "demo";
const fs::path kKit = fs::path(NORVALE_BINARY_DIR) / "bin" / "norvale-kit";
const fs::path kHere = fs::path(NORVALE_SOURCE_DIR) / "tests" / "e2e";
const fs::path kGolden = kHere / "golden";

struct Script {
    std::vector<std::pair<int, std::string>> shots;
    std::map<std::string, int> marks;
};

Script readScript(const fs::path& path)
{
    Script script;
    std::istringstream in(testsupport::readFileText(path));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string hash, kind, name;
        int frame = 0;
        if (!(words >> hash >> kind >> frame >> name) || hash != "#") {
            continue;
        }
        if (kind == "@shot") {
            script.shots.emplace_back(frame, name);
        } else if (kind == "@mark") {
            script.marks[name] = frame;
        }
    }
    return script;
}

// The value after `"key": ` in the first object named `section` of norvale-kit's dump.
std::string field(const std::string& dump, const std::string& section, const std::string& key)
{
    size_t at = dump.find("\"" + section + "\": {");
    if (at == std::string::npos) {
        return "<no " + section + ">";
    }
    at = dump.find("\"" + key + "\": ", at);
    if (at == std::string::npos) {
        return "<no " + key + ">";
    }
    at += key.size() + 4;
    size_t end = dump.find_first_of(",\n", at);
    if (dump[at] == '[') {
        end = dump.find(']', at) + 1;
    }
    std::string value = dump.substr(at, end - at);
    std::erase(value, '\n');
    std::erase(value, ' ');
    return value;
}

// Pixels of two pictures that differ, or -1 when their sizes do.
int differingPixels(const fs::path& a, const fs::path& b)
{
    TVelinBitmap x, y;
    LoadImageFile(x, a.string());
    LoadImageFile(y, b.string());
    if (x.Width() != y.Width() || x.Height() != y.Height()) {
        return -1;
    }
    int differing = 0;
    for (int row = 0; row < x.Height(); ++row) {
        for (int col = 0; col < x.Width() * 3; col += 3) {
            differing += std::memcmp(x.ScanLine(row) + col, y.ScanLine(row) + col, 3) != 0 ? 1 : 0;
        }
    }
    return differing;
}

class DemoPlaythrough : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kDemo / "NORVALE_RT.ldb") || !fs::exists(kKit)) {
            GTEST_SKIP() << "the demo and norvale-kit are built with the demo and norvale-kit targets";
        }
        fs::copy(kDemo, game(), fs::copy_options::recursive);
    }
    fs::path game() const { return m_folder.path() / "game"; }
    fs::path shot(const std::string& name) const { return m_folder.path() / (name + ".png"); }

    std::string dump(const std::string& save)
    {
        testsupport::ProgramResult r = testsupport::runProgram({kKit.string(), "dump", (game() / save).string()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }

    // Runs the program on the game folder with an input script and compares its screenshots with
    // the golden pictures (or refreshes them when NORVALE_UPDATE_GOLDEN is set).
    void play(const std::string& input)
    {
        const Script script = readScript(kHere / input);
        ASSERT_TRUE(script.marks.contains("end"));
        std::vector<std::string> args = {"--headless",
                                         "--game",
                                         game().string(),
                                         "--frames",
                                         std::to_string(script.marks.at("end")),
                                         "--input",
                                         (kHere / input).string()};
        for (const auto& [frame, name] : script.shots) {
            args.push_back("--screenshot");
            args.push_back(std::to_string(frame) + ":" + shot(name).string());
        }
        testsupport::ProgramRun run;
        run.args = args;
        run.program = NORVALE_RT_PATH;
        run.env = {{"XDG_CONFIG_HOME", (m_folder.path() / "config").string()},
                   {"HOME", m_folder.path().string()},
                   {"TONVEX_OUTPUT", "null"}};
        run.timeoutSeconds = 600;
        testsupport::ProgramResult r = testsupport::runProgram(run);
        ASSERT_EQ(r.exitCode, 0) << r.err;

        const bool update = std::getenv("NORVALE_UPDATE_GOLDEN") != nullptr;
        for (const auto& [frame, name] : script.shots) {
            const fs::path golden = kGolden / ("DemoPlaythrough-" + name + ".png");
            ASSERT_TRUE(fs::exists(shot(name))) << name;
            if (update) {
                fs::create_directories(kGolden);
                fs::copy_file(shot(name), golden, fs::copy_options::overwrite_existing);
                continue;
            }
            ASSERT_TRUE(fs::exists(golden)) << golden << " is missing; refresh with NORVALE_UPDATE_GOLDEN=1";
            EXPECT_EQ(differingPixels(shot(name), golden), 0) << input << " frame " << frame << " (" << name << ")";
        }
    }

    testsupport::TempFolder m_folder{"norvale-playthrough"};
};

TEST_F(DemoPlaythrough, FromTheTitleToTheEnding)
{
    // The pictures at the chosen frames: the guardian's battle, the ending's last words, the load
    // screen after the return to the title and the town's save loaded from it among them.
    play("playthrough.input");

    // The save made at the town's crystal, in the first file: the name typed in the opening, the
    // gate key from the elder, the father's sword, potion and gold from the storehouse, the party
    // before the crystal.
    ASSERT_TRUE(fs::exists(game() / "Save01.lsd"));
    const std::string town = dump("Save01.lsd");
    EXPECT_EQ(field(town, "header", "leaderName"), "\"あれん\"");
    EXPECT_EQ(field(town, "system", "switches"), "[1,1,0,0,0,1]");
    EXPECT_EQ(field(town, "partyInfo", "members"), "[1,2]");
    EXPECT_EQ(field(town, "partyInfo", "itemIds"), "[1,5,10]");
    EXPECT_EQ(field(town, "partyInfo", "gold"), "100");
    EXPECT_EQ(field(town, "actors", "equipment"), "[4,6,7,0,0]");
    EXPECT_EQ(field(town, "party", "mapId"), "1");
    EXPECT_EQ(field(town, "party", "x"), "20");
    EXPECT_EQ(field(town, "party", "y"), "8");

    // The save from the menu after the inn, in the second file: two potions bought (40 gold), the
    // iron sword in the leader's hand and the bronze one in the bag, a night's stay (20 gold),
    // the party before the inn keeper.
    ASSERT_TRUE(fs::exists(game() / "Save02.lsd"));
    const std::string inn = dump("Save02.lsd");
    EXPECT_EQ(field(inn, "partyInfo", "itemIds"), "[1,4,10]");
    EXPECT_EQ(field(inn, "partyInfo", "itemQuantities"), "[3,1,1]");
    EXPECT_EQ(field(inn, "partyInfo", "gold"), "40");
    EXPECT_EQ(field(inn, "actors", "equipment"), "[5,6,7,0,0]");
    EXPECT_EQ(field(inn, "party", "x"), "24");
    EXPECT_EQ(field(inn, "party", "y"), "4");

    // The save at the cave's crystal, in the third file: Borin and Kira joined, the guardian
    // beaten (one victory, no defeat, no escape) and with it the cave's encounters, levels
    // gained, the guardian's 200 gold, a potion used after the trap, the party before the crystal.
    ASSERT_TRUE(fs::exists(game() / "Save03.lsd"));
    const std::string cave = dump("Save03.lsd");
    EXPECT_EQ(field(cave, "system", "switches"), "[1,1,0,0,1,1,1,0,0,1,1]");
    EXPECT_EQ(field(cave, "partyInfo", "members"), "[1,2,3,4]");
    EXPECT_EQ(field(cave, "partyInfo", "victories"), "1");
    EXPECT_EQ(field(cave, "partyInfo", "defeats"), "0");
    EXPECT_EQ(field(cave, "partyInfo", "escapes"), "0");
    EXPECT_EQ(field(cave, "partyInfo", "itemIds"), "[1,4,10]");
    EXPECT_EQ(field(cave, "partyInfo", "itemQuantities"), "[2,1,1]");
    EXPECT_EQ(field(cave, "partyInfo", "gold"), "240");
    EXPECT_EQ(field(cave, "actors", "level"), "4");
    EXPECT_EQ(field(cave, "map", "encounterSteps"), "0");
    EXPECT_EQ(field(cave, "party", "mapId"), "3");
    EXPECT_EQ(field(cave, "party", "x"), "13");
    EXPECT_EQ(field(cave, "party", "y"), "6");

    // A later run on the same folder: Continue with the cave's save, the lever pulled and the
    // minute let run out. The collapse buries the party, the game-over picture shows, and a key
    // returns to the title.
    play("playthrough-gameover.input");
}

} // namespace
