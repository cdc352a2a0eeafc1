// norvale-kit resave and dump on a map tree and a map file written by the runtime's classes.
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/database/LD_DataBase.h"
#include "runtime/platform/FileBytes.h"
#include "tests/database/EventFixtures.h"
#include "tests/database/KitRun.h"

namespace {

// Each test gets a folder of its own with one map tree and one map file, written afresh before it
// runs and deleted afterwards, so a test may damage files without affecting another.
class MapKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::path(NORVALE_BINARY_DIR) /
                   (std::string("kit-map-test-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);

        TLcfMapTree tree;
        tree.Item(0).Name = "World";
        TLcfMapTreeItem& town = tree.Item(1);
        town.Name = "\x92\xac"; // "町"
        town.MusicMode = TLcfMapTreeItem::kMusicPlay;
        town.Music.Name = "Town";
        town.Encounters.Item(1).Troop = 4;
        TLcfMapTreeItem& area = tree.Item(2);
        area.Parent = 1;
        area.Type = TLcfMapTreeItem::kAreaType;
        area.AreaRect = {1, 2, 3, 4};
        tree.TreeOrder = {0, 1, 2};
        tree.Unused = 1;
        tree.StartPosition.PartyMap = 1;
        tree.SaveToFile(path("NORVALE_RT.lmt"));

        TLcfMap map;
        map.Width = 3;
        map.Height = 2;
        map.Lower.Resize(3, 2);
        // Cells are dumped row by row, so column 2 of row 1 in a map 3 wide is entry 1 * 3 + 2 =
        // 5, the last of six.
        map.Lower.SetCell(2, 1, 5017);
        map.SaveCount = 4;
        TLcfEventItem& event = map.Events.Item(1);
        event.Name = "Guard";
        TLcfEventPageItem& page = event.Pages.Get(1);
        // A new page already holds one end line; left in place, it would stand before the text.
        page.Script.Clear();
        page.Script.AddLine(scriptLine(10110, "Halt"));
        page.Script.AddLine();
        page.MoveRoute.AddCommand(switchCommand(32, 3));
        // Saved through memory because SaveToFile would raise SaveCount to 5, while the dump test
        // looks for 4.
        WriteWholeFile(path("Map0001.lmu"), map.SaveToMemory());
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::string path(const char* name) const { return (m_folder / name).string(); }

    std::filesystem::path m_folder;
};

} // namespace

TEST_F(MapKit, ResaveGivesBackTheSameBytes)
{
    for (const char* name : {"NORVALE_RT.lmt", "Map0001.lmu"}) {
        const std::string out = path("out.bin");
        // The status has to be asserted first: a missing output reads as an empty string, and in
        // the second round out.bin still holds the tree.
        ASSERT_EQ(RunKit("resave '" + path(name) + "' '" + out + "'"), 0) << name;
        EXPECT_EQ(ReadFileText(out), ReadFileText(path(name))) << name;
    }
}

TEST_F(MapKit, DumpShowsTreeAndMap)
{
    ASSERT_EQ(RunKit("dump '" + path("NORVALE_RT.lmt") + "'", path("tree.json")), 0);
    const std::string tree = ReadFileText(path("tree.json"));
    EXPECT_NE(tree.find("\"kind\": \"map tree\""), std::string::npos);
    // The name was stored as the Shift-JIS bytes 92 AC and comes out of the dump converted.
    EXPECT_NE(tree.find("\"name\": \"町\""), std::string::npos);
    // The closing bracket stands on a later line, so the pattern ends in the line break, which
    // also proves that 4 is the last number.
    EXPECT_NE(tree.find("\"areaRect\": [1, 2, 3, 4\n"), std::string::npos);
    EXPECT_NE(tree.find("\"treeOrder\": [0, 1, 2\n"), std::string::npos);
    EXPECT_NE(tree.find("\"partyMap\": 1"), std::string::npos);

    ASSERT_EQ(RunKit("dump '" + path("Map0001.lmu") + "'", path("map.json")), 0);
    const std::string map = ReadFileText(path("map.json"));
    EXPECT_NE(map.find("\"kind\": \"map\""), std::string::npos);
    EXPECT_NE(map.find("\"lowerLayer\": [0, 0, 0, 0, 0, 5017\n"), std::string::npos);
    EXPECT_NE(map.find("\"name\": \"Guard\""), std::string::npos);
    EXPECT_NE(map.find("\"text\": \"Halt\""), std::string::npos);
    EXPECT_NE(map.find("\"saveCount\": 4"), std::string::npos);
}

TEST_F(MapKit, BrokenMapFailsWithoutOutput)
{
    std::string broken = ReadFileText(path("Map0001.lmu"));
    broken.resize(broken.size() - 2);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(path("broken.lmu"), std::ios::binary) << broken;
    EXPECT_NE(RunKit("resave '" + path("broken.lmu") + "' '" + path("out.lmu") + "'"), 0);
    EXPECT_FALSE(std::filesystem::exists(path("out.lmu")));
}
