// The battle test's party: the database's test actors in order, and 99 of every item that can be
// used in battle.
#include <gtest/gtest.h>

#include "runtime/app/GameMain.h"
#include "runtime/app/testgame/TestGame.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/Display.h"
#include "runtime/platform/Joystick.h"
#include "runtime/platform/KeyState.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_System.h"
#include "tests/state/StateTestSupport.h"

TEST(BattleTestParty, TheTestActorsReplaceThePartyAndBattleItemsAreStocked)
{
    testsupport::TempFolder folder("norvale-battle-test");
    WriteTestGame(folder.path().string());
    {
        TLcfDataBase database;
        // The returned record is dropped: the call is made for its effect, so that actors 1 to 4
        // exist in the database that gets written.
        for (int32_t actor = 1; actor <= 4; ++actor) {
            database.Player.Item(actor);
        }
        // The ordinary party {1, 2} shares no actor with the test party {4, 3}, so a party left in
        // place cannot pass. Listing 4 before 3 shows that the order comes from the list, not from
        // the actor numbers.
        database.System.PartySize = 2;
        database.System.Party = {1, 2};
        database.System.BattleTestParty.Item(1).Actor = 4;
        database.System.BattleTestParty.Item(2).Actor = 3;
        // One item for each way in or out: 1 is plain medicine and counts, 2 is a weapon and does
        // not, 3 is ruled out by MapOnly, 4 gets in through SwitchInBattle. That leaves ids 1 and
        // 4.
        database.Item.Item(1).ItemType = TLcfItemItem::Medicine;
        database.Item.Item(2).ItemType = TLcfItemItem::Weapon;
        database.Item.Item(3).ItemType = TLcfItemItem::Medicine;
        database.Item.Item(3).MapOnly = 1;
        database.Item.Item(4).ItemType = TLcfItemItem::SwitchItem;
        database.Item.Item(4).SwitchInBattle = 1;
        database.SaveToFile(folder.file(TLcfDataBase::kFileName));
    }
    SetGameFolder(folder.path().string());
    NullDisplay display;
    ManualClock clock;
    KeyState keys;
    NullJoystick joystick;
    GameMainOptions options;
    options.headless = true;
    TFormLcfGameMain form(display, clock, keys, joystick, options);
    form.FormCreate();
    form.FormShow();
    TLcfgPartyInfo& party = form.SaveData()->PartyInfo();
    ASSERT_EQ(party.Members, (std::vector<int16_t>{1, 2}));

    SetupBattleTest(form, "1");
    EXPECT_EQ(form.CurrentScene(), SceneNumber::Battle);
    EXPECT_EQ(party.Members, (std::vector<int16_t>{4, 3}));
    EXPECT_EQ(party.ItemIds, (std::vector<int16_t>{1, 4}));
    EXPECT_EQ(party.ItemQuantities, (std::vector<uint8_t>{99, 99}));
    form.FormDestroy();
}
