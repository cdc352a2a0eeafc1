#pragma once

#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"

#include <cstdint>

// The system state as the scene commands reach it: null before the save data exists (tools, the
// interpreter's own tests), so that a command then does nothing instead of failing.
inline TLcfgSystem* SceneCommandSystem()
{
    TLcfgSaveData* save = TLcfgSaveData::Current();
    return save != nullptr ? &save->System() : nullptr;
}

// The scene byte of the system state (the main loop switches to that scene).
inline void SetSceneCommandScene(uint8_t scene)
{
    if (TLcfgSystem* system = SceneCommandSystem()) {
        system->Scene = scene;
    }
}
