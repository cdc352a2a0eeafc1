/*
 * Lists the inventory and keeps a help window in step with the cursor. Open places both windows
 * and counts the items; after that Update, Draw and Close pass each call on to the help window
 * too.
 */
#include "runtime/scenes/LS_ItemWindow.h"

#include "runtime/app/MainLoop.h"
#include "runtime/battle/BattlerWorld.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/scenes/LS_NumberText.h"

void TLcfItemWindow::Open(const TLcfgPlayerItem* actor)
{
    m_actor = actor;
    Columns = 2;
    m_help.Setup(0, 0, 320, 32, false);
    // Both places end at the bottom edge: 32 + 208 and 160 + 80 are each 240.
    if (SceneEnvironment().SceneNumber() == SceneNumber::Menu) {
        Setup(0, 32, 320, 208, false);
    } else {
        Setup(0, 160, 320, 80, false);
    }
    // Counted once per opening, whereas ItemAt reads the inventory afresh on each call and so
    // checks the index itself.
    ItemCount = static_cast<int>(BattlerWorld().InventoryItems().size());
    SetActive(true);
    Refresh();
    updateHelp();
}

int TLcfItemWindow::ItemAt(int index) const
{
    std::vector<int32_t> items = BattlerWorld().InventoryItems();
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)] : 0;
}

bool TLcfItemWindow::Usable(int item) const
{
    return m_actor != nullptr ? m_actor->CanUseItem(item) : BattlerWorld().PartyCanUseItem(item);
}

void TLcfItemWindow::DrawItem(int x, int y, int index)
{
    int item = ItemAt(index);
    const TLcfItemItem* record = TLcfDataBase::Current()->Item.Find(item);
    if (record == nullptr) {
        return;
    }
    int colour = Usable(item) ? 0 : 3;
    DrawText(x, y, false, colour, record->Name);
    DrawText(x + 120, y, false, colour, QuantityText(BattlerWorld().ItemCount(item)));
}

void TLcfItemWindow::updateHelp()
{
    // An empty list or a cursor past its end gives item 0 and an empty help line.
    int item = Cursor < ItemCount ? ItemAt(Cursor) : 0;
    const TLcfItemItem* record = item > 0 ? TLcfDataBase::Current()->Item.Find(item) : nullptr;
    m_help.SetText(record != nullptr ? record->Description : std::string());
}

void TLcfItemWindow::Update()
{
    TLcfWindow::Update();
    m_help.Update();
    if (IsOpen()) {
        updateHelp();
    }
}

void TLcfItemWindow::Draw(TVelinBoard& board)
{
    TLcfWindow::Draw(board);
    m_help.Draw(board);
}

void TLcfItemWindow::Close()
{
    TLcfWindow::Close();
    m_help.Close();
}
