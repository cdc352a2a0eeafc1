#pragma once

#include <cstdint>

class TLcfgMap;
class TLcfgSystem;
class TLcfgTeleport;

// What the map, movement and screen commands reach besides the screen objects: the map state
// with its characters (the player character and the vehicles connected to it), the system state,
// the teleport list, and the field scene's transfer and screen transitions with the message
// window. The main form installs the game's own (it owns all of these); tests install theirs.
// Every part has a do-nothing default: without a map the commands on the map do nothing.
class TLcfScriptMapWorld {
public:
    virtual ~TLcfScriptMapWorld() = default;

    virtual TLcfgMap* Map() const { return nullptr; }
    // The save data's system state and teleport list by default.
    virtual TLcfgSystem* System() const;
    virtual TLcfgTeleport* Teleport() const;

    // The field scene: a transfer of the player character is requested, and carried out.
    virtual void RequestTransfer(int32_t map, int32_t x, int32_t y) {}
    virtual void PerformTransfer() {}
    // The field scene: the player character is moved to another map (with the vehicle it rides)
    // once the field's update is over, where it carries out transfers.
    virtual void RequestPartyMove(int32_t map, int32_t x, int32_t y) {}
    // The picture is visible (brightness above 0); the scene framework's erase and show
    // transitions.
    virtual bool ScreenVisible() const { return true; }
    virtual void EraseScreen(int32_t transition) {}
    virtual void ShowScreen(int32_t transition) {}
    // The message window closes at once.
    virtual void CloseMessage() {}
};

// The installed world; a do-nothing instance when none is installed.
TLcfScriptMapWorld& ScriptMapWorld();
// Installs a world (null goes back to the do-nothing instance); the caller keeps ownership.
void SetScriptMapWorld(TLcfScriptMapWorld* world);
