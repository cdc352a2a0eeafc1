#include "runtime/battle/BattlerWorld.h"

namespace {

TBattlerWorld* g_world = nullptr;

} // namespace

TBattlerWorld& BattlerWorld()
{
    static TBattlerWorld empty;
    return g_world ? *g_world : empty;
}

void SetBattlerWorld(TBattlerWorld* world)
{
    g_world = world;
}
