/*
 * Keeps one shared pointer to the installed world that is never null, because passing null points
 * it back at a static do-nothing instance, so callers can use the returned reference unchecked.
 */
#include "runtime/script/ScriptMapWorld.h"

#include "runtime/state/SaveData.h"

namespace {

TLcfScriptMapWorld g_nothing;
TLcfScriptMapWorld* g_world = &g_nothing;

} // namespace

TLcfgSystem* TLcfScriptMapWorld::System() const
{
    TLcfgSaveData* data = TLcfgSaveData::Current();
    return data ? &data->System() : nullptr;
}

TLcfgTeleport* TLcfScriptMapWorld::Teleport() const
{
    TLcfgSaveData* data = TLcfgSaveData::Current();
    return data ? &data->Teleport() : nullptr;
}

TLcfScriptMapWorld& ScriptMapWorld()
{
    return *g_world;
}

void SetScriptMapWorld(TLcfScriptMapWorld* world)
{
    g_world = world ? world : &g_nothing;
}
