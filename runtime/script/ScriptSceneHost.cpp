/*
 * Keeps the one host that scene commands reach through SceneCommandHost() and gives the defaults
 * that need no scene. Each default looks up its global object on every call, so it works from the
 * moment that object exists and does nothing, or returns an empty string, before that.
 */
#include "runtime/script/ScriptSceneHost.h"

#include "runtime/database/LD_DataBase.h"
#include "runtime/input/MultiInput.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/SaveData.h"
#include "runtime/velin/VelinDraw.h"

namespace {

TLcfSceneCommandHost g_defaultHost;
// Kept apart from the default host, so null means none installed; an owner that destroys its host
// has to install null or another one first.
TLcfSceneCommandHost* g_host = nullptr;

} // namespace

std::string TLcfSceneCommandHost::TerrainBackdrop() const
{
    TLcfgSaveData* save = TLcfgSaveData::Current();
    const TLcfDataBase* database = TLcfDataBase::Current();
    if (save == nullptr || database == nullptr) {
        return {};
    }
    const TLcfgParty& party = save->Party();
    const TLcfGroundItem* ground = database->Ground.Find(save->Map().TerrainAt(party.X, party.Y));
    return ground != nullptr ? ground->Backdrop : std::string();
}

void TLcfSceneCommandHost::PlayMovie(const std::string& path, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (VelinDraw != nullptr) {
        VelinDraw->PlayMovie(path, x, y, width, height);
    }
}

void TLcfSceneCommandHost::RequestReset()
{
    if (VelinDraw != nullptr) {
        VelinDraw->RequestReset();
    }
}

void TLcfSceneCommandHost::UpdateInput()
{
    if (MultiInput != nullptr) {
        MultiInput->Update();
    }
}

TLcfSceneCommandHost& SceneCommandHost()
{
    return g_host != nullptr ? *g_host : g_defaultHost;
}

void SetSceneCommandHost(TLcfSceneCommandHost* host)
{
    g_host = host;
}
