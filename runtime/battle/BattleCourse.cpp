/*
 * Drives a battle by alternating between Flow, which holds the rules and the order list, and the
 * event scripter, which runs the battle pages. ExecuteNext settles events and the end check before
 * it lets Flow run one battler. The host supplies the frames and leaves the battle by exception,
 * so nothing after a call to EndBattle runs. SetUp has to come first, because it sets the troop
 * record without which no battle page is checked.
 */
#include "runtime/battle/BattleCourse.h"

#include "runtime/app/MainLoop.h"
#include "runtime/battle/BattleData.h"
#include "runtime/battle/BattlerWorld.h"
#include "runtime/battle/Monster.h"
#include "runtime/battle/Player.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"

TBattleCourse::TBattleCourse(TBattleStage& stage, TBattleHost& host, TLcfgMonster& troop, TLcfgBattleScripter& events)
    : Flow(stage, troop), m_stage(stage), m_host(host), m_troop(troop), m_events(events)
{
    SetBattlePageConditions(this);
}

TBattleCourse::~TBattleCourse()
{
    // Unregisters only itself: if another object has since been installed as the source of page
    // conditions, that one stays in place.
    if (&BattlePageConditions() == this) {
        SetBattlePageConditions(nullptr);
    }
}

void TBattleCourse::SetUp(int32_t troop, bool firstStrike)
{
    Flow.SetUp(troop, firstStrike);
    m_troopRecord = &BattleDataBase().MonGroup.Get(troop);
}

void TBattleCourse::endCheck()
{
    std::optional<BattleResult> result = Flow.EndCheck();
    if (!result) {
        return;
    }
    // The music starts before the closing texts and, on a victory, the handing out of rewards.
    // EndBattle does not return, so it has to be the last step.
    m_host.PlayEndMusic(*result);
    if (*result == BattleResult::Defeat) {
        Flow.Defeat();
    } else {
        Flow.Victory();
    }
    m_host.EndBattle(*result);
}

void TBattleCourse::EventAndEndCheck()
{
    endCheck();
    m_stage.ResetMessages();
    // Each pass finishes the running page, checks for the end and then looks for another page to
    // start. The loop ends once CheckBattlePages leaves nothing running.
    for (;;) {
        while (m_events.IsRunning()) {
            m_host.RunFrame();
        }
        TLcfgSaveData* data = TLcfgSaveData::Current();
        if (data && data->System().Scene == SceneNumber::GameOver) {
            // Thrown directly, not through the host, so this way out passes no result and shows no
            // closing texts.
            throw ELcfBattleEnd();
        }
        endCheck();
        if (m_troopRecord) {
            m_events.CheckBattlePages(*m_troopRecord);
        }
        if (!m_events.IsRunning()) {
            return;
        }
    }
}

bool TBattleCourse::PartyTakesCommands() const
{
    for (TLcfgUnitItem* member : BattlerWorld().PartyBattlers()) {
        auto* actor = dynamic_cast<TLcfgPlayerItem*>(member);
        if (member->ActsNormally() && !(actor && actor->Record().AutoBattle)) {
            return true;
        }
    }
    return false;
}

void TBattleCourse::GiveNoCommand(TLcfgUnitItem& member)
{
    auto* actor = dynamic_cast<TLcfgPlayerItem*>(&member);
    member.Action.ActionKind =
        actor && actor->Record().AutoBattle ? TLcfgUnitActItem::Automatic : TLcfgUnitActItem::Nothing;
}

void TBattleCourse::AutoCommand()
{
    for (TLcfgUnitItem* member : BattlerWorld().PartyBattlers()) {
        member->Action.ActionKind = TLcfgUnitActItem::Automatic;
    }
    StartTurn();
}

void TBattleCourse::StartTurn()
{
    Flow.StartTurn();
    m_events.PageDone.fill(0);
}

bool TBattleCourse::ExecuteNext()
{
    EventAndEndCheck();
    return Flow.RunNextBattler();
}

void TBattleCourse::TickTimer()
{
    TLcfgSaveData* data = TLcfgSaveData::Current();
    if (!data) {
        return;
    }
    TLcfgPartyInfo& partyInfo = data->PartyInfo();
    if (partyInfo.TimerInBattle && partyInfo.TimerActive) {
        partyInfo.TickTimer();
        if (partyInfo.TimerFrames == 0) {
            m_host.EndBattle(BattleResult::Aborted);
        }
    }
}

// ---- battle page conditions ----

int32_t TBattleCourse::TurnCount() const
{
    return BattlerWorld().TurnCount();
}

int32_t TBattleCourse::PartyExhaustion() const
{
    return BattlerWorld().PartyExhaustion();
}

int32_t TBattleCourse::EnemyHpPercent(int32_t position) const
{
    const TLcfgMonsterItem* enemy = m_troop.ItemAt(position);
    // -1 stands for "no such enemy" and keeps the division below from meeting a zero maximum. The
    // percentage truncates: 1 of 300 HP reads as 0.
    if (!enemy || enemy->MaxHp() <= 0) {
        return -1;
    }
    return static_cast<int32_t>(int64_t{enemy->Hp} * 100 / enemy->MaxHp());
}

int32_t TBattleCourse::ActorHpPercent(int32_t actorId) const
{
    TLcfgSaveData* data = TLcfgSaveData::Current();
    // Without a current game there is no actor to find, which gives the same -1 as an unknown id.
    const TLcfgPlayerItem* actor = data ? data->Player().Find(actorId) : nullptr;
    if (!actor || actor->MaxHp() <= 0) {
        return -1;
    }
    return static_cast<int32_t>(int64_t{actor->Hp} * 100 / actor->MaxHp());
}
