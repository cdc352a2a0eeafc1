#pragma once

#include "runtime/script/ScriptMapWorld.h"

class TLcfFieldScene;

// The map, movement and screen commands meet the field through this: the map state the field
// runs, its transfers and its erase and show transitions, and its message window.
class TLcfFieldScriptWorld : public TLcfScriptMapWorld {
public:
    explicit TLcfFieldScriptWorld(TLcfFieldScene& field) : m_field(field) {}

    TLcfgMap* Map() const override;
    // The save data's teleport list.
    TLcfgTeleport* Teleport() const override;
    void RequestTransfer(int32_t map, int32_t x, int32_t y) override;
    void PerformTransfer() override;
    void RequestPartyMove(int32_t map, int32_t x, int32_t y) override;
    bool ScreenVisible() const override;
    void EraseScreen(int32_t transition) override;
    void ShowScreen(int32_t transition) override;
    void CloseMessage() override;

private:
    TLcfFieldScene& m_field;
};
