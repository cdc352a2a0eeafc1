/*
 * Runs the shop as a state machine: a choice of buying or selling, a list, a quantity, then a
 * timed message that leads back to the list. The first Update sets everything up and fades in;
 * later ones update the windows and then hand the newly pressed keys to the handler of the current
 * state. The enter methods change the state and prepare its windows, and Draw picks the windows by
 * that same state. The number window carries item, quantity and total from the quantity state into
 * buy or sell, and dealDone clears it once the deal is booked.
 */
#include "runtime/scenes/LS_Shop.h"

#include "runtime/app/MainLoop.h"
#include "runtime/battle/Player.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/input/MultiInput.h"
#include "runtime/platform/CodePage.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/scenes/LS_ShopEquipMarker.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"
#include "runtime/velin/VelinDraw.h"

#include <algorithm>

namespace {

// The eleven texts of a set, in the vocabulary's order.
enum ShopText {
    // The values index the set's Texts array, so moving an entry would show the wrong message.
    Greeting,
    GreetingAgain,
    BuyCommand,
    SellCommand,
    LeaveCommand,
    BuyPrompt,
    BuyQuantityPrompt,
    BoughtMessage,
    SellPrompt,
    SellQuantityPrompt,
    SoldMessage
};

constexpr double kFadeStep = 20;

TLcfgPartyInfo& party()
{
    return TLcfgSaveData::Current()->PartyInfo();
}

const TLcfItemItem* findItem(int32_t item)
{
    // Ids of zero or less stand for no item and give null without a lookup.
    return item > 0 ? TLcfDataBase::Current()->Item.Find(item) : nullptr;
}

void play(SystemSound sound)
{
    SceneEnvironment().PlaySystemSound(sound);
}

// At most `limit` bytes, never half a double-byte character.
std::string cutTo(const std::string& text, size_t limit)
{
    // With a limit of 5 and three double-byte characters, end goes 0, 2, 4 and stops, since 4 + 2
    // passes 5: four bytes are kept.
    size_t end = 0;
    while (end < text.size()) {
        const size_t width = IsLeadByte(static_cast<unsigned char>(text[end]), GameCodePage()) ? 2 : 1;
        if (end + width > limit) {
            break;
        }
        end += width;
    }
    return text.substr(0, end);
}

} // namespace

TLcfShopScene::TLcfShopScene(TVelinDraw& draw) : TLcfScene(draw) {}

void TLcfShopScene::Initialize()
{
    TLcfScene::Initialize();
    for (TLcfWindow* window : std::initializer_list<TLcfWindow*>{&m_background, &m_message, &m_help, &m_buy, &m_sell,
                                                                 &m_number, &m_partyWindow, &m_counts, &m_gold}) {
        window->Close();
    }
    // With the flag down, Draw leaves the board alone and the next Update runs setUp again.
    m_setUp = false;
}

std::string TLcfShopScene::text(int index) const
{
    const TLcfVocabularyShop* set = TLcfDataBase::Current()->Vocabulary.ShopSet(MessageSet);
    if (set == nullptr || index < 0 || index >= TLcfVocabularyShop::kTextCount) {
        return std::string();
    }
    return cutTo(set->Texts[static_cast<size_t>(index)], m_lineLength);
}

void TLcfShopScene::setUp()
{
    // The flag is raised first because the closing FadeIn calls Draw, which draws nothing while it
    // is down.
    m_setUp = true;
    Screen().Clear();
    // The help takes the top 32 rows, the lists the next 128 and the message the last 80. The buy
    // list is 184 wide, leaving a column of 136 for party, counts and gold, whose heights 48 + 48
    // + 32 fill the same 128 rows.
    m_background.Setup(0, 32, 320, 128, false);
    m_message.Setup(0, 160, 320, 80, false);
    m_help.Setup(0, 0, 320, 32, false);
    m_buy.Setup(0, 32, 184, 128, false);
    m_sell.Setup(0, 32, 320, 128, false);
    m_number.Setup(0, 32, 184, 128, false);
    m_partyWindow.Setup(184, 32, 136, 48, false);
    m_counts.Setup(184, 80, 136, 48, false);
    m_gold.Setup(184, 128, 136, 32, false);
    m_gold.Refresh();

    const TLcfMessageSettings settings = SceneEnvironment().MessageSettings();
    // This comes before any enter method, since text() cuts to m_lineLength. At 6 pixels a byte,
    // 38 bytes from x 80 and 50 bytes from x 8 both end at x 308.
    m_textX = settings.FaceShown && !settings.FaceRight ? 80 : 8;
    m_lineLength = settings.FaceShown ? 38 : 50;
    m_message.SetLayout(m_textX, settings.FaceShown ? 220 : 292);

    m_greeted = false;
    m_shownItem = -1;
    m_selling = 0;
    m_buy.Cursor = m_buy.TopRow = 0;
    m_sell.Cursor = m_sell.TopRow = 0;
    // The window keeps its own copy, so a change to Goods while the shop is open does not reach
    // the list.
    m_buy.SetGoods(Goods);
    switch (Mode) {
    case BuyOnly:
        enterBuyList();
        break;
    case SellOnly:
        enterSellList();
        break;
    // Any other Mode value offers both buying and selling.
    default:
        enterChoice();
        break;
    }
    if (Result) {
        Result(1);
    }
    // The sprite sheets are loaded before the fade, whose frames already look them up by name in
    // drawParty.
    m_charSets.Clear();
    for (int32_t i = 0; i < party().Size(); ++i) {
        if (const TLcfgPlayerItem* member = party().MemberAt(i); member != nullptr && !member->CharSetName().empty()) {
            m_charSets.Acquire(member->CharSetName());
        }
    }
    FadeIn(kFadeStep);
}

void TLcfShopScene::Update()
{
    if (!m_setUp) {
        setUp();
        return;
    }
    // The windows go first, so the handlers below read cursors and quantity as they stand in this
    // frame.
    updateWindows();
    const uint16_t triggered = MultiInput != nullptr ? MultiInput->Triggered() : 0;
    switch (m_state) {
    case Choose:
        updateChoice(triggered);
        break;
    case BuyList:
        updateBuyList(triggered);
        break;
    case SellList:
        updateSellList(triggered);
        break;
    case BuyQuantity:
    case SellQuantity:
        updateQuantity(triggered);
        break;
    case Bought:
    case Sold:
        updateMessageWait();
        break;
    }
}

void TLcfShopScene::updateWindows()
{
    for (TLcfWindow* window : std::initializer_list<TLcfWindow*>{&m_background, &m_message, &m_help, &m_buy, &m_sell,
                                                                 &m_number, &m_partyWindow, &m_counts, &m_gold}) {
        window->Update();
    }
}

void TLcfShopScene::showItem(int32_t item)
{
    // The item is remembered so that the list handlers redraw help and counts just when the cursor
    // reaches another item.
    m_shownItem = item;
    const TLcfItemItem* record = findItem(item);
    m_help.SetText(record != nullptr ? record->Description : std::string());
    m_counts.SetItem(item);
}

void TLcfShopScene::leave()
{
    // The fade still needs the shop drawn, so Initialize, which closes the windows, has to follow
    // it. The cleared board is presented in between, and the scene number changes last.
    FadeOut(kFadeStep);
    Screen().Clear();
    Display().Present();
    Initialize();
    SceneEnvironment().SetSceneNumber(SceneNumber::Field);
}

void TLcfShopScene::enterChoice()
{
    m_state = Choose;
    m_help.SetText(std::string());
    m_buy.SetCursorVisible(false);
    m_sell.SetCursorVisible(false);
    // Cursor and activity are set before Show, which draws the cursor cell itself when the cursor
    // is visible.
    m_message.Cursor = 0;
    m_message.SetActive(true);
    m_message.Show(text(m_greeted ? GreetingAgain : Greeting),
                   {text(BuyCommand), text(SellCommand), text(LeaveCommand)});
    m_greeted = true;
}

void TLcfShopScene::updateChoice(uint16_t triggered)
{
    if (triggered & TMultiInput::Decide) {
        play(SystemSound::Decision);
        switch (m_message.Cursor) {
        case 0:
            enterBuyList();
            break;
        case 1:
            enterSellList();
            break;
        default:
            leave();
            break;
        }
    } else if (triggered & TMultiInput::Cancel) {
        play(SystemSound::Cancel);
        leave();
    }
}

void TLcfShopScene::enterBuyList()
{
    m_state = BuyList;
    m_message.SetCursorVisible(false);
    m_message.Show(text(BuyPrompt));
    m_number.SetCursorVisible(false);
    m_buy.SetActive(true);
    // The redraw colours the goods by the party's present gold and quantities. The cursor keeps
    // its row when the player comes back from a quantity or a message.
    m_buy.Refresh();
    showItem(m_buy.ItemAt(m_buy.Cursor));
}

void TLcfShopScene::updateBuyList(uint16_t triggered)
{
    const int32_t item = m_buy.ItemAt(m_buy.Cursor);
    if (item != m_shownItem) {
        showItem(item);
    }
    if (triggered & TMultiInput::Decide) {
        // An index outside the goods gives item 0, so deciding on an empty list sounds the buzzer.
        if (item != 0 && TLcfShopBuyItemWindow::Buyable(item)) {
            play(SystemSound::Decision);
            enterBuyQuantity(item);
        } else {
            play(SystemSound::Buzzer);
        }
    } else if (triggered & TMultiInput::Cancel) {
        play(SystemSound::Cancel);
        if (Mode == BuyOnly) {
            leave();
        } else {
            enterChoice();
        }
    }
}

void TLcfShopScene::enterBuyQuantity(int32_t item)
{
    m_state = BuyQuantity;
    m_message.Show(text(BuyQuantityPrompt));
    m_buy.SetCursorVisible(false);
    // The record is used without a null check: the caller must have passed the item through
    // Buyable, which also makes both limits below at least 1.
    const int32_t price = findItem(item)->Price;
    // A price below 1 would divide by zero or turn the limit negative, so then just the room
    // counts. With 500 gold, a price of 120 and room for 2 more, 4 are affordable and the maximum
    // is 2.
    const int32_t affordable = price < 1 ? TLcfgPartyInfo::kMaxQuantity : party().Gold / price;
    const int32_t room = TLcfgPartyInfo::kMaxQuantity - party().Quantity(item);
    m_number.SetItem(item, std::min(affordable, room), false);
    m_number.SetActive(true);
}

void TLcfShopScene::enterSellList()
{
    m_state = SellList;
    m_message.SetCursorVisible(false);
    m_message.Show(text(SellPrompt));
    m_number.SetCursorVisible(false);
    m_sell.SetActive(true);
    m_sell.Refresh();
    showItem(m_sell.ItemAt(m_sell.Cursor));
}

void TLcfShopScene::updateSellList(uint16_t triggered)
{
    const int32_t item = m_sell.ItemAt(m_sell.Cursor);
    if (item != m_shownItem) {
        showItem(item);
    }
    if (triggered & TMultiInput::Decide) {
        // The list greys items of no price (or a negative one, which only a damaged database
        // holds): selling them is refused alike, so no sale ever costs the party gold.
        const TLcfItemItem* record = findItem(item);
        if (record != nullptr && record->Price > 0) {
            play(SystemSound::Decision);
            enterSellQuantity(item);
        } else {
            play(SystemSound::Buzzer);
        }
    } else if (triggered & TMultiInput::Cancel) {
        play(SystemSound::Cancel);
        if (Mode == SellOnly) {
            leave();
        } else {
            enterChoice();
        }
    }
}

void TLcfShopScene::enterSellQuantity(int32_t item)
{
    m_state = SellQuantity;
    // Draw needs this item after the sale too: once the last piece is gone, the list's cursor may
    // stand on another item.
    m_selling = item;
    m_message.Show(text(SellQuantityPrompt));
    m_sell.SetCursorVisible(false);
    m_number.SetItem(item, party().Quantity(item), true);
    m_number.SetActive(true);
}

void TLcfShopScene::updateQuantity(uint16_t triggered)
{
    if (triggered & TMultiInput::Decide) {
        play(SystemSound::Decision);
        if (m_state == BuyQuantity) {
            buy();
        } else {
            sell();
        }
    } else if (triggered & TMultiInput::Cancel) {
        play(SystemSound::Cancel);
        if (m_state == BuyQuantity) {
            enterBuyList();
        } else {
            enterSellList();
        }
    }
}

void TLcfShopScene::buy()
{
    // Item, total and quantity are read here because dealDone empties the number window.
    const int32_t item = m_number.Item();
    // The total is 64 bits wide and is brought into the gold's range before it is narrowed to 32.
    party().RemoveGold(static_cast<int32_t>(std::clamp<int64_t>(m_number.Total(), 0, TLcfgPartyInfo::kMaxGold)));
    party().AddItems(item, m_number.Quantity());
    dealDone(Bought, item);
}

void TLcfShopScene::sell()
{
    const int32_t item = m_number.Item();
    // Half the price of 99 pieces of the dearest item can pass the gold's range: it is cut there.
    party().AddGold(static_cast<int32_t>(std::clamp<int64_t>(m_number.Total(), 0, TLcfgPartyInfo::kMaxGold)));
    party().RemoveItems(item, m_number.Quantity());
    dealDone(Sold, item);
}

void TLcfShopScene::dealDone(State state, int32_t item)
{
    m_state = state;
    m_message.Show(text(state == Bought ? BoughtMessage : SoldMessage));
    m_gold.Refresh();
    // The item is the same as before, but its count has changed, so it is shown again without
    // comparing.
    showItem(item);
    if (state == Bought) {
        m_buy.Refresh();
    } else {
        m_sell.Refresh();
    }
    if (Result) {
        Result(0);
    }
    // Without an item the number window is an empty frame, which stays behind the message until
    // the list returns.
    m_number.ClearItem();
    m_number.SetCursorVisible(false);
    m_wait = kMessageFrames;
}

void TLcfShopScene::updateMessageWait()
{
    // Set to 30, the counter reaches 0 on the 30th update after the deal. Keys are not looked at
    // until then.
    if (--m_wait > 0) {
        return;
    }
    if (m_state == Bought) {
        enterBuyList();
    } else {
        enterSellList();
    }
}

void TLcfShopScene::drawParty(TVelinBoard& board, int32_t item)
{
    const TLcfItemItem* record = findItem(item);
    const int32_t frames = TLcfgSaveData::Current()->System().FrameCounter;
    for (int32_t i = 0; i < party().Size(); ++i) {
        TLcfgPlayerItem* member = party().MemberAt(i);
        if (member == nullptr) {
            continue;
        }
        const bool usable = ShopMemberCanUse(*member, item);
        const int sheet = member->CharSetName().empty() ? -1 : m_charSets.IndexOf(member->CharSetName());
        if (sheet >= 0) {
            // Grey belongs to the shared sprite sheets, so it is set for one figure and taken back
            // right after.
            m_charSets.Grey = !usable;
            // Facing down; the middle of the sprite's bottom edge is given.
            m_charSets.DrawFigure(board, 212 + 32 * i, 72, sheet, member->CharIndex(), usable ? frames / 12 % 4 : 1, 2,
                                  TLcfCharSetGraphic::kWhole);
            m_charSets.Grey = false;
        }
        // The range test relies on the equipment types lying in one unbroken run from Weapon to
        // Accessory. Other items get no marker.
        if (usable && record != nullptr && record->ItemType >= TLcfItemItem::Weapon &&
            record->ItemType <= TLcfItemItem::Accessory) {
            SceneEnvironment().SystemGraphic().DrawIcon(board, 208 + 32 * i, 60, frames / 8 % 4,
                                                        ShopEquipMarker(*member, item));
        }
    }
}

void TLcfShopScene::Draw(TVelinBoard& board)
{
    if (!m_setUp) {
        return;
    }
    board.Clear();
    m_help.Draw(board);
    if (m_state == Choose) {
        m_background.Draw(board);
        m_message.Draw(board);
    } else {
        m_message.Draw(board);
        switch (m_state) {
        case BuyList:
            m_buy.Draw(board);
            break;
        case SellList:
            m_sell.Draw(board);
            break;
        // Both quantity states and both message states share the number window.
        default:
            m_number.Draw(board);
            break;
        }
        // The sell list is 320 wide and fills the place of these windows, so they are left out
        // there.
        if (m_state != SellList) {
            m_partyWindow.Draw(board);
            m_counts.Draw(board);
            m_gold.Draw(board);
            const bool buying = m_state == BuyList || m_state == BuyQuantity || m_state == Bought;
            // Buying leaves the goods and the cursor as they are, so the cursor still names the
            // item during the message. Selling can shift the inventory, hence the stored item.
            drawParty(board, buying ? m_buy.ItemAt(m_buy.Cursor) : m_selling);
        }
    }
    const TLcfMessageSettings settings = SceneEnvironment().MessageSettings();
    TVelinSheet* face = SceneEnvironment().FaceSheet();
    // The face comes last, over the message window. On the left it starts at x 16, before the text
    // at x 80.
    if (settings.FaceShown && face != nullptr && face->Width() > 0) {
        board.Draw(settings.FaceRight ? 256 : 16, 176, *face, face->GetBounds());
    }
}
