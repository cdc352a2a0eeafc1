/*
 * Runs the three kinds of interpreter for one displayed frame and chooses which battle page starts
 * next. A per-frame call first settles what holds the interpreter back, such as a wait count or
 * the message window, then runs commands through ExecuteOne until one must wait or the budget is
 * used up. The map interpreter also fills the message window from the pool and starts new scripts
 * when idle. Battle pages are tested against switches, variables and the installed battle
 * conditions, and a page that passes is pushed as a frame for RunBattleFrame to run.
 */
#include "runtime/script/Scripter.h"

#include "runtime/app/MainLoop.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_MonGroup.h"
#include "runtime/script/ScriptServices.h"
#include "runtime/state/LGD_CommonEvent.h"

// ---- the map interpreter ----

void TLcfgScripter::showPooledMessages()
{
    // Builds one page. Another entry is taken only while the page has at most three lines, and
    // what is left in the pool waits for a later page, because RunMapFrame comes back here while
    // the pool is not empty.
    TLcfScriptServices& services = ScriptServices();
    services.MessageStart();
    while (services.PoolCount() > 0 && services.MessageLineCount() <= 3) {
        const std::string entry = services.PoolTake();
        if (entry.empty()) {
            // An empty entry ends a message group: the page ends once it has lines.
            if (services.MessageLineCount() > 0) {
                break;
            }
            // Empty entries ahead of the first line are dropped, so they cannot produce a blank
            // page.
            continue;
        }
        services.MessageAddLine(entry);
    }
    // No lines means that the pool held nothing but empty entries.
    if (services.MessageLineCount() == 0) {
        services.MessageStartClose();
    } else {
        WaitingForMessage = 1;
    }
}

bool TLcfgScripter::startWaitingScript()
{
    TLcfScriptServices& services = ScriptServices();
    // Auto-start common events come first: while one is active, no requested map event is taken,
    // so its request stays for a later call.
    if (const TLcfCommonEventItem* common = FirstActiveAutoStart()) {
        StartScript(0, common->Script);
        services.ClearFace();
        return true;
    }
    TLcfScriptServices::StartedEvent started;
    if (services.TakeStartedEvent(started) && started.Script != nullptr) {
        StartScript(started.EventId, *started.Script, started.ByAction);
        services.ClearFace();
        return true;
    }
    return false;
}

void TLcfgScripter::RunMapFrame()
{
    TLcfScriptServices& services = ScriptServices();
    // The order of the steps matters: waits, the stop key and pooled pages each end the frame
    // before a new script can start or a command can run. The budget is shared with runUnhindered,
    // so both paths together stay within one limit.
    for (int32_t budget = kCommandBudget;;) {
        // The common case between two commands of a running script: nothing to wait for, so
        // the steps below would all go straight to the next command.
        const int32_t before = budget;
        if (!runUnhindered(budget)) {
            return;
        }
        // An unchanged budget means that runUnhindered ran no command, so the scene needs checking
        // only when the count has moved.
        if (budget != before && services.SceneNumber() != SceneNumber::Field) {
            return;
        }
        if (WaitFrames > 0) {
            --WaitFrames;
            return;
        }
        if (IsTestPlay && services.StopKeyHeld()) {
            if (IsRunning()) {
                services.MessageStartClose();
                services.EndPlayerForcedRoute();
                EndFrame();
            }
            return;
        }
        if (services.PoolCount() > 0) {
            if (!services.MessageVisible() || services.MessageClosingState() == 1) {
                showPooledMessages();
            }
            return;
        }
        if (!IsRunning() && !startWaitingScript()) {
            return;
        }
        // Only a window that is fully open blocks here; once its closing state is other than 0,
        // commands go on.
        if (services.MessageVisible() && services.MessageClosingState() == 0) {
            return;
        }
        if (services.VehicleTransition()) {
            return;
        }
        if (!ExecuteOne()) {
            return;
        }
        if (services.SceneNumber() != SceneNumber::Field) {
            return;
        }
        if (--budget == 0) {
            return;
        }
    }
}

// ---- the parallel interpreter ----

namespace {

// What holds a parallel or battle interpreter for the rest of the frame: a wait command's
// frames (one of them counted off) or the message window it is waiting for. Once the window has
// closed the wait for it is over.
bool heldThisFrame(TLcfgBaseScripter& scripter, TLcfScriptServices& services)
{
    // With WaitFrames at 2, two calls return true and leave 1, then 0; the third goes on to the
    // message check.
    if (scripter.WaitFrames > 0) {
        --scripter.WaitFrames;
        return true;
    }
    if (scripter.WaitingForMessage) {
        if (services.MessageVisible()) {
            return true;
        }
        scripter.WaitingForMessage = 0;
    }
    return false;
}

} // namespace

void TLcfgRegularScripter::RunParallelFrame()
{
    TLcfScriptServices& services = ScriptServices();
    for (int32_t budget = kCommandBudget; budget > 0; --budget) {
        if (!IsRunning()) {
            return;
        }
        if (heldThisFrame(*this, services)) {
            return;
        }
        if (!ExecuteOne()) {
            return;
        }
        // ExecuteOne may have ended the last frame, and CurrentFrame may be used only while one
        // exists.
        if (!IsRunning()) {
            return;
        }
        const TLcfgScriptData& top = CurrentFrame();
        // Event id 0 belongs to no map event, so such a frame skips the test for an active event.
        if (top.EventId != 0 && !services.EventActive(top.EventId)) {
            return;
        }
        if (services.SceneNumber() != SceneNumber::Field) {
            return;
        }
        // The script has just restarted: a parallel script runs through at most once a frame.
        if (Frames.Count() == 1 && top.LineIndex == 0) {
            return;
        }
    }
}

// ---- the battle interpreter ----

void TLcfgBattleScripter::RunBattleFrame()
{
    TLcfScriptServices& services = ScriptServices();
    for (int32_t budget = kCommandBudget; budget > 0 && IsRunning(); --budget) {
        if (heldThisFrame(*this, services)) {
            return;
        }
        if (!ExecuteOne()) {
            return;
        }
    }
}

namespace {
TLcfBattlePageConditions noBattle;
// Never null: it points to noBattle until SetBattlePageConditions installs another object, so
// BattlePageConditions can always dereference it.
TLcfBattlePageConditions* battleConditions = &noBattle;

// Both ends count: with 0 and 50 as limits, 50 passes, while -1, the answer for a missing enemy or
// actor, does not.
bool within(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

// Every condition whose flag is set must hold, and the first that fails decides. A page with no
// flags never starts by itself.
bool pageConditionsHold(const TLcfBattleEventTrigger& t)
{
    const TLcfScriptServices& services = ScriptServices();
    const TLcfBattlePageConditions& battle = BattlePageConditions();
    if (t.Flags == 0) {
        return false;
    }
    if ((t.Flags & TLcfBattleEventTrigger::SwitchA) && !services.Switch(t.SwitchANumber)) {
        return false;
    }
    if ((t.Flags & TLcfBattleEventTrigger::SwitchB) && !services.Switch(t.SwitchBNumber)) {
        return false;
    }
    if ((t.Flags & TLcfBattleEventTrigger::Variable) && services.Variable(t.VariableNumber) < t.VariableAtLeast) {
        return false;
    }
    if ((t.Flags & TLcfBattleEventTrigger::TurnFlag) && !t.TurnMatches(battle.TurnCount())) {
        return false;
    }
    if ((t.Flags & TLcfBattleEventTrigger::Exhaustion) &&
        !within(battle.PartyExhaustion(), t.ExhaustionLow, t.ExhaustionHigh)) {
        return false;
    }
    if ((t.Flags & TLcfBattleEventTrigger::EnemyHp) &&
        !within(battle.EnemyHpPercent(t.EnemyIndex), t.EnemyHpLow, t.EnemyHpHigh)) {
        return false;
    }
    if ((t.Flags & TLcfBattleEventTrigger::ActorHp) &&
        !within(battle.ActorHpPercent(t.Actor), t.ActorHpLow, t.ActorHpHigh)) {
        return false;
    }
    return true;
}
} // namespace

TLcfBattlePageConditions& BattlePageConditions()
{
    return *battleConditions;
}

void SetBattlePageConditions(TLcfBattlePageConditions* conditions)
{
    // The pointer is kept without taking ownership, so the object must outlive its use here;
    // passing null brings back the default.
    battleConditions = conditions ? conditions : &noBattle;
}

void TLcfgBattleScripter::CheckBattlePages(const TLcfMonGroupItem& troop)
{
    for (int32_t i = 0; i < troop.Pages.Count(); ++i) {
        const TLcfBattleEventPageItem& page = *troop.Pages.ItemAt(i);
        // Page numbers start at 1, so page 3 uses PageDone[2]. The range is tested first, which
        // keeps the index inside the array.
        if (page.Number < 1 || page.Number > kPages || PageDone[static_cast<size_t>(page.Number - 1)]) {
            continue;
        }
        if (pageConditionsHold(page.Trigger)) {
            PushFrame(0, page.Script);
            // Marked only after the push, so a page whose PushFrame raises an error still counts
            // as not done. Returning here limits each call to one page.
            PageDone[static_cast<size_t>(page.Number - 1)] = 1;
            return;
        }
    }
}
