#pragma once

#include "runtime/state/LGD_MapServices.h"

class KeyState;
class TLcfMessageWindow;
class TLcfgSaveData;

// The game's own map services: what the map state and its characters ask of the rest of the
// game, answered by the objects of the save data (the system state for switches, variables,
// scene, music, transitions and the system graphic; the screen effects, pictures and panorama;
// the map interpreter and the common events; the party info and the actors), the main form's
// message window and the start-up settings (test play).
class GameMapServices : public MapServices {
public:
    GameMapServices(TLcfgSaveData& saveData, const KeyState& keys) : m_saveData(saveData), m_keys(keys) {}

    bool Switch(int32_t id) const override;
    void SetSwitch(int32_t id, bool on) override;
    int32_t Variable(int32_t id) const override;
    int32_t FrameCounter() const override;
    uint8_t SceneNumber() const override;
    void SetSceneNumber(uint8_t scene) override;
    bool MenuAllowed() const override;
    void SetTeleportAllowed(bool allowed) override;
    void SetEscapeAllowed(bool allowed) override;
    void SetSaveAllowed(bool allowed) override;
    void SetBattleBackground(const std::string& name) override;
    std::string BattleBackground() const override;

    bool ItemHeldOrEquipped(int32_t item) const override;
    bool ActorInParty(int32_t actor) const override;
    int32_t TimerSeconds() const override;
    bool LeaderSprite(std::string& name, int32_t& index, bool& transparent) const override;
    void PartyStepped() override;
    bool TerrainDamage(int32_t amount) override;
    void AdvanceTimer() override;
    bool TimerShown(int32_t& frames) const override;
    bool PartyDefeated() const override;
    void RecoverParty() override;

    void PlaySound(const std::string& name, int32_t volume, int32_t tempo, int32_t balance) override;
    void PlayDecisionSound() override;
    bool CurrentMusic(TLcfMusic& music) const override;
    void PlayMusic(const TLcfMusic& music, bool fadeIn) override;
    void StartVehicleMusic(int32_t kind) override;
    void RestoreVehicleMusic() override;
    void SetVehicleReturnMusic(const TLcfMusic& music) override;
    void FadeOutMusic(int32_t milliseconds) override;
    void BattleStartAudio() override;
    void PlayGameOverMusic() override;
    void PlayInnMusic() override;
    bool InnMusicPlaying() const override;

    void FlashScreen(int32_t red, int32_t green, int32_t blue, int32_t strength, int32_t frames) override;
    void Scrolled(int32_t dx, int32_t dy) override;
    void ResetPanorama(int32_t scrollX, int32_t scrollY) override;
    void PlacePanorama(int32_t scrollX, int32_t scrollY) override;
    int32_t ShakeOffset() const override;
    void ApplyScreenTone(TVelinSheet& sheet) const override;

    // The message window the field shows (the main form hands it over once it exists).
    void SetMessageWindow(const TLcfMessageWindow* window) { m_message = window; }
    bool MessageVisible() const override;

    bool InterpreterRunning() const override;
    bool MessageAllowsMovement() const override;
    bool AutoStartCommonEventActive() const override;

    TLcfSystemGraphic* SystemGraphic() const override;
    // The battle scene gets the troop (escape allowed, a lost battle ends the game, a first
    // strike 1 in 32) and the field scene runs its battle start, through the scene host.
    void StartBattle(int32_t troop, const std::string& backdrop) override;
    uint8_t Transition(int32_t kind) const override;
    bool TestPlay() const override;
    bool DebugKeyHeld() const override;

private:
    TLcfgSaveData& m_saveData;
    const KeyState& m_keys;
    const TLcfMessageWindow* m_message = nullptr;
};
