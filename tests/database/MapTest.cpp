/*
 * Checks how a map is encoded, read back and loaded from the game folder. Round trips start from
 * buildSampleMap, while two byte builders put records together by hand for input that a saved map
 * would not give, such as a layer chunk of the wrong length. Tests that need real files run in a
 * temporary folder and touch process-wide state, GameFolder and the shared FileFinder, which their
 * fixture puts back. Damaged bytes are expected to raise EReadError, whereas a file that cannot be
 * opened raises EFOpenError.
 */
#include "runtime/database/LD_Map.h"
#include "runtime/platform/FileBytes.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "runtime/app/StartupSettings.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/platform/Exception.h"
#include "runtime/platform/FileFinder.h"
#include "tests/database/EventFixtures.h"

namespace {

// A 30 × 20 map with both layers drawn on, a panorama, and two events: one with two pages
// (conditions, a custom route, a script), one that only has a name and place.
void buildSampleMap(TLcfMap& map)
{
    map.Clear();
    map.ChipSet = 3;
    map.Width = 30;
    map.Height = 20;
    map.Wrap = TLcfMap::kWrapBoth;
    map.PanoramaUsed = 1;
    map.PanoramaName = "Sky";
    map.PanoramaAutoX = 1;
    map.PanoramaSpeedX = -2;
    // Layers start at 20 × 15 and have a size of their own, so they are resized before cells as
    // far as (29, 19) are set.
    map.Lower.Resize(30, 20);
    map.Upper.Resize(30, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            // The values run from 5000 to 5000 + 29 + 19 = 5048, so a shifted row or column shows
            // up in the cell that is read back.
            map.Lower.SetCell(x, y, static_cast<int16_t>(5000 + x + y));
        }
    }
    // Only the last corner is set; the other upper cells keep the fill value 10000.
    map.Upper.SetCell(29, 19, 10007);

    TLcfEventItem& chest = map.Events.Item(1);
    chest.Name = "Chest";
    chest.X = 4;
    chest.Y = 6;
    TLcfEventPageItem& closed = chest.Pages.Item(1);
    closed.CharSetName = "Objects";
    closed.CharSetIndex = 2;
    closed.Trigger = 0;
    closed.Layer = 1;
    // A new page comes with one end line, which would otherwise precede the message.
    closed.Script.Clear();
    closed.Script.AddLine(scriptLine(10110, "\x93\xe0\x82\xf0\x8a\x4a\x82\xaf\x82\xbd"));
    closed.Script.AddLine(scriptLine(10210, "", {0, 7, 7, 0}));
    closed.Script.AddLine();
    TLcfEventPageItem& open = chest.Pages.Item(2);
    open.Condition.Flags = TLcfEventCondition::kSwitchA | TLcfEventCondition::kVariable;
    open.Condition.SwitchA = 7;
    open.Condition.Variable = 3;
    open.Condition.VariableValue = -4;
    open.CharSetName = "Objects";
    open.Direction = 1;
    open.MoveType = 6;
    open.MoveRoute.Repeat = 0;
    open.MoveRoute.AddCommand(switchCommand(32, 12));
    open.MoveRoute.AddCommand(graphicCommand("Hero", 1));
    open.MoveRoute.AddCommand(soundCommand("Door", 90, 100, 50));

    // Number 5 leaves a gap after 1, so a reader that counted positions instead of keeping the
    // stored numbers would fail.
    TLcfEventItem& sign = map.Events.Item(5);
    sign.Name = "Sign";
    sign.X = 29;
    sign.Y = 0;
}

std::vector<uint8_t> withMagic(std::initializer_list<uint8_t> record)
{
    TCatalogWriter w;
    WriteString(w, "LcfMapUnit");
    // The record goes in raw: the caller supplies chunk ids, lengths, values and the closing 0.
    w.WriteBytes(std::span<const uint8_t>(record.begin(), record.size()));
    return w.Take();
}

// A map record of the given size with one lower-layer chunk of the given length.
std::vector<uint8_t> mapWithLowerChunk(int width, int height, size_t chunkLength)
{
    TCatalogWriter w;
    WriteString(w, "LcfMapUnit");
    WriteNumber(w, 2);
    // Prefix puts the number's own byte length before it, as a chunk needs. The cast turns a
    // negative size such as -1 into 0xFFFFFFFF.
    WriteNumber(w, static_cast<uint32_t>(width), TNumberLength::Prefix);
    WriteNumber(w, 3);
    WriteNumber(w, static_cast<uint32_t>(height), TNumberLength::Prefix);
    WriteNumber(w, 71);
    WriteNumber(w, static_cast<uint32_t>(chunkLength));
    for (size_t i = 0; i < chunkLength; ++i) {
        // Both bytes of a cell are equal, so it reads as 0x1111 in either byte order.
        w.WriteByte(0x11);
    }
    // Id 0 ends the record.
    WriteNumber(w, 0);
    return w.Take();
}

class TRecordingGraphics : public TLcfMapGraphics {
public:
    // The map takes ownership of this object, so the calls go to a vector owned by the test, which
    // has to outlive the map.
    explicit TRecordingGraphics(std::vector<std::string>& calls) : m_calls(calls) {}
    void LoadChipSet(int32_t chipSet) override { m_calls.push_back("chipset " + std::to_string(chipSet)); }
    void PreloadCharSet(const std::string& name) override { m_calls.push_back("charset " + name); }

private:
    std::vector<std::string>& m_calls;
};

class MapFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        m_folder =
            std::filesystem::temp_directory_path() / ("norvale_map_test_" + std::to_string(::getpid()) + "_" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
        m_savedFolder = GameFolder;
    }
    void TearDown() override
    {
        GameFolder = m_savedFolder;
        std::filesystem::remove_all(m_folder);
        // The shared finder outlives the test and must not keep entries for the folder just
        // removed.
        FileFinder::Shared().clear();
    }
    std::string path(const std::string& name) const { return (m_folder / name).string(); }

    std::filesystem::path m_folder;
    std::string m_savedFolder;
};

TEST(Map, WrittenAndReadBackKeepsEverythingAndResavesTheSameBytes)
{
    TLcfMap map;
    buildSampleMap(map);
    const std::vector<uint8_t> bytes = map.SaveToMemory();

    TLcfMap loaded;
    loaded.LoadFromMemory(bytes);
    EXPECT_EQ(loaded.ChipSet, 3);
    EXPECT_EQ(loaded.Width, 30);
    EXPECT_EQ(loaded.Height, 20);
    EXPECT_EQ(loaded.PanoramaName, "Sky");
    EXPECT_EQ(loaded.PanoramaSpeedX, -2);
    EXPECT_EQ(loaded.Lower.Width(), 30);
    EXPECT_EQ(loaded.Lower.Cell(29, 19), 5048);
    EXPECT_EQ(loaded.Upper.Cell(29, 19), 10007);
    EXPECT_EQ(loaded.Upper.Cell(0, 0), 10000);
    // The wrap flags are not set on the layers by the sample; loading derives them from the map's
    // Wrap value.
    EXPECT_TRUE(loaded.Lower.HorizontalWrap && loaded.Lower.VerticalWrap);

    ASSERT_EQ(loaded.Events.Count(), 2);
    const TLcfEventItem& chest = loaded.Events.Get(1);
    EXPECT_EQ(chest.Name, "Chest");
    EXPECT_EQ(chest.X, 4);
    ASSERT_EQ(chest.Pages.Count(), 2);
    const TLcfEventPageItem& closed = chest.Pages.Get(1);
    ASSERT_EQ(closed.Script.Count(), 3);
    EXPECT_EQ(closed.Script.Line(0).Text, "\x93\xe0\x82\xf0\x8a\x4a\x82\xaf\x82\xbd");
    EXPECT_EQ(closed.Script.Line(1).Param(1), 7);
    EXPECT_EQ(closed.Layer, 1);
    const TLcfEventPageItem& open = chest.Pages.Get(2);
    EXPECT_TRUE(open.Condition.Has(TLcfEventCondition::kSwitchA));
    EXPECT_FALSE(open.Condition.Has(TLcfEventCondition::kItem));
    EXPECT_EQ(open.Condition.VariableValue, -4);
    EXPECT_EQ(open.Direction, 1);
    EXPECT_EQ(open.MoveRoute.Repeat, 0);
    ASSERT_EQ(open.MoveRoute.Count(), 3);
    EXPECT_EQ(open.MoveRoute.Command(0).Switch, 12);
    EXPECT_EQ(open.MoveRoute.Command(1).CharSetName, "Hero");
    EXPECT_EQ(open.MoveRoute.Command(2).Volume, 90);
    // Compares whole routes, which also covers the fields not checked one by one above.
    EXPECT_TRUE(open.MoveRoute == map.Events.Get(1).Pages.Get(2).MoveRoute);
    const TLcfEventItem& sign = loaded.Events.Get(5);
    EXPECT_EQ(sign.Pages.Count(), 1);
    // The sign was never given a page: a new event has page 1, and that page has its single end
    // line.
    EXPECT_EQ(sign.Pages.Get(1).Script.Count(), 1);

    EXPECT_EQ(loaded.SaveToMemory(), bytes);
}

TEST(Map, EveryCutOfTheFileIsAReadErrorAndLeavesTheMapCleared)
{
    TLcfMap map;
    buildSampleMap(map);
    const std::vector<uint8_t> bytes = map.SaveToMemory();
    // Tries the lengths 0, 7, 14 and so on, each shorter than the whole file.
    for (size_t size = 0; size < bytes.size(); size += 7) {
        TLcfMap cut;
        EXPECT_THROW(cut.LoadFromMemory(std::span(bytes).first(size)), EReadError) << size;
        EXPECT_EQ(cut.Events.Count(), 0);
        // 20 is the width of a cleared map; 30 would mean that values read before the failure had
        // stayed.
        EXPECT_EQ(cut.Width, 20);
    }
}

TEST(Map, LayerChunkOfTheWrongLengthLeavesTheLayerOfTheMapSize)
{
    TLcfMap map;
    // 30 × 20 cells of two bytes need 1200 bytes. One byte less is no read error: the chunk's
    // content is dropped and the cells are 0.
    map.LoadFromMemory(mapWithLowerChunk(30, 20, 1199));
    EXPECT_EQ(map.Lower.Width(), 30);
    EXPECT_EQ(map.Lower.Height(), 20);
    for (int16_t cell : map.Lower.Cells()) {
        ASSERT_EQ(cell, 0);
    }
    // Without any layer chunk the upper layer still takes the map's size, filled with 10000.
    EXPECT_EQ(map.Upper.Width(), 30);
    EXPECT_EQ(map.Upper.Cell(29, 19), 10000);

    map.LoadFromMemory(mapWithLowerChunk(30, 20, 1200));
    EXPECT_EQ(map.Lower.Cell(3, 3), 0x1111);
}

TEST(Map, SizesNoMapCanHaveAreReadErrors)
{
    // A chunk of length 0 is tolerated by itself, so the error has to come from the size. 70000 ×
    // 70000 is 4.9 billion cells, more than a 32-bit count can hold.
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{0, 15}, {20, -1}, {70000, 70000}}) {
        TLcfMap map;
        EXPECT_THROW(map.LoadFromMemory(mapWithLowerChunk(width, height, 0)), EReadError) << width;
    }
}

TEST(Map, WrongMagicIsAReadError)
{
    TLcfMap map;
    std::vector<uint8_t> bytes = withMagic({0});
    // Byte 0 is the length of the magic, so index 4 is its fourth letter, the M.
    bytes[4] = 'X';
    EXPECT_THROW(map.LoadFromMemory(bytes), EReadError);
    // An empty record is a valid map, since absent chunks leave their defaults.
    EXPECT_NO_THROW(map.LoadFromMemory(withMagic({0})));
}

TEST(Map, WrapValuesSetTheLayerWraps)
{
    struct Case {
        uint8_t wrap;
        bool horizontal;
        bool vertical;
    };
    // 1 wraps only vertically, 2 only horizontally and 3 both ways; 4 is outside the known values
    // and wraps nothing.
    for (const Case& c : {Case{0, false, false}, Case{1, false, true}, Case{2, true, false}, Case{3, true, true},
                          Case{4, false, false}}) {
        TLcfMap map;
        // The record is chunk 11 with length 1 and the wrap value, then the closing 0.
        map.LoadFromMemory(withMagic({11, 1, c.wrap, 0}));
        EXPECT_EQ(map.Lower.HorizontalWrap, c.horizontal) << int(c.wrap);
        EXPECT_EQ(map.Upper.VerticalWrap, c.vertical) << int(c.wrap);
    }
}

TEST(MapLayer, CellOutsideWrapsOrIsMinusOne)
{
    TLcfMapLayer layer(TLcfMapLayer::kLowerFill);
    layer.SetCell(19, 0, 42);
    layer.SetCell(0, 14, 43);
    // Without wrapping, a place outside the layer reads as -1 and not as the fill value.
    EXPECT_EQ(layer.Cell(-1, 0), -1);
    layer.HorizontalWrap = true;
    EXPECT_EQ(layer.Cell(-1, 0), 42);
    // In a layer 20 wide, column 39 wraps to 39 - 20 = 19, the same cell that column -1 reaches.
    EXPECT_EQ(layer.Cell(39, 0), 42);
    EXPECT_EQ(layer.Cell(0, -1), -1);
    layer.VerticalWrap = true;
    // Both axes wrap at once: column 20 becomes 0 and row -1 becomes 14.
    EXPECT_EQ(layer.Cell(20, -1), 43);
}

TEST(MapLayer, ResizeKeepsTheCommonCellsAndFillsTheRest)
{
    TLcfMapLayer layer(TLcfMapLayer::kUpperFill);
    layer.SetCell(2, 1, 10005);
    layer.SetCell(19, 14, 10006);
    layer.Resize(3, 2);
    EXPECT_EQ(layer.Cell(2, 1), 10005);
    layer.Resize(25, 16);
    EXPECT_EQ(layer.Cell(2, 1), 10005);
    // Shrinking to 3 × 2 discarded the 10006 for good; growing again brings back a filled cell,
    // not the old value.
    EXPECT_EQ(layer.Cell(19, 14), 10000);
    EXPECT_EQ(layer.Cell(24, 15), 10000);
    layer.Reset();
    EXPECT_EQ(layer.Width(), 20);
    EXPECT_EQ(layer.Height(), 15);
    EXPECT_EQ(layer.Cell(2, 1), 10000);
}

TEST(Map, FileNameHasAtLeastFourDigits)
{
    EXPECT_EQ(TLcfMap::FileName(5), "Map0005.lmu");
    EXPECT_EQ(TLcfMap::FileName(12345), "Map12345.lmu");
}

TEST_F(MapFiles, LoadMapReadsTheNumberedFileOfTheGameFolder)
{
    TLcfMap source;
    buildSampleMap(source);
    WriteWholeFile(path("Map0005.lmu"), source.SaveToMemory());
    SetGameFolder(m_folder.string());

    TLcfMap map;
    map.LoadMap(5);
    EXPECT_EQ(map.Number, 5);
    EXPECT_EQ(map.Events.Get(1).Name, "Chest");

    // A folder copied from another system may spell the name in other cases.
    std::filesystem::rename(path("Map0005.lmu"), path("MAP0005.LMU"));
    // The finder is emptied so that the next lookup sees the folder as it is after the rename.
    FileFinder::Shared().clear();
    // A fresh map is used because the first one would still hold the chest if the second load did
    // nothing.
    TLcfMap renamed;
    renamed.LoadMap(5);
    EXPECT_EQ(renamed.Events.Get(1).Name, "Chest");
}

TEST_F(MapFiles, MissingFileRaisesTheOpenErrorWithItsPath)
{
    TLcfMap map;
    const std::string missing = path("Map0099.lmu");
    try {
        map.LoadFromFile(missing);
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "ファイル " + missing + " は開けません");
    }
}

TEST_F(MapFiles, SaveToFileAdvancesTheSaveCount)
{
    TLcfMap map;
    buildSampleMap(map);
    map.SaveCount = 6;
    const std::vector<uint8_t> before = map.SaveToMemory();
    map.SaveToFile(path("Map0001.lmu"));
    EXPECT_EQ(map.SaveCount, 7);

    TLcfMap loaded;
    loaded.LoadFromFile(path("Map0001.lmu"));
    EXPECT_EQ(loaded.SaveCount, 7);
    // Only the count differs between the two encodings: setting it back from 7 to 6 gives the
    // earlier bytes again. SaveToMemory itself leaves the count alone.
    EXPECT_NE(loaded.SaveToMemory(), before);
    loaded.SaveCount = 6;
    EXPECT_EQ(loaded.SaveToMemory(), before);
}

TEST_F(MapFiles, LoadingAsksTheGraphicsForTheChipsetAndEverySheet)
{
    TLcfMap source;
    buildSampleMap(source);
    source.ChipSet = 9;
    source.SaveToFile(path("Map0002.lmu"));

    std::vector<std::string> calls;
    TLcfDataBase database;
    // The map is never handed this database, yet its chipset check depends on it, so the entry
    // must exist before the load.
    database.ChipSet.Item(3);
    TLcfMap map;
    map.SetGraphics(std::make_unique<TRecordingGraphics>(calls));
    map.LoadFromFile(path("Map0002.lmu"));
    // Chipset 9 is not in the database, so the map uses chipset 1.
    EXPECT_EQ(map.ChipSet, 1);
    // One call per page that names a sheet, without merging repeats: the chest has two such pages.
    // The sign's page has no sheet, and the Hero graphic inside the move route is not requested.
    EXPECT_EQ(calls, (std::vector<std::string>{"chipset 1", "charset Objects", "charset Objects"}));

    calls.clear();
    source.ChipSet = 3;
    source.SaveToFile(path("Map0002.lmu"));
    map.LoadFromFile(path("Map0002.lmu"));
    EXPECT_EQ(calls.front(), "chipset 3");

    // Read as data (as tools do), the map keeps the number it names.
    source.ChipSet = 9;
    map.LoadFromMemory(source.SaveToMemory());
    EXPECT_EQ(map.ChipSet, 9);
}

} // namespace
