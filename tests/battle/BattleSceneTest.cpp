#include "runtime/battle/BattleScene.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/battle/Player.h"
#include "runtime/platform/VirtualKeys.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"

#include <gtest/gtest.h>

#include "tests/battle/BattleFixture.h"
#include "tests/scenes/SceneRig.h"
#include "tests/support/TempFolder.h"

namespace {

class BattleSceneTest : public BattleTest {
protected:
    BattleSceneTest()
    {
        SetGameFolder(folder.path().string());
        TLcfgMonsterItem::LoadPictures = false;
        db.Vocabulary.Texts[TLcfVocabulary::EnemyAppears] = " appears";
        db.Monster.Item(1).Name = "Rat";
        db.Monster.Item(1).Stats = {1, 0, 1, 1, 1, 1};
        db.MonGroup.Item(1).Members.Item(1).Monster = 1;
        db.Player.Get(1).AutoBattle = 1;
        data = std::make_unique<TLcfgSaveData>();
        world.Scene = 2;
        world.Party = {&data->Player().Get(1)};
        data->System().Scene = 2;
    }
    ~BattleSceneTest() override { TLcfgMonsterItem::LoadPictures = true; }

    testsupport::TempFolder folder{"norvale-battle"};
    EnvironmentScope environment;
    InputRig input;
    DisplayRig display;
    std::unique_ptr<TLcfgSaveData> data;
};

TEST_F(BattleSceneTest, AutomaticPartyWinsAndTheBattleTestEnds)
{
    TLcfBattleScene scene(display.draw);
    scene.Initialize();
    scene.Troop = 1;
    scene.BattleTest = true;
    uint8_t result = 99;
    scene.ResultCell = [&](uint8_t r) { result = r; };
    for (int frame = 0; frame < 50 && data->System().Scene == 2; ++frame) {
        input.frame();
        scene.Update();
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(data->System().Scene, 7);
    // The scene was reset: no enemies are left.
    EXPECT_EQ(data->Monster().Count(), 0);
}

TEST_F(BattleSceneTest, LostBattleGoesToGameOverUnlessDefeatContinues)
{
    db.Monster.Get(1).Stats = {999, 0, 999, 999, 1, 999};
    data->Player().Get(1).Hp = 1;
    for (bool continues : {false, true}) {
        data->Player().Get(1).FullRecovery();
        data->Player().Get(1).Hp = 1;
        data->System().Scene = 2;
        TLcfBattleScene scene(display.draw);
        scene.Initialize();
        scene.Troop = 1;
        scene.DefeatContinues = continues;
        uint8_t result = 99;
        scene.ResultCell = [&](uint8_t r) { result = r; };
        for (int frame = 0; frame < 50 && data->System().Scene == 2; ++frame) {
            input.frame();
            scene.Update();
        }
        EXPECT_EQ(result, 2);
        EXPECT_EQ(data->System().Scene, continues ? 0 : 7);
    }
}

TEST_F(BattleSceneTest, BattlePageRunsBeforeTheFirstCommand)
{
    // Turn 0: the page kills the rat before anyone acts; the actor takes no commands.
    db.Monster.Get(1).Stats = {500, 0, 1, 1, 1, 1};
    db.Player.Get(1).AutoBattle = 0;
    TLcfBattleEventPageItem& page = db.MonGroup.Get(1).Pages.Item(1);
    page.Trigger.Flags = TLcfBattleEventTrigger::TurnFlag;
    page.Trigger.TurnPeriod = 0;
    page.Trigger.FirstTurn = 0;
    TLcfEventScriptLine kill;
    kill.Code = 13110;
    kill.Parameters = {0, 1, 0, 999, 1};
    page.Script.Clear();
    page.Script.AddLine(kill);
    page.Script.AddLine();
    TLcfBattleScene scene(display.draw);
    scene.Initialize();
    scene.Troop = 1;
    uint8_t result = 99;
    scene.ResultCell = [&](uint8_t r) { result = r; };
    for (int frame = 0; frame < 50 && data->System().Scene == 2; ++frame) {
        input.frame();
        scene.Update();
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(data->System().Scene, 0);
}

TEST_F(BattleSceneTest, FightAttackOnTheChosenEnemyWins)
{
    // Fight, Attack, the first enemy: three presses of Decide, each on a frame of its own.
    db.Player.Get(1).AutoBattle = 0;
    db.Monster.Get(1).Stats = {1, 0, 1, 1, 1, 1};
    TLcfBattleScene scene(display.draw);
    scene.Initialize();
    scene.Troop = 1;
    uint8_t result = 99;
    scene.ResultCell = [&](uint8_t r) { result = r; };
    for (int frame = 0; frame < 30 && data->System().Scene == 2; ++frame) {
        input.keys.setDown(vk::Return, frame % 2 == 1);
        input.frame();
        scene.Update();
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(data->Player().Get(1).Action.ActionKind, TLcfgUnitActItem::Nothing); // cleaned up
    EXPECT_EQ(environment.environment.sounds.front(), SystemSound::Decision);
}

} // namespace
