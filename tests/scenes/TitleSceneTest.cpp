/*
 * Runs the title scene against a fake environment that records music, sounds and scene changes in
 * place of the real program. TitleRig sets the global logo and title flags, initializes the scene
 * and feeds it keys; most tests first run frames until the command window is open. The scene hands
 * over by changing the environment's current scene, after which the rig stops updating it. Fades
 * and waits run inside one Update, so their length is read from the display's frame counter.
 */
#include "runtime/scenes/LS_Title.h"

#include "runtime/app/MainLoop.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/scenes/LS_SaveFile.h"
#include "tests/scenes/SceneRig.h"

#include <gtest/gtest.h>

namespace {

struct TitleRig {
    EnvironmentScope scope;
    DisplayRig display;
    InputRig input;
    TLcfDataBase database;
    TLcfTitleScene title{display.draw};
    TLcfSaveFileScene saveFile{display.draw};
    FakeEnvironment& env = scope.environment;

    explicit TitleRig(bool logos = false)
    {
        // The flags are set before Initialize and outlive the rig, which is why the destructor
        // puts both back to true.
        ShowLogo = logos;
        ShowTitle = true;
        database.Vocabulary.Texts[TLcfVocabulary::NewGame] = "New game";
        database.Vocabulary.Texts[TLcfVocabulary::Continue] = "Continue";
        database.Vocabulary.Texts[TLcfVocabulary::Quit] = "Shutdown";
        env.scene = SceneNumber::Title;
        // Registered so that Continue finds the load screen and can set its mode.
        env.scenes[SceneNumber::SaveFile] = &saveFile;
        title.Initialize();
    }
    ~TitleRig()
    {
        ShowLogo = true;
        ShowTitle = true;
    }
    // The main loop runs the title only while it is the current scene.
    void frame()
    {
        input.frame();
        if (env.scene == SceneNumber::Title) {
            title.Update();
        }
    }
    void tap(int key)
    {
        input.keys.setDown(key, true);
        frame();
        input.keys.setDown(key, false);
        frame();
    }
    // Frames until the window is open.
    void open()
    {
        // Gives up after 20 frames, so a window that never opens fails the test instead of hanging
        // it.
        for (int i = 0; i < 20 && !title.CommandWindow().IsOpen(); ++i) {
            frame();
        }
    }
};

TEST(TitleScene, WindowIsCentredOnTheLongestCommand)
{
    TitleRig rig;
    rig.frame();
    TLcfWindow& window = rig.title.CommandWindow();
    // All three commands have 8 characters of 6 pixels, plus 16 for the border: 64. Half of that
    // left of the centre at 160 gives 128.
    EXPECT_EQ(window.Width, 6 * 8 + 16);
    EXPECT_EQ(window.Left, 160 - 32);
    EXPECT_EQ(window.Top, 148);
    EXPECT_EQ(window.Height, 64);
    EXPECT_EQ(rig.env.log, "title-music ");
}

TEST(TitleScene, ContinueWithoutSavesBuzzes)
{
    TitleRig rig;
    rig.open();
    EXPECT_FALSE(rig.title.ContinueEnabled());
    rig.tap(vk::Down);
    rig.tap('Z');
    EXPECT_EQ(rig.env.sounds.back(), SystemSound::Buzzer);
    EXPECT_EQ(rig.env.scene, SceneNumber::Title);
}

TEST(TitleScene, ContinueOpensTheLoadScreenAndReturnPutsTheCursorOnIt)
{
    TitleRig rig;
    TLcfSlotSummary saved;
    saved.SaveTime = 44000.5;
    // One filled slot is enough to enable Continue.
    rig.env.slots[4] = saved;
    // Starts as true, so that the false found later shows that the title switched the screen to
    // loading.
    rig.saveFile.SaveMode = true;
    rig.open();
    EXPECT_TRUE(rig.title.ContinueEnabled());
    rig.tap(vk::Down);
    rig.tap('Z');
    EXPECT_EQ(rig.env.scene, SceneNumber::SaveFile);
    EXPECT_FALSE(rig.saveFile.SaveMode);
    EXPECT_FALSE(rig.title.FirstShowing());
    // Back from the load screen: no opening animation, the cursor on Continue.
    rig.env.scene = SceneNumber::Title;
    // Initialize is not called again; the same scene object remembers that it was shown, and one
    // frame has the window open.
    rig.frame();
    EXPECT_TRUE(rig.title.CommandWindow().IsOpen());
    EXPECT_EQ(rig.title.CommandWindow().Cursor, 1);
}

TEST(TitleScene, NewGameAndShutdown)
{
    {
        TitleRig rig;
        rig.open();
        int before = rig.display.draw.FrameNumber();
        rig.tap('Z');
        EXPECT_EQ(rig.env.log, "title-music fade-music 800 stop-music new-game ");
        EXPECT_EQ(rig.env.scene, SceneNumber::Field);
        // Fade out by 20, 48 frames, 16 frames (and the two frames of the key).
        EXPECT_GE(rig.display.draw.FrameNumber() - before, 5 + 48 + 16);
    }
    {
        TitleRig rig;
        rig.open();
        // Up from the first command wraps to the last, Shutdown, which fades the music over 400
        // instead of 800.
        rig.tap(vk::Up);
        rig.tap('Z');
        EXPECT_EQ(rig.env.log, "title-music fade-music 400 shutdown ");
    }
}

TEST(TitleScene, LogosOnceThenNotAgain)
{
    TitleRig rig(true);
    int before = rig.display.draw.FrameNumber();
    rig.frame();
    // 10 frames, then per logo: fade in by 10, 20 + 60 frames, fade out by 10.
    int logos = 10 + 3 * (10 + 20 + 60 + 10);
    EXPECT_GE(rig.display.draw.FrameNumber() - before, logos);
    EXPECT_FALSE(ShowLogo);
    // Even a fresh Initialize must not bring the logos back, as the flag is now off; the next
    // frame stays under 310.
    rig.title.Initialize();
    before = rig.display.draw.FrameNumber();
    rig.frame();
    EXPECT_LT(rig.display.draw.FrameNumber() - before, logos);
}

} // namespace
