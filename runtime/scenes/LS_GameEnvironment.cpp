/*
 * Answers the scenes' questions and requests by passing them on to the state objects of the
 * current save data. The two helpers below look that data up on every call, so nothing is cached
 * here and a change is seen by the next caller. The host is needed just for what lies outside the
 * save data: finding a scene object and closing the main form. Slot summaries, teleports and the
 * music restart add steps of their own; the other methods are mostly plain forwarding.
 */
#include "runtime/scenes/LS_GameEnvironment.h"

#include "runtime/app/MainLoop.h"
#include "runtime/battle/Player.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/platform/Exception.h"
#include "runtime/scenes/GameWindows.h"
#include "runtime/scenes/LS_Field.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/LGD_Teleport.h"
#include "runtime/state/SaveData.h"
#include "runtime/state/SaveDataHeader.h"

namespace {

// Current() must not be null: it is dereferenced unchecked, so no method that reads state may run
// before the save data exists.
TLcfgSaveData& saveData()
{
    return *TLcfgSaveData::Current();
}

TLcfgSystem& systemState()
{
    return saveData().System();
}

} // namespace

TLcfSystemGraphic& TLcfGameEnvironment::SystemGraphic()
{
    return systemState().SystemGraphic();
}

// Translates the scenes' sound names into those of the system state. There is no default branch,
// so a value outside the five cases plays nothing.
void TLcfGameEnvironment::PlaySystemSound(SystemSound sound)
{
    switch (sound) {
    case SystemSound::Cursor:
        systemState().PlaySystemSound(TLcfSystem::CursorSound);
        break;
    case SystemSound::Decision:
        systemState().PlaySystemSound(TLcfSystem::DecisionSound);
        break;
    case SystemSound::Cancel:
        systemState().PlaySystemSound(TLcfSystem::CancelSound);
        break;
    case SystemSound::Buzzer:
        systemState().PlaySystemSound(TLcfSystem::BuzzerSound);
        break;
    case SystemSound::ItemUse:
        systemState().PlaySystemSound(TLcfSystem::ItemUseSound);
        break;
    }
}

void TLcfGameEnvironment::PlaySound(const TLcfSound& sound)
{
    TLcfgSystem::PlaySound(sound);
}

uint8_t TLcfGameEnvironment::SceneNumber() const
{
    return systemState().Scene;
}

void TLcfGameEnvironment::SetSceneNumber(uint8_t number)
{
    systemState().Scene = number;
}

// Returns a snapshot by value: later changes to the system state do not reach settings a caller
// already holds. The integer flags become bools, and anything other than 0 counts as true.
TLcfMessageSettings TLcfGameEnvironment::MessageSettings() const
{
    TLcfgSystem& system = systemState();
    TLcfMessageSettings settings;
    settings.Position = system.MessagePosition;
    settings.AvoidPlayer = system.MessageAvoidsParty != 0;
    settings.Transparent = system.MessageTransparent != 0;
    settings.FaceShown = system.FaceShown();
    settings.FaceRight = system.FaceRight != 0;
    return settings;
}

TVelinSheet* TLcfGameEnvironment::FaceSheet()
{
    return &systemState().FaceSheet();
}

std::optional<int> TLcfGameEnvironment::PlayerScreenY() const
{
    return saveData().Party().ScreenY();
}

// Actor 0 stands for the party leader, the member at position 0. With an empty party there is no
// leader, and the call throws instead of returning an empty name.
std::string TLcfGameEnvironment::ActorName(int actor) const
{
    if (actor == 0) {
        if (TLcfgPlayerItem* leader = saveData().PartyInfo().MemberAt(0)) {
            return leader->Name();
        }
        throw Exception("無効な主人公が指定されました。");
    }
    // The actor table raises its own message for a number that names no actor.
    return saveData().Player().Get(actor).Name();
}

int TLcfGameEnvironment::Variable(int number) const
{
    return systemState().GetVariable(number);
}

void TLcfGameEnvironment::SetVariable(int number, int value)
{
    systemState().SetVariable(number, value);
}

int TLcfGameEnvironment::Gold() const
{
    return saveData().PartyInfo().Gold;
}

// Gives null when the host's object for the number is not a TLcfScene, so callers have to test the
// result.
TLcfScene* TLcfGameEnvironment::SceneObject(uint8_t number)
{
    return dynamic_cast<TLcfScene*>(m_host.Scene(number));
}

void TLcfGameEnvironment::PlayTitleMusic()
{
    systemState().PlaySystemMusic(TLcfSystem::TitleMusic);
}

void TLcfGameEnvironment::FadeOutMusic(int milliseconds)
{
    systemState().FadeOutMusic(milliseconds);
}

void TLcfGameEnvironment::StopMusic()
{
    systemState().StopMusic();
}

void TLcfGameEnvironment::RestartCurrentMusic()
{
    TLcfgSystem& system = systemState();
    TLcfMusic music;
    // Works on a copy, so that setting FadeIn to 0 for this playback leaves the fade stored in
    // CurrentMusic as it was.
    TLcfgSystem::CopyMusic(music, system.CurrentMusic);
    music.FadeIn = 0;
    system.PlayMusic(music, true);
}

bool TLcfGameEnvironment::ReadSlotSummary(int slot, TLcfSlotSummary& summary)
{
    // Cleared before the load, so a slot that cannot be read leaves a blank summary and not the
    // values of the slot read before it.
    summary = TLcfSlotSummary{};
    if (!saveData().LoadHeader(slot)) {
        return false;
    }
    // LoadHeader leaves its result in the save data's own header, so the fields are copied out
    // here and the summary stays independent of later loads.
    const TLcfgSaveHeader& header = saveData().Header();
    summary.SaveTime = header.SaveTime;
    summary.LeaderName = header.LeaderName;
    summary.LeaderLevel = header.LeaderLevel;
    summary.LeaderHp = header.LeaderHp;
    for (int i = 0; i < TLcfSlotSummary::kFaces; ++i) {
        summary.FaceName[static_cast<size_t>(i)] = header.FaceName[static_cast<size_t>(i)];
        summary.FaceIndex[static_cast<size_t>(i)] = header.FaceIndex[static_cast<size_t>(i)];
    }
    return true;
}

int TLcfGameEnvironment::LastSaveSlot() const
{
    return systemState().LastSaveSlot;
}

void TLcfGameEnvironment::SetLastSaveSlot(int slot)
{
    systemState().LastSaveSlot = slot;
}

// Raises the counter in memory; writing a slot is a separate call to SaveSlot.
void TLcfGameEnvironment::CountSave()
{
    ++systemState().SaveCount;
}

bool TLcfGameEnvironment::SaveAllowed() const
{
    return systemState().SaveAllowed != 0;
}

void TLcfGameEnvironment::SaveSlot(int slot)
{
    saveData().SaveGame(slot);
}

void TLcfGameEnvironment::LoadSlot(int slot)
{
    saveData().LoadGame(slot);
}

void TLcfGameEnvironment::NewGame()
{
    saveData().NewGame();
}

void TLcfGameEnvironment::RefreshMapPages()
{
    saveData().Map().RefreshPages();
}

std::vector<std::string> TLcfGameEnvironment::TeleportNames() const
{
    std::vector<std::string> names;
    TLcfgTeleport& list = saveData().Teleport();
    // Entry 0 is left out, so name 0 belongs to entry 1: a list of 3 entries gives 2 names, and a
    // list of 0 or 1 gives none. TeleportParty counts from entry 0, so a caller must add 1 to a
    // position in this result.
    for (int32_t i = 1; i < list.Count(); ++i) {
        const TLcfMapTreeItem* node =
            saveData().MapTree != nullptr ? saveData().MapTree->Find(list.GetAt(i).DestMap) : nullptr;
        // An unknown map still adds an empty name. Skipping it would shift the later names against
        // their entries.
        names.push_back(node != nullptr ? node->Name : std::string());
    }
    return names;
}

void TLcfGameEnvironment::TeleportParty(int destination)
{
    TLcfgTeleport& list = saveData().Teleport();
    // A destination outside the list is ignored and the party stays where it is.
    if (destination < 0 || destination >= list.Count()) {
        return;
    }
    TLcfgTeleport::GoTo(list.GetAt(destination));
    // The party is moved first, and then the field scene, if the host has one, settles the map.
    if (auto* field = dynamic_cast<TLcfFieldScene*>(m_host.Scene(SceneNumber::Field))) {
        field->SettleMap();
    }
}

void TLcfGameEnvironment::RequestShutdown()
{
    m_host.CloseMainForm();
}
