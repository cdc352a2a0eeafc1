/*
 * Passes the script's requests on to the field scene, which keeps the pending transfers and the
 * screen state; nothing is stored here.
 */
#include "runtime/scenes/LS_FieldScriptWorld.h"

#include "runtime/scenes/LS_Field.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/state/SaveData.h"

TLcfgMap* TLcfFieldScriptWorld::Map() const
{
    return m_field.Parts().Map;
}

TLcfgTeleport* TLcfFieldScriptWorld::Teleport() const
{
    // Looked up on each call in the current save data, not in the field's parts, so callers get
    // null while there is none.
    TLcfgSaveData* data = TLcfgSaveData::Current();
    return data != nullptr ? &data->Teleport() : nullptr;
}

void TLcfFieldScriptWorld::RequestTransfer(int32_t map, int32_t x, int32_t y)
{
    m_field.RequestTransfer(map, x, y);
}

void TLcfFieldScriptWorld::PerformTransfer()
{
    m_field.PerformTransfer();
}

void TLcfFieldScriptWorld::RequestPartyMove(int32_t map, int32_t x, int32_t y)
{
    m_field.RequestPartyMove(map, x, y);
}

bool TLcfFieldScriptWorld::ScreenVisible() const
{
    return m_field.ScreenBrightness() > 0;
}

void TLcfFieldScriptWorld::EraseScreen(int32_t transition)
{
    m_field.EraseScreen(transition);
}

void TLcfFieldScriptWorld::ShowScreen(int32_t transition)
{
    m_field.ShowScreen(transition);
}

void TLcfFieldScriptWorld::CloseMessage()
{
    // The message window is an optional part; without one there is nothing to close.
    if (TLcfMessageWindow* message = m_field.Parts().Message) {
        message->Close();
    }
}
