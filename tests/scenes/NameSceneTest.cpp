#include "runtime/scenes/LS_Name.h"

#include "runtime/platform/CodePage.h"
#include "runtime/platform/TextCodec.h"
#include "tests/scenes/ShopRig.h"

#include <gtest/gtest.h>

#include <set>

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
    // Decides the cells one after the other.
    void type(std::initializer_list<int> cells)
    {
        for (int cell : cells) {
            scene.InputWindow().SetCursor(cell);
            drive.tap('Z');
        }
    }
};

// The game's code page for one test; Shift-JIS again afterwards.
struct CodePageScope {
    explicit CodePageScope(CodePage page) { SetGameCodePage(page); }
    ~CodePageScope() { SetGameCodePage(CodePage::ShiftJis); }
};

constexpr CodePage kOtherCodePages[] = {CodePage::Windows1252,       CodePage::Windows1250,
                                        CodePage::Windows1251,       CodePage::Korean,
                                        CodePage::SimplifiedChinese, CodePage::TraditionalChinese};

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

TEST(NameInputWindow, EachCodePageHasAGridOfItsOwnLetters)
{
    // Single-byte code pages: capitals on page 0, small letters in the same cells on page 1, then
    // digits and marks; two-byte code pages: Latin letters, half width, then full width.
    struct Cell {
        CodePage code;
        int page, cell;
        const char* text; // UTF-8
    };
    const Cell cells[] = {
        {CodePage::Windows1252, 0, 0, "A"},
        {CodePage::Windows1252, 1, 0, "a"},
        {CodePage::Windows1252, 0, 17, "R"},
        {CodePage::Windows1252, 0, 35, "É"},
        {CodePage::Windows1252, 1, 35, "é"},
        {CodePage::Windows1252, 1, 58, "ÿ"},
        {CodePage::Windows1252, 0, 58, "Ÿ"},
        {CodePage::Windows1252, 0, 60, "ß"},
        {CodePage::Windows1252, 1, 61, "0"},
        {CodePage::Windows1252, 0, 72, "'"},
        {CodePage::Windows1252, 1, 85, ":"},
        {CodePage::Windows1252, 0, 86, "<abc>"},
        {CodePage::Windows1252, 1, 86, "<ABC>"},
        {CodePage::Windows1252, 1, 88, "<OK>"},
        {CodePage::Windows1250, 0, 44, "Ł"},
        {CodePage::Windows1250, 1, 44, "ł"},
        {CodePage::Windows1250, 1, 33, "č"},
        {CodePage::Windows1250, 0, 59, "Ů"},
        {CodePage::Windows1250, 1, 66, "ß"},
        {CodePage::Windows1250, 0, 85, "~"},
        {CodePage::Windows1251, 0, 0, "А"},
        {CodePage::Windows1251, 1, 6, "ё"},
        {CodePage::Windows1251, 1, 32, "я"},
        {CodePage::Windows1251, 0, 46, "Ґ"},
        {CodePage::Windows1251, 0, 47, "A"},
        {CodePage::Windows1251, 1, 72, "z"},
        {CodePage::Windows1251, 0, 73, "0"},
        {CodePage::Windows1251, 1, 85, "."},
        {CodePage::Windows1251, 0, 86, "<абв>"},
        {CodePage::Korean, 0, 0, "A"},
        {CodePage::Korean, 0, 26, "a"},
        {CodePage::Korean, 0, 85, ">"},
        {CodePage::Korean, 1, 0, "Ａ"},
        {CodePage::Korean, 1, 52, "０"},
        {CodePage::Korean, 0, 86, "<ＡＢ>"},
        {CodePage::Korean, 1, 86, "<AB>"},
        {CodePage::SimplifiedChinese, 1, 70, "～"},
        {CodePage::SimplifiedChinese, 1, 88, "<OK>"},
        {CodePage::TraditionalChinese, 1, 26, "ａ"},
        {CodePage::TraditionalChinese, 1, 81, "＿"},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(std::string(CodePageName(c.code)) + " " + std::to_string(c.page) + ":" + std::to_string(c.cell));
        EXPECT_EQ(ToUtf8(TLcfNameInputWindow::CellText(c.page, c.cell, c.code), c.code), c.text);
    }
    // Every cell but the two beside the entries holds a character of the code page, each once on
    // its page (a character the code page lacked would turn into a second "?"), half width but
    // on the full-width page of the two-byte code pages.
    for (CodePage code : kOtherCodePages) {
        const bool twoBytes =
            code == CodePage::Korean || code == CodePage::SimplifiedChinese || code == CodePage::TraditionalChinese;
        for (int page = 0; page < 2; ++page) {
            SCOPED_TRACE(std::string(CodePageName(code)) + " page " + std::to_string(page));
            std::set<std::string> seen;
            for (int cell = 0; cell < TLcfNameInputWindow::kPageCell; ++cell) {
                const std::string& text = TLcfNameInputWindow::CellText(page, cell, code);
                EXPECT_EQ(text.size(), twoBytes && page == 1 ? 2u : 1u) << cell;
                EXPECT_TRUE(IsValidIn(text, code)) << cell;
                EXPECT_TRUE(seen.insert(text).second) << cell;
            }
            EXPECT_EQ(TLcfNameInputWindow::CellText(page, 87, code), "");
            EXPECT_EQ(TLcfNameInputWindow::CellText(page, 89, code), "");
        }
    }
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

TEST(NameScene, AWindows1252GameTypesHalfWidthLetters)
{
    CodePageScope western(CodePage::Windows1252);
    NameRig rig;
    rig.open();
    // R, to the small letters, e, n, é: one byte a letter, eight pixels apart.
    rig.type({17, TLcfNameInputWindow::kPageCell, 4, 13, 35});
    EXPECT_EQ(rig.name(), "Ren\xE9");
    EXPECT_EQ(rig.scene.ViewWindow().GetCursorRect(0), Bounds(48 + 8 * 4, 8, 8, 16));
    // Cancel takes one letter away.
    rig.drive.tap('X');
    EXPECT_EQ(rig.name(), "Ren");
    rig.type({35});
    // Twelve letters fill the name and put the cursor on the finish entry; a thirteenth is refused.
    rig.type({0, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(rig.name().size(), 11u);
    rig.type({7});
    EXPECT_EQ(rig.cursor(), TLcfNameInputWindow::kFinishCell);
    rig.heard();
    rig.type({8});
    EXPECT_EQ(rig.heard(), std::vector<SystemSound>{SystemSound::Buzzer});
    EXPECT_EQ(rig.name(), "Ren\xE9"
                          "abcdefgh");
    rig.drive.taps('X', 8);
    rig.scene.InputWindow().SetCursor(TLcfNameInputWindow::kFinishCell);
    rig.input.keys.setDown('Z', true);
    rig.drive.frame();
    EXPECT_EQ(rig.data->Player().Get(1).Name(), "Ren\xE9");
    EXPECT_EQ(rig.env.scene, SceneNumber::Field);
}

TEST(NameViewWindow, OutsideShiftJisWholeCharactersWithinTwelveBytesAreKept)
{
    struct Case {
        CodePage code;
        std::string given, kept, afterErase;
    };
    const Case cases[] = {
        {CodePage::Windows1252, "Ren\xE9", "Ren\xE9", "Ren"},
        {CodePage::Windows1252, "Maximilianus Rex", "Maximilianus", "Maximilianu"},
        {CodePage::Windows1251, "\xC8\xE2\xE0\xED", "\xC8\xE2\xE0\xED", "\xC8\xE2\xE0"}, // Иван
        // Hangul beside Latin letters; a syllable that would end past the twelfth byte is left out.
        {CodePage::Korean, "\xC0\xCCKim", "\xC0\xCCKim", "\xC0\xCCKi"},
        {CodePage::Korean, "Jeong-Mi Ha\xC0\xCC", "Jeong-Mi Ha", "Jeong-Mi H"},
        {CodePage::Korean, "Kim \xC0\xCC", "Kim \xC0\xCC", "Kim "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        CodePageScope scope(c.code);
        NameRig rig;
        rig.open();
        TLcfNameViewWindow& view = rig.scene.ViewWindow();
        view.SetName(c.given);
        EXPECT_EQ(rig.name(), c.kept);
        EXPECT_EQ(view.GetCursorRect(0).Left, 48 + 8 * static_cast<int>(c.kept.size()));
        view.EraseLast();
        EXPECT_EQ(rig.name(), c.afterErase);
    }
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
