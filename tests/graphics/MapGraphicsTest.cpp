#include "runtime/graphics/GR_MapGraphics.h"

#include "tests/graphics/FixtureGame.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

void writeMap(TempGame& game, TLcfMap& source, int number)
{
    const std::vector<std::uint8_t> bytes = source.SaveToMemory();
    std::ofstream(game.root() / TLcfMap::FileName(number), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    FileFinder::Shared().clear();
}

TEST(MapGraphics, LoadingAMapLoadsItsChipsetAndCharacterSets)
{
    TempGame game;
    TLcfDataBase database;
    fixture::writeGame(game, database);
    database.ChipSet.Item(1).AnimationSpeed = 1;
    TLcfMap source;
    fixture::fillMap(source);
    writeMap(game, source, 3);

    TLcfMap map;
    TLcfMapGraphicSet& graphics = AttachMapGraphics(map, &database.ChipSet);
    EXPECT_EQ(MapGraphicsOf(map), &graphics);
    map.LoadMap(3);
    EXPECT_EQ(graphics.ChipSet().ImageName(), "fixture");
    EXPECT_EQ(graphics.ChipSet().Animation().speed, 1);
    EXPECT_TRUE(graphics.ChipSet().Sheet().Transparent);
    TLcfCharSetGraphic& charSets = graphics.CharSets();
    ASSERT_EQ(charSets.Count(), 1);
    EXPECT_EQ(charSets.Name(0), "hero");
    EXPECT_TRUE(charSets.Marked(0));
}

TEST(MapGraphics, LoadingPurgesWhatTheNewMapDoesNotName)
{
    TempGame game;
    TLcfDataBase database;
    fixture::writeGame(game, database);
    TLcfMap source;
    fixture::fillMap(source);
    writeMap(game, source, 1);

    TLcfMap map;
    TLcfMapGraphicSet& graphics = AttachMapGraphics(map, &database.ChipSet);
    for (int i = 0; i < 25; ++i) {
        graphics.CharSets().Add("old" + std::to_string(i), std::make_unique<TVelinSheet>());
    }
    map.LoadMap(1);
    // 26 names, only "hero" marked: the first unmarked ones go until 19 remain.
    TLcfCharSetGraphic& charSets = graphics.CharSets();
    ASSERT_EQ(charSets.Count(), 19);
    EXPECT_EQ(charSets.Name(0), "old7");
    EXPECT_EQ(charSets.Name(18), "hero");
}

TEST(MapGraphics, WithoutATableTheCurrentDatabaseNamesTheChipset)
{
    TempGame game;
    TLcfMap map;
    // Attached before the database exists, as at start-up.
    TLcfMapGraphicSet& graphics = AttachMapGraphics(map);
    TLcfDataBase database;
    fixture::writeGame(game, database);
    TLcfMap source;
    fixture::fillMap(source);
    source.ChipSet = 9; // not in the database: chipset 1 is shown
    writeMap(game, source, 2);
    map.LoadMap(2);
    EXPECT_EQ(graphics.ChipSet().ImageName(), "fixture");
}

TEST(MapGraphics, AMissingChipsetPictureIsTheLoadError)
{
    TempGame game;
    TLcfDataBase database;
    fixture::writeGame(game, database);
    database.ChipSet.Item(1).Picture = "nowhere";
    TLcfMap source;
    fixture::fillMap(source);
    writeMap(game, source, 1);
    TLcfMap map;
    AttachMapGraphics(map, &database.ChipSet);
    EXPECT_THROW(map.LoadMap(1), Exception);
}

} // namespace
