#pragma once

#include "runtime/script/ScriptMapWorld.h"

class TLcfFieldScene;
class TVelinDraw;

// The game's world for the map commands: the map state, message window and screen objects the
// field scene works on (its parts), the field's transfer and screen transitions, the display's
// board for whether the picture is visible, and the teleport list. The main form makes one once
// the field scene exists and installs it:
//   m_mapWorld = std::make_unique<TLcfFieldMapWorld>(*m_field, *m_draw, &m_saveData->Teleport());
//   SetScriptMapWorld(m_mapWorld.get());
class TLcfFieldMapWorld : public TLcfScriptMapWorld {
public:
    TLcfFieldMapWorld(TLcfFieldScene& field, TVelinDraw& draw, TLcfgTeleport* teleport = nullptr)
        : m_field(field), m_draw(draw), m_teleport(teleport)
    {
    }

    TLcfgMap* Map() const override;
    TLcfgTeleport* Teleport() const override { return m_teleport; }
    void RequestTransfer(int32_t map, int32_t x, int32_t y) override;
    void PerformTransfer() override;
    bool ScreenVisible() const override;
    void EraseScreen(int32_t transition) override;
    void ShowScreen(int32_t transition) override;
    void CloseMessage() override;

private:
    TLcfFieldScene& m_field;
    TVelinDraw& m_draw;
    TLcfgTeleport* m_teleport;
};
