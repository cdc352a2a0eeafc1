#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TLcfgUnitItem;

// What the battlers ask of the rest of the game state: the scene number, the party's inventory,
// the permissions of the system state, the message pool, the screen, the two sides of a battle.
// The save data owns those objects; this interface is the one place that knows how actors and
// enemies reach them. Unless another is installed, the battlers see the game's own
// (TGameBattlerWorld, through the save data; empty without one, as tools that only read and
// write save files need); tests and the battle simulator install their own.
class TBattlerWorld {
public:
    virtual ~TBattlerWorld() = default;

    // The current scene number (1 menu, 2 battle: the rules that depend on where they run).
    virtual uint8_t SceneNumber() const { return 0; }

    // The party inventory: one piece back, one piece taken, the item ids held in inventory order.
    virtual void ReturnItem(int32_t item) {}
    virtual void TakeItem(int32_t item) {}
    virtual std::vector<int32_t> InventoryItems() const { return {}; }
    // Pieces held, and one piece of an item used up (an item of limited uses counts a use).
    virtual int32_t ItemCount(int32_t item) const { return 0; }
    virtual void UseItem(int32_t item) {}
    // The party's rule for using an item in the current scene.
    virtual bool PartyCanUseItem(int32_t item) const { return false; }

    // Whether a teleport or an escape skill may be used from the menu now.
    virtual bool TeleportAllowedFromMenu() const { return false; }
    virtual bool EscapeAllowedFromMenu() const { return false; }

    // The party's step counter (walking damage) and the flash a walking damage gives.
    virtual int32_t PartySteps() const { return 0; }
    virtual void FlashWalkingDamage() {}

    // A line for the message pool; an empty line ends a message group.
    virtual void AddMessage(const std::string& line) {}

    // Switches of the system state.
    virtual bool Switch(int32_t number) const { return false; }
    virtual void SetSwitch(int32_t number, bool on) {}
    // The party's battle turn counter, average level and exhaustion (battle conditions).
    virtual int32_t TurnCount() const { return 0; }
    virtual void ResetTurns() {}
    virtual void CountTurn() {}
    // Rewards of a victory.
    virtual void AddGold(int32_t gold) {}
    virtual void AddItems(int32_t item, int32_t count) {}
    virtual int32_t PartyAverageLevel() const { return 1; }
    virtual int32_t PartyExhaustion() const { return 0; }

    // The party members in party order, and the enemies of the battle in troop order.
    virtual std::vector<TLcfgUnitItem*> PartyBattlers() const { return {}; }
    virtual std::vector<TLcfgUnitItem*> EnemyBattlers() const { return {}; }
};

// The installed world, or the game's.
TBattlerWorld& BattlerWorld();
// Installs one (null: the game's again); the caller keeps ownership.
void SetBattlerWorld(TBattlerWorld* world);
