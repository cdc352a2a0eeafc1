/*
 * Keeps one global, unowned pointer to the running battle, null at first.
 */
#include "runtime/battle/BattleControl.h"

namespace {

TBattleControl* g_control = nullptr;

} // namespace

TBattleControl* BattleControl()
{
    return g_control;
}

void SetBattleControl(TBattleControl* control)
{
    g_control = control;
}
