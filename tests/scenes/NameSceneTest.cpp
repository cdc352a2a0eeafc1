#include "runtime/scenes/LS_Name.h"

#include "runtime/platform/TextCodec.h"
#include "tests/scenes/ShopRig.h"

#include <gtest/gtest.h>

namespace {

std::string sjis(const char* utf8)
{
    return Utf8ToCp932(utf8);
}

// Actor 1 "Aki" (database) is named "ゆき" now; the scene opens on hiragana without the name.
struct NameRig : GameStateRig {
    TLcfNameScene scene{display.draw};
    SceneDriver<TLcfNameScene> drive{*this, scene};

    NameRig()
    {
        actor("Aki");
        start();
        data->Player().Get(1).SetName(sjis("ゆき"));
        scene.Initialize();
        env.scene = SceneNumber::Name;
        scene.ActorId = 1;
    }
    void open(int page = 0, bool showName = false)
    {
        scene.StartPage = page;
        scene.ShowCurrentName = showName;
        drive.frame();
    }
    int cursor() { return scene.InputWindow().Cursor; }
    const std::string& name() { return scene.ViewWindow().Name(); }
};

TEST(NameInputWindow, TheGridsOfBothPages)
{
    struct Cell {
        int page, cell;
        const char* text;
    };
    const Cell cells[] = {
        {0, 0, "あ"},      {0, 9, "ご"},  {0, 79, "☆"},  {0, 85, "ヴ"}, {0, 86, "<カナ>"}, {0, 87, ""},
        {0, 88, "<決定>"}, {0, 89, ""},   {1, 0, "ア"},  {1, 69, "ヮ"}, {1, 86, "<かな>"}, {1, 88, "<決定>"},
        {1, 75, "ー"},     {1, 76, "～"}, {1, 77, "・"}, {1, 78, "＝"}, {0, 55, "ぁ"},     {1, 80, "ラ"},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(TLcfNameInputWindow::CellText(c.page, c.cell), sjis(c.text));
    }
    // Cells by the column's half of the grid; the cursor is wider on the two entries.
    NameRig rig;
    rig.open();
    TLcfNameInputWindow& grid = rig.scene.InputWindow();
    EXPECT_EQ(grid.GetCursorRect(4), Bounds(104, 8, 12, 16));
    EXPECT_EQ(grid.GetCursorRect(5), Bounds(134, 8, 12, 16));
    EXPECT_EQ(grid.GetCursorRect(86), Bounds(158, 136, 36, 16));
    EXPECT_EQ(grid.ItemCount, 90);
}

TEST(NameInputWindow, TheCursorWrapsAndStepsOverEmptyCells)
{
    struct Move {
        int from;
        int key;
        int to;
    };
    const Move moves[] = {
        {0, vk::Up, 80},    // row 0 to row 8
        {80, vk::Down, 0},  // and back
        {0, vk::Left, 9},   // column 0 to column 9
        {9, vk::Right, 0},  //
        {77, vk::Down, 86}, // onto an empty cell from above: one more to the left, the page switch
        {79, vk::Down, 88}, // the finish entry
        {86, vk::Right, 88}, {88, vk::Right, 80}, // over the empty last cell and around
        {80, vk::Left, 88},  {88, vk::Left, 86},  {86, vk::Up, 76},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.from);
        NameRig rig;
        rig.open();
        rig.scene.InputWindow().SetCursor(m.from);
        rig.heard();
        rig.drive.tap(m.key);
        EXPECT_EQ(rig.cursor(), m.to);
        EXPECT_EQ(rig.heard(), std::vector<SystemSound>{SystemSound::Cursor});
    }
}

TEST(NameScene, SixCharactersAtMostThenTheFinishEntry)
{
    NameRig rig;
    rig.open();
    EXPECT_EQ(rig.name(), "");
    rig.drive.taps('Z', 5);
    EXPECT_EQ(rig.name(), sjis("あああああ"));
    EXPECT_EQ(rig.cursor(), 0);
    EXPECT_EQ(rig.scene.ViewWindow().GetCursorRect(0).Left, 48 + 16 * 5);
    rig.drive.tap(vk::Right);
    rig.heard();
    rig.drive.tap('Z');
    EXPECT_EQ(rig.name(), sjis("あああああい"));
    EXPECT_EQ(rig.heard(), std::vector<SystemSound>{SystemSound::Decision});
    EXPECT_EQ(rig.cursor(), TLcfNameInputWindow::kFinishCell) << "the sixth character jumps to the finish";
    // A seventh is refused.
    rig.scene.InputWindow().SetCursor(0);
    rig.drive.tap('Z');
    EXPECT_EQ(rig.heard(), std::vector<SystemSound>{SystemSound::Buzzer});
    EXPECT_EQ(rig.name().size(), 12u);
    // Cancel takes the last character away.
    rig.drive.tap('X');
    EXPECT_EQ(rig.name(), sjis("あああああ"));
    EXPECT_EQ(rig.heard(), std::vector<SystemSound>{SystemSound::Cancel});
}

TEST(NameScene, FinishingNamesTheActorOrFillsInTheCurrentName)
{
    NameRig rig;
    rig.open(1);
    EXPECT_EQ(rig.scene.InputWindow().Page(), 1);
    // Cancel on an empty name is only the sound.
    rig.drive.tap('X');
    EXPECT_EQ(rig.heard(), std::vector<SystemSound>{SystemSound::Cancel});
    // Finishing without a name shows the current one and stays.
    rig.scene.InputWindow().SetCursor(TLcfNameInputWindow::kFinishCell);
    rig.drive.tap('Z');
    EXPECT_EQ(rig.name(), sjis("ゆき"));
    EXPECT_EQ(rig.env.scene, SceneNumber::Name);
    // The page switch back to hiragana, one more character, and finish.
    rig.scene.InputWindow().SetCursor(TLcfNameInputWindow::kPageCell);
    rig.drive.tap('Z');
    EXPECT_EQ(rig.scene.InputWindow().Page(), 0);
    rig.scene.InputWindow().SetCursor(1);
    rig.drive.tap('Z');
    rig.scene.InputWindow().SetCursor(TLcfNameInputWindow::kFinishCell);
    // Only the pressing frame: the scene is left there, and nothing updates it afterwards.
    rig.input.keys.setDown('Z', true);
    rig.drive.frame();
    EXPECT_EQ(rig.data->Player().Get(1).Name(), sjis("ゆきい"));
    EXPECT_EQ(rig.env.scene, SceneNumber::Field);
    EXPECT_FALSE(rig.scene.IsSetUp());
}

TEST(NameScene, TheDatabaseNameIsStoredAsTheDatabaseName)
{
    NameRig rig;
    rig.database.Player.Get(1).Name = sjis("アキ");
    rig.open(1, true);
    EXPECT_EQ(rig.name(), sjis("ゆき"));
    rig.drive.taps('X', 2);
    rig.scene.InputWindow().SetCursor(0);
    rig.drive.tap('Z');
    rig.scene.InputWindow().SetCursor(11);
    rig.drive.tap('Z');
    rig.scene.InputWindow().SetCursor(TLcfNameInputWindow::kFinishCell);
    rig.input.keys.setDown('Z', true);
    rig.drive.frame();
    const TLcfgPlayerItem& aki = rig.data->Player().Get(1);
    EXPECT_EQ(aki.Name(), sjis("アキ"));
    EXPECT_EQ(aki.NameOverride, TLcfgPlayerItem::kDatabaseText);
}

TEST(NameViewWindow, OnlyLeadingDoubleByteCharactersAreKept)
{
    struct Case {
        std::string given, kept;
    };
    const Case cases[] = {
        {"Aki", ""},
        {sjis("ゆき") + "x" + sjis("あ"), sjis("ゆき")},
        {sjis("あいうえおかき"), sjis("あいうえおか")},
        {sjis("あ") + "\x82", sjis("あ")}, // a lead byte at the end
    };
    for (const Case& c : cases) {
        NameRig rig;
        rig.open();
        rig.scene.ViewWindow().SetName(c.given);
        EXPECT_EQ(rig.name(), c.kept);
        EXPECT_EQ(rig.scene.ViewWindow().GetCursorRect(0).Left, 48 + 16 * static_cast<int>(c.kept.size() / 2));
    }
}

} // namespace
