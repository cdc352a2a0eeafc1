/*
 * Runs the game's main form without a real screen, clock or joystick and checks its start, reset,
 * battle test and scripted runs. FormRig writes a test game to disk, makes it the current game
 * folder and creates the form; a test then puts in scenes of its own and calls FormShow or Run.
 * Counting scenes and a frame observer show what happened and in which frame. The game folder, the
 * startup flags and the code page are global, so the latest rig decides them.
 */
#include "runtime/app/GameMain.h"

#include "runtime/app/HeadlessHarness.h"
#include "runtime/app/testgame/TestGame.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/CodePage.h"
#include "runtime/platform/Joystick.h"
#include "runtime/platform/KeyState.h"
#include "runtime/velin/VelinDraw.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Counts into the test's own variables: the form frees its scenes when its run ends.
struct Counts {
    int initialized = 0;
    int updates = 0;
};

class CountingScene : public MainLoopScene {
public:
    // The counts are held by reference and must be alive while the scene is initialized or
    // updated.
    explicit CountingScene(Counts& counts, std::function<void()> onUpdate = {})
        : m_counts(counts), m_onUpdate(std::move(onUpdate))
    {
    }
    void Initialize() override { ++m_counts.initialized; }
    void Update() override
    {
        ++m_counts.updates;
        // Calling an empty std::function throws, and scenes made without a callback hold an empty
        // one.
        if (m_onUpdate) {
            m_onUpdate();
        }
    }

private:
    Counts& m_counts;
    std::function<void()> m_onUpdate;
};

// The form is declared last and so destroyed first, while the display, clock, keys and joystick
// handed to it still exist.
struct FormRig {
    testsupport::TempFolder folder{"norvale-form"}; // outlives the form
    NullDisplay display;
    ManualClock clock;
    KeyState keys;
    NullJoystick joystick;
    std::unique_ptr<TFormLcfGameMain> form;

    // `ini`, when given, replaces the test game's NORVALE_RT.ini.
    explicit FormRig(std::vector<std::string> words, const std::string& ini = "")
    {
        // The game must be on disk before FormCreate, which takes the window title from its ini
        // file; a given ini has to be written after this call to replace the standard one.
        WriteTestGame(folder.path().string());
        if (!ini.empty()) {
            std::ofstream(folder.path() / "NORVALE_RT.ini", std::ios::binary) << ini;
        }
        SetGameFolder(folder.path().string());
        GameMainOptions options;
        options.words = ReadStartupWords(words.data(), static_cast<int>(words.size()));
        options.headless = true;
        form = std::make_unique<TFormLcfGameMain>(display, clock, keys, joystick, options);
        form->FormCreate();
    }
};

} // namespace

TEST(GameMain, FormShowLoadsTheDatabaseAndAMissingOneEndsTheProgram)
{
    // The two empty words hold the places of play mode and title, so that "Window" lands in the
    // third.
    FormRig rig({"", "", "Window"});
    rig.form->FormShow();
    ASSERT_NE(rig.form->DataBase(), nullptr);
    EXPECT_EQ(TLcfDataBase::Current(), rig.form->DataBase());
    ASSERT_NE(rig.form->MapTree(), nullptr);
    rig.form->FormDestroy();
    EXPECT_EQ(TLcfDataBase::Current(), nullptr);

    FormRig missing({"", "", "Window"});
    // GameFolder now names the second rig's folder, so this leaves the first game alone. The form
    // is already created; the missing database shows up only in Run, which prints the message and
    // returns 1.
    std::filesystem::remove(GameFolder + "NORVALE_RT.ldb");
    testing::internal::CaptureStderr();
    EXPECT_EQ(missing.form->Run(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ファイル " + GameFolder + "NORVALE_RT.ldb は開けません\n");
}

TEST(GameMain, FormCreateSetsTheDisplayUp)
{
    FormRig rig({"TestPlay", "HideTitle", "Window"});
    EXPECT_EQ(rig.form->Draw().FrameRate(), 60);
    EXPECT_EQ(rig.form->Draw().MaxLag(), 20);
    EXPECT_TRUE(rig.form->Draw().ScreenZoom());
    EXPECT_EQ(rig.display.mode(), ScreenMode::Window);
    EXPECT_TRUE(rig.display.zoom());
    EXPECT_EQ(rig.display.title(), "Norvale test game");
    EXPECT_TRUE(IsTestPlay);
    EXPECT_FALSE(ShowTitle);
    EXPECT_EQ(VelinDraw, &rig.form->Draw());

    // With no words at all the form starts in full screen and shows the logo.
    FormRig fullScreen({});
    EXPECT_EQ(fullScreen.display.mode(), ScreenMode::FullScreen);
    EXPECT_TRUE(ShowLogo);

    // The title comes from the ini file named like the program; without one it is "Untitled".
    NullDisplay display;
    GameMainOptions options;
    options.programName = "Game";
    TFormLcfGameMain renamed(display, fullScreen.clock, fullScreen.keys, fullScreen.joystick, options);
    renamed.FormCreate();
    EXPECT_EQ(display.title(), "Untitled");
}

TEST(GameMain, TheWindowTitleIsReadInTheGamesCodePage)
{
    // The window opens before the database is read; once it says the game is in 1252, "Rêve"
    // is titled so, not as the Shift-JIS pair the bytes "\xEAv" also make.
    FormRig titled({"", "", "Window"},
                   "[NORVALE_RT]\r\nFullPackageFlag=1\r\nGameTitle=R\xEAve\r\n[Norvale]\r\nEncoding=1252\r\n");
    titled.form->FormShow();
    EXPECT_EQ(titled.display.title(), "Rêve");
    titled.form->FormDestroy();
    // FormShow has switched the global code page to 1252; later tests expect Shift-JIS again.
    SetGameCodePage(CodePage::ShiftJis);
}

TEST(GameMain, ResetInitializesScenesWaitsAndGoesToTheTitle)
{
    FormRig rig({"", "", "Window"});
    std::array<Counts, 9> scenes{};
    for (uint8_t n = 0; n < 9; ++n) {
        rig.form->SetScene(n, std::make_unique<CountingScene>(scenes[n]));
    }
    rig.form->FormShow();
    rig.form->SetCurrentScene(SceneNumber::Field);
    // A value other than 0, so that the check after the reset shows the screen was really turned
    // black.
    rig.form->Draw().Board().Brightness = 100;
    // F12 held during the reset: the frames pass on a black screen until it is let go, then 20 more.
    rig.keys.setDown(vk::F12, true);
    struct Release : TVelinFrameObserver {
        KeyState* keys;
        bool FrameEnded(int frame) override
        {
            // F12 is let go at the end of frame 5, and 20 more frames make the 25 expected below.
            if (frame == 5) {
                keys->setDown(vk::F12, false);
            }
            return true;
        }
    } release;
    release.keys = &rig.keys;
    rig.form->Draw().SetFrameObserver(&release);
    rig.form->ResetGame();
    EXPECT_EQ(rig.form->Draw().FrameNumber(), 25);
    EXPECT_EQ(rig.form->CurrentScene(), SceneNumber::Title);
    EXPECT_EQ(rig.form->Draw().Board().Brightness, 0);
    // Scenes 0 to 7 are initialized once each. Debug is the ninth, number 8, and the reset leaves
    // it out.
    for (uint8_t n = 0; n < 8; ++n) {
        EXPECT_EQ(scenes[n].initialized, 1) << int(n);
    }
    EXPECT_EQ(scenes[SceneNumber::Debug].initialized, 0);
    // The observer is a local object that dies before the rig, so the form must not keep its
    // pointer.
    rig.form->Draw().SetFrameObserver(nullptr);
}

TEST(GameMain, BattleTestWithABadTroopEndsWithItsMessage)
{
    // The four cases are an empty word, letters, digits followed by a letter, and a number too
    // large for an int. Each must stop the run with exit code 1 instead of starting some battle.
    for (const char* troop : {"", "abc", "12x", "99999999999"}) {
        FormRig rig({"BattleTest", "", "Window", troop});
        testing::internal::CaptureStderr();
        EXPECT_EQ(rig.form->Run(), 1) << troop;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "無効な敵グループが指定されました。\n");
    }
}

TEST(GameMain, BattleTestRunsTheBattleUntilItHandsOver)
{
    FormRig rig({"BattleTest", "", "Window", "12"});
    Counts battle;
    // Leaving the Battle scene is what ends this run: the third update switches to GameOver, and
    // Run returns 0 without a harness to stop it.
    rig.form->SetScene(SceneNumber::Battle, std::make_unique<CountingScene>(battle, [&] {
                           EXPECT_EQ(rig.form->CurrentScene(), SceneNumber::Battle);
                           if (battle.updates == 3) {
                               rig.form->SetCurrentScene(SceneNumber::GameOver);
                           }
                       }));
    EXPECT_EQ(rig.form->Run(), 0);
    EXPECT_EQ(battle.updates, 3);
    // Parsing accepts a leading sign, even a minus, but no leading space; nullopt marks text that
    // isn't a number.
    EXPECT_EQ(ParseTroopNumber("-4"), -4);
    EXPECT_EQ(ParseTroopNumber("+4"), 4);
    EXPECT_EQ(ParseTroopNumber(" 4"), std::nullopt);
}

TEST(GameMain, HarnessReplaysKeysIntoTheInputAndEndsTheRun)
{
    FormRig rig({"", "", "Window"});
    Counts title;
    std::vector<uint16_t> triggered;
    rig.form->SetScene(SceneNumber::Title,
                       std::make_unique<CountingScene>(title, [&] { triggered.push_back(MultiInput->Triggered()); }));
    // Frame 1-20 are the reset's waits; the title's first update is in frame 21.
    HeadlessHarness harness(rig.form->Draw(), 24, {{22, 'Z', true}, {22, 'Z', false}, {24, vk::Escape, true}}, {});
    harness.SetPoll([&] { rig.form->Input()->Poll(); });
    EXPECT_EQ(rig.form->Run(&harness), 0);
    EXPECT_EQ(title.updates, 4);
    EXPECT_EQ(triggered, (std::vector<uint16_t>{0, TMultiInput::Decide, 0, TMultiInput::Cancel}));
}

TEST(GameMain, HarnessScreenshotIsAnRgbPng)
{
    FormRig rig({"", "", "Window"});
    testsupport::TempFolder shots{"norvale-shot"};
    std::string path = (shots.path() / "shot.png").string();
    struct Paint : MainLoopScene {
        void Draw(TVelinBoard& board) override
        {
            board.Row(0)[0] = 0xFFFF;
            board.Row(0)[1] = 0xF800;
        }
    };
    rig.form->SetScene(SceneNumber::Title, std::make_unique<Paint>());
    // Frame 21 is the title's first after the reset's 20 waits and also the last of this run, so
    // the picture must be taken before the run stops.
    HeadlessHarness harness(rig.form->Draw(), 21, {}, {{21, path}});
    EXPECT_EQ(rig.form->Run(&harness), 0);
    std::string bytes = testsupport::readFileText(path);
    // 33 bytes are the 8-byte PNG signature and the whole 25-byte IHDR chunk; the file must go on
    // after them.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // IHDR: 320 × 240, depth 8, colour type 2 (RGB).
    EXPECT_EQ(bytes.substr(16, 10), std::string("\0\0\x01\x40\0\0\0\xF0\x08\x02", 10));
}
