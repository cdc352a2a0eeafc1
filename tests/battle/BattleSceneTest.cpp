/*
 * Plays battles through the battle scene from start to end and checks where they leave the game.
 * The fixture fills the database with one weak enemy and a party of one self-acting actor, and the
 * tests change what they need before building a scene. They set the troop and options after
 * Initialize, then alternate an input frame with a scene update for as long as the save data's
 * scene number is 2. The ending battle writes another number there and passes its result to a
 * callback. Field and debug scenes take part through pointers registered in the shared
 * environment.
 */
#include "runtime/battle/BattleScene.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/battle/Player.h"
#include "runtime/platform/VirtualKeys.h"
#include "runtime/scenes/LS_Field.h"
#include "runtime/state/LGD_Map.h"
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
        // A static switch that outlives the fixture, so the destructor turns it back on for the
        // tests that follow.
        TLcfgMonsterItem::LoadPictures = false;
        db.Vocabulary.Texts[TLcfVocabulary::EnemyAppears] = " appears";
        db.Monster.Item(1).Name = "Rat";
        // Hit points come first and agility last, so the rat has 1 HP and is slow: one point of
        // damage ends the battle.
        db.Monster.Item(1).Stats = {1, 0, 1, 1, 1, 1};
        db.MonGroup.Item(1).Members.Item(1).Monster = 1;
        // The actor picks his own actions, so a battle can run to its end without a key press.
        db.Player.Get(1).AutoBattle = 1;
        data = std::make_unique<TLcfgSaveData>();
        world.Scene = 2;
        // This pointer leads into the save data, so replacing `data` later would leave the party
        // dangling.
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
    // 99 is neither of the results expected in these tests (0 and 2), so a callback that never
    // fires fails the check.
    uint8_t result = 99;
    scene.ResultCell = [&](uint8_t r) { result = r; };
    // The frame limit turns a battle that never ends into a failed check instead of a hang.
    for (int frame = 0; frame < 50 && data->System().Scene == 2; ++frame) {
        input.frame();
        scene.Update();
    }
    EXPECT_EQ(result, 0);
    // With BattleTest set a win ends at scene 7; the wins without it further down end at scene 0.
    EXPECT_EQ(data->System().Scene, 7);
    // The scene was reset: no enemies are left.
    EXPECT_EQ(data->Monster().Count(), 0);
}

TEST_F(BattleSceneTest, LostBattleGoesToGameOverUnlessDefeatContinues)
{
    db.Monster.Get(1).Stats = {999, 0, 999, 999, 1, 999};
    data->Player().Get(1).Hp = 1;
    for (bool continues : {false, true}) {
        // The first pass leaves the actor beaten, so he is restored before the second and then cut
        // to 1 HP, which lets any damaging hit finish him.
        data->Player().Get(1).FullRecovery();
        data->Player().Get(1).Hp = 1;
        // The first pass ends on scene 7, and without this reset the second loop would not run a
        // single frame.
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
        // The result is 2 either way; DefeatContinues only changes where the game goes, back to
        // scene 0 instead of 7.
        EXPECT_EQ(data->System().Scene, continues ? 0 : 7);
    }
}

TEST_F(BattleSceneTest, BattlePageRunsBeforeTheFirstCommand)
{
    // Turn 0: the page kills the rat before anyone acts; the actor takes no commands.
    db.Monster.Get(1).Stats = {500, 0, 1, 1, 1, 1};
    // No key is pressed in this test, so an actor who waits for commands cannot win by himself and
    // the victory has to come from the page.
    db.Player.Get(1).AutoBattle = 0;
    TLcfBattleEventPageItem& page = db.MonGroup.Get(1).Pages.Item(1);
    page.Trigger.Flags = TLcfBattleEventTrigger::TurnFlag;
    // A period of 0 with first turn 0 matches turn 0 alone, before the first round of actions.
    page.Trigger.TurnPeriod = 0;
    page.Trigger.FirstTurn = 0;
    TLcfEventScriptLine kill;
    kill.Code = 13110;
    kill.Parameters = {0, 1, 0, 999, 1};
    page.Script.Clear();
    page.Script.AddLine(kill);
    // An empty line closes the script after its single command.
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
    // Thirty frames give fifteen presses, on frames 1, 3, 5 and so on; those after the third move
    // the battle on to its end.
    for (int frame = 0; frame < 30 && data->System().Scene == 2; ++frame) {
        // The key is released on even frames so that the next odd frame counts as a new press and
        // not as one long hold.
        input.keys.setDown(vk::Return, frame % 2 == 1);
        input.frame();
        scene.Update();
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(data->Player().Get(1).Action.ActionKind, TLcfgUnitActItem::Nothing); // cleaned up
    EXPECT_EQ(environment.environment.sounds.front(), SystemSound::Decision);
}

TEST_F(BattleSceneTest, FieldErasedBeforeTheBattleStaysErasedAfterIt)
{
    struct Case {
        int brightness; // of the field when its battle start runs
        int after;      // of the screen once the battle has handed back to the field
    };
    for (const Case& c : {Case{100, 100}, Case{0, 0}}) {
        data->System().Scene = 0;
        TLcfgMap map;
        TLcfFieldScene field(display.draw, TLcfFieldParts{&map});
        // The battle reaches the field through this register when it hands back, so the field is
        // entered before the battle runs.
        environment.environment.scenes[SceneNumber::Field] = &field;
        display.draw.Board().Brightness = c.brightness;
        field.StartBattle();
        EXPECT_EQ(field.BattleScreenWasDark, c.brightness == 0);
        // StartBattle leaves the screen dark in both cases, so brightness alone no longer tells
        // them apart; BattleScreenWasDark carries the difference across the battle.
        EXPECT_EQ(display.draw.Board().Brightness, 0);
        data->System().Scene = 2;
        TLcfBattleScene scene(display.draw);
        scene.Initialize();
        scene.Troop = 1;
        for (int frame = 0; frame < 50 && data->System().Scene == 2; ++frame) {
            input.frame();
            scene.Update();
        }
        EXPECT_EQ(data->System().Scene, 0);
        EXPECT_EQ(display.draw.Board().Brightness, c.after) << c.brightness;
        EXPECT_TRUE(field.ForceDraw);
        // The field is a local of this pass, and its pointer would dangle in the environment once
        // the pass ends.
        environment.environment.scenes.erase(SceneNumber::Field);
    }
}

// Stands in for the debug scene: hands the scene number back to the battle on its third update.
class DebugStandIn : public TLcfScene {
public:
    using TLcfScene::TLcfScene;
    void Update() override
    {
        // The battle waits meanwhile: still scene 8, its enemies still there.
        enemiesSeen = TLcfgSaveData::Current()->Monster().Count();
        if (++updates == 3) {
            SceneEnvironment().SetSceneNumber(SceneNumber::Battle);
        }
    }
    void Draw(TVelinBoard&) override { ++draws; }
    int updates = 0;
    int draws = 0;
    int enemiesSeen = 0;
};

TEST_F(BattleSceneTest, HeldDebugKeyRunsTheDebugSceneInsideTheBattleInTestPlayOnly)
{
    // IsTestPlay is global, so its value is kept and put back after both passes.
    const bool wasTestPlay = IsTestPlay;
    for (bool testPlay : {false, true}) {
        IsTestPlay = testPlay;
        data->System().Scene = 2;
        environment.environment.scene = SceneNumber::Battle;
        DebugStandIn debug(display.draw);
        environment.environment.scenes[SceneNumber::Debug] = &debug;
        TLcfBattleScene scene(display.draw);
        scene.Initialize();
        scene.Troop = 1;
        scene.BattleTest = true;
        int asked = 0;
        // Held for the first battle frame only.
        scene.DebugKeyHeld = [&] { return ++asked == 1; };
        uint8_t result = 99;
        scene.ResultCell = [&](uint8_t r) { result = r; };
        for (int frame = 0; frame < 50 && data->System().Scene == 2; ++frame) {
            input.frame();
            scene.Update();
        }
        EXPECT_EQ(debug.updates, testPlay ? 3 : 0);
        EXPECT_EQ(debug.draws, testPlay ? 3 : 0);
        EXPECT_EQ(debug.enemiesSeen, testPlay ? 1 : 0);
        // The battle went on to its end afterwards.
        EXPECT_EQ(environment.environment.scene, SceneNumber::Battle);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(data->System().Scene, 7);
        environment.environment.scenes.erase(SceneNumber::Debug);
    }
    IsTestPlay = wasTestPlay;
}

} // namespace
