// The scenes' environment over the running game's state.
#include "runtime/scenes/LS_GameEnvironment.h"

#include "runtime/app/MainLoop.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/SaveData.h"

#include <gtest/gtest.h>

TEST(GameEnvironment, ActorZeroNamesTheLeaderAndAnEmptyPartyRaises)
{
    TLcfDataBase database;
    database.Player.Item(1).Name = "Aren";
    database.Player.Item(2).Name = "Lysa";
    TLcfgSaveData data;
    NullMainLoopHost host;
    TLcfGameEnvironment environment(host);
    // The message code for actor 0 with nobody in the party: the actors' own message.
    while (data.PartyInfo().MemberAt(0) != nullptr) {
        data.PartyInfo().RemoveMember(data.PartyInfo().MemberId(0));
    }
    try {
        environment.ActorName(0);
        FAIL() << "no leader to name";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "無効な主人公が指定されました。");
    }
    data.PartyInfo().AddMember(2);
    data.PartyInfo().AddMember(1);
    EXPECT_EQ(environment.ActorName(0), "Lysa");
    EXPECT_EQ(environment.ActorName(1), "Aren");
    EXPECT_THROW(environment.ActorName(9), std::exception);
}
