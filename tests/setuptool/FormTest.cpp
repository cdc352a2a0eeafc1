// The flow and the settings window driven in the test's own process, through a window that records.

#include "setuptool/core/Form1.h"
#include "setuptool/core/Form2.h"
#include "tests/setuptool/TestSupport.h"

#include <gtest/gtest.h>

namespace tunecask::test {
namespace {

// Stands in for the real window so the forms run without a screen. Beeps, messages and questions
// are appended to `events` in call order, while the setters overwrite one field each, so a test
// sees the full dialog history but just the latest state of the labels, button, picture and
// progress.
class RecordingWindow : public IMainWindow {
public:
    void Beep() override { events.push_back("beep"); }
    void ShowMessage(const std::string& text) override { events.push_back("message " + text); }
    void ShowInformation(const std::string& text) override { events.push_back("information " + text); }
    bool AskYesNo(const std::string& text) override
    {
        // The question is logged before the preset answer goes back, so a test must set `answer`
        // before it triggers the close.
        events.push_back("question " + text);
        return answer;
    }
    void SetRemainingText(const std::string& text) override { remaining = text; }
    void SetCountLabelsVisible(bool visible) override { countLabelsVisible = visible; }
    void SetFreeSpaceText(const std::string& text) override { freeSpace = text; }
    void SetRequiredSpaceText(const std::string& text) override { requiredSpace = text; }
    void SetLabelColor(TColor color) override { labelColor = color; }
    void SetStartButtonCaption(const std::string& caption) override { buttonCaption = caption; }
    void SetStartButtonEnabled(bool enabled) override { buttonEnabled = enabled; }
    void SetStartButtonColor(TColor color) override { buttonColor = color; }
    void SetStartButtonFontColor(TColor color) override { buttonFontColor = color; }
    // The first argument is dropped; just the position is kept.
    void SetProgress(int64_t, int64_t position) override { progress = position; }
    bool SetBackgroundPicture(const std::string& fileName) override
    {
        picture = fileName;
        return true;
    }
    void ProcessMessages() override {}
    void Terminate() override { terminated = true; }

    std::vector<std::string> events;
    // Without a change by the test, every question is answered with no.
    bool answer = false;
    bool terminated = false;
    bool countLabelsVisible = true;
    // Starts as true, so finding it false later proves that the form switched the button off.
    bool buttonEnabled = true;
    std::string remaining, freeSpace, requiredSpace, buttonCaption, picture;
    TColor labelColor = 0, buttonColor = 0, buttonFontColor = 0;
    int64_t progress = 0;
};

class Forms : public testing::Test {
protected:
    // Every test begins with an empty MP3_File folder; songs, skins and settings are added by the
    // tests that need them.
    void SetUp() override { fs::create_directories(m_tool.path() / "MP3_File"); }

    // The forms are locals of each test body and write to these two members, which outlive them
    // because the fixture is destroyed after the body ends.
    TempFolder m_tool;
    RecordingWindow m_window;
};

TEST_F(Forms, ClosingBeforeTheStartAsksNothing)
{
    // No timer tick or button press happens before the close, so nothing is being decoded: no
    // beep, no question, and the exit code is 1.
    TForm1 form1(m_window, m_tool.path(), {});
    TForm2 form2(form1);
    form1.FormCreate();
    form2.FormCreate();
    EXPECT_TRUE(form1.FormCloseQuery());
    EXPECT_TRUE(m_window.terminated);
    EXPECT_TRUE(m_window.events.empty());
    EXPECT_EQ(form1.ExitCode(), 1);
}

TEST_F(Forms, ClosingWhileDecodingAsksFirst)
{
    // Eight seconds of sound give the decoder enough work that the close below can arrive in the
    // middle of it.
    fs::path song = makeMp3(m_tool.path() / "MP3_File", "long.mp3", 16000, 1, Bitrate::CBR, 8.0);
    TForm1 form1(m_window, m_tool.path(), {});
    TForm2 form2(form1);
    form1.FormCreate();
    form2.FormCreate();
    form1.Button1Click();
    // Run the timer until the first progress report has disabled the start button.
    for (int i = 0; i < 2000 && form1.StartButtonEnabled(); ++i) {
        form1.Timer1Timer();
        form1.MP3Player1.WaitForMessages(std::chrono::milliseconds(10));
        form1.MP3Player1.DispatchMessages();
    }
    // Fatal on purpose: if decoding has not begun, the close would ask nothing and the checks
    // after it would mean nothing.
    ASSERT_FALSE(form1.StartButtonEnabled());
    EXPECT_FALSE(m_window.buttonEnabled);

    // Answering no keeps the program alive: the query returns false, nothing is terminated, and a
    // message says that the setup goes on.
    m_window.answer = false;
    EXPECT_FALSE(form1.FormCloseQuery());
    EXPECT_FALSE(m_window.terminated);
    EXPECT_EQ(m_window.events, (std::vector<std::string>{"beep", "question セットアップ中ですが強制終了しますか？",
                                                         "information セットアップに戻りマース♪"}));
    // Emptied so that the second comparison holds the dialogs of the second close alone.
    m_window.events.clear();
    m_window.answer = true;
    EXPECT_TRUE(form1.FormCloseQuery());
    EXPECT_TRUE(m_window.terminated);
    EXPECT_EQ(m_window.events,
              (std::vector<std::string>{"beep", "question セットアップ中ですが強制終了しますか？",
                                        "information ゲームを遊ぶためにもう一度セットアップしてくださいね♪"}));
    // Called before the folder is inspected, so the checks see what the form leaves behind once it
    // has shut down.
    form1.FormDestroy();

    // Never a half file: either the complete song or nothing under its name.
    fs::path wave = m_tool.path() / "MP3_File" / "long.wav";
    EXPECT_FALSE(fs::exists(wave.string() + ".part"));
    // Timing decides whether the song was finished before the close, so both outcomes pass. A
    // finished file must match mpg123's output byte for byte, header included.
    if (fs::exists(wave)) {
        EXPECT_EQ(readFileText(wave), readFileText(decodeWithMpg123(song, m_tool.path() / "reference.wav")));
    }
}

TEST_F(Forms, SettingsHandlersChangeTheMainWindow)
{
    TForm1 form1(m_window, m_tool.path(), {});
    TForm2 form2(form1);
    form1.FormCreate();
    form2.FormCreate();
    // The test has not created a Skin folder; the path is still returned under its default
    // spelling.
    EXPECT_EQ(form2.FormShow(), m_tool.path() / "Skin");

    form2.Edit1Change("はじめる");
    EXPECT_EQ(m_window.buttonCaption, "はじめる");
    // Just the number is typed; the form adds the words around it.
    form2.Edit2Change("42");
    EXPECT_EQ(m_window.requiredSpace, "必要容量　約42メガ");
    // The first argument picks the target: 1 the label colour, 2 the button colour, 3 the button's
    // font colour. The cancelled third call must leave the default white in place.
    form2.FontButtonClick(1, 0x123456);
    form2.FontButtonClick(2, 0x00FF00);
    form2.FontButtonClick(3, std::nullopt); // the dialog was cancelled
    EXPECT_EQ(m_window.labelColor, 0x123456u);
    EXPECT_EQ(m_window.buttonColor, 0x00FF00u);
    EXPECT_EQ(form2.Values().ButtonFontColor, kWhite);
    form2.FileListBox1Click("back.jpg");
    EXPECT_EQ(m_window.picture, (m_tool.path() / "Skin" / "back.jpg").string());

    // Clearing this box opens its edit field, whereas ticking the next one opens its own. The name
    // fields stay closed because their box is not touched.
    form2.Wave_CheckBoxClick(false);
    EXPECT_TRUE(form2.Wave_EditEnabled());
    form2.EXE_Start_CheckBoxClick(true);
    EXPECT_TRUE(form2.EXE_Start_EditEnabled());
    EXPECT_FALSE(form2.NameEditsEnabled());
    form2.Delete_CheckBoxClick(true);

    ASSERT_TRUE(form2.CuteButton1Click());
    std::string text = readFileText(m_tool.path() / "Tunecask2.ini");
    // Written in the Windows tool's code page: "はじめる" in CP932.
    EXPECT_EQ(
        text,
        "back."
        "jpg\r\n1193046\r\n\x82\xCD\x82\xB6\x82\xDF\x82\xE9\r\n65280\r\n16777215\r\n42\r\nfalse\r\n\r\ntrue\r\ntrue\r\n"
        "Game.exe\r\nfalse\r\n\r\n\r\n");
}

TEST_F(Forms, SettingsKeyOnlyWithManualAndPicture)
{
    TForm1 form1(m_window, m_tool.path(), {});
    // F12 works in an empty tool folder, while F1 needs both files created below. Empty files are
    // enough to satisfy it.
    EXPECT_EQ(form1.CuteButton1KeyDown(TForm1::TKey::F12), TForm1::TKeyAction::ShowAbout);
    EXPECT_EQ(form1.CuteButton1KeyDown(TForm1::TKey::F1), TForm1::TKeyAction::None);
    writeFileText(m_tool.path() / "マニュアル.txt", "");
    EXPECT_EQ(form1.CuteButton1KeyDown(TForm1::TKey::F1), TForm1::TKeyAction::None);
    fs::create_directory(m_tool.path() / "data");
    writeFileText(m_tool.path() / "data" / "TUNECASK.GIF", "");
    EXPECT_EQ(form1.CuteButton1KeyDown(TForm1::TKey::F1), TForm1::TKeyAction::ShowSettings);
    EXPECT_EQ(form1.CuteButton1KeyDown(TForm1::TKey::Other), TForm1::TKeyAction::None);
}

TEST_F(Forms, SettingsFileAppliedAtStart)
{
    // The values differ from the defaults, so each check below proves that the file was read.
    TTunecaskSettings s;
    s.Skin = "sky.bmp";
    s.FontColor = 255;
    s.ButtonCaption = "Go";
    s.ButtonColor = 1;
    s.ButtonFontColor = 2;
    s.RequiredSpace = "？";
    // Written before the forms are created, because they apply it during their start. The file and
    // the skin folder are spelled in other cases on purpose, and the picture path must carry the
    // spelling found on disk.
    ASSERT_TRUE(saveSettingsFile(m_tool.path() / "tunecask2.INI", s));
    fs::create_directory(m_tool.path() / "skin");
    TForm1 form1(m_window, m_tool.path(), {});
    TForm2 form2(form1);
    form1.FormCreate();
    form2.FormCreate();
    EXPECT_EQ(m_window.picture, (m_tool.path() / "skin" / "sky.bmp").string());
    EXPECT_EQ(m_window.labelColor, 255u);
    EXPECT_EQ(m_window.buttonCaption, "Go");
    EXPECT_EQ(m_window.buttonColor, 1u);
    EXPECT_EQ(m_window.buttonFontColor, 2u);
    // A question mark in place of a number is shown as it is and sets no limit, so the space check
    // at start does not end the program.
    EXPECT_EQ(m_window.requiredSpace, "必要容量　約？メガ");
    EXPECT_NE(m_window.freeSpace.find("ドライブには"), std::string::npos); // checked at start, no limit
    EXPECT_FALSE(m_window.terminated);
}

} // namespace
} // namespace tunecask::test
