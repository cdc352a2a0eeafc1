#pragma once

#include "runtime/graphics/GR_CharSet.h"
#include "runtime/scenes/GameWindows.h"
#include "runtime/scenes/LS_GoldWindow.h"
#include "runtime/scenes/LS_HelpWindow.h"
#include "runtime/scenes/LS_ShopWindows.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The shop: the party buys the goods for its gold and sells its items at half price. The shop
// command fills the arguments before the scene becomes current; the scene goes back to the field
// when the party leaves.
class TLcfShopScene : public TLcfScene {
public:
    enum State { Choose, BuyList, BuyQuantity, Bought, SellList, SellQuantity, Sold };
    enum ShopMode { BuyAndSell = 0, BuyOnly = 1, SellOnly = 2 };
    // Frames a "bought" or "sold" message stays before the list comes back.
    static constexpr int kMessageFrames = 30;

    explicit TLcfShopScene(TVelinDraw& draw);

    // The vocabulary's shop text set 0 ... 2.
    int32_t MessageSet = 0;
    int32_t Mode = BuyAndSell;
    std::vector<int32_t> Goods;
    // The calling event's result: 1 from the opening until the first deal, then 0.
    std::function<void(int32_t)> Result;

    // Hides every window; the next update sets the shop up again.
    void Initialize() override;
    void Update() override;
    void Draw(TVelinBoard& board) override;

    State CurrentState() const { return m_state; }
    bool IsSetUp() const { return m_setUp; }
    TLcfShopMessageWindow& MessageWindow() { return m_message; }
    TLcfHelpWindow& HelpWindow() { return m_help; }
    TLcfShopBuyItemWindow& BuyWindow() { return m_buy; }
    TLcfShopSellItemWindow& SellWindow() { return m_sell; }
    TLcfShopItemNumberWindow& NumberWindow() { return m_number; }
    TLcfShopCountWindow& CountWindow() { return m_counts; }
    TLcfGoldWindow& GoldWindow() { return m_gold; }
    // The message text's place and the longest line, in bytes (a face takes room).
    int TextX() const { return m_textX; }
    size_t LineLength() const { return m_lineLength; }

private:
    void setUp();
    void updateWindows();
    // The shop text of the set (empty when the set or text is missing), cut to the line length.
    std::string text(int index) const;
    void showItem(int32_t item);
    void leave();

    void enterChoice();
    void enterBuyList();
    void enterBuyQuantity(int32_t item);
    void enterSellList();
    void enterSellQuantity(int32_t item);
    void buy();
    void sell();
    // The message of the deal, the figures anew, the result cell 0, and the wait for the list.
    void dealDone(State state, int32_t item);
    void updateChoice(uint16_t triggered);
    void updateBuyList(uint16_t triggered);
    void updateSellList(uint16_t triggered);
    void updateQuantity(uint16_t triggered);
    void updateMessageWait();

    // The members' sprites over the party window for an item (those who can use it walk).
    void drawParty(TVelinBoard& board, int32_t item);

    TLcfWindow m_background;
    TLcfShopMessageWindow m_message;
    TLcfHelpWindow m_help;
    TLcfShopBuyItemWindow m_buy;
    TLcfShopSellItemWindow m_sell;
    TLcfShopItemNumberWindow m_number;
    TLcfWindow m_partyWindow;
    TLcfShopCountWindow m_counts;
    TLcfGoldWindow m_gold;
    TLcfCharSetGraphic m_charSets;

    bool m_setUp = false;
    bool m_greeted = false;
    State m_state = Choose;
    int m_wait = 0;
    int32_t m_selling = 0;
    int32_t m_shownItem = -1;
    int m_textX = 8;
    size_t m_lineLength = 50;
};
