// The interpreter in the whole game: the main form runs in this process on the demo game (the
// same objects the program makes), with key presses replayed by the headless harness. The
// girl of the town asks whether to play, the player picks a choice and enters a number.

#include "runtime/app/GameMain.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"
#include "tests/support/FormRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

const fs::path kDemo = fs::path(NORVALE_BINARY_DIR) / "demo";

int32_t numberNamed(const TCatalog& list, const std::string& name)
{
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (list.ItemAt(i)->Name == name) {
            return list.ItemAt(i)->Number;
        }
    }
    return 0;
}

class DemoScript : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kDemo / "NORVALE_RT.ldb")) {
            GTEST_SKIP() << "the demo game is built with the demo target";
        }
        fs::copy(kDemo, m_folder.path() / "game", fs::copy_options::recursive);
        m_oldFolder = GameFolder;
    }
    // The start-up words of test play stay behind in the process-wide settings otherwise.
    void TearDown() override
    {
        IsTestPlay = false;
        IsBattleTest = false;
        ShowLogo = true;
        ShowTitle = true;
        GameFolder = m_oldFolder;
    }

    // Runs the main form in test play (no logos; Decide at frame 100 starts a new game) with the
    // key changes; at[frame] runs at the end of that frame while the game state is there.
    void run(std::vector<InputEvent> input, int frames, const std::map<int, testsupport::FormLook>& at)
    {
        input.insert(input.begin(), {testsupport::keyChange(100, 'Z', true), testsupport::keyChange(102, 'Z', false)});
        testsupport::runMainForm((m_folder.path() / "game").string(), {"TestPlay", "", "Window"}, std::move(input),
                                 frames, at);
    }

    // Skips the opening (its switch on, its script and window gone) and starts the script of the
    // first page of the town event with that name on the map interpreter.
    static void startEventScript(const std::string& name)
    {
        TLcfgSaveData& save = *TLcfgSaveData::Current();
        const TLcfDataBase& database = *TLcfDataBase::Current();
        ASSERT_EQ(save.System().Scene, SceneNumber::Field);
        save.System().SetSwitch(numberNamed(database.Switch, "Opening seen"), 1);
        save.Scripter().Clear();
        MessageWindow->Close();
        save.Map().RefreshPages();
        const TLcfMap& file = *save.Map().File();
        const int32_t id = numberNamed(file.Events, name);
        ASSERT_GT(id, 0) << name;
        save.Scripter().StartScript(id, file.Events.Get(id).Pages.Get(1).Script);
    }

    testsupport::TempFolder m_folder{"norvale-script-demo"};
    std::string m_oldFolder;
};

TEST_F(DemoScript, AChoiceAndANumberEntry)
{
    int32_t guess = 0, talks = 0;
    run(testsupport::keyPresses({{360, 'Z'}, {440, vk::Up}, {446, vk::Up}, {452, vk::Up}, {470, 'Z'}, {540, 'Z'}}), 600,
        {{300,
          [&](TFormLcfGameMain&) {
              const TLcfDataBase& database = *TLcfDataBase::Current();
              guess = numberNamed(database.Variable, "Guess");
              talks = numberNamed(database.Variable, "Games played");
              startEventScript("Girl");
          }},
         {350,
          [](TFormLcfGameMain&) {
              // The question and the two choices share one window.
              ASSERT_TRUE(MessageWindow->IsCreated());
              EXPECT_EQ(MessageWindow->LineCount(), 3);
              EXPECT_EQ(MessageWindow->ItemCount, 2);
              EXPECT_EQ(TLcfgSaveData::Current()->Scripter().WaitingForMessage, 1);
          }},
         {430,
          [](TFormLcfGameMain&) {
              // "Sure!": the number entry of one digit after two lines.
              ASSERT_TRUE(MessageWindow->IsCreated());
              EXPECT_EQ(MessageWindow->LineCount(), 2);
              EXPECT_EQ(MessageWindow->Digits(), 1);
          }},
         {530,
          [&](TFormLcfGameMain&) {
              const TLcfgSystem& system = TLcfgSaveData::Current()->System();
              EXPECT_EQ(system.GetVariable(guess), 3);
              EXPECT_GE(system.GetVariable(guess + 1), 0);
              EXPECT_LE(system.GetVariable(guess + 1), 9);
              // The answer is on screen: right or wrong.
              EXPECT_TRUE(MessageWindow->IsCreated());
          }},
         {590, [&](TFormLcfGameMain&) {
              // Dismissed: the game counted, the script ended.
              EXPECT_EQ(TLcfgSaveData::Current()->System().GetVariable(talks), 1);
              EXPECT_FALSE(TLcfgSaveData::Current()->Scripter().IsRunning());
          }}});
}

TEST_F(DemoScript, TheSecondChoiceTakesItsCase)
{
    int32_t talks = 0;
    // Down to "Not now", Decide, then dismiss the answer.
    run(testsupport::keyPresses({{356, vk::Down}, {362, 'Z'}, {440, 'Z'}}), 500,
        {{300,
          [&](TFormLcfGameMain&) {
              talks = numberNamed(TLcfDataBase::Current()->Variable, "Games played");
              startEventScript("Girl");
          }},
         {420,
          [](TFormLcfGameMain&) {
              ASSERT_TRUE(MessageWindow->IsCreated());
              EXPECT_EQ(MessageWindow->LineCount(), 1);
              EXPECT_EQ(MessageWindow->Digits(), 0);
          }},
         {490, [&](TFormLcfGameMain&) {
              EXPECT_EQ(TLcfgSaveData::Current()->System().GetVariable(talks), 0);
              EXPECT_FALSE(TLcfgSaveData::Current()->Scripter().IsRunning());
          }}});
}

} // namespace
