#pragma once

#include "runtime/battle/BattlerWorld.h"

// The battlers' world in the running game: the objects of the save data (TLcfgSaveData::
// Current()) and the message pool. Without a save data it is the empty world. BattlerWorld()
// gives this one when no other is installed.
class TGameBattlerWorld : public TBattlerWorld {
public:
    uint8_t SceneNumber() const override;
    void ReturnItem(int32_t item) override;
    void TakeItem(int32_t item) override;
    std::vector<int32_t> InventoryItems() const override;
    int32_t ItemCount(int32_t item) const override;
    void UseItem(int32_t item) override;
    bool PartyCanUseItem(int32_t item) const override;
    bool TeleportAllowedFromMenu() const override;
    bool EscapeAllowedFromMenu() const override;
    int32_t PartySteps() const override;
    void FlashWalkingDamage() override;
    bool Switch(int32_t number) const override;
    void SetSwitch(int32_t number, bool on) override;
    int32_t TurnCount() const override;
    void ResetTurns() override;
    void CountTurn() override;
    void AddGold(int32_t gold) override;
    void AddItems(int32_t item, int32_t count) override;
    int32_t PartyAverageLevel() const override;
    int32_t PartyExhaustion() const override;
    void AddMessage(const std::string& line) override;
    std::vector<TLcfgUnitItem*> PartyBattlers() const override;
    std::vector<TLcfgUnitItem*> EnemyBattlers() const override;
};
