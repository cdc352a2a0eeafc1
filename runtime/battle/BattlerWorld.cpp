/*
 * Hands out the installed world, or else a single game world built on first use.
 */
#include "runtime/battle/BattlerWorld.h"

#include "runtime/battle/GameBattlerWorld.h"

namespace {

TBattlerWorld* g_world = nullptr;

} // namespace

TBattlerWorld& BattlerWorld()
{
    static TGameBattlerWorld game;
    return g_world ? *g_world : game;
}

void SetBattlerWorld(TBattlerWorld* world)
{
    g_world = world;
}
