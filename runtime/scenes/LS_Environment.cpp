/*
 * Holds the one pointer through which windows and scenes reach the game; it must be installed
 * before the first access, which otherwise throws.
 */
#include "runtime/scenes/LS_Environment.h"

#include <stdexcept>

namespace {

TLcfSceneEnvironment* g_environment = nullptr;

} // namespace

TLcfSceneEnvironment& SceneEnvironment()
{
    if (g_environment == nullptr) {
        throw std::logic_error("no scene environment installed");
    }
    return *g_environment;
}

void SetSceneEnvironment(TLcfSceneEnvironment* environment)
{
    g_environment = environment;
}
