#pragma once

#include <cstdint>

#include "runtime/battle/BattleFlow.h"
#include "runtime/script/Scripter.h"

class TLcfgBattleScripter;
class TLcfgMonster;
class TLcfMonGroupItem;

// Whoever runs a battle: the battle scene (frames with input, windows and drawing) or the battle
// simulator (no windows, no time).
class TBattleHost {
public:
    virtual ~TBattleHost() = default;
    // One battle frame; the battle's events run their share in it.
    virtual void RunFrame() = 0;
    // The victory or game-over music of the end check.
    virtual void PlayEndMusic(BattleResult result) = 0;
    // Ends the battle with the result: leaves every loop of the battle with ELcfBattleEnd.
    [[noreturn]] virtual void EndBattle(BattleResult result) = 0;
};

// The course of a battle between the commands, shared by the battle scene and the battle
// simulator so that both play the same battle: the set-up, the event and end check before each
// party command and each battler's turn (battle pages run to their end there), the start of a
// turn and the execution of the order list, one battler at a time. It also answers the battle
// pages' conditions while it exists.
class TBattleCourse : private TLcfBattlePageConditions {
public:
    TBattleCourse(TBattleStage& stage, TBattleHost& host, TLcfgMonster& troop, TLcfgBattleScripter& events);
    ~TBattleCourse() override;
    TBattleCourse(const TBattleCourse&) = delete;
    TBattleCourse& operator=(const TBattleCourse&) = delete;

    // Builds the troop and shows its opening lines (the battle flow's set-up).
    void SetUp(int32_t troop, bool firstStrike);
    // Ends a won or lost battle (with its music and texts); then runs the battle pages whose
    // conditions hold, one after another to their end, checking the end again after each; a
    // page that switched to the game-over scene ends the battle at once.
    void EventAndEndCheck();
    // Whether any party member takes commands (can act normally and does not fight by itself).
    bool PartyTakesCommands() const;
    // What a member that takes no command does this turn: fights by itself (automatic battle)
    // or nothing.
    static void GiveNoCommand(TLcfgUnitItem& member);
    // The auto command: every member chooses at its turn; the turn starts.
    void AutoCommand();
    // The turn counter, the enemies' choices, the order list; every battle page may run again.
    void StartTurn();
    // The event and end check, then the turn of the next battler of the order list; false when
    // the list was empty (the turn is over).
    bool ExecuteNext();
    // The party timer, when it runs in battle: one frame off; the battle ends (aborted) at zero.
    void TickTimer();

    TBattleFlow Flow;

private:
    // TLcfBattlePageConditions
    int32_t TurnCount() const override;
    int32_t PartyExhaustion() const override;
    int32_t EnemyHpPercent(int32_t position) const override;
    int32_t ActorHpPercent(int32_t actor) const override;

    void endCheck();

    TBattleStage& m_stage;
    TBattleHost& m_host;
    TLcfgMonster& m_troop;
    TLcfgBattleScripter& m_events;
    const TLcfMonGroupItem* m_troopRecord = nullptr;
};
