/*
 * Serves the map commands by forwarding to the field scene and the display. The map and message
 * window are looked up in the scene's parts on every call, so a replaced one is picked up at once.
 */
#include "runtime/script/ScriptFieldMapWorld.h"

#include "runtime/scenes/LS_Field.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/velin/VelinDraw.h"

TLcfgMap* TLcfFieldMapWorld::Map() const
{
    return m_field.Parts().Map;
}

void TLcfFieldMapWorld::RequestTransfer(int32_t map, int32_t x, int32_t y)
{
    m_field.RequestTransfer(map, x, y);
}

void TLcfFieldMapWorld::PerformTransfer()
{
    m_field.PerformTransfer();
}

bool TLcfFieldMapWorld::ScreenVisible() const
{
    // Any brightness above 0 counts as visible, even a dim one.
    return m_draw.Board().Brightness > 0;
}

void TLcfFieldMapWorld::EraseScreen(int32_t transition)
{
    m_field.EraseScreen(transition);
}

void TLcfFieldMapWorld::ShowScreen(int32_t transition)
{
    m_field.ShowScreen(transition);
}

void TLcfFieldMapWorld::CloseMessage()
{
    if (TLcfMessageWindow* message = m_field.Parts().Message) {
        message->Close();
    }
}
