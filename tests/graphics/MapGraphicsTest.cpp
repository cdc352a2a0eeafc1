/*
 * Checks what happens to a map's pictures when the map is loaded, and what of it is then drawn.
 * Each test writes a small game to a temporary folder, attaches a graphics set to an empty map and
 * calls LoadMap, which fills the set as a side effect. Attaching therefore has to come before
 * loading. The chipset comes from the table given when attaching or, without one, from the current
 * database.
 */
#include "runtime/graphics/GR_MapGraphics.h"

#include "runtime/graphics/GR_MapRender.h"

#include "tests/graphics/FixtureGame.h"

#include <gtest/gtest.h>

namespace {

using fixture::writeMap;

TEST(MapGraphics, LoadingAMapLoadsItsChipsetAndCharacterSets)
{
    TempGame game;
    TLcfDataBase database;
    fixture::writeGame(game, database);
    // Changed only in memory, after the game was written: the set reads the table it was given, so
    // the speed must arrive as 1.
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
    // 25 old names and "hero" make 26, so seven have to go: old0 to old6. That leaves old7 to
    // old24, 18 names, with "hero" last at index 18.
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

// Draws the plain map and one with five extra events, and expects equal pixels: an event that
// cannot be shown must neither leave a trace nor stop the drawing of the others.
TEST(MapGraphics, RenderingLeavesOutEventsThatCannotBeShown)
{
    TempGame game;
    TLcfDataBase database;
    fixture::writeGame(game, database);
    TLcfMap plain;
    fixture::fillMap(plain);
    TLcfMap damaged;
    fixture::fillMap(damaged);
    // Outside the map, a tile beyond the upper tiles, a figure beyond the eight, a page with
    // conditions only.
    auto add = [&](int number, int x, int y, const char* sheet, int index) {
        TLcfEventItem& e = damaged.Events.Item(number);
        e.X = x;
        e.Y = y;
        e.Pages.Item(1).CharSetName = sheet;
        e.Pages.Item(1).CharSetIndex = index;
    };
    add(3, 100, 0, "", 1);
    add(4, -1, 2, "hero", 1);
    // With an empty sheet name the index selects a tile; the largest int also shows up a range
    // check that overflows when something is added to it.
    add(5, 1, 1, "", 0x7fffffff);
    add(6, 1, 2, "hero", -5);
    add(7, 0, 0, "hero", 1);
    // Position, sheet and figure of event 7 are all valid, so the condition alone must keep it
    // hidden.
    damaged.Events.Item(7).Pages.Item(1).Condition.Flags = TLcfEventCondition::kItem;
    writeMap(game, plain, 1);
    writeMap(game, damaged, 2);

    TLcfMap map;
    TLcfMapGraphicSet& graphics = AttachMapGraphics(map, &database.ChipSet);
    TVelinBoard expected, actual;
    map.LoadMap(1);
    RenderWholeMap(expected, map, graphics, 0);
    map.LoadMap(2);
    RenderWholeMap(actual, map, graphics, 0);
    ASSERT_EQ(actual.Width(), expected.Width());
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            ASSERT_EQ(actual.Row(y)[x], expected.Row(y)[x]) << x << "," << y;
        }
    }
}

// The database names a picture for which no file was written. The failure has to leave LoadMap as
// an exception instead of ending in a map without tiles. The returned reference is not needed, as
// the set stays attached to the map.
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
