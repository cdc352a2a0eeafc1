/*
 * Carries out script lines on the running battle. Each handler reads its operands from the line
 * and reaches its target through the current save data or the battle control; when that target is
 * missing, the commands that change something do nothing and the script simply goes on. The battle
 * branch is the one that writes to the frame: it stores a result at its indent, which the else
 * header of the flow commands reads later. RegisterBattleCommands ties the handlers to their codes
 * and is the only function visible outside.
 */
#include "runtime/battle/BattleControl.h"
#include "runtime/battle/Monster.h"
#include "runtime/battle/Player.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_EventScript.h"
#include "runtime/script/ScriptCommandFamilies.h"
#include "runtime/script/ScriptConditions.h"
#include "runtime/script/ScriptData.h"
#include "runtime/script/ScriptOperands.h"
#include "runtime/script/ScriptServices.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"

// The commands of battle pages: enemy HP, SP and conditions, hidden enemies appearing, the
// backdrop, battle animations, the battle conditional branch and the end of the battle.

namespace {

using Scripter = TLcfgBaseScripter;
using Frame = TLcfgScriptData;
using Line = TLcfEventScriptLine;

// Needs current save data, so callers check TLcfgSaveData::Current() before they come here.
TLcfgMonster& enemies()
{
    return TLcfgSaveData::Current()->Monster();
}

// The enemy at troop position p0, null when the troop has none there.
TLcfgMonsterItem* enemyAt(int32_t position)
{
    return TLcfgSaveData::Current() ? enemies().ItemAt(position) : nullptr;
}

void enemyHp(Scripter&, Frame&, const Line& line)
{
    TLcfgMonsterItem* enemy = enemyAt(line.Param(0));
    if (!enemy) {
        return;
    }
    int32_t amount = ValueFrom(line.Param(2), line.Param(3));
    // Taken before the change, so that only a drop from above 0 to exactly 0 counts as a defeat:
    // an enemy going from 30 to 0 collapses, one that was at 0 already does not collapse again.
    bool hadHp = enemy->Hp > 0;
    if (line.Param(1) == 0) {
        enemy->HealHp(amount);
    } else {
        // p4 matters for damage alone: 0 passes Kill::NotAllowed, anything else Kill::Allowed.
        enemy->DamageHp(amount, line.Param(4) ? TLcfgUnitItem::Kill::Allowed : TLcfgUnitItem::Kill::NotAllowed);
    }
    if (hadHp && enemy->Hp == 0) {
        TLcfgSaveData::Current()->System().PlaySystemSound(TLcfSystem::EnemyDefeatedSound);
        enemy->StartCollapse();
    }
}

void enemySp(Scripter&, Frame&, const Line& line)
{
    if (TLcfgMonsterItem* enemy = enemyAt(line.Param(0))) {
        int32_t amount = ValueFrom(line.Param(2), line.Param(3));
        if (line.Param(1) == 0) {
            enemy->GainSp(amount);
        } else {
            enemy->LoseSp(amount);
        }
    }
}

void enemyCondition(Scripter&, Frame&, const Line& line)
{
    if (TLcfgMonsterItem* enemy = enemyAt(line.Param(0))) {
        if (line.Param(1) == 0) {
            enemy->AddCondition(line.Param(2));
        } else {
            enemy->RemoveCondition(line.Param(2));
        }
    }
}

void showHiddenEnemy(Scripter&, Frame&, const Line& line)
{
    if (TLcfgMonsterItem* enemy = enemyAt(line.Param(0))) {
        // Only the presence flag is set; HP, SP and conditions stay as they are, and running the
        // command again changes nothing more.
        enemy->Present = 1;
    }
}

void battleBackdrop(Scripter&, Frame&, const Line& line)
{
    if (TBattleControl* control = BattleControl()) {
        control->ChangeBackdrop(line.Text);
    }
}

void battleAnimation(Scripter& s, Frame&, const Line& line)
{
    if (!TLcfgSaveData::Current()) {
        return;
    }
    enemies().PlayAnimation(line.Param(0), line.Param(1));
    // Without p2 the script goes on at once and WaitFrames keeps its value. With it the wait is
    // two frames for each animation frame, so 12 animation frames give 24; an animation the
    // database lacks gives no wait.
    if (line.Param(2)) {
        const TLcfAnimationItem* animation = TLcfDataBase::Current()->Animation.Find(line.Param(0));
        s.WaitFrames = animation ? animation->FrameCount() * 2 : 0;
    }
}

bool battleCondition(const Line& line)
{
    switch (line.Param(0)) {
    case 0: {
        bool on = ScriptServices().Switch(line.Param(1));
        // p2 names the wanted state, 0 for on and anything else for off: a switch that is off
        // meets the condition when p2 is 1.
        return line.Param(2) == 0 ? on : !on;
    }
    case 1:
        return CompareValues(ScriptServices().Variable(line.Param(1)), ValueFrom(line.Param(2), line.Param(3)),
                             line.Param(4));
    case 2: {
        TLcfgSaveData* data = TLcfgSaveData::Current();
        TLcfgPlayerItem* actor = data ? data->Player().Find(line.Param(1)) : nullptr;
        // An actor that cannot be found fails the condition, as does an empty troop position in
        // the next case.
        return actor && actor->ActsNormally();
    }
    case 3: {
        TLcfgMonsterItem* enemy = enemyAt(line.Param(1));
        return enemy && enemy->ActsNormally();
    }
    }
    // An unknown kind counts as not met, so battleBranch takes the else path.
    return false;
}

// Its else case (23310) is a block header of the flow commands.
void battleBranch(Scripter&, Frame& f, const Line& line)
{
    if (battleCondition(line)) {
        // Must differ from 1, the value the 23310 header is registered with, or the else block
        // would be chosen as well.
        f.BranchResult(line.Indent) = 0;
    } else {
        f.BranchResult(line.Indent) = 1;
        Scripter::SkipToIndent(f, line.Indent);
    }
}

void endBattle(Scripter&, Frame&, const Line&)
{
    if (TBattleControl* control = BattleControl()) {
        control->AbortBattle();
    }
}

} // namespace

void RegisterBattleCommands(TLcfScriptCommandTable& table)
{
    // A code may have one handler in the whole table. 23310 belongs to RegisterFlowCommands, and
    // registering it here too would throw.
    table.Register(13110, enemyHp);
    table.Register(13120, enemySp);
    table.Register(13130, enemyCondition);
    table.Register(13150, showHiddenEnemy);
    table.Register(13210, battleBackdrop);
    table.Register(13260, battleAnimation);
    table.Register(13310, battleBranch);
    table.Register(13410, endBattle);
}
