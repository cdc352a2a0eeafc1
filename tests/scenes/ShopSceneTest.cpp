/*
 * Plays the shop scene one key tap at a time over a small database and real save data, then
 * compares gold, item counts, scene state, sounds and window ink with figures worked out by hand.
 * Tests that play the shop build a ShopRig, put gold and items into the party, and then call open,
 * whose single frame sets the shop up. A deal then runs from a list to the quantity window to a
 * message, which must time out before the list takes keys again. The marker test needs no open
 * shop and calls its functions directly on an actor.
 */
#include "runtime/scenes/LS_Shop.h"

#include "runtime/scenes/LS_ShopEquipMarker.h"
#include "runtime/scenes/LS_ShopWindows.h"
#include "tests/scenes/ShopRig.h"

#include <gtest/gtest.h>

namespace {

// These values must follow the order of the item calls in ShopRig, since the database numbers
// items from 1 as they are added. A test that adds its own item therefore gets number 7 first.
enum Items { Potion = 1, Sword, Stone, Herb, Junk, Pebble };

// Items 1-6: a potion at 100, a sword at 300, a stone for nothing, a herb at 250, junk of a
// negative price (a damaged database), a pebble at 7; one actor in the party, 250 gold.
struct ShopRig : GameStateRig {
    TLcfShopScene scene{display.draw};
    SceneDriver<TLcfShopScene> drive{*this, scene};
    // What the scene passed to Result, in order: 1 on opening, then 0 once a deal goes through. A
    // visit without a deal leaves just the 1.
    std::vector<int32_t> results;

    ShopRig()
    {
        item("Potion", 100, TLcfItemItem::Medicine);
        item("Sword", 300, TLcfItemItem::Weapon);
        item("Stone", 0);
        item("Herb", 250);
        item("Junk", -10);
        item("Pebble", 7);
        actor("Aki");
        // The save data is made over the database as it stands, so the actor is added first.
        // party() reads through data, which is null until this call.
        start();
        party().AddMember(1);
        party().Gold = 250;
        database.Vocabulary.Texts[TLcfVocabulary::MoneyUnit] = "G";
        database.Vocabulary.Texts[TLcfVocabulary::Possessed] = "Held";
        database.Vocabulary.Texts[TLcfVocabulary::Equipped] = "Worn";
        scene.Initialize();
        // Set by hand so that leaving the shop shows as a change to Field.
        env.scene = SceneNumber::Shop;
        scene.Result = [this](int32_t value) { results.push_back(value); };
    }
    // Mode and Goods go in before the frame because that frame reads them. Items and gold that the
    // first list should reflect must be in the party before this call.
    void open(int mode, std::vector<int32_t> goods)
    {
        scene.Mode = mode;
        scene.Goods = std::move(goods);
        drive.frame(); // the set-up
    }
};

TEST(ShopBuyWindow, PricesAndGreyedGoodsForTheParty)
{
    ShopRig rig;
    rig.party().AddItems(Potion, 5);
    rig.party().AddItems(Stone, 99);
    rig.open(TLcfShopScene::BuyOnly, {Potion, Sword, Stone, Herb});
    TLcfShopBuyItemWindow& window = rig.scene.BuyWindow();
    ASSERT_EQ(rig.scene.CurrentState(), TLcfShopScene::BuyList);
    EXPECT_EQ(window.ItemCount, 4);
    struct Row {
        int index;
        int32_t item;
        bool greyed;
    };
    // The sword is dearer than the gold, 99 stones are held already; the herb costs all the gold.
    const Row rows[] = {{0, Potion, false}, {1, Sword, true}, {2, Stone, true}, {3, Herb, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(window.ItemAt(row.index), row.item);
        // Buyable gets only the item number, so its answer comes from the current save data and
        // changes with the party's gold and stock.
        EXPECT_EQ(TLcfShopBuyItemWindow::Buyable(row.item), !row.greyed);
        const TRect r = window.GetItemRect(row.index);
        // Colour 3 is the ink of a greyed row and colour 0 that of a normal one. Checking both
        // shows that a row is drawn wholly in one state.
        EXPECT_EQ(GameStateRig::hasColour(window, r, 3), row.greyed);
        EXPECT_EQ(GameStateRig::hasColour(window, r, 0), !row.greyed);
    }
    // The first good's description and counts show at once.
    EXPECT_EQ(rig.scene.HelpWindow().Text(), "Potion\x01help");
}

TEST(ShopBuyWindow, AShopWithoutGoodsHasOneEmptyRow)
{
    ShopRig rig;
    rig.open(TLcfShopScene::BuyOnly, {});
    EXPECT_EQ(rig.scene.BuyWindow().ItemCount, 1);
    EXPECT_EQ(rig.scene.BuyWindow().ItemAt(0), 0);
    // Drops the sounds made so far, so that the next check sees those of the key alone.
    rig.heard();
    rig.drive.tap('Z');
    EXPECT_EQ(rig.heard(), std::vector<SystemSound>{SystemSound::Buzzer});
    EXPECT_EQ(rig.scene.CurrentState(), TLcfShopScene::BuyList);
}

TEST(ShopBuying, QuantityWithinGoldAndTheLimitOf99)
{
    struct Case {
        int32_t item;
        int32_t gold;
        int32_t owned;
        int32_t maximum;
    };
    // The maximum is the smaller of gold div price and 99 less the number owned. With 9999 gold
    // and 95 potions, 99 are affordable but only 4 fit. The herb at 250 takes exactly all the
    // gold, so 1 is allowed.
    const Case cases[] = {
        {Potion, 250, 5, 2},   // gold div price
        {Potion, 9999, 95, 4}, // room up to 99
        {Stone, 0, 90, 9},     // no price: only the room counts
        {Stone, 0, 0, 99},     {Herb, 250, 0, 1},
    };
    for (const Case& c : cases) {
        // Item and stock packed into one number: 1095 is the potion with 95 owned.
        SCOPED_TRACE(c.item * 1000 + c.owned);
        ShopRig rig;
        rig.party().Gold = c.gold;
        rig.party().AddItems(c.item, c.owned);
        rig.open(TLcfShopScene::BuyOnly, {c.item});
        rig.drive.tap('Z');
        ASSERT_EQ(rig.scene.CurrentState(), TLcfShopScene::BuyQuantity);
        EXPECT_EQ(rig.scene.NumberWindow().Maximum(), c.maximum);
        EXPECT_EQ(rig.scene.NumberWindow().Quantity(), 1);
    }
}

TEST(ShopBuying, UpFromOneStopsAtTheMaximumAndTheDealIsExact)
{
    ShopRig rig;
    rig.party().AddItems(Potion, 5);
    rig.open(TLcfShopScene::BuyAndSell, {Potion, Sword});
    // The 1 is reported on opening, before any key.
    EXPECT_EQ(rig.results, std::vector<int32_t>{1});
    rig.drive.tap('Z'); // buy
    rig.drive.tap('Z'); // the potion
    rig.heard();
    // Up adds ten, which would give 11, but 250 div 100 allows 2.
    rig.drive.tap(vk::Up);
    EXPECT_EQ(rig.scene.NumberWindow().Quantity(), 2) << "up by ten is cut to the maximum";
    EXPECT_EQ(rig.scene.NumberWindow().Total(), 200);
    // The quantity is already 2, so this press changes nothing; one cursor sound covers both
    // presses.
    rig.drive.tap(vk::Up);
    EXPECT_EQ(rig.heard(), std::vector<SystemSound>{SystemSound::Cursor}) << "no sound when nothing changes";
    // Down takes ten off and stops at 1, not at 2 - 10.
    rig.drive.tap(vk::Down);
    EXPECT_EQ(rig.scene.NumberWindow().Quantity(), 1);
    // Right adds one, so the deal is for 2 potions: gold 250 - 200 = 50, stock 5 + 2 = 7.
    rig.drive.tap(vk::Right);
    rig.drive.tap('Z');
    EXPECT_EQ(rig.scene.CurrentState(), TLcfShopScene::Bought);
    EXPECT_EQ(rig.party().Gold, 50);
    EXPECT_EQ(rig.party().Quantity(Potion), 7);
    EXPECT_EQ(rig.results, (std::vector<int32_t>{1, 0}));
    // The potion is now dearer than what is left: greyed, and refused after the message.
    EXPECT_FALSE(TLcfShopBuyItemWindow::Buyable(Potion));
    // The message holds the scene for this many frames, and the list answers keys only after it.
    rig.drive.frames(TLcfShopScene::kMessageFrames);
    EXPECT_EQ(rig.scene.CurrentState(), TLcfShopScene::BuyList);
    rig.heard();
    rig.drive.tap('Z');
    EXPECT_EQ(rig.heard(), std::vector<SystemSound>{SystemSound::Buzzer});
    EXPECT_EQ(rig.party().Quantity(Potion), 7);
    // Cancel goes back to the choice, with the greeting on return; cancel there leaves.
    rig.drive.tap('X');
    EXPECT_EQ(rig.scene.CurrentState(), TLcfShopScene::Choose);
    rig.drive.tap('X');
    EXPECT_EQ(rig.env.scene, SceneNumber::Field);
}

TEST(ShopBuying, CancellingTheQuantityBuysNothing)
{
    ShopRig rig;
    rig.open(TLcfShopScene::BuyOnly, {Potion});
    rig.drive.tap('Z');
    // Raised to 2 first, so that the cancel has a changed quantity to throw away.
    rig.drive.tap(vk::Right);
    rig.drive.tap('X');
    EXPECT_EQ(rig.scene.CurrentState(), TLcfShopScene::BuyList);
    EXPECT_EQ(rig.party().Gold, 250);
    EXPECT_EQ(rig.party().Quantity(Potion), 0);
    EXPECT_EQ(rig.results, std::vector<int32_t>{1});
    // Cancel in a buy-only shop leaves at once.
    rig.drive.tap('X');
    EXPECT_EQ(rig.env.scene, SceneNumber::Field);
}

// Each case sells from a stack of one item in a fresh sell-only shop. The unit price is halved and
// rounded down before it is multiplied: two pebbles at 7 bring 2 * 3 = 6, not 14 div 2 = 7.
TEST(ShopSelling, HalfPriceRoundedDownAndTheRefusals)
{
    struct Case {
        int32_t item;
        int32_t owned;
        int sold;           // right presses + 1
        int32_t goldAfter;  // from 250
        int32_t ownedAfter; // the same when refused
    };
    const Case cases[] = {
        {Pebble, 3, 2, 250 + 2 * 3, 1}, // 7 div 2 = 3 each
        {Potion, 10, 10, 250 + 500, 0}, // every piece: the item leaves the inventory
        {Stone, 4, 0, 250, 4},          // no price: refused
        {Junk, 4, 0, 250, 4},           // a negative price is refused like no price
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ShopRig rig;
        rig.party().AddItems(c.item, c.owned);
        rig.open(TLcfShopScene::SellOnly, {});
        ASSERT_EQ(rig.scene.CurrentState(), TLcfShopScene::SellList);
        EXPECT_EQ(rig.scene.SellWindow().ItemAt(0), c.item);
        rig.heard();
        rig.drive.tap('Z');
        // A sold count of 0 marks a refusal: the buzzer sounds, the list stays, and gold and stock
        // keep their values.
        if (c.sold == 0) {
            EXPECT_EQ(rig.heard(), std::vector<SystemSound>{SystemSound::Buzzer});
            EXPECT_EQ(rig.scene.CurrentState(), TLcfShopScene::SellList);
        } else {
            // Selling is limited by the stack alone; gold plays no part.
            EXPECT_EQ(rig.scene.NumberWindow().Maximum(), c.owned);
            // The quantity starts at 1, so ten potions take nine presses.
            rig.drive.taps(vk::Right, c.sold - 1);
            rig.drive.tap('Z');
            EXPECT_EQ(rig.scene.CurrentState(), TLcfShopScene::Sold);
            EXPECT_EQ(rig.results, (std::vector<int32_t>{1, 0}));
        }
        EXPECT_EQ(rig.party().Gold, c.goldAfter);
        EXPECT_EQ(rig.party().Quantity(c.item), c.ownedAfter);
    }
}

TEST(ShopSelling, TheListGreysWhatHasNoPriceAndFollowsAShrinkingInventory)
{
    ShopRig rig;
    rig.party().AddItems(Potion, 2);
    rig.party().AddItems(Stone, 1);
    rig.party().AddItems(Pebble, 1);
    rig.open(TLcfShopScene::SellOnly, {});
    TLcfShopSellItemWindow& window = rig.scene.SellWindow();
    EXPECT_EQ(window.Columns, 2);
    EXPECT_EQ(window.ItemCount, 3);
    EXPECT_FALSE(GameStateRig::hasColour(window, window.GetItemRect(0), 3));
    EXPECT_TRUE(GameStateRig::hasColour(window, window.GetItemRect(1), 3));
    EXPECT_FALSE(GameStateRig::hasColour(window, window.GetItemRect(2), 3));
    // The pebble (last, index 2) sold whole: the cursor comes back onto the stone.
    rig.drive.tap(vk::Down);
    ASSERT_EQ(window.Cursor, 2);
    rig.drive.tap('Z');
    // The first Z picks the pebble, this one accepts the quantity of 1.
    rig.drive.tap('Z');
    EXPECT_EQ(rig.party().Quantity(Pebble), 0);
    EXPECT_EQ(window.ItemCount, 2);
    // Index 2 no longer exists once two items are left, so the cursor is pulled back to the last
    // one, and the gold rises by 7 div 2 = 3.
    EXPECT_EQ(window.Cursor, 1);
    EXPECT_EQ(rig.party().Gold, 253);
    rig.drive.frames(TLcfShopScene::kMessageFrames);
    EXPECT_EQ(rig.scene.CurrentState(), TLcfShopScene::SellList);
    // The help text has to follow the moved cursor, although no key was pressed.
    EXPECT_EQ(rig.scene.HelpWindow().Text(), "Stone\x01help");
    // In a sell-only shop cancel leaves at once.
    rig.drive.tap('X');
    EXPECT_EQ(rig.env.scene, SceneNumber::Field);
}

// Each deal starts from the stock and gold the last one left, so an error in any step shows in the
// final sums.
TEST(ShopScene, NoItemIsLostOrMadeOverAMixedRun)
{
    ShopRig rig;
    rig.party().Gold = 1000;
    rig.open(TLcfShopScene::BuyAndSell, {Potion, Pebble});
    // Buy 3 potions (300), buy 12 pebbles (84), sell 2 potions (+100), sell 5 pebbles (+15).
    rig.drive.tap('Z');
    rig.drive.tap('Z');
    rig.drive.taps(vk::Right, 2);
    rig.drive.tap('Z');
    rig.drive.frames(TLcfShopScene::kMessageFrames);
    rig.drive.tap(vk::Down);
    rig.drive.tap('Z');
    // From 1, Up gives 11 and Right 12. Both limits are higher: 700 div 7 = 100 by gold, 99 by
    // room.
    rig.drive.tap(vk::Up);
    rig.drive.tap(vk::Right);
    rig.drive.tap('Z');
    rig.drive.frames(TLcfShopScene::kMessageFrames);
    EXPECT_EQ(rig.party().Gold, 1000 - 300 - 84);
    // Back to the choice, where one Down moves from buying to selling.
    rig.drive.tap('X');
    rig.drive.tap(vk::Down);
    rig.drive.tap('Z'); // sell
    ASSERT_EQ(rig.scene.CurrentState(), TLcfShopScene::SellList);
    rig.drive.tap('Z');
    // Two potions at 50 each; the cursor opened on the potion, the first item held.
    rig.drive.tap(vk::Right);
    rig.drive.tap('Z');
    rig.drive.frames(TLcfShopScene::kMessageFrames);
    // The list has two columns, so Right moves from the potion to the pebble. In the quantity
    // window the same key adds one.
    rig.drive.tap(vk::Right);
    rig.drive.tap('Z');
    rig.drive.taps(vk::Right, 4);
    rig.drive.tap('Z');
    // 1000 - 300 - 84 + 100 + 15 = 731, with 3 - 2 potions and 12 - 5 pebbles left.
    EXPECT_EQ(rig.party().Gold, 1000 - 300 - 84 + 100 + 15);
    EXPECT_EQ(rig.party().Quantity(Potion), 1);
    EXPECT_EQ(rig.party().Quantity(Pebble), 7);
    EXPECT_EQ(rig.party().InventorySize(), 2);
}

TEST(ShopScene, TheCountsOfTheHighlightedGood)
{
    ShopRig rig;
    rig.party().AddItems(Sword, 2);
    // Written straight into the equipment, so the two swords in the inventory stay and the worn
    // one is counted apart from them.
    rig.data->Player().Get(1).Equipment[0] = Sword;
    rig.open(TLcfShopScene::BuyOnly, {Potion, Sword});
    EXPECT_EQ(rig.party().EquippedCount(Sword), 1);
    rig.drive.tap(vk::Down);
    EXPECT_EQ(rig.scene.HelpWindow().Text(), "Sword\x01help");
    // The labels in colour 1, the figures in colour 0.
    TLcfShopCountWindow& counts = rig.scene.CountWindow();
    EXPECT_TRUE(GameStateRig::hasColour(counts, Bounds(8, 8, 100, 32), 1));
    EXPECT_TRUE(GameStateRig::hasColour(counts, Bounds(116, 8, 12, 32), 0));
}

TEST(ShopScene, TheMessageMakesRoomForAFace)
{
    struct Case {
        bool shown, right;
        int textX;
        size_t length;
    };
    // A face takes 72 pixels, or 12 characters of 6: the line drops from 50 to 38 and the cursor
    // from 292 to 220 wide. Only a face on the left also moves the text, from 8 to 80.
    const Case cases[] = {{false, false, 8, 50}, {true, false, 80, 38}, {true, true, 8, 38}};
    for (const Case& c : cases) {
        ShopRig rig;
        rig.env.message.FaceShown = c.shown;
        rig.env.message.FaceRight = c.right;
        rig.open(TLcfShopScene::BuyAndSell, {Potion});
        EXPECT_EQ(rig.scene.TextX(), c.textX);
        EXPECT_EQ(rig.scene.LineLength(), c.length);
        EXPECT_EQ(rig.scene.MessageWindow().GetCursorRect(1).Left, c.textX + 6);
        EXPECT_EQ(rig.scene.MessageWindow().GetCursorRect(1).Top, 40);
        EXPECT_EQ(rig.scene.MessageWindow().GetCursorRect(1).Width(), c.shown ? 220 : 292);
    }
}

TEST(ShopEquipMarker, RaisesLowersWornOrNeutralWithoutChangingTheActor)
{
    ShopRig rig;
    TLcfItemItem& dull = rig.item("Dull sword", 10, TLcfItemItem::Weapon);   // 7
    TLcfItemItem& sharp = rig.item("Sharp sword", 10, TLcfItemItem::Weapon); // 8
    TLcfItemItem& cap = rig.item("Cap", 10, TLcfItemItem::Helmet);           // 9
    TLcfItemItem& shield = rig.item("Shield", 10, TLcfItemItem::Shield);     // 10
    rig.database.Item.Get(Sword).Bonus = {10, 0, 0, 0};
    dull.Bonus = {2, 0, 0, 0};
    sharp.Bonus = {30, 0, 0, 0};
    cap.Bonus = {0, 0, 0, 0};
    shield.Bonus = {0, 5, 0, 0};
    TLcfgPlayerItem& aki = rig.data->Player().Get(1);
    aki.Equipment = {Sword, 0, 0, 0, 0};
    struct Case {
        int32_t item;
        int marker;
    };
    // Marker 0 means a value rises, 1 no change or no use, 2 a fall and 3 already worn. Against
    // the worn sword's 10, item 8 brings 30 and item 7 only 2. The shield fills an empty slot and
    // adds 5, while the cap adds nothing.
    const Case cases[] = {{8, 0}, {7, 2}, {Sword, 3}, {9, 1}, {10, 0}, {Potion, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(ShopEquipMarker(aki, c.item), c.marker);
        // Checked after every case, since a trial that left its item on would also spoil the
        // comparison for the next one.
        EXPECT_EQ(aki.Equipment, (std::array<int16_t, 5>{Sword, 0, 0, 0, 0}));
    }
    // An actor of two weapons: no shield; a weapon is tried in either hand.
    rig.database.Player.Get(1).TwoWeapons = 1;
    aki.Equipment = {8, 8, 0, 0, 0};
    EXPECT_FALSE(ShopMemberCanUse(aki, 10));
    EXPECT_TRUE(ShopMemberCanUse(aki, Sword));
    EXPECT_EQ(ShopEquipMarker(aki, 8), 3);
    EXPECT_EQ(ShopEquipMarker(aki, 7), 2) << "worse in both hands";
    // The second hand holds item 7 with 2, so the sword's 10 is a gain there, though it would be a
    // loss against the 30 in the first hand.
    aki.Equipment = {8, 7, 0, 0, 0};
    EXPECT_EQ(ShopEquipMarker(aki, Sword), 0) << "better in the second hand";
    // Not in the item's list of users.
    dull.ActorCount = 1;
    dull.Actors = {0};
    EXPECT_FALSE(ShopMemberCanUse(aki, 7));
    EXPECT_EQ(rig.party().InventorySize(), 0) << "trying on never touches the inventory";
}

} // namespace
