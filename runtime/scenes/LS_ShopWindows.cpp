/*
 * Draws the shop's windows: message with commands, goods, inventory, quantity and counts. They
 * read prices and names from the database and gold and quantities from the party while they draw,
 * so a deal shows after the next Refresh. The two lists turn a cursor index into an item id, with
 * 0 for no item, and the quantity window works out the total that the shop scene pays or receives.
 */
#include "runtime/scenes/LS_ShopWindows.h"

#include "runtime/database/LD_DataBase.h"
#include "runtime/input/MultiInput.h"
#include "runtime/platform/FixedText.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/scenes/LS_NumberText.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/SaveData.h"

#include <algorithm>
#include <cstdio>

namespace {

TLcfgPartyInfo& party()
{
    return TLcfgSaveData::Current()->PartyInfo();
}

const TLcfItemItem* findItem(int32_t item)
{
    return item > 0 ? TLcfDataBase::Current()->Item.Find(item) : nullptr;
}

const std::string& word(TLcfVocabulary::Id id)
{
    return TLcfDataBase::Current()->Vocabulary.Text(id);
}

template <typename... Args> std::string format(const char* pattern, Args... args)
{
    char text[32];
    // A result longer than 31 characters is cut; the number patterns used below stay shorter.
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

} // namespace

void TLcfShopMessageWindow::SetLayout(int textX, int cursorWidth)
{
    m_textX = textX;
    m_cursorWidth = cursorWidth;
}

TRect TLcfShopMessageWindow::GetCursorRect(int index) const
{
    // The commands begin below the line at y 8. Their two leading spaces put the words 12 pixels
    // in, so a cursor starting at 6 leaves a margin.
    return Bounds(m_textX + 6, 24 + kRowHeight * index, m_cursorWidth, kRowHeight);
}

void TLcfShopMessageWindow::Show(const std::string& line, const std::vector<std::string>& commands)
{
    ItemCount = std::max<int>(1, static_cast<int>(commands.size()));
    Refresh();
    DrawText(m_textX, 8, false, 0, line);
    for (size_t i = 0; i < commands.size(); ++i) {
        DrawText(m_textX, 24 + kRowHeight * static_cast<int>(i), false, 0, "  " + commands[i]);
    }
    Compose();
    if (CursorVisible) {
        DrawCell(Cursor, true);
    }
}

void TLcfShopBuyItemWindow::SetGoods(const std::vector<int32_t>& goods)
{
    m_goods = goods;
    ItemCount = std::max<int>(1, static_cast<int>(m_goods.size()));
    // A shorter list pulls the cursor back to its last row. An empty one counts as one row, with
    // the cursor at 0 and ItemAt giving 0.
    Cursor = std::min(Cursor, ItemCount - 1);
}

int32_t TLcfShopBuyItemWindow::ItemAt(int index) const
{
    return index >= 0 && index < static_cast<int>(m_goods.size()) ? m_goods[static_cast<size_t>(index)] : 0;
}

bool TLcfShopBuyItemWindow::Buyable(int32_t item)
{
    const TLcfItemItem* record = findItem(item);
    // Gold equal to the price is enough. An item already held in the full quantity is refused
    // whatever its price.
    return record != nullptr && record->Price <= party().Gold && party().Quantity(item) < TLcfgPartyInfo::kMaxQuantity;
}

void TLcfShopBuyItemWindow::Refresh()
{
    TLcfWindow::Refresh();
    if (CursorVisible) {
        DrawCell(Cursor, true);
    }
}

void TLcfShopBuyItemWindow::DrawItem(int x, int y, int index)
{
    const int32_t item = ItemAt(index);
    const TLcfItemItem* record = findItem(item);
    if (record == nullptr) {
        return;
    }
    // The shop scene asks the same Buyable when the player decides, so grey goods are those it
    // refuses.
    const int colour = Buyable(item) ? 0 : 3;
    DrawText(x, y, false, colour, record->Name);
    // Six characters of 6 pixels from 132 end at 168, the 184-pixel window less 8 on both sides.
    DrawText(x + 132, y, false, colour, format("%6d", record->Price));
}

int32_t TLcfShopSellItemWindow::ItemAt(int index) const
{
    return index >= 0 && index < party().InventorySize() ? party().ItemIdAt(index) : 0;
}

void TLcfShopSellItemWindow::Refresh()
{
    ItemCount = party().InventorySize();
    // Selling the last piece shortens the list: with the cursor at 9 and nine items left, it moves
    // to 8. TopRow follows just when that row lies above the first one shown.
    if (ItemCount > 0 && Cursor >= ItemCount) {
        Cursor = ItemCount - 1;
        const int row = Cursor / Columns;
        if (row < TopRow) {
            TopRow = row;
        }
    }
    TLcfWindow::Refresh();
    if (CursorVisible) {
        DrawCell(Cursor, true);
    }
}

void TLcfShopSellItemWindow::DrawItem(int x, int y, int index)
{
    const int32_t item = ItemAt(index);
    const TLcfItemItem* record = findItem(item);
    if (record == nullptr) {
        return;
    }
    const int colour = record->Price > 0 ? 0 : 3;
    DrawText(x, y, false, colour, record->Name);
    DrawText(x + 120, y, false, colour, QuantityText(party().Quantity(item)));
}

void TLcfShopItemNumberWindow::SetItem(int32_t item, int32_t maximum, bool selling)
{
    m_item = item;
    // At least 1, because the clamp in HandleInput needs an upper bound no smaller than its lower
    // one.
    m_maximum = std::max(1, maximum);
    m_quantity = 1;
    m_selling = selling;
    ItemCount = 1;
    Cursor = 0;
    Refresh();
}

void TLcfShopItemNumberWindow::ClearItem()
{
    m_item = 0;
    m_quantity = 1;
    Refresh();
}

int64_t TLcfShopItemNumberWindow::Total() const
{
    const TLcfItemItem* record = findItem(m_item);
    if (record == nullptr) {
        return 0;
    }
    // The half is rounded down for a single piece before multiplying: three pieces at 25 bring 3 x
    // 12 = 36, not 37. The 64-bit price keeps the product from overflowing.
    const int64_t price = m_selling ? record->Price / 2 : record->Price;
    return price * m_quantity;
}

TRect TLcfShopItemNumberWindow::GetCursorRect(int) const
{
    return Bounds(158, 40, 12, kRowHeight);
}

void TLcfShopItemNumberWindow::HandleInput()
{
    if (MultiInput == nullptr) {
        return;
    }
    const uint16_t repeated = MultiInput->Repeated();
    int32_t quantity = m_quantity;
    if (repeated & TMultiInput::Right) {
        quantity += 1;
    }
    if (repeated & TMultiInput::Left) {
        quantity -= 1;
    }
    if (repeated & TMultiInput::Up) {
        quantity += 10;
    }
    if (repeated & TMultiInput::Down) {
        quantity -= 10;
    }
    // Steps past an end stop there: with a maximum of 12, 5 + 10 becomes 12, and 5 - 10 becomes 1.
    // Sound and redraw follow just a real change.
    quantity = std::clamp(quantity, 1, m_maximum);
    if (quantity != m_quantity) {
        m_quantity = quantity;
        SceneEnvironment().PlaySystemSound(SystemSound::Cursor);
        Refresh();
    }
}

void TLcfShopItemNumberWindow::Refresh()
{
    TLcfWindow::Refresh();
    const TLcfItemItem* record = findItem(m_item);
    if (record == nullptr) {
        Compose();
        return;
    }
    const std::string& unit = word(TLcfVocabulary::MoneyUnit);
    const int unitLength = static_cast<int>(unit.size());
    DrawText(8, 40, false, 0, record->Name);
    DrawText(140, 40, false, 0, FixedText("×", "x"));
    DrawText(158, 40, false, 0, format("%2d", m_quantity));
    // The six-character total ends where the unit begins, and the unit ends at x 176. A unit of
    // one byte puts them at 134 and 170.
    DrawText(140 - 6 * unitLength, 72, false, 0, format("%6lld", static_cast<long long>(Total())));
    DrawText(176 - 6 * unitLength, 72, false, 1, unit);
    Compose();
    if (CursorVisible) {
        DrawCell(Cursor, true);
    }
}

void TLcfShopCountWindow::SetItem(int32_t item)
{
    m_item = item;
    Refresh();
}

void TLcfShopCountWindow::Refresh()
{
    TLcfWindow::Refresh();
    // An unknown item shows 0 in both rows while the labels stay.
    const bool known = findItem(m_item) != nullptr;
    DrawText(8, 8, false, 1, word(TLcfVocabulary::Possessed));
    DrawText(8, 24, false, 1, word(TLcfVocabulary::Equipped));
    DrawText(116, 8, false, 0, format("%2d", known ? party().Quantity(m_item) : 0));
    DrawText(116, 24, false, 0, format("%2d", known ? party().EquippedCount(m_item) : 0));
    Compose();
}
