/*
 * Plays short event scripts on real save data and checks the state they leave. The rig registers a
 * services object built over the save data, and a script then runs for one map frame, so whatever
 * a test checks must be done within that frame. Some scripts copy actor, party and timer values
 * into variables, which tests the reading side of the services too. Commands naming an unknown
 * actor or event must throw out of the frame with a fixed message.
 */
#include <gtest/gtest.h>

#include "runtime/battle/Player.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/platform/Exception.h"
#include "runtime/platform/KeyState.h"
#include "runtime/script/ScriptGameServices.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"
#include "tests/script/ScriptTestGame.h"

// The game's own services: commands reach the real system state and actors of the save data.

namespace {

// Member order matters: members are destroyed in reverse, so the services go before the save data
// and keys they were built from, and the database goes last. The destructor body runs before that
// and unregisters the services, so no dangling pointer stays registered for the next test.
struct GameRig {
    GameRig()
    {
        TLcfPlayerItem& hero = database.Player.Item(1);
        hero.Name = "Aren";
        hero.InitialLevel = 5;
        for (int level = 0; level < 50; ++level) {
            hero.StatCurves[static_cast<size_t>(level)] = 100; // max HP 100 at every level
        }
        database.Player.Item(2).Name = "Lysa";
        // Built after the actors are filled in, because the tests expect values such as 100 HP
        // straight after construction.
        data = std::make_unique<TLcfgSaveData>();
        services = std::make_unique<GameScriptServices>(*data, keys);
        SetScriptServices(services.get());
    }
    ~GameRig() { SetScriptServices(nullptr); }

    void run(const std::vector<ScriptLineRow>& lines)
    {
        TLcfgScripter& scripter = data->Scripter();
        scripter.StartScript(0, MakeScript(lines));
        scripter.RunMapFrame();
    }

    TLcfDataBase database;
    KeyState keys;
    std::unique_ptr<TLcfgSaveData> data;
    std::unique_ptr<GameScriptServices> services;
};

TEST(GameServices, SwitchesAndVariablesOfTheSystemState)
{
    GameRig rig;
    // The first command turns on switches 3 to 5 as a range, so 6 stays off. Variable 7 is set to
    // 1234 and multiplied by 1000; 1234000 is over the limit and is stored as 999999.
    rig.run({{10210, 0, {1, 3, 5, 0}}, {10220, 0, {0, 7, 0, 0, 0, 1234}}, {10220, 0, {0, 7, 0, 3, 0, 1000}}});
    const TLcfgSystem& system = rig.data->System();
    EXPECT_EQ(system.GetSwitch(3), 1);
    EXPECT_EQ(system.GetSwitch(5), 1);
    EXPECT_EQ(system.GetSwitch(6), 0);
    EXPECT_EQ(system.GetVariable(7), 999999);
}

TEST(GameServices, MessageOptionsAndFace)
{
    GameRig rig;
    rig.run({{10120, 0, {1, 0, 0, 1}}, {10130, 0, {3, 1, 1}, ""}});
    const TLcfgSystem& system = rig.data->System();
    EXPECT_EQ(system.MessageTransparent, 1);
    EXPECT_EQ(system.MessagePosition, 0);
    EXPECT_EQ(system.MessageAvoidsParty, 0);
    EXPECT_EQ(system.MessageEventsMove, 1);
    EXPECT_EQ(system.FaceIndex, 3);
    EXPECT_EQ(system.FaceRight, 1);
    EXPECT_EQ(system.FaceMirrored, 1);
}

TEST(GameServices, ActorCommandsReachTheActors)
{
    GameRig rig;
    TLcfgPlayerItem& aren = rig.data->Player().Get(1);
    ASSERT_EQ(aren.Hp, 100);
    // HP damage that cannot kill, an actor's level into a variable, a branch on the name.
    rig.run({{10460, 0, {1, 1, 1, 0, 500, 0}},
             {10220, 0, {0, 2, 0, 0, 5, 1, 0}},
             {10220, 0, {0, 3, 0, 0, 5, 1, 2}},
             {10610, 0, {2}, "Ria"},
             {12010, 0, {5, 2, 1}, "Ria"},
             {10220, 1, {0, 4, 0, 0, 0, 1}},
             {10, 1},
             {22011, 0}});
    // 500 damage against 100 HP stops at 1.
    EXPECT_EQ(aren.Hp, 1);
    const TLcfgSystem& system = rig.data->System();
    EXPECT_EQ(system.GetVariable(2), 5);
    // The HP was copied after the damage in the same script, hence 1 and not 100.
    EXPECT_EQ(system.GetVariable(3), 1);
    EXPECT_EQ(rig.data->Player().Get(2).Name(), "Ria");
    // The branch compares with the new name, so it is taken only because the rename ran before it.
    EXPECT_EQ(system.GetVariable(4), 1);
}

TEST(GameServices, AnActorThatDoesNotExistRaisesTheActorsMessage)
{
    GameRig rig;
    try {
        rig.run({{10490, 0, {1, 9}}});
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "無効な主人公が指定されました。");
    }
}

TEST(GameServices, ACallOfAMapEventThatDoesNotExistRaisesTheEventsMessage)
{
    GameRig rig;
    try {
        rig.run({{12330, 0, {1, 44, 1}}});
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "無効なイベントが指定されました。");
    }
}

} // namespace

namespace {

TEST(GameServices, PartyGoldItemsAndTimer)
{
    GameRig rig;
    rig.database.Item.Item(3);
    rig.run({{10310, 0, {0, 0, 500}},
             {10320, 0, {0, 0, 3, 0, 120}},
             {10330, 0, {0, 0, 2}},
             {10230, 0, {0, 0, 90}},
             {10230, 0, {1, 0, 0, 1, 0}},
             {10220, 0, {0, 1, 0, 0, 7, 0}},
             {10220, 0, {0, 2, 0, 0, 4, 3, 0}},
             {10220, 0, {0, 3, 0, 0, 7, 2}},
             {10220, 0, {0, 4, 0, 0, 7, 1}}});
    const TLcfgSystem& system = rig.data->System();
    EXPECT_EQ(system.GetVariable(1), 500);
    // 120 were added, but a stack stops at 99.
    EXPECT_EQ(system.GetVariable(2), 99);
    // Compared with the live party size, so the test doesn't depend on who is in the party at the
    // start.
    EXPECT_EQ(system.GetVariable(3), rig.data->PartyInfo().Size());
    EXPECT_TRUE(rig.data->PartyInfo().HasMember(2));
    EXPECT_EQ(system.GetVariable(4), 90);
    EXPECT_TRUE(rig.data->PartyInfo().TimerActive);
    EXPECT_TRUE(rig.data->PartyInfo().TimerVisible);
    try {
        rig.run({{10330, 0, {0, 0, 9}}});
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "無効な主人公が指定されました。");
    }
}

} // namespace
