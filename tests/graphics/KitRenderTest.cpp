// The kit's render commands, run as a program on the tests' own small game and, when the build
// has written it, on the demo game (build/<dir>/demo).

#include "runtime/database/LD_MapTree.h"
#include "tests/graphics/FixtureGame.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string kit()
{
    return (std::filesystem::path(NORVALE_BINARY_DIR) / "bin" / "norvale-kit").string();
}

// Runs norvale-kit with the arguments (no shell) and returns its exit code.
int runKit(std::vector<std::string> args)
{
    // The program path has to come first, since the list holds the whole command line; args is a
    // copy, so the caller's list stays as it was.
    args.insert(args.begin(), kit());
    return testsupport::runProgram(args).exitCode;
}

// Builds a complete game on disk for each test, because the kit is a separate process and sees
// nothing of the objects in memory. The one temporary folder serves as game folder, settings
// folder and place for the output pictures, and goes away with the fixture.
class KitRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, but TearDown still runs; unsetting a
        // variable that was not set does no harm.
        if (!std::filesystem::exists(kit())) {
            GTEST_SKIP() << "norvale-kit is not built";
        }
        // The kit reads the runtime package setting from the user's settings file: give it the
        // test's own folder.
        ::setenv("XDG_CONFIG_HOME", m_game.root().c_str(), 1);
        TLcfDataBase database;
        fixture::writeGame(m_game, database);
        database.SaveToFile((m_game.root() / TLcfDataBase::kFileName).string());
        TLcfMap map;
        fixture::fillMap(map);
        map.SaveToFile((m_game.root() / TLcfMap::FileName(1)).string());
        TLcfMapTree tree;
        // Asking for an item creates it, so the saved tree lists 0 and 1 and no others.
        // BadUsageAndMissingMaps relies on 7 being absent.
        tree.Item(0);
        tree.Item(1);
        tree.SaveToFile((m_game.root() / TLcfMapTree::kFileName).string());
    }
    void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }

    std::string game() const { return m_game.root().string(); }
    std::string out(const char* name) const { return (m_game.root() / name).string(); }

    TempGame m_game;
};

const std::filesystem::path kGolden = std::filesystem::path(NORVALE_SOURCE_DIR) / "tests/graphics/golden";

// Compares whole files, not pixels, so the kit must also encode the PNG exactly as the golden test
// did. Map 1 and frame 24 have to stay the same as in GoldenMap.
TEST_F(KitRender, RenderMapDrawsWhatTheMapGoldenShows)
{
    ASSERT_EQ(runKit({"render-map", game(), "1", out("map.png"), "--frame", "24"}), 0);
    EXPECT_EQ(testsupport::readFileBytes(out("map.png")), testsupport::readFileBytes(kGolden / "map.png"));
}

// The golden picture was drawn from Shift-JIS bytes, so equal files show that the kit converts its
// UTF-8 argument first: the colon arrives as EF BC 9A and must be drawn as 81 46.
TEST_F(KitRender, RenderTextDrawsWhatTheTextGoldenShows)
{
    // The golden line in UTF-8, as an author types it.
    const std::string text = "Norvale\xef\xbc\x9a\xe3\x81\x82\xe3\x81\x84\xe6\xbc\xa2\xe5\xad\x97$A$$$1\xe3\x80\x82";
    ASSERT_EQ(runKit({"render-text", game(), text, out("text.png"), "--colour", "1"}), 0);
    EXPECT_EQ(testsupport::readFileBytes(out("text.png")), testsupport::readFileBytes(kGolden / "text.png"));
    ASSERT_EQ(runKit({"render-text", game(), text, out("mincho.png"), "--colour", "1", "--mincho"}), 0);
    // The same line in the other face must differ, otherwise the switch would have been accepted
    // without effect.
    EXPECT_NE(testsupport::readFileBytes(out("mincho.png")), testsupport::readFileBytes(kGolden / "text.png"));
}

// Exit code 2 stands for a malformed command line, 1 for a well-formed one whose map or game is
// not found. All calls name the same output file, so the single check at the end shows that none
// of them left a picture behind.
TEST_F(KitRender, BadUsageAndMissingMaps)
{
    const std::string png = out("x.png");
    EXPECT_EQ(runKit({"render-map", game(), "one", png}), 2);
    EXPECT_EQ(runKit({"render-map", game(), "1", png, "--frame"}), 2);
    EXPECT_EQ(runKit({"render-map", game(), "1", png, "--frame", "-1"}), 2);
    EXPECT_EQ(runKit({"render-map", game(), "1"}), 2);
    EXPECT_EQ(runKit({"render-text", game(), "A", png, "--colour", "20"}), 2);
    EXPECT_EQ(runKit({"render-map", game(), "7", png}), 1) << "no such map in the tree";
    EXPECT_EQ(runKit({"render-map", "/nonexistent", "1", png}), 1);
    EXPECT_FALSE(std::filesystem::exists(png));
}

TEST(KitRenderDemo, EveryMapOfTheDemoGame)
{
    const std::filesystem::path demo = std::filesystem::path(NORVALE_BINARY_DIR) / "demo";
    if (!std::filesystem::exists(demo / "NORVALE_RT.ldb") || !std::filesystem::exists(kit())) {
        GTEST_SKIP() << "the demo game or norvale-kit is not built";
    }
    TempGame scratch;
    ::setenv("XDG_CONFIG_HOME", scratch.root().c_str(), 1);
    int maps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(demo)) {
        std::string name = entry.path().filename().string();
        // Map0012.lmu has 11 characters; the four from position 3 are "0012", which become 12 and
        // then "12", the plain number the command line takes.
        if (name.size() == 11 && name.starts_with("Map") && name.ends_with(".lmu")) {
            std::string number = std::to_string(std::stoi(name.substr(3, 4)));
            std::string png = (scratch.root() / (name + ".png")).string();
            // EXPECT instead of ASSERT lets the remaining maps be tried after a failure and lets
            // the test reach the unsetenv at its end.
            EXPECT_EQ(runKit({"render-map", demo.string(), number, png, "--frame", "30"}), 0) << name;
            EXPECT_TRUE(std::filesystem::exists(png)) << name;
            ++maps;
        }
    }
    // Without this a demo folder holding no maps would pass, as the loop would have checked
    // nothing.
    EXPECT_GT(maps, 0);
    EXPECT_EQ(runKit({"render-text", demo.string(), "\xe3\x81\x82 $A", (scratch.root() / "text.png").string()}), 0);
    ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
