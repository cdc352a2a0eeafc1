/*
 * Checks how map tree nodes inherit settings, which troops a tile can meet, and how the tree is
 * stored. Lookups walk from a node through its parents until one decides the setting; where none
 * does, the result is empty rather than a default. The shared sample tree is built so that each
 * level decides something different, and it also serves the file tests. A failed load raises an
 * error and leaves the tree empty.
 */
#include "runtime/database/LD_MapTree.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "runtime/database/LD_DataBase.h"
#include "runtime/platform/Exception.h"

namespace {

std::string messageOf(const std::function<void()>& action)
{
    // Only the runtime's own Exception is caught; another type escapes and fails the test. The
    // fixed text at the end makes a missing error show up as a plain string mismatch.
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "no error";
}

TLcfMapTreeItem& node(TLcfMapTree& tree, int32_t number, int32_t parent, const char* name)
{
    // Item creates the node if the number is new, so the order of the calls decides only when a
    // node is added, and a parent may be named before it exists.
    TLcfMapTreeItem& item = tree.Item(number);
    item.Parent = parent;
    item.Name = name;
    return item;
}

// The world (root) plays its music and allows everything; the town under it forbids saving;
// the inn in the town keeps the music and shows the terrain's backdrop; two areas lie on the
// town, one on the inn.
//
//   0 World ── 1 Town ─┬─ 2 Inn ── 5 Cellar (area)
//                      ├─ 3 Plaza (area, 2,2 - 5,5)
//                      └─ 4 Gate (area, 0,0 - 3,3)
void buildTree(TLcfMapTree& tree)
{
    tree.Clear();
    // The root names itself as parent, so a walk has to stop at node 0 instead of following the
    // link.
    TLcfMapTreeItem& world = node(tree, 0, 0, "World");
    world.MusicMode = TLcfMapTreeItem::kMusicPlay;
    world.Music.Name = "Field";
    world.BackdropMode = TLcfMapTreeItem::kBackdropNamed;
    world.BackdropName = "Grass";
    world.Teleport = TLcfMapTreeItem::kAllowed;
    world.Escape = TLcfMapTreeItem::kAllowed;
    world.Save = TLcfMapTreeItem::kAllowed;

    // Music, backdrop, teleport and escape stay unset here, which means as the parent; the inn's
    // lookups have to pass through this node.
    TLcfMapTreeItem& town = node(tree, 1, 0, "Town");
    town.Save = TLcfMapTreeItem::kForbidden;
    town.EncounterSteps = 40;
    town.Encounters.Item(1).Troop = 1;
    town.Encounters.Item(2).Troop = 2;

    TLcfMapTreeItem& inn = node(tree, 2, 1, "Inn");
    inn.MusicMode = TLcfMapTreeItem::kMusicKeep;
    inn.BackdropMode = TLcfMapTreeItem::kBackdropTerrain;
    inn.Escape = TLcfMapTreeItem::kForbidden;

    TLcfMapTreeItem& plaza = node(tree, 3, 1, "Plaza");
    plaza.Type = TLcfMapTreeItem::kAreaType;
    plaza.AreaRect = {2, 2, 5, 5};
    plaza.Encounters.Item(1).Troop = 7;

    TLcfMapTreeItem& gate = node(tree, 4, 1, "Gate");
    gate.Type = TLcfMapTreeItem::kAreaType;
    gate.AreaRect = {0, 0, 3, 3};
    gate.Encounters.Item(1).Troop = 8;

    TLcfMapTreeItem& cellar = node(tree, 5, 2, "Cellar");
    cellar.Type = TLcfMapTreeItem::kAreaType;
    cellar.AreaRect = {0, 0, 20, 15};
    cellar.Encounters.Item(1).Troop = 9;

    // Each node is followed at once by its children, so the cellar (5) comes right after the inn
    // (2) and before the plaza (3).
    tree.TreeOrder = {0, 1, 2, 5, 3, 4};
    tree.Unused = 3;
    tree.StartPosition.PartyMap = 1;
    tree.StartPosition.PartyX = 10;
    tree.StartPosition.PartyY = 8;
    tree.StartPosition.AirshipMap = 2;
    // A negative value checks that coordinates keep their sign in the file.
    tree.StartPosition.AirshipY = -1;
}

TEST(MapTree, SettingsComeFromTheNearestNodeThatIsNotAsTheParent)
{
    TLcfMapTree tree;
    buildTree(tree);

    // Music: the town plays the world's music, the inn keeps whatever plays.
    ASSERT_NE(tree.MusicToPlay(1), nullptr);
    EXPECT_EQ(tree.MusicToPlay(1)->Name, "Field");
    // Null means that nothing new is to be started. The inn does decide the music, as the next
    // check shows; its decision is to keep it.
    EXPECT_EQ(tree.MusicToPlay(2), nullptr);
    EXPECT_EQ(tree.DecidingNode(2, TLcfMapSetting::Music)->Number, 2);
    EXPECT_EQ(tree.DecidingNode(1, TLcfMapSetting::Music)->Number, 0);

    // Backdrop: the world names one, the inn clears the override for the terrain's.
    EXPECT_EQ(tree.Backdrop(1), std::optional<std::string>("Grass"));
    // An empty name is a decision to drop the override, unlike nullopt, which means that no node
    // decided.
    EXPECT_EQ(tree.Backdrop(2), std::optional<std::string>(""));

    // Teleport, escape and saving, each decided on its own.
    EXPECT_EQ(tree.Allowed(2, TLcfMapSetting::Teleport), std::optional<bool>(true));
    EXPECT_EQ(tree.Allowed(2, TLcfMapSetting::Escape), std::optional<bool>(false));
    EXPECT_EQ(tree.Allowed(1, TLcfMapSetting::Escape), std::optional<bool>(true));
    EXPECT_EQ(tree.Allowed(2, TLcfMapSetting::Save), std::optional<bool>(false));
    EXPECT_EQ(tree.Allowed(0, TLcfMapSetting::Save), std::optional<bool>(true));

    // Encounter steps are the node's own.
    EXPECT_EQ(tree.Get(1).EncounterSteps, 40);
    // 25 is the default of a new node; the town's 40 is not passed down.
    EXPECT_EQ(tree.Get(2).EncounterSteps, 25);
}

TEST(MapTree, NoNodeUpToTheRootDecidingLeavesTheSettingAlone)
{
    TLcfMapTree tree;
    buildTree(tree);
    // Mode 0 stands for as the parent. With the root set to it, the walk ends without a deciding
    // node.
    tree.Get(0).Teleport = 0;
    tree.Get(0).MusicMode = 0;
    tree.Get(0).BackdropMode = 0;
    EXPECT_EQ(tree.Allowed(2, TLcfMapSetting::Teleport), std::nullopt);
    EXPECT_EQ(tree.MusicToPlay(1), nullptr);
    // MusicToPlay gives null both for keeping the music and for no decision; DecidingNode tells
    // the two apart.
    EXPECT_EQ(tree.DecidingNode(1, TLcfMapSetting::Music), nullptr);
    EXPECT_EQ(tree.Backdrop(1), std::nullopt);
    // A number without a node gives an empty answer here, whereas Get raises the map error.
    EXPECT_EQ(tree.Allowed(99, TLcfMapSetting::Save), std::nullopt);
}

TEST(MapTree, BrokenParentsEndTheWalk)
{
    TLcfMapTree tree;
    // 6 and 7 are each other's parents, so a walk that only looked for the root would never end.
    // Node 8 points at a parent that does not exist.
    node(tree, 6, 7, "A");
    node(tree, 7, 6, "B");
    node(tree, 8, 42, "Orphan");
    EXPECT_EQ(tree.Allowed(6, TLcfMapSetting::Save), std::nullopt);
    EXPECT_EQ(tree.Allowed(8, TLcfMapSetting::Save), std::nullopt);
    tree.Get(7).Save = TLcfMapTreeItem::kAllowed;
    // A loop does not spoil the lookup: 7 is reached from 6 before the walk gets back to where it
    // began.
    EXPECT_EQ(tree.Allowed(6, TLcfMapSetting::Save), std::optional<bool>(true));
}

TEST(MapTree, EncounterTroopsOfTheMapAndOfTheAreasHoldingTheTile)
{
    TLcfMapTree tree;
    buildTree(tree);
    // The map's own troops come first, then those of its areas. Tile (4, 4) lies in the plaza, 2
    // to 5, but not in the gate, 0 to 3.
    EXPECT_EQ(tree.EncounterTroops(1, 4, 4), (std::vector<int32_t>{1, 2, 7}));
    // The far edge is excluded: x = 5 is already outside an area that ends at 5.
    EXPECT_EQ(tree.EncounterTroops(1, 5, 4), (std::vector<int32_t>{1, 2}));
    // Tile (2, 2) is in both areas, so both troops are added.
    EXPECT_EQ(tree.EncounterTroops(1, 2, 2), (std::vector<int32_t>{1, 2, 7, 8}));
    // The inn has no troops of its own. It gets those of its cellar, but neither the town's nor
    // those of the town's areas.
    EXPECT_EQ(tree.EncounterTroops(2, 2, 2), (std::vector<int32_t>{9}));
    EXPECT_EQ(tree.EncounterTroops(99, 0, 0), (std::vector<int32_t>{}));

    const TLcfMapTreeItem& plaza = tree.Get(3);
    EXPECT_TRUE(plaza.AreaContains(4, 4));
    EXPECT_FALSE(plaza.AreaContains(5, 4));
    EXPECT_FALSE(plaza.AreaContains(4, 1));
}

TEST(MapTree, FileRoundTripKeepsTheBytesOrderAndStartPositions)
{
    TLcfMapTree tree;
    buildTree(tree);
    const std::vector<uint8_t> bytes = tree.SaveToMemory();

    TLcfMapTree loaded;
    loaded.LoadFromMemory(bytes);
    EXPECT_EQ(loaded.Count(), 6);
    EXPECT_EQ(loaded.TreeOrder, (std::vector<int32_t>{0, 1, 2, 5, 3, 4}));
    EXPECT_EQ(loaded.Unused, 3);
    EXPECT_EQ(loaded.StartPosition.PartyMap, 1);
    EXPECT_EQ(loaded.StartPosition.PartyX, 10);
    EXPECT_EQ(loaded.StartPosition.AirshipY, -1);
    EXPECT_EQ(loaded.Get(3).AreaRect, (std::array<int32_t, 4>{2, 2, 5, 5}));
    EXPECT_EQ(loaded.Get(0).Music.Name, "Field");
    EXPECT_EQ(loaded.Get(1).Encounters.Get(2).Troop, 2);
    EXPECT_EQ(loaded.Get(5).Name, "Cellar");
    EXPECT_EQ(loaded.SaveToMemory(), bytes);
}

TEST(MapTree, ExactBytesOfASmallTree)
{
    TLcfMapTree tree;
    tree.Item(0).Type = 0;
    tree.TreeOrder = {0};
    tree.StartPosition.PartyMap = 1;
    // The length of the magic and its letters, then one node, then that node's number 0.
    std::vector<uint8_t> expected = {10, 'L', 'c', 'f', 'M', 'a', 'p', 'T', 'r', 'e', 'e', 1, 0};
    // The root's record: the byte chunks are always written, the default music as a record.
    TCatalogWriter root;
    // The node's record is taken from its own writer, so this comparison fixes the bytes around
    // it; the record's beginning is checked separately below.
    tree.Get(0).SaveToStream(root);
    expected.insert(expected.end(), root.Bytes().begin(), root.Bytes().end());
    // The tree order as a count of 1 and its entry 0, then 0 for Unused, then the start position:
    // chunk 1, length 1, value 1 and the closing 0.
    const std::vector<uint8_t> tail = {1, 0, 0, 1, 1, 1, 0};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(tree.SaveToMemory(), expected);
    // The root record starts with type, music mode and music.
    ASSERT_GE(root.Size(), 6u);
    EXPECT_EQ(std::vector<uint8_t>(root.Bytes().begin(), root.Bytes().begin() + 6),
              (std::vector<uint8_t>{4, 1, 0, 11, 1, 0}));
}

TEST(MapTree, EncounterEntryWithoutTroopChunkIsTroopOne)
{
    TLcfEncount encounters;
    // Two entries: number 1 with an empty record, then number 2 with chunk 1 of length 1 holding
    // 5.
    const std::vector<uint8_t> bytes = {2, 1, 0, 2, 1, 1, 5, 0};
    TCatalogReader reader(bytes);
    encounters.LoadFromStream(reader);
    EXPECT_EQ(encounters.Get(1).Troop, 1);
    EXPECT_EQ(encounters.Get(2).Troop, 5);
    TCatalogWriter written;
    encounters.SaveToStream(written);
    // The troop is written even when it is the default 1, so the 8 bytes read become 11; such a
    // file does not come back byte for byte.
    EXPECT_EQ(written.Vector(), (std::vector<uint8_t>{2, 1, 1, 1, 1, 0, 2, 1, 1, 5, 0}));
}

TEST(MapTree, AbsentMapsRaiseTheMapError)
{
    TLcfMapTree tree;
    buildTree(tree);
    const std::string noMap = "無効なマップが指定されました。";
    // The nodes are 0 to 5, so 6 is the first number and also the first position past the end.
    EXPECT_EQ(messageOf([&] { tree.Get(6); }), noMap);
    EXPECT_EQ(messageOf([&] { tree.GetAt(6); }), noMap);

    // A tree order naming a map without a node fails the load and leaves the tree empty.
    tree.TreeOrder = {0, 1, 6};
    const std::vector<uint8_t> bytes = tree.SaveToMemory();
    TLcfMapTree loaded;
    EXPECT_EQ(messageOf([&] { loaded.LoadFromMemory(bytes); }), noMap);
    EXPECT_EQ(loaded.Count(), 0);
    EXPECT_TRUE(loaded.TreeOrder.empty());
}

TEST(MapTree, BrokenFilesAreReadErrors)
{
    TLcfMapTree tree;
    buildTree(tree);
    const std::vector<uint8_t> bytes = tree.SaveToMemory();
    // Each shorter length is tried, so there is no point at which a cut file passes for a complete
    // one.
    for (size_t size = 0; size < bytes.size(); ++size) {
        TLcfMapTree cut;
        EXPECT_THROW(cut.LoadFromMemory(std::span(bytes).first(size)), EReadError) << size;
        EXPECT_EQ(cut.Count(), 0);
        EXPECT_EQ(cut.StartPosition.PartyMap, 0);
    }
    std::vector<uint8_t> wrongMagic = bytes;
    // Index 1 is the first letter after the length byte; the magic is compared with its case.
    wrongMagic[1] = 'l';
    EXPECT_THROW(tree.LoadFromMemory(wrongMagic), EReadError);
}

TEST(MapTree, MissingFileRaisesTheOpenError)
{
    TLcfMapTree tree;
    const std::string missing =
        (std::filesystem::temp_directory_path() / "norvale_no_such_folder" / TLcfMapTree::kFileName).string();
    EXPECT_THROW(tree.LoadFromFile(missing), EFOpenError);
    EXPECT_EQ(messageOf([&] { tree.LoadFromFile(missing); }), "ファイル " + missing + " は開けません");
}

} // namespace
