#pragma once

#include "runtime/scenes/GameWindows.h"

#include <cstdint>
#include <string>
#include <vector>

// The shop's message box: a first line (greeting or prompt) and, on the first screen, the three
// commands under it with a cursor across the box's text width.
class TLcfShopMessageWindow : public TLcfWindow {
public:
    // Where the text starts and how wide the cursor is (a face on the left pushes the text right).
    void SetLayout(int textX, int cursorWidth);
    // Line 0 alone, or line 0 and the commands (each drawn after two spaces).
    void Show(const std::string& line, const std::vector<std::string>& commands = {});

    TRect GetCursorRect(int index) const override;
    TRect GetItemRect(int index) const override { return GetCursorRect(index); }

private:
    int m_textX = 8;
    int m_cursorWidth = 292;
};

// The goods of the shop with their prices; goods the party cannot pay for, or holds 99 of
// already, are greyed. There is always one row, even for a shop without goods.
class TLcfShopBuyItemWindow : public TLcfWindow {
public:
    void SetGoods(const std::vector<int32_t>& goods);
    // The item id at a row (0 for none).
    int32_t ItemAt(int index) const;
    // The price is within the gold and fewer than 99 are held.
    static bool Buyable(int32_t item);

    void Refresh() override;
    void DrawItem(int x, int y, int index) override;

private:
    std::vector<int32_t> m_goods;
};

// The party's inventory in two columns with the quantities held; items without a price greyed.
class TLcfShopSellItemWindow : public TLcfWindow {
public:
    TLcfShopSellItemWindow() { Columns = 2; }
    // The item id at an index (0 outside the inventory).
    int32_t ItemAt(int index) const;

    // Takes the inventory anew; the cursor comes back onto the last item when it shrank.
    void Refresh() override;
    void DrawItem(int x, int y, int index) override;
};

// How many to buy or sell: the item, the quantity under the cursor and the total price.
class TLcfShopItemNumberWindow : public TLcfWindow {
public:
    // Starts at quantity 1 with the highest quantity allowed.
    void SetItem(int32_t item, int32_t maximum, bool selling);
    // No item: an empty box.
    void ClearItem();
    int32_t Item() const { return m_item; }
    int32_t Quantity() const { return m_quantity; }
    int32_t Maximum() const { return m_maximum; }
    // What the quantity costs, or brings when selling (half the price each, rounded down).
    int64_t Total() const;

    TRect GetCursorRect(int index) const override;
    TRect GetItemRect(int index) const override { return GetCursorRect(index); }
    // Right and left by one, up and down by ten, within 1 ... maximum.
    void HandleInput() override;
    void Refresh() override;

private:
    int32_t m_item = 0;
    int32_t m_quantity = 1;
    int32_t m_maximum = 1;
    bool m_selling = false;
};

// How many of an item the party holds and how many its members wear.
class TLcfShopCountWindow : public TLcfWindow {
public:
    void SetItem(int32_t item);
    void Refresh() override;

private:
    int32_t m_item = 0;
};
