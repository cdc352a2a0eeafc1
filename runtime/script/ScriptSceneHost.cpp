#include "runtime/script/ScriptSceneHost.h"

#include "runtime/input/MultiInput.h"
#include "runtime/velin/VelinDraw.h"

namespace {

TLcfSceneCommandHost g_defaultHost;
TLcfSceneCommandHost* g_host = nullptr;

} // namespace

std::string TLcfSceneCommandHost::TerrainBackdrop() const
{
    // FIXME: the terrain under the player character (the map state's TerrainAt at the party's
    // position, then the database's ground record) once the save data hands out the map state and
    // the player character; until then the game's host answers it.
    return {};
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
