/*
 * Checks that a full game state survives saving and loading, and that a failed load changes
 * nothing. Both tests move a SaveRig's save data off its defaults with one shared helper. The
 * first carries the bytes into a second save data on the same world and compares the images; the
 * second loads a hand-built file that breaks only in its last chunk. Comparing whole images also
 * catches differences in saved fields that no line here names.
 */
#include "runtime/state/SaveData.h"

#include <gtest/gtest.h>

#include "runtime/battle/Player.h"
#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/platform/Exception.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_CommonEvent.h"
#include "runtime/state/LGD_Event.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_Ship.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/LGD_Teleport.h"
#include "runtime/state/SaveDataHeader.h"
#include "tests/state/StateTestSupport.h"

using statetest::SaveRig;

namespace {

// Changes every saved object away from a new game's state, each in a few fields.
void changeEverything(TLcfgSaveData& data)
{
    TLcfgSystem& system = data.System();
    system.FrameCounter = 123456;
    system.SetSwitch(200, 1);
    system.SetVariable(50, -99);
    system.MessageTransparent = 1;
    // A new system has position 2 and party avoidance 1, so 0 is the changed value for both.
    system.MessagePosition = 0;
    system.MessageAvoidsParty = 0;
    system.MessageEventsMove = 1;
    system.FaceIndex = 5;
    system.FaceRight = 1;
    system.MusicStopped = 1;
    system.MusicOverride[TLcfSystem::BattleMusic].Name = "Fight";
    system.MemorisedMusic.Name = "Memory";
    system.SoundOverride[TLcfSystem::EvasionSound].Name = "Miss";
    system.TransitionOverride[TLcfSystem::BattleEndShow] = 4;
    system.SaveAllowed = 0;
    system.BackdropOverride = "Sky";
    system.SaveCount = 7;
    system.LastSaveSlot = 12;

    data.Screen().StartTint(50, 60, 70, 80, 30);
    data.Screen().StartShake(5, 5, 60);
    data.Picture().Picture(3)->X = 40.5;
    data.Party().X = 7;
    data.Party().Y = 4;
    data.Party().Direction = 3;
    data.Boat().MapId = 1;
    data.Boat().X = 2;
    data.Ship().MapId = 1;
    data.Ship().Y = 9;
    data.Airship().MapId = 1;
    data.Airship().X = 11;

    data.Player().Get(1).Level = 7;
    data.Player().Get(3).NameOverride = "Hero";

    TLcfgPartyInfo& party = data.PartyInfo();
    party.AddMember(4);
    party.AddItems(3, 12);
    party.AddItems(17, 99);
    party.AddGold(4321);
    party.SetTimer(90);
    party.StartTimer(true, true);
    party.CountBattle();
    party.CountVictory();
    party.CountEscape();
    party.CountDefeat();
    party.CountTurn();
    party.CountStep();

    data.Teleport().SetDestination(1, 3, 4, true, 5);
    data.Teleport().Escape().DestMap = 1;
    data.Map().Events.Get(2).X = 6;
    data.Scripter().WaitFrames = 30;
    data.CommonEvent().ByIndex(0).ParallelInterpreter.WaitFrames = 12;
}

} // namespace

TEST(SaveRoundTrip, AStateWithEveryObjectOffItsDefaultsComesBackByteForByte)
{
    SaveRig rig;
    const std::vector<uint8_t> fresh = rig.data->WriteImage();
    changeEverything(*rig.data);
    const std::vector<uint8_t> first = rig.data->SaveToMemory();

    // Each chunk but the panorama's (which has no chunks of its own) differs from a new game's.
    auto other = rig.Another();
    for (int32_t id = TLcfgSaveData::kFirstChunk; id <= TLcfgSaveData::kLastChunk; ++id) {
        if (id == 112) {
            continue;
        }
        // An object that changeEverything leaves alone fails here under its chunk number, so a
        // newly saved object needs a change added there.
        EXPECT_NE(statetest::saved(*rig.data->ChunkObject(id)), statetest::saved(*other->ChunkObject(id)))
            << "chunk " << id;
    }
    EXPECT_NE(first, fresh);

    other->LoadFromMemory(first);
    EXPECT_EQ(other->WriteImage(), first);
    EXPECT_EQ(other->System().GetVariable(50), -99);
    EXPECT_EQ(other->PartyInfo().Quantity(17), 99);
    // Actor 1 leads the party and was raised to level 7; the name override went to actor 3, who is
    // not a member.
    EXPECT_EQ(other->Header().LeaderName, "Actor1");
    EXPECT_EQ(other->Header().LeaderLevel, 7);
    EXPECT_EQ(other->Map().Events.Get(2).X, 6);
}

TEST(SaveRoundTrip, ADamagedSaveOfAFullStateLeavesItExactlyAsItWas)
{
    SaveRig rig;
    changeEverything(*rig.data);
    const std::vector<uint8_t> before = rig.data->WriteImage();

    // Another game's save whose system chunk comes last and is damaged inside: every other
    // object has loaded the other game when the error comes.
    TCatalogWriter out;
    {
        auto other = rig.Another();
        // Another() only connects the world, so the map has to be entered before the chunks can
        // describe a game on map 1.
        rig.EnterMap(*other);
        other->PartyInfo().AddGold(5);
        WriteString(out, TLcfgSaveData::kMagic);
        for (int32_t id = 100; id <= 114; ++id) {
            if (id == 101) {
                continue;
            }
            const std::vector<uint8_t> chunk = statetest::saved(*other->ChunkObject(id));
            WriteNumber(out, static_cast<uint32_t>(id));
            WriteNumber(out, static_cast<uint32_t>(chunk.size()));
            out.WriteBytes(chunk);
        }
        std::vector<uint8_t> system = statetest::saved(other->System());
        // The last byte is the 0 that ends the record. It has to go before another chunk can
        // follow, and the inserted bytes bring their own: chunk 75, size 3, holding field 1, size
        // 9 and a lone 'x', then the closing 0.
        system.pop_back();
        // The current music's record claims a name of 9 bytes inside its 3-byte chunk.
        system.insert(system.end(), {75, 3, 1, 9, 'x', 0});
        WriteNumber(out, 101);
        // The size is that of the damaged bytes, so the outer framing stays correct and the error
        // arises only inside the music record, after chunks 100 and 102 to 114.
        WriteNumber(out, static_cast<uint32_t>(system.size()));
        out.WriteBytes(system);
    }

    EXPECT_THROW(rig.data->LoadFromMemory(out.Vector()), EReadError);
    EXPECT_EQ(rig.data->WriteImage(), before);
    // The other game held 5 gold, so a party chunk that was not rolled back would show here.
    EXPECT_EQ(rig.data->PartyInfo().Gold, 4321);
}
