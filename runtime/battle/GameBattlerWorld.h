#pragma once

#include "runtime/battle/BattlerWorld.h"

// The battlers' world in the running game: the objects of the save data (TLcfgSaveData::
// Current()) and the message pool. Without a save data it is the empty world. BattlerWorld()
// gives this one when no other is installed.
class TGameBattlerWorld : public TBattlerWorld {
public:
    uint8_t SceneNumber() const override;
    bool Switch(int32_t number) const override;
    void SetSwitch(int32_t number, bool on) override;
    void AddMessage(const std::string& line) override;
    std::vector<TLcfgUnitItem*> EnemyBattlers() const override;
};
