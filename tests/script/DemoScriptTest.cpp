// The interpreter in the whole game: the main form runs in this process on the demo game (the
// same objects the program makes), with key presses replayed by the headless harness. The
// girl of the town asks whether to play, the player picks a choice and enters a number.

#include "runtime/app/GameMain.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/graphics/GR_Panorama.h"
#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/script/ScriptMapWorld.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_PartyInfo.h"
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

    // Skips the opening: its switch on, its script and window gone.
    static void skipOpening()
    {
        TLcfgSaveData& save = *TLcfgSaveData::Current();
        ASSERT_EQ(save.System().Scene, SceneNumber::Field);
        save.System().SetSwitch(numberNamed(TLcfDataBase::Current()->Switch, "Opening seen"), 1);
        save.Scripter().Clear();
        MessageWindow->Close();
        save.Map().RefreshPages();
    }

    // Skips the opening and starts the script of the first page of the event with that name on
    // the current map on the map interpreter.
    static void startEventScript(const std::string& name)
    {
        skipOpening();
        TLcfgSaveData& save = *TLcfgSaveData::Current();
        const TLcfMap& file = *save.Map().File();
        const int32_t id = numberNamed(file.Events, name);
        ASSERT_GT(id, 0) << name;
        save.Scripter().StartScript(id, file.Events.Get(id).Pages.Get(1).Script);
    }

    // Decide pressed every 20 frames between the two frames: every message of the scripts
    // is dismissed and every choice takes its first answer.
    static std::vector<InputEvent> decideEvery20Frames(int from, int to)
    {
        std::vector<InputEvent> input;
        for (int frame = from; frame < to; frame += 20) {
            input.push_back(testsupport::keyChange(frame, 'Z', true));
            input.push_back(testsupport::keyChange(frame + 2, 'Z', false));
        }
        return input;
    }

    // The map of the tree with that name.
    static int32_t mapNamed(const std::string& name) { return numberNamed(*TLcfgSaveData::Current()->MapTree, name); }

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

// The cave as its scripts say: the cold tint on entering with the stars behind the chasm, the
// rune stone's turning picture with its flash, a spike trap's flash, shake and damage, the
// lever's quake, flash, timer and locked saving with the rumbling common event, and, when the
// timer runs out, the watcher's flash and the party buried under the rocks.
TEST_F(DemoScript, TheCavePlaysAsWritten)
{
    struct Seen {
        int32_t cave = 0, leverPulled = 0, collapse = 0, rumblesId = 0, rumbles = 0;
        bool cold = false, stars = false;
        bool runeShown = false, runeTurned = false, runeFlash = false, runeGrown = false, runeGone = false;
        int32_t hpBefore = 0, hpAfter = 0;
        bool trapFlash = false, trapShake = false;
        bool quake = false, leverFlash = false, timerRan = false, savingLocked = false, rumbled = false;
        bool watcherFlash = false, buried = false;
        bool idleBeforeEach = true;
    } seen;
    const auto save = [] { return TLcfgSaveData::Current(); };
    const auto leaderHp = [&] { return save()->PartyInfo().MemberAt(0)->Hp; };
    // Every frame from the transfer on looks at the screen, the pictures and the party.
    const auto look = [&] {
        TLcfgSaveData& data = *save();
        const TLcfgScreen& screen = data.Screen();
        const TLcfgPictureItem& rune = *data.Picture().Picture(1);
        const bool onCave = data.Party().MapId == seen.cave;
        seen.cold = seen.cold || (onCave && screen.Colors().Red == 70 && screen.Colors().Green == 75 &&
                                  screen.Colors().Blue == 110 && screen.Colors().Saturation == 80);
        seen.stars =
            seen.stars || (onCave && data.Map().PanoramaMap().Name == "StarrySky" && data.Panorama().HasImage());
        if (rune.Shown() && rune.Name == "RuneCircle") {
            seen.runeShown = true;
            seen.runeTurned = seen.runeTurned || rune.Angle > 0;
            seen.runeGrown = seen.runeGrown || rune.Magnification > 190;
            seen.runeFlash =
                seen.runeFlash || (screen.FlashRed == 20 && screen.FlashBlue == 31 && screen.FlashLevel > 0);
        }
        seen.trapFlash = seen.trapFlash || (screen.FlashRed == 31 && screen.FlashGreen == 4 && screen.FlashLevel > 0);
        seen.trapShake = seen.trapShake || (screen.ShakeStrength == 4 && screen.ShakeFrames > 0);
        seen.quake = seen.quake || (screen.ShakeStrength == 7 && screen.ShakeFrames > 0);
        seen.leverFlash = seen.leverFlash || (screen.FlashRed == 31 && screen.FlashGreen == 31 &&
                                              screen.FlashLevel > 0 && data.System().GetSwitch(seen.leverPulled) != 0);
        seen.timerRan = seen.timerRan || (data.PartyInfo().TimerActive != 0 && data.PartyInfo().TimerVisible != 0);
        seen.savingLocked = seen.savingLocked || (data.PartyInfo().TimerActive != 0 && data.System().SaveAllowed == 0);
        seen.rumbled = seen.rumbled || (screen.ShakeStrength == 3 && screen.ShakeFrames > 0);
        seen.buried = seen.buried || data.System().Scene == SceneNumber::GameOver;
        seen.rumbles = std::max(seen.rumbles, seen.rumblesId > 0 ? data.System().GetVariable(seen.rumblesId) : 0);
        // The watcher stops the clock and flashes white before the party is buried.
        seen.watcherFlash =
            seen.watcherFlash ||
            (onCave && data.PartyInfo().TimerActive == 0 && data.System().GetSwitch(seen.leverPulled) != 0 &&
             data.System().GetSwitch(seen.collapse) != 0 && screen.FlashRed == 31 && screen.FlashBlue == 31 &&
             screen.FlashLevel > 0);
    };
    std::map<int, testsupport::FormLook> at;
    for (int frame = 301; frame < 1900; ++frame) {
        at[frame] = [&](TFormLcfGameMain&) { look(); };
    }
    const auto startAt = [&](int frame, const std::string& event, std::function<void()> before = {}) {
        at[frame] = [&, event, before](TFormLcfGameMain&) {
            // The script before this one has run to its end.
            seen.idleBeforeEach = seen.idleBeforeEach && !save()->Scripter().IsRunning();
            if (before) {
                before();
            }
            startEventScript(event);
            look();
        };
    };
    at[300] = [&](TFormLcfGameMain&) {
        const TLcfDataBase& database = *TLcfDataBase::Current();
        seen.cave = mapNamed("Crystal Cave");
        seen.leverPulled = numberNamed(database.Switch, "Lever pulled");
        seen.collapse = numberNamed(database.Switch, "Cave collapsing");
        seen.rumblesId = numberNamed(database.Variable, "Rumbles");
        skipOpening();
        // In the corridor below the spike traps; the entrance scene starts by itself.
        ScriptMapWorld().RequestTransfer(seen.cave, 14, 13);
    };
    startAt(600, "Rune stone");
    startAt(1000, "Spike trap", [&] {
        seen.runeGone = !save()->Picture().Picture(1)->Shown();
        seen.hpBefore = leaderHp();
    });
    startAt(1150, "Lever", [&] { seen.hpAfter = leaderHp(); });
    at[1450] = [&](TFormLcfGameMain&) {
        look();
        // A second left on the escape's clock.
        save()->PartyInfo().SetTimer(1);
    };
    run(decideEvery20Frames(400, 1900), 1900, at);

    EXPECT_TRUE(seen.cold);
    EXPECT_TRUE(seen.stars);
    EXPECT_TRUE(seen.runeShown);
    EXPECT_TRUE(seen.runeTurned);
    EXPECT_TRUE(seen.runeFlash);
    EXPECT_TRUE(seen.runeGrown);
    EXPECT_TRUE(seen.runeGone);
    EXPECT_TRUE(seen.trapFlash);
    EXPECT_TRUE(seen.trapShake);
    EXPECT_EQ(seen.hpAfter, std::max(0, seen.hpBefore - 8));
    EXPECT_TRUE(seen.quake);
    EXPECT_TRUE(seen.leverFlash);
    EXPECT_TRUE(seen.timerRan);
    EXPECT_TRUE(seen.savingLocked);
    EXPECT_TRUE(seen.rumbled);
    EXPECT_GT(seen.rumbles, 1);
    EXPECT_TRUE(seen.watcherFlash);
    EXPECT_TRUE(seen.buried);
    EXPECT_TRUE(seen.idleBeforeEach);
}

// The plains shrine as its script says: the sun picture turns and grows, the warm flash, the
// party healed, the picture fades out larger still and goes.
TEST_F(DemoScript, TheShrinePicturePlaysAsWritten)
{
    struct Seen {
        bool shown = false, turned = false, grew = false, faded = false, flash = false, gone = false, idle = false;
        int32_t hpLow = 0, hpAfter = 0, maxHp = 0;
    } seen;
    const auto save = [] { return TLcfgSaveData::Current(); };
    const auto look = [&] {
        TLcfgSaveData& data = *save();
        const TLcfgPictureItem& sun = *data.Picture().Picture(1);
        if (sun.Shown() && sun.Name == "Sun") {
            seen.shown = true;
            seen.turned = seen.turned || sun.Angle > 0;
            seen.grew = seen.grew || (sun.Magnification > 115 && sun.Transparency < 5);
            seen.faded = seen.faded || (sun.Magnification > 145 && sun.Transparency > 95);
        }
        const TLcfgScreen& screen = data.Screen();
        seen.flash = seen.flash || (screen.FlashRed == 31 && screen.FlashGreen == 28 && screen.FlashBlue == 16 &&
                                    screen.FlashLevel > 0);
    };
    std::map<int, testsupport::FormLook> at;
    for (int frame = 301; frame < 900; ++frame) {
        at[frame] = [&](TFormLcfGameMain&) { look(); };
    }
    at[300] = [&](TFormLcfGameMain&) {
        skipOpening();
        ScriptMapWorld().RequestTransfer(mapNamed("Windy Plains"), 10, 10);
    };
    at[400] = [&](TFormLcfGameMain&) {
        startEventScript("Sun shrine");
        TLcfgPlayerItem& leader = *save()->PartyInfo().MemberAt(0);
        leader.Hp = 1;
        seen.hpLow = leader.Hp;
        seen.maxHp = leader.MaxHp();
    };
    at[899] = [&](TFormLcfGameMain&) {
        look();
        seen.gone = !save()->Picture().Picture(1)->Shown();
        seen.idle = !save()->Scripter().IsRunning();
        seen.hpAfter = save()->PartyInfo().MemberAt(0)->Hp;
    };
    run(decideEvery20Frames(420, 900), 900, at);

    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.turned);
    EXPECT_TRUE(seen.grew);
    EXPECT_TRUE(seen.flash);
    EXPECT_TRUE(seen.faded);
    EXPECT_TRUE(seen.gone);
    EXPECT_TRUE(seen.idle);
    EXPECT_EQ(seen.hpLow, 1);
    EXPECT_EQ(seen.hpAfter, seen.maxHp);
}

// A save made in the cave loads with the stars behind the chasm: the panorama, which the save
// does not hold, is built again from the loaded map.
TEST_F(DemoScript, ASaveInTheCaveLoadsWithItsStars)
{
    bool before = false, after = false;
    std::map<int, testsupport::FormLook> at;
    at[300] = [&](TFormLcfGameMain&) {
        skipOpening();
        ScriptMapWorld().RequestTransfer(mapNamed("Crystal Cave"), 14, 13);
    };
    at[400] = [&](TFormLcfGameMain&) {
        TLcfgSaveData& data = *TLcfgSaveData::Current();
        before = data.Panorama().HasImage();
        data.LoadFromMemory(data.SaveToMemory());
        after = data.Panorama().HasImage() && data.Map().PanoramaMap().Name == "StarrySky";
    };
    run({}, 410, at);
    EXPECT_TRUE(before);
    EXPECT_TRUE(after);
}

} // namespace
