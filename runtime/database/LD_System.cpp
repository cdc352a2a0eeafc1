/*
 * Ties the chunk ids of the system settings, and of the battle-test party members inside them, to
 * their fields. In TLcfSystem::Describe the music, sound and transition ids are turned into array
 * indices by subtracting the first id of their run; the other ids go through a switch. Each Clear
 * sets the values that stand when a chunk is absent, so they have to match the defaults passed in
 * Describe.
 */
#include "runtime/database/LD_System.h"

#include "runtime/database/LD_SystemNames.h"

void TLcfTestPlayerItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // clang-format off
    switch (id) {
    case 1: d.Int(Actor, 1).Named("actor"); break;
    case 2: d.Int(Level, 1).Named("level"); break;
    // Ids 11-15 follow the slot order that Equipment uses, so slot 3, the helmet, is id 14.
    case 11: d.Int(Equip[0], 0).Named("weapon"); break;
    case 12: d.Int(Equip[1], 0).Named("shield"); break;
    case 13: d.Int(Equip[2], 0).Named("armour"); break;
    case 14: d.Int(Equip[3], 0).Named("helmet"); break;
    case 15: d.Int(Equip[4], 0).Named("accessory"); break;
    }
    // clang-format on
}

void TLcfTestPlayerItem::Clear()
{
    TCatalogItem::Clear();
    Actor = 1;
    Level = 1;
    Equip.fill(0);
}

int32_t TLcfTestPlayerItem::Equipment(int32_t slot) const
{
    return slot >= 0 && slot < 5 ? Equip[static_cast<size_t>(slot)] : 0;
}

void TLcfSystem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // Music takes ids 31-38, sounds 41-52 and transitions 61-66, none of which appear in the
    // switch below. Id 34 gives index 3, innMusic.
    if (id >= 31 && id < 31 + kMusicCount) {
        d.Object(MusicSettings[static_cast<size_t>(id - 31)]).Named(kSystemMusicNames[static_cast<size_t>(id - 31)]);
        return;
    }
    // Id 45 gives index 4, battleStartSound. The settings and the names share this index, so both
    // must keep the order of the Sound enum.
    if (id >= 41 && id < 41 + kSoundCount) {
        d.Object(SoundSettings[static_cast<size_t>(id - 41)]).Named(kSystemSoundNames[static_cast<size_t>(id - 41)]);
        return;
    }
    if (id >= 61 && id < 61 + kTransitionCount) {
        d.Byte(Transitions[static_cast<size_t>(id - 61)]).Named(kSystemTransitionNames[static_cast<size_t>(id - 61)]);
        return;
    }
    // clang-format off
    switch (id) {
    case 11: d.OptString(VehicleSheet[0]).Named("boatSheet"); break;
    case 12: d.OptString(VehicleSheet[1]).Named("shipSheet"); break;
    case 13: d.OptString(VehicleSheet[2]).Named("airshipSheet"); break;
    case 14: d.Int(VehicleIndex[0], 0).Named("boatIndex"); break;
    case 15: d.Int(VehicleIndex[1], 0).Named("shipIndex"); break;
    case 16: d.Int(VehicleIndex[2], 0).Named("airshipIndex"); break;
    case 17: d.OptString(TitlePicture).Named("titlePicture"); break;
    case 18: d.OptString(GameOverPicture).Named("gameOverPicture"); break;
    case 19: d.OptString(SystemGraphic).Named("systemGraphic"); break;
    case 21: d.Int(PartySize, 1).Named("partySize"); break;
    // The count comes from chunk 21, which has the lower id, and is passed along with the array
    // here.
    case 22: d.Array(Party, PartySize).Named("party"); break;
    case 71: d.Int(WindowTiled, 0).Named("windowTiled"); break;
    case 72: d.Int(MinchoFont, 0).Named("minchoFont"); break;
    case 81: d.Int(Unused81, 1).Named("unused81"); break;
    case 82: d.Byte(Unused82).Named("unused82"); break;
    case 84: d.OptString(BattleTestBackdrop).Named("battleTestBackdrop"); break;
    case 85: d.Object(BattleTestParty).Named("battleTestParty"); break;
    case 91: d.Int(SaveCount, 0).Named("saveCount"); break;
    }
    // clang-format on
}

void TLcfSystem::Clear()
{
    for (std::string& sheet : VehicleSheet) {
        sheet.clear();
    }
    VehicleIndex.fill(0);
    TitlePicture.clear();
    GameOverPicture.clear();
    SystemGraphic.clear();
    // Size and list are reset together: a party of one, holding actor 1. PartyMember(0) then gives
    // 1 and PartyMember(1) gives 0.
    PartySize = 1;
    Party.assign(1, 1);
    for (TLcfMusic& music : MusicSettings) {
        music.Clear();
    }
    for (TLcfSound& sound : SoundSettings) {
        sound.Clear();
    }
    Transitions.fill(0);
    WindowTiled = 0;
    MinchoFont = 0;
    Unused81 = 1;
    Unused82 = 1;
    BattleTestBackdrop.clear();
    BattleTestParty.Clear();
    SaveCount = 0;
}

int32_t TLcfSystem::PartyMember(int32_t index) const
{
    // Count and list come from separate chunks and may disagree, so both limit the index. With
    // PartySize 4 and two entries in Party, index 2 gives 0 instead of reading past the end.
    if (index < 0 || index >= PartySize || static_cast<size_t>(index) >= Party.size()) {
        return 0;
    }
    return Party[static_cast<size_t>(index)];
}
