#pragma once

#include <cstdint>
#include <string>

class TLcfMap;
class TLcfMusic;
class TLcfSystemGraphic;
class TVelinSheet;

// What the map state, its events, the player character and the vehicles ask of the rest of the
// game: switches and variables, the party, the interpreter, the message window, sound and the
// screen. The map state holds one of these; the game's own (GameWorldServices) reaches the real
// objects, tests give their own. Every operation has a do-nothing default, so a world runs on
// its own: nothing is held, nothing plays, no event is running.
class MapServices {
public:
    virtual ~MapServices() = default;

    // System state: switches and variables (1-based; out of range reads 0 / off).
    virtual bool Switch(int32_t id) const { return false; }
    virtual void SetSwitch(int32_t id, bool on) {}
    virtual int32_t Variable(int32_t id) const { return 0; }
    virtual int32_t FrameCounter() const { return 0; }
    virtual uint8_t SceneNumber() const { return 0; }
    virtual void SetSceneNumber(uint8_t scene) {}
    virtual bool MenuAllowed() const { return true; }
    virtual void SetTeleportAllowed(bool allowed) {}
    virtual void SetEscapeAllowed(bool allowed) {}
    virtual void SetSaveAllowed(bool allowed) {}
    // The battle background a map names ("" clears it).
    virtual void SetBattleBackground(const std::string& name) {}
    virtual std::string BattleBackground() const { return {}; }

    // Party and inventory.
    virtual bool ItemHeldOrEquipped(int32_t item) const { return false; }
    virtual bool ActorInParty(int32_t actor) const { return false; }
    virtual int32_t TimerSeconds() const { return 0; }
    // The leader's walking sprite; false when the party is empty.
    virtual bool LeaderSprite(std::string& name, int32_t& index, bool& transparent) const { return false; }
    // A step of the player character: the step counter and each member's per-step effects.
    virtual void PartyStepped() {}
    // Terrain damage (positive) or healing (negative) for every member; true when someone took
    // damage (the screen then flashes).
    virtual bool TerrainDamage(int32_t amount) { return false; }

    // The map interpreter and the message window.
    virtual bool InterpreterRunning() const { return false; }
    virtual bool MessageVisible() const { return false; }
    virtual bool MessageAllowsMovement() const { return false; }
    virtual bool AutoStartCommonEventActive() const { return false; }

    // Sound and music.
    virtual void PlaySound(const std::string& name, int32_t volume, int32_t tempo, int32_t balance) {}
    virtual void PlayDecisionSound() {}
    // The music playing now, and a change of it (fadeIn false plays it without fading in).
    virtual bool CurrentMusic(TLcfMusic& music) const { return false; }
    virtual void PlayMusic(const TLcfMusic& music, bool fadeIn) {}
    // Boarding vehicle kind 1 boat, 2 ship, 3 airship: the music playing is remembered and the
    // vehicle's music plays. Leaving plays the remembered music again (without fading in).
    virtual void StartVehicleMusic(int32_t kind) {}
    virtual void RestoreVehicleMusic() {}
    // Entering a map while riding: its music is what leaving the vehicle plays.
    virtual void SetVehicleReturnMusic(const TLcfMusic& music) {}

    // Screen effects, pictures and panorama.
    virtual void FlashScreen(int32_t red, int32_t green, int32_t blue, int32_t strength, int32_t frames) {}
    // The scroll moved by (dx, dy) in 1/16 pixel: the panorama, pictures and effects follow.
    virtual void Scrolled(int32_t dx, int32_t dy) {}
    // The panorama restarts at the scroll position (map load).
    virtual void ResetPanorama(int32_t scrollX, int32_t scrollY) {}
    // The panorama is placed at the scroll position (a transfer within the map).
    virtual void PlacePanorama(int32_t scrollX, int32_t scrollY) {}
    // The screen shake offset in pixels.
    virtual int32_t ShakeOffset() const { return 0; }
    // The screen's tint and flash, given to a sheet's secondary colour.
    virtual void ApplyScreenTone(TVelinSheet& sheet) const {}

    // The system graphic (vehicle shadow, timer digits), or null when there is none.
    virtual TLcfSystemGraphic* SystemGraphic() const { return nullptr; }

    // A random encounter with a troop: the battle's arguments (escape allowed, defeat ends the
    // game, a first strike 1 in 32) and the field scene's battle start.
    virtual void StartBattle(int32_t troop, const std::string& backdrop) {}

    // For the field scene.
    // The system's transition of that kind (TLcfSystem::Transition); 20 leaves the picture.
    virtual uint8_t Transition(int32_t kind) const { return 20; }
    // The timer's ticking (once a frame), and whether it shows with its frames left.
    virtual void AdvanceTimer() {}
    virtual bool TimerShown(int32_t& frames) const { return false; }
    // The battle's start: the music to restore afterwards, sound effects stopped, the battle
    // start sound and the battle music, the face cleared; then whether the screen was dark.
    virtual void BattleStartAudio() {}
    virtual void BattleScreenWasDark(bool dark) {}
    // Every party member is down (an empty party is not).
    virtual bool PartyDefeated() const { return false; }
    virtual void PlayGameOverMusic() {}
    // The inn: its music, whether it still plays without having looped, and the full recovery.
    virtual void PlayInnMusic() {}
    virtual bool InnMusicPlaying() const { return false; }
    virtual void RecoverParty() {}
    virtual void FadeOutMusic(int32_t milliseconds) {}
    // The debug key (F9) is held.
    virtual bool DebugKeyHeld() const { return false; }

    // Test play and the input (the game's input object when there is one).
    virtual bool TestPlay() const { return false; }
    // 0 none, 2 down, 4 left, 6 right, 8 up.
    virtual int InputDirection() const;
    // Buttons of TMultiInput newly pressed this frame, and held.
    virtual bool Triggered(uint16_t buttons) const;
    virtual bool Pressed(uint16_t buttons) const;

    // Loads map file `id` into file (the game reads "Map%.4d.lmu" from the game folder).
    virtual void LoadMapFile(TLcfMap& file, int32_t id);

    // Random numbers 0 .. n - 1 (n ≤ 0 gives 0).
    virtual int32_t Random(int32_t n);
};
