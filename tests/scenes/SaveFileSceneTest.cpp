/*
 * Drives the save and load screen frame by frame against a fake environment and checks the cursor,
 * the slide, the sounds and the calls that reach the game. Each test fills slots or sets the last
 * slot, chooses SaveMode, and only then runs the first frame, after which the starting slot is
 * read. From there key taps move the cursor, and results are read from the scene or from the
 * environment's log, sounds and scene number. The last tests prepare slot windows directly and
 * look at their pixels and cursor rectangle.
 */
#include "runtime/scenes/LS_SaveFile.h"

#include "runtime/app/MainLoop.h"
#include "runtime/database/LD_DataBase.h"
#include "tests/scenes/SceneRig.h"

#include <gtest/gtest.h>

namespace {

// Members are built in this order, so the environment and the input object are installed before
// the scene exists and are removed only after it is destroyed.
struct SaveRig {
    EnvironmentScope scope;
    DisplayRig display;
    InputRig input;
    TLcfDataBase database;
    TLcfSaveFileScene scene{display.draw};
    FakeEnvironment& env = scope.environment;

    SaveRig()
    {
        database.Vocabulary.Texts[TLcfVocabulary::SlotLabel] = "File";
        scene.Initialize();
        env.scene = SceneNumber::SaveFile;
    }
    // An entry in env.slots is what makes a slot count as used; a second call for the same slot
    // replaces the first.
    void saved(int slot, double time, const char* leader = "Aki")
    {
        TLcfSlotSummary summary;
        summary.SaveTime = time;
        summary.LeaderName = leader;
        summary.LeaderLevel = 7;
        summary.LeaderHp = 123;
        env.slots[slot] = summary;
    }
    // Input is polled before the scene updates, so a key set just before the call is seen in this
    // same frame.
    void frame()
    {
        input.frame();
        scene.Update();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    // Takes two frames, press and release. Anything animated moves on twice per tap, which the
    // slide offsets below count on.
    void tap(int key)
    {
        input.keys.setDown(key, true);
        frame();
        input.keys.setDown(key, false);
        frame();
    }
};

TEST(SaveFileScene, LoadScreenStartsOnTheNewestSave)
{
    struct Case {
        std::vector<std::pair<int, double>> saves;
        int cursor, top;
    };
    // The latest time wins and a tie goes to the lower slot: 4 and 12 both hold 50, so the cursor
    // is on 4. The top slot is two above the cursor but not below 1, so 9 gives 7, and no saves at
    // all give 1 and 1.
    const Case cases[] = {
        {{{3, 100.5}, {9, 200.25}}, 9, 7},
        {{}, 1, 1},
        {{{4, 50}, {12, 50}}, 4, 2},
        {{{15, 1}}, 15, 13},
    };
    for (const Case& c : cases) {
        SaveRig rig;
        for (auto [slot, time] : c.saves) {
            rig.saved(slot, time);
        }
        rig.scene.SaveMode = false;
        rig.frame();
        EXPECT_EQ(rig.scene.CursorSlot(), c.cursor);
        EXPECT_EQ(rig.scene.TopSlot(), c.top);
        EXPECT_TRUE(rig.scene.SlotWindow(c.cursor).Active);
    }
}

TEST(SaveFileScene, SaveScreenStartsOnTheLastSlotAndHidesTheDownArrowAtTheEnd)
{
    SaveRig rig;
    rig.env.lastSlot = 15;
    rig.scene.SaveMode = true;
    rig.frame();
    EXPECT_EQ(rig.scene.CursorSlot(), 15);
    EXPECT_EQ(rig.scene.TopSlot(), 13);
    TVelinBoard& board = rig.display.draw.Board();
    rig.scene.Draw(board);
    // The fake system graphic uses index 21 for its arrows and nothing else, so this colour on the
    // board marks an arrow. Slots 13 to 15 fill the three rows, which leaves nothing to scroll
    // down to.
    const std::uint16_t arrow = rig.env.system.Sheet().Colors()[21];
    EXPECT_EQ(board.Row(36)[160], arrow);  // the up arrow
    EXPECT_NE(board.Row(236)[160], arrow); // no down arrow
}

TEST(SaveFileScene, MovingPastTheThirdRowSlidesSixtyFourPixelsInEightFrames)
{
    SaveRig rig;
    rig.scene.SaveMode = true;
    rig.frame();
    rig.tap(vk::Down);
    rig.tap(vk::Down);
    EXPECT_EQ(rig.scene.CursorSlot(), 3);
    EXPECT_EQ(rig.scene.ScrollOffset(), 0);
    rig.tap(vk::Down);
    EXPECT_EQ(rig.scene.CursorSlot(), 4);
    EXPECT_EQ(rig.scene.TopSlot(), 2);
    // The key's release frame already slid 8 of the 64 pixels.
    EXPECT_EQ(rig.scene.ScrollOffset(), -56);
    // Cursor keys wait for the slide; it ends eight frames after it began.
    rig.tap(vk::Down);
    // The key pressed during the slide is dropped, not queued: the cursor is still on 4 when the
    // slide ends. Two more frames have passed, so the offset went from -56 to -40.
    EXPECT_EQ(rig.scene.CursorSlot(), 4);
    EXPECT_EQ(rig.scene.ScrollOffset(), -40);
    rig.frames(4);
    EXPECT_EQ(rig.scene.ScrollOffset(), -8);
    rig.frame();
    EXPECT_EQ(rig.scene.ScrollOffset(), 0);
    // Slots 2 to 4 are in view, so going up to 3 and then 2 needs no slide. Only the step to slot
    // 1 moves the list, with a positive offset this time: 64 less the 8 of the release frame.
    rig.tap(vk::Up);
    EXPECT_EQ(rig.scene.CursorSlot(), 3);
    rig.tap(vk::Up);
    EXPECT_EQ(rig.scene.CursorSlot(), 2);
    EXPECT_EQ(rig.scene.ScrollOffset(), 0);
    rig.tap(vk::Up);
    EXPECT_EQ(rig.scene.CursorSlot(), 1);
    EXPECT_EQ(rig.scene.TopSlot(), 1);
    EXPECT_EQ(rig.scene.ScrollOffset(), 56);
}

TEST(SaveFileScene, SavingCountsBeforeWritingAndReturns)
{
    for (bool fromMenu : {false, true}) {
        SaveRig rig;
        rig.scene.SaveMode = true;
        rig.scene.OpenedFromMenu = fromMenu;
        rig.frame();
        rig.tap(vk::Down);
        rig.tap(vk::Down);
        rig.tap('Z');
        EXPECT_EQ(rig.env.lastSlot, 3);
        // The fake writes the count at the moment of the save, so saving before counting would
        // read "count 0". The release frame still updates the scene after it has handed over, and
        // the exact text also shows that no second save follows.
        EXPECT_EQ(rig.env.log, "save 3 (count 1) ");
        EXPECT_EQ(rig.env.scene, fromMenu ? SceneNumber::Menu : SceneNumber::Field);
    }
}

TEST(SaveFileScene, LoadingAndItsRefusals)
{
    SaveRig rig;
    rig.saved(2, 10);
    rig.scene.SaveMode = false;
    rig.frame();
    EXPECT_EQ(rig.scene.CursorSlot(), 2);
    // Slot 3 was never filled, so deciding on it must only buzz and leave the log empty.
    rig.tap(vk::Down);
    rig.tap('Z');
    EXPECT_EQ(rig.env.sounds.back(), SystemSound::Buzzer);
    EXPECT_EQ(rig.env.log, "");
    rig.tap(vk::Up);
    rig.tap('Z');
    // The whole string is compared, so the order counts too: the old music is faded and stopped
    // before the load, and music and map pages are renewed only after it.
    EXPECT_EQ(rig.env.log, "fade-music 800 stop-music load 2 restart-music refresh-pages ");
    EXPECT_EQ(rig.env.scene, SceneNumber::Field);
}

TEST(SaveFileScene, CancelFromLoadingGoesBackToTheTitle)
{
    SaveRig rig;
    rig.scene.SaveMode = false;
    rig.frame();
    rig.tap('X');
    EXPECT_EQ(rig.env.scene, SceneNumber::Title);
    EXPECT_EQ(rig.env.sounds.back(), SystemSound::Cancel);
}

TEST(SaveFileScene, SlotWindowShowsTheHeader)
{
    SaveRig rig;
    rig.saved(5, 3, "Bo");
    // Names a face that the test never supplies; Prepare has to get through and still report the
    // save time.
    rig.env.slots[5].FaceName[1] = "NoSuchFace";
    TLcfSaveFileWindow& window = rig.scene.SlotWindow(5);
    window.Prepare(5, false);
    EXPECT_GT(window.SaveTime(), 0);
    // The cursor covers "File", the gap and " 5" (6 x 4 + 15 pixels) and 4 pixels on each side.
    EXPECT_EQ(window.GetCursorRect(0), Bounds(4, 8, 47, 16));
    // A window without a scene works as well, since slots are read through the installed
    // environment. Slot 6 has no entry, which shows as a save time of 0.
    TLcfSaveFileWindow empty;
    empty.Prepare(6, false);
    EXPECT_EQ(empty.SaveTime(), 0);
    // An empty slot while loading has its title in colour 3 (index 43 in the test graphic).
    bool grey = false;
    for (int y = 8; y < 24; ++y) {
        for (int x = 8; x < 40; ++x) {
            grey = grey || empty.Contents().Row(y)[x] == 43;
        }
    }
    EXPECT_TRUE(grey);
}

TEST(SaveFileScene, TheCursorFramesTheWholeSlotTitle)
{
    // Covers one and two digit slot numbers, a longer label given as bytes and a label of a single
    // letter, because the cursor's width follows the title.
    struct Case {
        const char* label;
        int slot;
    } cases[] = {{"File", 5}, {"File", 15}, {"\x83\x74\x83\x40\x83\x43\x83\x8b", 12}, {"S", 1}};
    for (const Case& c : cases) {
        SaveRig rig;
        rig.database.Vocabulary.Texts[TLcfVocabulary::SlotLabel] = c.label;
        TLcfSaveFileWindow window;
        window.Prepare(c.slot, true);
        // The title's pixels, then the cursor around them with its margin of 4 on either side.
        int first = 320, last = -1;
        for (int y = 8; y < 24; ++y) {
            for (int x = 0; x < 96; ++x) {
                if (window.Contents().Row(y)[x] != 0) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        // With nothing drawn, first stays 320 and last stays -1, so the test stops here instead of
        // measuring an empty title.
        ASSERT_GE(last, first) << c.label;
        const TRect cursor = window.GetCursorRect(0);
        EXPECT_GE(first - cursor.Left, 4) << c.label;
        // Left plus width is one past the cursor's last pixel, hence the -1. For "File" with a
        // one-digit slot, a title ending at pixel 46 gives 4 + 47 - 1 - 46 = 4.
        EXPECT_GE(cursor.Left + cursor.Width() - 1 - last, 4) << c.label << " " << c.slot;
        EXPECT_LE(cursor.Left + cursor.Width(), 96) << "clear of the faces";
    }
}

} // namespace
