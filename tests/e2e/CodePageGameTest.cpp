// A game written in Windows-1252 shows its accented letters without any setting, a game in
// Shift-JIS draws as before, and a game in each other code page draws its own letters: the demo
// with its title's commands renamed, played headless up to the title, its command window
// compared with golden pictures; and a Windows-1252 game's hero named "René" in the name entry,
// its grid compared with a golden picture and the name found in the save.
//
// Refresh the golden pictures on purpose, after looking at them:
//   NORVALE_UPDATE_GOLDEN=1 build/<dir>/bin/test_e2e --gtest_filter='CodePageGame.*'
#include "runtime/database/LD_DataBase.h"
#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinImageFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::programLines;
using testsupport::ProgramResult;
using testsupport::ProgramRun;

namespace {

const fs::path kDemo = fs::path(NORVALE_BINARY_DIR) / "demo";
const fs::path kGolden = fs::path(NORVALE_SOURCE_DIR) / "tests" / "e2e" / "golden";
// The title's command window once it has opened, and the part of the screen it covers.
constexpr int kTitleFrame = 400;
constexpr int kLeft = 120, kTop = 145, kRight = 200, kBottom = 215;

struct Area {
    int left, top, right, bottom;
};
constexpr Area kTitleWindow = {kLeft, kTop, kRight, kBottom};
constexpr Area kScreen = {0, 0, 320, 240};

// Pixels that differ inside the area (by default the title's command window).
int differingInWindow(const fs::path& a, const fs::path& b, Area area = kTitleWindow)
{
    TVelinBitmap x, y;
    LoadImageFile(x, a.string());
    LoadImageFile(y, b.string());
    if (x.Width() != y.Width() || x.Height() != y.Height() || x.Height() < area.bottom || x.Width() < area.right) {
        return -1;
    }
    int differing = 0;
    for (int row = area.top; row < area.bottom; ++row) {
        for (int col = area.left * 3; col < area.right * 3; col += 3) {
            differing += std::memcmp(x.ScanLine(row) + col, y.ScanLine(row) + col, 3) != 0 ? 1 : 0;
        }
    }
    return differing;
}

class CodePageGame : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kDemo / "NORVALE_RT.ldb")) {
            GTEST_SKIP() << "the demo is built by the demo target";
        }
    }

    // A copy of the demo whose title commands (the first, or all three) and first actor's name
    // hold the given bytes, with an Encoding= setting when one is given.
    fs::path copyDemo(const std::string& name, const std::vector<std::string>& commands, const std::string& actorName,
                      const std::string& encoding)
    {
        fs::path game = m_folder.path() / name;
        fs::copy(kDemo, game, fs::copy_options::recursive);
        TLcfDataBase database;
        database.LoadFromFile((game / TLcfDataBase::kFileName).string());
        const TLcfVocabulary::Id ids[] = {TLcfVocabulary::NewGame, TLcfVocabulary::Continue, TLcfVocabulary::Quit};
        for (size_t i = 0; i < commands.size() && i < std::size(ids); ++i) {
            database.Vocabulary.Texts[ids[i]] = commands[i];
        }
        database.Player.GetAt(0).Name = actorName;
        database.SaveToFile((game / TLcfDataBase::kFileName).string());
        if (!encoding.empty()) {
            std::ofstream(game / "NORVALE_RT.ini", std::ios::app | std::ios::binary)
                << "[Norvale]\r\nEncoding=" << encoding << "\r\n";
        }
        return game;
    }

    // The copy's screenshot of the title and the run's standard error.
    std::pair<fs::path, std::string> playTitle(const std::string& name, const std::vector<std::string>& commands,
                                               const std::string& actorName, const std::string& encoding)
    {
        const fs::path game = copyDemo(name, commands, actorName, encoding);
        fs::path shot = m_folder.path() / (name + ".png");
        ProgramResult result =
            play(game, kTitleFrame, {"--screenshot", std::to_string(kTitleFrame) + ":" + shot.string()});
        return {shot, programLines(result.err)};
    }

    // NORVALE_RT run headless on the game for the frames.
    ProgramResult play(const fs::path& game, int frames, const std::vector<std::string>& more)
    {
        ProgramRun r;
        r.program = NORVALE_RT_PATH;
        r.args = {"--headless", "--game", game.string(), "--seed", "1", "--frames", std::to_string(frames)};
        r.args.insert(r.args.end(), more.begin(), more.end());
        r.env = {{"XDG_CONFIG_HOME", (m_folder.path() / "config").string()},
                 {"HOME", m_folder.path().string()},
                 {"LD_LIBRARY_PATH", ""},
                 {"DISPLAY", ""},
                 {"TONVEX_OUTPUT", "null"}};
        ProgramResult result = testsupport::runProgram(r);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result;
    }

    void expectGolden(const fs::path& shot, const std::string& name, Area area = kTitleWindow)
    {
        const fs::path golden = kGolden / ("CodePageGame-" + name + ".png");
        if (std::getenv("NORVALE_UPDATE_GOLDEN") != nullptr) {
            fs::create_directories(kGolden);
            fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        }
        ASSERT_TRUE(fs::exists(golden)) << golden << " is missing; refresh with NORVALE_UPDATE_GOLDEN=1";
        EXPECT_EQ(differingInWindow(shot, golden, area), 0) << name;
    }

    testsupport::TempFolder m_folder{"norvale-codepage"};
};

} // namespace

TEST_F(CodePageGame, Windows1252TextShowsItsAccentsWithoutASetting)
{
    // "Rêve à été" and "René": the last é stands alone at the end of the name, which no Shift-JIS
    // text can do, so the database is no Shift-JIS.
    const std::string newGame = "R\xEAve \xE0 \xE9t\xE9", actor = "Ren\xE9";
    auto [guessed, guessedErr] = playTitle("guessed", {newGame}, actor, "");
    EXPECT_EQ(guessedErr, "NORVALE_RT: the game's text is not Shift-JIS; it is read as Windows-1252 (Encoding= in "
                          "the [Norvale] section of NORVALE_RT.ini chooses)\n");
    expectGolden(guessed, "1252");
    auto [chosen, chosenErr] = playTitle("chosen", {newGame}, actor, "1252");
    EXPECT_EQ(chosenErr, "");
    EXPECT_EQ(differingInWindow(guessed, chosen), 0);
}

TEST_F(CodePageGame, AShiftJisGameIsUnchanged)
{
    // "はじめから" in Shift-JIS: read as Shift-JIS with or without the setting, nothing told.
    const std::string newGame = "\x82\xCD\x82\xB6\x82\xDF\x82\xA9\x82\xE7";
    auto [plain, plainErr] = playTitle("plain", {newGame}, "Aren", "");
    EXPECT_EQ(plainErr, "");
    expectGolden(plain, "932");
    auto [chosen, chosenErr] = playTitle("chosen", {newGame}, "Aren", "932");
    EXPECT_EQ(chosenErr, "");
    EXPECT_EQ(differingInWindow(plain, chosen), 0);
}

TEST_F(CodePageGame, EachCodePageDrawsItsOwnLetters)
{
    // The three title commands in each language; Polish is told by its "ł" after a letter and
    // Korean by its Hangul, the others by their setting (the demo's other texts are English, so
    // its letters are mostly Latin ones). Each golden picture shows the letters of its code page: half-width Polish and
    // Cyrillic letters, Hangul, simplified and traditional Chinese characters.
    struct Case {
        const char* name;
        std::vector<std::string> commands;
        const char* actor;
        const char* encoding;
        const char* told; // the guess, told on standard error
    } cases[] = {
        {"1250",
         {"Nowa gra", "Wzn\xF3w",
          "Wyj\x9C"
          "cie"},
         "Micha\xB3",
         "",
         "Windows-1250"}, // "Wznów", "Wyjście", "Michał"
        {"1251",
         {"\xCD\xEE\xE2\xE0\xFF", "\xC4\xE0\xEB\xFC\xF8\xE5", "\xC2\xFB\xF5\xEE\xE4"},
         "\xC8\xE2\xE0\xED",
         "1251",
         ""}, // "Новая", "Дальше", "Выход", "Иван"
        {"949",
         {"\xBB\xF5 \xB0\xD4\xC0\xD3", "\xB0\xE8\xBC\xD3",
          "\xC1\xBE\xB7\xE1\x8C"
          "c"},
         "\xC0\xCC",
         "",
         "Korean (949)"}, // "새 게임", "계속", "종료똠", "이"
        {"936",
         {"\xD0\xC2\xD3\xCE\xCF\xB7", "\xBC\xCC\xD0\xF8", "\xCD\xCB\xB3\xF6"},
         "\xC0\xEE",
         "GBK",
         ""}, // "新游戏", "继续", "退出", "李"
        {"950",
         {"\xB7s\xB9"
          "C\xC0\xB8",
          "\xC4~\xC4\xF2", "\xC2\xF7\xB6}"},
         "\xA7\xF5",
         "Big5",
         ""}, // "新遊戲", "繼續", "離開", "李"
    };
    for (const Case& c : cases) {
        auto [shot, err] = playTitle(c.name, c.commands, c.actor, c.encoding);
        const std::string told = *c.told == '\0'
                                     ? ""
                                     : std::string("NORVALE_RT: the game's text is not Shift-JIS; it is read as ") +
                                           c.told + " (Encoding= in the [Norvale] section of NORVALE_RT.ini chooses)\n";
        EXPECT_EQ(err, told) << c.name;
        expectGolden(shot, c.name);
    }
}

TEST_F(CodePageGame, AWindows1252GameNamesItsHeroWithAccentedLetters)
{
    // The frames are counted with the opening movie playing; a demo built without ffmpeg has none.
    if (!fs::exists(kDemo / "Movie" / "Opening.avi")) {
        GTEST_SKIP() << "the demo (with its opening movie) is built by the demo target";
    }
    // The hero is "Amélie" in the database, so the game is read as Windows-1252.
    const fs::path game = copyDemo("name-entry", {}, "Am\xE9lie", "");
    // Key taps as a player makes them: down for two frames, up for four.
    std::ostringstream input;
    int frame = 1;
    auto wait = [&](int frames) { frame += frames; };
    auto tap = [&](const char* key, int count = 1) {
        for (int i = 0; i < count; ++i) {
            input << frame << " +" << key << "\n" << frame + 2 << " -" << key << "\n";
            frame += 6;
        }
    };
    // New game, the opening movie and its first three messages.
    wait(470);
    tap("Z");
    for (int wait_ : {500, 40, 40}) {
        wait(wait_);
        tap("Z");
    }
    wait(60);
    tap("X", 6);
    // The name entry, which starts with the hero's name: cancel erases it letter by letter. Then,
    // on the capitals: R (row 1, column 7); up twice to the last row's page switch,
    // to the small letters; e (row 0, column 4), n (row 1, column 3), é (row 3, column 5); up four
    // times to the last row and right past the page switch and the empty cell to the finish.
    tap("Down");
    tap("Right", 7);
    tap("Z");
    tap("Up", 2);
    tap("Z");
    tap("Down");
    tap("Left", 2);
    tap("Z");
    tap("Down");
    tap("Left");
    tap("Z");
    tap("Down", 2);
    tap("Right", 2);
    tap("Z");
    const int typed = frame - 1;
    tap("Up", 4);
    tap("Right", 2);
    tap("Z");
    // The opening's last messages, then the menu's save into the first file.
    wait(40);
    tap("Z");
    wait(80);
    tap("Z");
    wait(40);
    tap("X");
    wait(80);
    tap("Down", 3);
    tap("Z");
    wait(30);
    tap("Z");
    wait(60);
    const fs::path script = m_folder.path() / "name-entry.input";
    std::ofstream(script) << input.str();
    const fs::path shot = m_folder.path() / "name-entry.png";
    play(game, frame, {"--input", script.string(), "--screenshot", std::to_string(typed) + ":" + shot.string()});
    // The grid of half-width letters with the cursor on the é, and "René" in the name.
    expectGolden(shot, "1252-name", kScreen);

    // The hero's name in the save, in the game's own bytes: once in the file's header (the
    // leader's name) and once in the hero's own record.
    const fs::path save = game / "Save01.lsd";
    ASSERT_TRUE(fs::exists(save));
    const std::string bytes = testsupport::readFileText(save);
    int found = 0;
    for (size_t at = bytes.find("\x04Ren\xE9"); at != std::string::npos; at = bytes.find("\x04Ren\xE9", at + 1)) {
        ++found;
    }
    EXPECT_EQ(found, 2);
}
