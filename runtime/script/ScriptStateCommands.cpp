/*
 * Each handler decodes one event line and applies it through the installed script services, so no
 * state is kept here. Switches and variables run their change over the ids that ForEachTarget()
 * yields. Page refreshes come after the change, once per line rather than per id, so that events
 * select their pages by the new values.
 */
#include "runtime/app/MainLoop.h"
#include "runtime/script/ScriptCommandFamilies.h"
#include "runtime/script/ScriptOperands.h"
#include "runtime/script/ScriptServices.h"
#include "runtime/script/ScriptTargets.h"
#include "runtime/script/Scripter.h"

// Switches, variables, the timer, gold, items and party members.

namespace {

using Scripter = TLcfgBaseScripter;
using Frame = TLcfgScriptData;
using Line = TLcfEventScriptLine;

void switches(Scripter&, Frame&, const Line& line)
{
    TLcfScriptServices& services = ScriptServices();
    const int32_t operation = line.Param(3);
    // An unknown operation changes no switch, but the pages are still selected again.
    if (operation < 0 || operation > 2) {
        services.RefreshPages();
        return;
    }
    ForEachTarget(line, [&](int32_t id) {
        // 0 turns on, 1 turns off, 2 inverts each switch by its own state: with 3 on and 4 off,
        // inverting 3 ... 4 leaves 3 off and 4 on.
        const bool on = operation == 0 || (operation == 2 && !services.Switch(id));
        services.SetSwitch(id, on);
    });
    services.RefreshPages();
}

void variables(Scripter& s, Frame&, const Line& line)
{
    TLcfScriptServices& services = ScriptServices();
    const int32_t operation = line.Param(3);
    const int32_t kind = line.Param(4);
    // The operand is read again for every target. When a range contains the operand variable
    // itself, the targets after it therefore work with its new value.
    ForEachTarget(line, [&](int32_t id) {
        // Constants and variables, the operands of nearly every line, without the call.
        const int32_t operand = kind == 0   ? line.Param(5)
                                : kind == 1 ? services.Variable(line.Param(5))
                                            : VariableOperand(s, line);
        services.SetVariable(id, ApplyVariableOperation(services.Variable(id), operand, operation));
    });
    services.RefreshPages();
}

void timer(Scripter&, Frame&, const Line& line)
{
    TLcfScriptServices& services = ScriptServices();
    switch (line.Param(0)) {
    case 0:
        services.SetTimer(ValueFrom(line.Param(1), line.Param(2)));
        break;
    case 1:
        services.StartTimer(line.Param(3) != 0, line.Param(4) != 0);
        break;
    case 2:
        services.StopTimer();
        break;
    }
    services.RefreshPages();
}

// Unlike the other commands here, a gold change does not refresh the pages.
void gold(Scripter&, Frame&, const Line& line)
{
    TLcfScriptServices& services = ScriptServices();
    const int32_t amount = ValueFrom(line.Param(1), line.Param(2));
    if (line.Param(0) == 0) {
        services.AddGold(amount);
    } else if (line.Param(0) == 1) {
        services.RemoveGold(amount);
    }
}

void items(Scripter&, Frame&, const Line& line)
{
    TLcfScriptServices& services = ScriptServices();
    const int32_t item = ValueFrom(line.Param(1), line.Param(2));
    const int32_t amount = ValueFrom(line.Param(3), line.Param(4));
    if (line.Param(0) == 0) {
        services.AddItems(item, amount);
    } else if (line.Param(0) == 1) {
        services.RemoveItems(item, amount);
    }
    services.RefreshPages();
}

void partyMembers(Scripter&, Frame&, const Line& line)
{
    TLcfScriptServices& services = ScriptServices();
    const int32_t selector = line.Param(1);
    // Only selectors 0 and 1 reach ValueFrom; any other value names actor 0.
    const int32_t actor = selector == 0 || selector == 1 ? ValueFrom(selector, line.Param(2)) : 0;
    if (line.Param(0) == 0) {
        services.AddMember(actor);
    } else if (line.Param(0) == 1) {
        services.RemoveMember(actor);
    }
    // These steps need the changed party: the leader may be another actor now, and losing a member
    // can leave only fallen ones. The defeat check is made on the field only.
    services.RefreshPlayerSprite();
    services.RefreshPages();
    if (services.SceneNumber() == SceneNumber::Field) {
        services.CheckPartyDefeat();
    }
}

} // namespace

void RegisterStateCommands(TLcfScriptCommandTable& table)
{
    table.Register(10210, switches);
    table.Register(10220, variables);
    table.Register(10230, timer);
    table.Register(10310, gold);
    table.Register(10320, items);
    table.Register(10330, partyMembers);
}
