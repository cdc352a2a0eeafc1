/*
 * Answers what the map state and its characters ask by forwarding each request to the live objects
 * of the save data, turning stored integer flags into bool on the way. The object keeps no game
 * state of its own, only references and a message window pointer that stays null until one is
 * handed over. Party operations walk the member slots and pass over null ones. Music calls follow
 * an order: the current tune is copied to a return field before a vehicle or battle tune replaces
 * it.
 */
#include "runtime/state/LGD_MapGameServices.h"

#include "runtime/app/StartupSettings.h"
#include "runtime/audio/Tonvex.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_Sound.h"
#include "runtime/graphics/GR_Panorama.h"
#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/graphics/GR_ScreenColors.h"
#include "runtime/platform/KeyState.h"
#include "runtime/platform/VirtualKeys.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/script/ScriptSceneHost.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_CommonEvent.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"

bool GameMapServices::Switch(int32_t id) const
{
    return m_saveData.System().GetSwitch(id) != 0;
}

void GameMapServices::SetSwitch(int32_t id, bool on)
{
    m_saveData.System().SetSwitch(id, on ? 1 : 0);
}

int32_t GameMapServices::Variable(int32_t id) const
{
    return m_saveData.System().GetVariable(id);
}

int32_t GameMapServices::FrameCounter() const
{
    return m_saveData.System().FrameCounter;
}

uint8_t GameMapServices::SceneNumber() const
{
    return m_saveData.System().Scene;
}

void GameMapServices::SetSceneNumber(uint8_t scene)
{
    m_saveData.System().Scene = scene;
}

bool GameMapServices::MenuAllowed() const
{
    return m_saveData.System().MenuAllowed != 0;
}

void GameMapServices::SetTeleportAllowed(bool allowed)
{
    m_saveData.System().TeleportAllowed = allowed;
}

void GameMapServices::SetEscapeAllowed(bool allowed)
{
    m_saveData.System().EscapeAllowed = allowed;
}

void GameMapServices::SetSaveAllowed(bool allowed)
{
    m_saveData.System().SaveAllowed = allowed;
}

void GameMapServices::SetBattleBackground(const std::string& name)
{
    m_saveData.System().BackdropOverride = name;
}

std::string GameMapServices::BattleBackground() const
{
    return m_saveData.System().BackdropOverride;
}

bool GameMapServices::ItemHeldOrEquipped(int32_t item) const
{
    return m_saveData.PartyInfo().HasItem(item);
}

bool GameMapServices::ActorInParty(int32_t actor) const
{
    return m_saveData.PartyInfo().HasMember(actor);
}

int32_t GameMapServices::TimerSeconds() const
{
    return m_saveData.PartyInfo().TimerSeconds();
}

// Takes the sprite from member slot 0. When that slot is empty it returns false and leaves all
// three outputs as they were, so the caller must test the result before using them.
bool GameMapServices::LeaderSprite(std::string& name, int32_t& index, bool& transparent) const
{
    const TLcfgPlayerItem* leader = m_saveData.PartyInfo().MemberAt(0);
    if (leader == nullptr) {
        return false;
    }
    name = leader->CharSetName();
    index = leader->CharIndex();
    transparent = leader->CharTransparency() != 0;
    return true;
}

// The step is counted once for the whole party, while the walking effect is applied to each member
// separately.
void GameMapServices::PartyStepped()
{
    TLcfgPartyInfo& party = m_saveData.PartyInfo();
    party.CountStep();
    for (int32_t i = 0; i < party.Size(); ++i) {
        if (TLcfgPlayerItem* member = party.MemberAt(i)) {
            member->WalkingDamage();
        }
    }
}

// The sign of amount picks the branch for each member: -5 heals everyone by 5, while 5 takes 5 HP
// from those whose NoTerrainDamage is not set. That protection is asked only on the damage side,
// so it never blocks healing.
bool GameMapServices::TerrainDamage(int32_t amount)
{
    TLcfgPartyInfo& party = m_saveData.PartyInfo();
    for (int32_t i = 0; i < party.Size(); ++i) {
        TLcfgPlayerItem* member = party.MemberAt(i);
        if (member == nullptr) {
            continue;
        }
        if (amount < 0) {
            member->HealHp(-amount);
        } else if (!member->NoTerrainDamage()) {
            // Kill::Allowed is passed because damage from the ground may bring a member down,
            // which PartyDefeated can then report.
            member->DamageHp(amount, TLcfgUnitItem::Kill::Allowed);
        }
    }
    return amount > 0;
}

void GameMapServices::AdvanceTimer()
{
    m_saveData.PartyInfo().TickTimer();
}

// The frames left are written even when the result is false. The timer shows only if it is both
// active and visible, so one that runs hidden gives false.
bool GameMapServices::TimerShown(int32_t& frames) const
{
    const TLcfgPartyInfo& party = m_saveData.PartyInfo();
    frames = party.TimerFrames;
    return party.TimerActive != 0 && party.TimerVisible != 0;
}

bool GameMapServices::PartyDefeated() const
{
    const TLcfgPartyInfo& party = m_saveData.PartyInfo();
    // Without this test an empty party would fall through the loop, find nobody alive and count as
    // defeated.
    if (party.Size() == 0) {
        return false;
    }
    for (int32_t i = 0; i < party.Size(); ++i) {
        // One living member settles the answer, so the scan stops there. A null slot counts as
        // neither alive nor a reason to stop.
        if (const TLcfgPlayerItem* member = party.MemberAt(i); member != nullptr && member->Alive()) {
            return false;
        }
    }
    return true;
}

void GameMapServices::RecoverParty()
{
    TLcfgPartyInfo& party = m_saveData.PartyInfo();
    for (int32_t i = 0; i < party.Size(); ++i) {
        if (TLcfgPlayerItem* member = party.MemberAt(i)) {
            member->FullRecovery();
        }
    }
}

void GameMapServices::PlaySound(const std::string& name, int32_t volume, int32_t tempo, int32_t balance)
{
    TLcfSound sound;
    sound.Name = name;
    sound.Volume = volume;
    sound.Tempo = tempo;
    sound.Balance = balance;
    TLcfgSystem::PlaySound(sound);
}

void GameMapServices::PlayDecisionSound()
{
    m_saveData.System().PlaySystemSound(TLcfSystem::DecisionSound);
}

// Copies the system's record into the caller's object, so the caller can keep the tune after the
// current music changes. There is always a record to copy here, hence the constant true.
bool GameMapServices::CurrentMusic(TLcfMusic& music) const
{
    TLcfgSystem::CopyMusic(music, m_saveData.System().CurrentMusic);
    return true;
}

void GameMapServices::PlayMusic(const TLcfMusic& music, bool fadeIn)
{
    // With fadeIn the record is passed on unchanged, so its own FadeIn value decides how the tune
    // comes in.
    if (fadeIn) {
        m_saveData.System().PlayMusic(music);
        return;
    }
    // The caller's record is const and may be a stored one, such as VehicleMusic, so the fade-in
    // is zeroed on a local copy and the original keeps its value.
    TLcfMusic now;
    TLcfgSystem::CopyMusic(now, music);
    now.FadeIn = 0;
    m_saveData.System().PlayMusic(now);
}

void GameMapServices::StartVehicleMusic(int32_t kind)
{
    TLcfgSystem& system = m_saveData.System();
    // This copy has to come before the vehicle's tune starts, or the vehicle's own music could be
    // what RestoreVehicleMusic later brings back.
    TLcfgSystem::CopyMusic(system.VehicleMusic, system.CurrentMusic);
    static constexpr TLcfSystem::Music kMusic[] = {TLcfSystem::BoatMusic, TLcfSystem::ShipMusic,
                                                   TLcfSystem::AirshipMusic};
    // Kinds count from 1 and the table from 0, so kind 2 reads kMusic[1], the ship's tune. Any
    // other kind starts nothing, though the current music has been remembered by then.
    if (kind >= 1 && kind <= 3) {
        system.PlaySystemMusic(kMusic[kind - 1]);
    }
}

// Plays whatever VehicleMusic holds: the tune saved by StartVehicleMusic, or the one
// SetVehicleReturnMusic has put in its place since.
void GameMapServices::RestoreVehicleMusic()
{
    PlayMusic(m_saveData.System().VehicleMusic, false);
}

void GameMapServices::SetVehicleReturnMusic(const TLcfMusic& music)
{
    TLcfgSystem::CopyMusic(m_saveData.System().VehicleMusic, music);
}

void GameMapServices::FadeOutMusic(int32_t milliseconds)
{
    m_saveData.System().FadeOutMusic(milliseconds);
}

void GameMapServices::BattleStartAudio()
{
    TLcfgSystem& system = m_saveData.System();
    // The battle's end plays this again, so the field keeps its tune across the fight.
    TLcfgSystem::CopyMusic(system.BattleReturnMusic, system.CurrentMusic);
    // Effects are stopped before the battle start sound is played; in the reverse order the stop
    // would cut off that sound too.
    TonvexStopSound();
    system.PlaySystemSound(TLcfSystem::BattleStartSound);
    // From its start, without a fade-in.
    TLcfMusic music;
    // Works on a copy so that clearing the fade-in does not alter the battle music kept in the
    // system state.
    TLcfgSystem::CopyMusic(music, system.SystemMusic(TLcfSystem::BattleMusic));
    music.FadeIn = 0;
    system.PlayMusic(music, true);
    // The face fields are emptied first and LoadFace is called last, so that it works from the
    // cleared values rather than the face of an earlier message.
    system.FaceName.clear();
    system.FaceIndex = 0;
    system.FaceRight = 0;
    system.FaceMirrored = 0;
    system.LoadFace();
}

void GameMapServices::PlayGameOverMusic()
{
    m_saveData.System().PlaySystemMusic(TLcfSystem::GameOverMusic);
}

void GameMapServices::PlayInnMusic()
{
    m_saveData.System().PlaySystemMusic(TLcfSystem::InnMusic, true);
}

void GameMapServices::FlashScreen(int32_t red, int32_t green, int32_t blue, int32_t strength, int32_t frames)
{
    m_saveData.Screen().StartFlash(red, green, blue, strength, frames);
}

// The same offset goes to screen effects, pictures and panorama in one call, which keeps the three
// in step with the map; leaving one out would let it drift against the others.
void GameMapServices::Scrolled(int32_t dx, int32_t dy)
{
    m_saveData.Screen().Scroll(dx, dy);
    m_saveData.Picture().Scroll(dx, dy);
    m_saveData.Panorama().Scroll(dx, dy);
}

void GameMapServices::ResetPanorama(int32_t scrollX, int32_t scrollY)
{
    m_saveData.Panorama().EnterMap();
}

void GameMapServices::PlacePanorama(int32_t scrollX, int32_t scrollY)
{
    m_saveData.Panorama().Place();
}

int32_t GameMapServices::ShakeOffset() const
{
    return m_saveData.Screen().ShakeX();
}

void GameMapServices::ApplyScreenTone(TVelinSheet& sheet) const
{
    ApplyScreenColors(sheet, m_saveData.Screen().Colors());
}

// The pointer is tested first because there may be no window yet. A window that is set but not
// created also counts as not visible.
bool GameMapServices::MessageVisible() const
{
    return m_message != nullptr && m_message->IsCreated();
}

bool GameMapServices::InterpreterRunning() const
{
    return m_saveData.Scripter().IsRunning();
}

bool GameMapServices::MessageAllowsMovement() const
{
    return m_saveData.System().MessageEventsMove != 0;
}

bool GameMapServices::AutoStartCommonEventActive() const
{
    return FirstActiveAutoStart() != nullptr;
}

bool GameMapServices::InnMusicPlaying() const
{
    // The inn waits while its tune plays and has not come round to its start again.
    return TonvexGetMusicPlaying() != 0 && TonvexGetMusicLooping() == 0;
}

TLcfSystemGraphic* GameMapServices::SystemGraphic() const
{
    return &m_saveData.System().SystemGraphic();
}

uint8_t GameMapServices::Transition(int32_t kind) const
{
    // The range is checked before the cast, so a kind such as -1 never reaches the system's lookup
    // as an invalid enum value and yields kNoTransition instead.
    if (kind < 0 || kind >= TLcfSystem::kTransitionCount) {
        return TLcfSystem::kNoTransition;
    }
    return m_saveData.System().SystemTransition(static_cast<TLcfSystem::Transition>(kind));
}

bool GameMapServices::TestPlay() const
{
    return IsTestPlay;
}

bool GameMapServices::DebugKeyHeld() const
{
    return m_keys.isDown(vk::F9);
}

void GameMapServices::StartBattle(int32_t troop, const std::string& backdrop)
{
    TLcfBattleRequest request;
    request.Troop = troop;
    request.Backdrop = backdrop;
    request.EscapeAllowed = true;
    request.DefeatContinues = false;
    // Random gives 0 to 31 here, and only one of those 32 values grants the first strike.
    request.FirstStrike = Random(32) == 0;
    SceneCommandHost().StartBattle(request);
}
