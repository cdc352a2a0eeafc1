/*
 * Checks how the battle interpreter picks a troop's page and runs it. The test supplies turn,
 * exhaustion and HP through a registered condition source, and switches and variables through the
 * fake game. CheckBattlePages starts at most one due page and RunBattleFrame then executes it, so
 * the tests call them in that order. Each page writes its own number to variable 1, which shows
 * which one ran.
 */
#include <gtest/gtest.h>

#include "runtime/database/LD_MonGroup.h"
#include "runtime/script/Scripter.h"
#include "tests/script/ScriptTestGame.h"

// The battle interpreter's pages: which is due, the done marks, the run and its waits.

namespace {

struct Battle : TLcfBattlePageConditions {
    // Registers itself for its lifetime and leaves null behind, so it must outlive the page
    // checks, and two must not exist at once.
    Battle() { SetBattlePageConditions(this); }
    ~Battle() override { SetBattlePageConditions(nullptr); }
    int32_t TurnCount() const override { return turn; }
    int32_t PartyExhaustion() const override { return exhaustion; }
    // Only position 1 has an enemy, and below only actor 2 has HP; other numbers answer -1.
    int32_t EnemyHpPercent(int32_t position) const override { return position == 1 ? enemyHp : -1; }
    int32_t ActorHpPercent(int32_t actor) const override { return actor == 2 ? actorHp : -1; }
    int32_t turn = 0, exhaustion = 0, enemyHp = 100, actorHp = 100;
};

// A troop whose page n sets variable 1 to n.
void addPage(TLcfMonGroupItem& troop, int32_t number, uint8_t flags)
{
    TLcfBattleEventPageItem& page = troop.Pages.Item(number);
    page.Trigger.Flags = flags;
    page.Script = MakeScript({{10220, 0, {0, 1, 0, 0, 0, number}}, {0, 0}});
}

// Page 3 runs first because only its turn condition holds. Later pages 2 and 4 become due together
// and run in page order, one per check.
TEST(BattleInterpreter, FirstDuePageRunsOnce)
{
    ScriptTestGame game;
    Battle battle;
    TLcfMonGroupItem troop(1);
    troop.Pages.Clear();
    addPage(troop, 1, 0); // no condition: never
    addPage(troop, 2, TLcfBattleEventTrigger::SwitchA);
    troop.Pages.Item(2).Trigger.SwitchANumber = 4;
    addPage(troop, 3, TLcfBattleEventTrigger::TurnFlag);
    troop.Pages.Item(3).Trigger.FirstTurn = 2;
    // Two conditions on one page; the test lets both come true together, with enemy HP 40 against
    // 50 and variable 8 at 3.
    addPage(troop, 4, TLcfBattleEventTrigger::EnemyHp | TLcfBattleEventTrigger::Variable);
    troop.Pages.Item(4).Trigger.EnemyIndex = 1;
    troop.Pages.Item(4).Trigger.EnemyHpHigh = 50;
    troop.Pages.Item(4).Trigger.VariableNumber = 8;
    troop.Pages.Item(4).Trigger.VariableAtLeast = 3;

    TLcfgBattleScripter scripter;
    scripter.CheckBattlePages(troop);
    EXPECT_FALSE(scripter.IsRunning());
    battle.turn = 2;
    scripter.CheckBattlePages(troop);
    ASSERT_TRUE(scripter.IsRunning());
    scripter.RunBattleFrame();
    EXPECT_EQ(game.Variable(1), 3);
    EXPECT_FALSE(scripter.IsRunning());
    EXPECT_EQ(game.inputFlushes, 1);  // ending a battle frame flushes the input
    scripter.CheckBattlePages(troop); // page 3 is done
    EXPECT_FALSE(scripter.IsRunning());
    battle.enemyHp = 40;
    game.variables[8] = 3;
    game.switches[4] = true;
    scripter.CheckBattlePages(troop);
    scripter.RunBattleFrame();
    EXPECT_EQ(game.Variable(1), 2);
    scripter.CheckBattlePages(troop);
    scripter.RunBattleFrame();
    EXPECT_EQ(game.Variable(1), 4);
    scripter.Clear(); // a new battle: nothing is done
    scripter.CheckBattlePages(troop);
    scripter.RunBattleFrame();
    // Page 2 comes first again, although the conditions of pages 3 and 4 hold as well.
    EXPECT_EQ(game.Variable(1), 2);
}

TEST(BattleInterpreter, MessagesHoldItUntilTheWindowIsHidden)
{
    ScriptTestGame game;
    TLcfgBattleScripter scripter;
    // Pushes the frame directly, so no troop or condition source is needed. The line after the
    // message sets variable 1 to 7, which shows when the script moves on.
    scripter.PushFrame(0, MakeScript({{10110, 0, {}, "Ha!"}, {10220, 0, {0, 1, 0, 0, 0, 7}}}));
    scripter.RunBattleFrame();
    EXPECT_EQ(scripter.WaitingForMessage, 1);
    game.closingState = 2; // closing is not enough
    scripter.RunBattleFrame();
    EXPECT_EQ(game.Variable(1), 0);
    game.CloseWindow();
    scripter.RunBattleFrame();
    EXPECT_EQ(game.Variable(1), 7);
}

} // namespace
