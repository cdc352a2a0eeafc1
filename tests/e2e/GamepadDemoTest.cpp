// A virtual gamepad plays the demo's title, opening and field exactly as the keyboard does.
#include "tests/support/FileBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using testsupport::ProgramResult;
using testsupport::ProgramRun;
using testsupport::readFileText;

namespace {

// The frames of the demo's shots: title cursor down and up, New game, then the opening (its
// movie, three messages, the name entry and a last message; in the name entry six decides fill
// the name with six letters, which puts the cursor on the finish cell, the seventh finishes, the
// eighth closes the last message and the rest fall on the field, where nothing is in front of the
// hero), a walk north, the menu opened and closed.
constexpr int kShots[] = {410, 430, 1400, 1450, 1500, 1550};

struct Press {
    int frame;
    const char* pad;
    const char* key; // nothing: a press of the pad only
    int hold = 2;    // frames the button stays down
};

std::vector<Press> demoPresses(bool walk, bool menu)
{
    std::vector<Press> presses = {{400, "PadDown", "Down"}, {420, "PadUp", "Up"}, {440, "PadA", "Z"}};
    for (int frame : {950, 1000, 1050}) {
        presses.push_back({frame, "PadA", "Z"});
    }
    for (int i = 0; i < 13; ++i) {
        presses.push_back({1150 + i * 10, "PadA", "Z"});
    }
    if (walk) {
        presses.push_back({1420, "PadUp", "Up", 16}); // one step north
    }
    if (menu) {
        presses.push_back({1470, "PadStart", "X"});
        // Start again inside the menu: only the field reads it, so the menu stays open.
        presses.push_back({1490, "PadStart", nullptr});
        presses.push_back({1520, "PadB", "X"});
    }
    return presses;
}

const fs::path kDemo = fs::path(NORVALE_BINARY_DIR) / "demo";

class GamepadDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The frames are counted with the opening movie playing; a demo built without ffmpeg has none.
        if (!fs::exists(kDemo / "Movie" / "Opening.avi")) {
            GTEST_SKIP() << "the demo (with its opening movie) is built by the demo target";
        }
        fs::copy(kDemo, game(), fs::copy_options::recursive);
    }
    fs::path game() const { return m_root / "game"; }

    // The screenshots of one run, by frame.
    std::map<int, std::string> play(const std::string& name, const std::vector<Press>& presses, bool pad)
    {
        fs::path script = m_root / (name + ".txt");
        std::ostringstream text;
        for (const Press& p : presses) {
            const char* key = pad ? p.pad : p.key;
            if (key == nullptr) {
                continue;
            }
            text << p.frame << " +" << key << "\n" << p.frame + p.hold << " -" << key << "\n";
        }
        std::ofstream(script) << text.str();
        std::vector<std::string> args = {"--headless", "--game", game().string(), "--seed",       "1",
                                         "--frames",   "1560",   "--input",       script.string()};
        for (int frame : kShots) {
            args.push_back("--screenshot");
            args.push_back(std::to_string(frame) + ":" + (m_root / (name + std::to_string(frame) + ".png")).string());
        }
        ProgramRun r;
        r.program = NORVALE_RT_PATH;
        r.args = args;
        r.env = {{"XDG_CONFIG_HOME", (m_root / "config").string()},
                 {"HOME", (m_root / "home").string()},
                 {"LD_LIBRARY_PATH", ""},
                 {"DISPLAY", ""},
                 {"TONVEX_OUTPUT", "null"}};
        ProgramResult result = testsupport::runProgram(r);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::map<int, std::string> shots;
        for (int frame : kShots) {
            shots[frame] = readFileText(m_root / (name + std::to_string(frame) + ".png"));
        }
        return shots;
    }

    testsupport::TempFolder m_folder{"e2e-pad"};
    fs::path m_root = m_folder.path();
};

} // namespace

TEST_F(GamepadDemoTest, ThePadPlaysTheTitleOpeningAndFieldLikeTheKeyboard)
{
    std::map<int, std::string> pad = play("pad", demoPresses(true, true), true);
    std::map<int, std::string> keys = play("keys", demoPresses(true, true), false);
    for (int frame : kShots) {
        ASSERT_FALSE(pad[frame].empty()) << frame;
        EXPECT_TRUE(pad[frame] == keys[frame]) << "frame " << frame;
    }
    // Down moved the cursor and Up brought it back; the opening was passed (the field at 1400
    // is the same with or without the later walk), the walk and the menu changed the picture.
    EXPECT_TRUE(pad[410] != pad[430]);
    std::map<int, std::string> still = play("still", demoPresses(false, false), true);
    EXPECT_TRUE(pad[1400] == still[1400]);
    EXPECT_TRUE(pad[1450] != still[1450]);
    std::map<int, std::string> walkOnly = play("walk", demoPresses(true, false), true);
    EXPECT_TRUE(pad[1450] == walkOnly[1450]);
    EXPECT_TRUE(pad[1500] != walkOnly[1500]);
    // B closed the menu again (the field stood still while it was open, so it is not the walk-only
    // run's picture).
    EXPECT_TRUE(pad[1550] != pad[1500]);
}
