/*
 * Saves interpreter, common event and teleport state to bytes, loads it into fresh objects and
 * checks that it continues as before. Some tests fix the exact byte layout, others compare a
 * second save with the first, and others load data that is damaged or belongs to another version,
 * where running scripts must be dropped. The remaining tests run common events and teleports
 * directly, to pin down the rules the saved state relies on. Database entries are set up before
 * the objects that are filled from them.
 */
#include <gtest/gtest.h>

#include "runtime/catalog/CatalogStream.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/platform/Exception.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_CommonEvent.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/LGD_Teleport.h"
#include "runtime/state/SaveData.h"
#include "tests/script/ScriptTestGame.h"

// The interpreter, common events and teleport list as saved records, on their own and in the save
// file (chunks 110, 113, 114).

namespace {

// Gives the object's own bytes without a save file around them, so a test can compare or edit
// them.
std::vector<uint8_t> saved(TCatalogObject& object)
{
    TCatalogWriter out;
    object.SaveToStream(out);
    return out.Take();
}

void load(TCatalogObject& object, const std::vector<uint8_t>& bytes)
{
    TCatalogReader in(bytes);
    object.LoadFromStream(in);
}

TEST(SavedInterpreter, FrameChunksAsTheyAreWritten)
{
    ScriptTestGame game;
    TLcfgScripter scripter;
    TLcfEventScriptLine line;
    line.Code = 11410;
    line.Parameters = {-1};
    TLcfEventScriptList script;
    script.AddLine(line);
    // The third argument marks a start by the action key and comes back in the bytes as chunk 13
    // with value 1.
    scripter.StartScript(3, script, true);
    scripter.CurrentFrame().LineIndex = 1;
    // Setting the result for indent 1 makes the list two bytes long, with indent 0 left at 0.
    scripter.CurrentFrame().BranchResult(1) = 255;
    scripter.WaitFrames = 200;
    scripter.KeyVariable = 0x1234; // the chunk holds the low byte
    // Numbers are stored in groups of seven bits, high group first, with the top bit set on all
    // but the last byte. 200 is 1 * 128 + 72, so it becomes 0x81 0x48, and 11410 is 89 * 128 + 18,
    // so it becomes 0xD9 0x12. The frame list size of 34 covers everything from the count up to
    // the end of the frame.
    const std::vector<uint8_t> expected = {
        1,  34, 1,    1,                                             // the frames: one, number 1
        1,  1,  10,                                                  // script size 10
        2,  10, 0xD9, 0x12, 0, 0, 1,   0x8F, 0xFF, 0xFF, 0xFF, 0x7F, // 11410, indent 0, "", one parameter -1
        11, 1,  1,    12,   1, 3, 13,  1,    1,                      // line index 1, event 3, action start
        21, 1,  2,    22,   2, 0, 255,                               // two result bytes
        0,                                                           // end of the frame
        4,  1,  0,    11,   1, 0, 13,  1,    0,    21,   1,    0,
        22, 1,  0x34, 23,   1, 0, 24,  1,    0,    25,   1,    0, // flags, key variable
        31, 2,  0x81, 0x48,                                       // wait 200
        0};
    EXPECT_EQ(saved(scripter), expected);
}

TEST(SavedInterpreter, RoundTripKeepsTheRunningScript)
{
    ScriptTestGame game;
    TLcfgScripter scripter;
    scripter.StartScript(4, MakeScript({{10220, 0, {0, 1, 0, 1, 0, 1}},
                                        {11410, 0, {1}},
                                        {10110, 0, {}, "\x82\xa0"},
                                        {10220, 0, {0, 1, 0, 1, 0, 10}}}));
    // One frame adds 1 to the variable and then stops in the wait, so the save is taken in the
    // middle of the script with the message still to come.
    scripter.RunMapFrame();
    const std::vector<uint8_t> bytes = saved(scripter);

    TLcfgScripter loaded;
    load(loaded, bytes);
    ASSERT_EQ(loaded.Frames.Count(), 1);
    EXPECT_EQ(loaded.CurrentFrame().Script(), scripter.CurrentFrame().Script());
    // The index already points behind the wait, so the wait isn't started a second time after
    // loading.
    EXPECT_EQ(loaded.CurrentFrame().LineIndex, 2);
    EXPECT_EQ(loaded.CurrentFrame().EventId, 4);
    // A wait of n lasts 6 * n frames, and the frame that sets it counts as the first: 1 * 6 - 1 =
    // 5 are left.
    EXPECT_EQ(loaded.WaitFrames, 5);
    // Saving the loaded copy must give the same bytes, which also covers fields not compared
    // above.
    EXPECT_EQ(saved(loaded), bytes);
    // The loaded script goes on where it stopped.
    for (int i = 0; i < 6; ++i) {
        loaded.RunMapFrame();
    }
    EXPECT_EQ(game.pages.size(), 1u);
}

TEST(SavedInterpreter, ASaveOfAnotherMapVersionLoadsEmpty)
{
    ScriptTestGame game;
    TLcfgScripter scripter;
    scripter.StartScript(4, MakeScript({{11410, 0, {9}}}));
    scripter.RunMapFrame();
    const std::vector<uint8_t> bytes = saved(scripter);
    game.saveMatches = false;
    TLcfgScripter loaded;
    // The target already runs a script of its own, so the test also shows that loading clears what
    // was there and doesn't just skip the saved frames.
    loaded.StartScript(1, MakeScript({{11410, 0, {9}}}));
    load(loaded, bytes);
    EXPECT_FALSE(loaded.IsRunning());
    EXPECT_EQ(loaded.WaitFrames, 0);
}

TEST(SavedInterpreter, ABrokenScriptBlockIsAReadError)
{
    ScriptTestGame game;
    // A frame whose script block ends inside a line (code 10110, then nothing).
    const std::vector<uint8_t> bytes = {1, 9, 1, 1, 6, 1, 1, 2, 2, 2, 0xCE, 0, 0};
    TLcfgScripter loaded;
    EXPECT_THROW(load(loaded, bytes), EReadError);
}

TEST(SavedInterpreter, SaveFileChunks)
{
    ScriptTestGame game;
    game.database.CommonEvent.Item(1).StartTrigger = TLcfCommonEventItem::Parallel;
    game.database.CommonEvent.Item(1).Script = MakeScript({{11410, 0, {3}}});
    // Fetching an entry creates it. This one has no parallel trigger, so its interpreter must stay
    // idle.
    game.database.CommonEvent.Item(2);
    TLcfgSaveData data;
    // The casts turn both sides into pointers to the same base class, so the comparison is about
    // the same object.
    EXPECT_EQ(data.ChunkObject(110), static_cast<TCatalogObject*>(&data.Teleport()));
    EXPECT_EQ(data.ChunkObject(113), static_cast<TCatalogObject*>(&data.Scripter()));
    EXPECT_EQ(data.ChunkObject(114), static_cast<TCatalogObject*>(&data.CommonEvent()));
    ASSERT_EQ(data.CommonEvent().Count(), 2);
    data.Scripter().StartScript(2, MakeScript({{11410, 0, {7}}}));
    data.Scripter().RunMapFrame();
    data.CommonEvent().RunParallelAll();
    data.Teleport().SetDestination(5, 3, 4, true, 9);
    const std::vector<uint8_t> file = data.SaveToMemory();

    TLcfgSaveData other;
    other.LoadFromMemory(file);
    EXPECT_EQ(other.Scripter().CurrentFrame().EventId, 2);
    // Each script had one frame before saving: 7 * 6 - 1 = 41 here, and 3 * 6 - 1 = 17 for the
    // common event.
    EXPECT_EQ(other.Scripter().WaitFrames, 41);
    EXPECT_EQ(other.CommonEvent().ByIndex(0).ParallelInterpreter.WaitFrames, 17);
    EXPECT_FALSE(other.CommonEvent().ByIndex(1).ParallelInterpreter.IsRunning());
    // The escape destination and the one for map 5.
    EXPECT_EQ(other.Teleport().Count(), 2);
    EXPECT_EQ(other.Teleport().Get(5).ArrivalSwitchId, 9);
    // Writing the loaded data again must reproduce the file byte for byte.
    EXPECT_EQ(other.WriteImage(), file);
}

TEST(SavedCommonEvents, OtherDatabaseVersionStartsAfreshButFillsUp)
{
    ScriptTestGame game;
    // Only entry 3 is asked for, yet two events result, so entry 1 is there from the start. The
    // gap makes position and number differ: position 1 holds event 3.
    game.database.CommonEvent.Item(3);
    TLcfgCommonEvent events;
    events.Reset();
    events.ByIndex(0).ParallelInterpreter.StartScript(0, MakeScript({{11410, 0, {3}}}));
    const std::vector<uint8_t> bytes = saved(events);
    game.saveMatches = false;
    TLcfgCommonEvent loaded;
    load(loaded, bytes);
    // The saved scripts are dropped, but the list still gets one item for each database entry, so
    // lookups by position keep working.
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.ItemAt(1)->Number, 3);
    EXPECT_FALSE(loaded.ByIndex(0).ParallelInterpreter.IsRunning());
    // ByIndex takes a position and not a number: with two items, 2 is out of range and throws.
    EXPECT_THROW(loaded.ByIndex(2), Exception);
}

TEST(CommonEvents, ParallelPausesWhileItsSwitchIsOff)
{
    ScriptTestGame game;
    TLcfCommonEventItem& common = game.database.CommonEvent.Item(1);
    common.StartTrigger = TLcfCommonEventItem::Parallel;
    common.HasSwitchCondition = 1;
    common.ConditionSwitch = 2;
    // var1 += 1, var1 += 1, switch 2 off (in the middle), var1 += 10
    common.Script = MakeScript(
        {{10220, 0, {0, 1, 0, 1, 0, 1}}, {10210, 0, {0, 2, 0, 1}}, {11410, 0, {0}}, {10220, 0, {0, 1, 0, 1, 0, 10}}});
    TLcfgCommonEvent events;
    events.Reset();
    events.RunParallelAll(); // switch off: nothing
    EXPECT_EQ(game.Variable(1), 0);
    // The script turns this switch off itself before its wait, so the test has to turn it on again
    // for the script to continue.
    game.switches[2] = true;
    events.RunParallelAll();
    EXPECT_EQ(game.Variable(1), 1);
    // The switch is off, so the script stands still but keeps its place behind the wait.
    events.RunParallelAll();
    EXPECT_EQ(game.Variable(1), 1);
    game.switches[2] = true;
    // The wait (one frame) was spent in the frame that set it: the script goes on after it to its
    // end and restarts for the next frame.
    events.RunParallelAll();
    EXPECT_EQ(game.Variable(1), 11);
    // The switch is still on from above, so the script starts over: 11 + 1 = 12.
    events.RunParallelAll();
    EXPECT_EQ(game.Variable(1), 12);
}

TEST(CommonEvents, ActiveAutoStart)
{
    ScriptTestGame game;
    TLcfCommonEventItem& common = game.database.CommonEvent.Item(1);
    common.StartTrigger = TLcfCommonEventItem::AutoStart;
    // Having the trigger is not enough. A script with nothing to run is not active, so it can't be
    // picked again and again.
    EXPECT_FALSE(IsActiveAutoStart(common)); // only the end line
    common.Script = MakeScript({{11410, 0, {3}}, {0, 0}});
    EXPECT_TRUE(IsActiveAutoStart(common));
    common.HasSwitchCondition = 1;
    common.ConditionSwitch = 5;
    EXPECT_FALSE(IsActiveAutoStart(common));
    game.switches[5] = true;
    // The result points to the database entry itself and is null when no event qualifies.
    EXPECT_EQ(FirstActiveAutoStart(), &common);
    // The switch is still on, so the changed trigger alone takes the event out.
    common.StartTrigger = TLcfCommonEventItem::Parallel;
    EXPECT_EQ(FirstActiveAutoStart(), nullptr);
}

TEST(Teleports, DestinationsByMap)
{
    TLcfgTeleport list;
    // A new list already holds the escape destination, numbered 0. It stays first because the
    // items are ordered by map number.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Escape().Number, 0);
    list.SetDestination(7, 1, 2, false, 0);
    list.SetDestination(3, 4, 5, true, 6);
    // The list has one destination per map, so the second call for map 7 overwrites the first and
    // the count stays at 3.
    list.SetDestination(7, 8, 9, false, 0); // replaces
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ItemAt(1)->Number, 3);
    EXPECT_EQ(list.ItemAt(2)->DestX, 8);
    list.RemoveDestination(3);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ItemAt(1)->Number, 7); // keeps its number
    list.RemoveDestination(0);
    EXPECT_EQ(list.Count(), 2); // the escape destination stays
    // Item 7 moved up a place but is still found by its number, so this call updates it and adds
    // nothing.
    list.SetDestination(7, 0, 0, false, 0);
    EXPECT_EQ(list.Count(), 2);

    // A file without the escape destination gets it back.
    TLcfgTeleport only7;
    only7.SetDestination(7, 1, 1, false, 0);
    std::vector<uint8_t> bytes = saved(only7);
    // Drop item 0 from the bytes: count 2 -> 1 and the first item (number 0, its flag chunk 4 and
    // its end mark).
    ASSERT_EQ(bytes[0], 2);
    ASSERT_EQ(std::vector<uint8_t>(bytes.begin() + 1, bytes.begin() + 6), (std::vector<uint8_t>{0, 4, 1, 0, 0}));
    bytes.erase(bytes.begin() + 1, bytes.begin() + 6);
    bytes[0] = 1;
    TLcfgTeleport loaded;
    load(loaded, bytes);
    // Map 7 came from the bytes, and loading put item 0 back in front of it.
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.ItemAt(0)->Number, 0);
    EXPECT_EQ(loaded.ItemAt(1)->DestMap, 7);
}

} // namespace

namespace {

TEST(Teleports, GoToPlacesThePlayerOnTheMapOrTheAreasParent)
{
    ScriptTestGame game;
    // Declared before the save data, which keeps a plain pointer to it, so the tree is destroyed
    // later.
    TLcfMapTree tree;
    tree.Item(5).Type = 1;
    // Map 7 is an area inside map 5. An area is no map to stand on, so the jump must end on its
    // parent.
    tree.Item(7).Type = TLcfMapTreeItem::kAreaType;
    tree.Item(7).Parent = 5;
    TLcfgSaveData data;
    data.MapTree = &tree;
    TLcfgParty& party = data.Party();
    // The player is on map 5 already, so nothing has to be loaded.
    party.MapId = 5;
    // Both start at a value other than the expected 2, so the checks prove that GoTo turns the
    // player.
    party.Facing = party.Direction = 1;
    TLcfgTeleportItem& item = data.Teleport().Item(7);
    item.DestMap = 7;
    item.DestX = 3;
    item.DestY = 4;
    item.ArrivalSwitchOn = 1;
    item.ArrivalSwitchId = 12;
    // A static call that gets only the item and still moves the party and sets the switch in the
    // save data.
    TLcfgTeleport::GoTo(item);
    EXPECT_EQ(party.MapId, 5);
    EXPECT_EQ(party.X, 3);
    EXPECT_EQ(party.Y, 4);
    EXPECT_EQ(party.Direction, 2);
    EXPECT_EQ(party.Facing, 2);
    EXPECT_EQ(data.System().GetSwitch(12), 1);
}

} // namespace

namespace {

TEST(SavedInterpreter, AnyLineIndexOfADamagedSaveEndsTheScript)
{
    // One index before the script, one just past its short list of lines, and the largest value,
    // where adding 1 would overflow.
    for (int32_t index : {-5, 3, INT32_MAX}) {
        ScriptTestGame game;
        TLcfgScripter scripter;
        scripter.StartScript(2, MakeScript({{11410, 0, {5}}}));
        scripter.CurrentFrame().LineIndex = index;
        scripter.RunMapFrame();
        // Negative: the end line is read and ends the frame; past the end likewise.
        EXPECT_FALSE(scripter.IsRunning()) << index;
    }
}

} // namespace
