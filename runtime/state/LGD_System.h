#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/catalog/Catalog.h"
#include "runtime/database/LD_Sound.h"
#include "runtime/database/LD_System.h"

class TLcfSystemGraphic;
class TVelinSheet;

// The global game state that is not about the party, maps or battlers: the scene number and
// frame counter, switches and variables, the system graphic and message-window options, the face
// of the message window, the music playing and remembered, the game's overrides of the
// database's music, sounds and transitions, permissions and the save counters. It plays all
// music and the system's sounds through the audio library.
//
// Overrides: a music or sound override with an empty name, or a transition override of 255,
// stands for the database's entry; setting a value equal to the database's clears the override,
// so a later change of the database still shows through.
class TLcfgSystem : public TCatalogBaseItem {
public:
    using Music = TLcfSystem::Music;
    using Sound = TLcfSystem::Sound;
    using Transition = TLcfSystem::Transition;
    static constexpr int kMusicCount = TLcfSystem::kMusicCount;
    static constexpr int kSoundCount = TLcfSystem::kSoundCount;
    static constexpr int kTransitionCount = TLcfSystem::kTransitionCount;
    // A transition override that stands for the database's transition.
    static constexpr uint8_t kDatabaseTransition = 255;
    // The face picture's cell size.
    static constexpr int kFaceSize = 48;

    // Whether the system graphic and the face are loaded. Tools that only simulate battles turn
    // it off (they draw nothing and may run without the game's files); the game leaves it on.
    static inline bool LoadPictures = true;

    // The fields at their defaults (Clear also loads the graphic and reserves the sounds).
    TLcfgSystem();
    ~TLcfgSystem() override;

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 132; }
    // A new game's state; then the system graphic from the database, the four menu sounds
    // reserved and the face cleared (not while loading: Loaded reloads what the file says).
    void Clear() override;

    // ---- switches and variables, numbered from 1 ----
    // The highest switch or variable number held. A game's own tables hold a few thousand; a
    // script can still name any number (a variable's value used as a variable number), and
    // without a ceiling a write to number 2,000,000,000 would try to allocate gigabytes.
    static constexpr int32_t kMaxHeld = 1'000'000;
    // 0 for numbers below 1 or above the number held.
    int32_t GetSwitch(int32_t n) const;
    // Ignored for numbers below 1 or above kMaxHeld; grows the switches to n first when needed.
    void SetSwitch(int32_t n, int32_t value);
    // New switches are off; a count above kMaxHeld holds kMaxHeld.
    void SetSwitchCount(int32_t count);
    int32_t GetVariable(int32_t n) const;
    void SetVariable(int32_t n, int32_t value);
    void SetVariableCount(int32_t count);

    // ---- system graphic ----
    // The override when its name is set, else the database's.
    std::string SystemGraphicName() const;
    int32_t SystemGraphicBackground() const;
    int32_t SystemGraphicFont() const;
    // Stores the override (cleared when all three equal the database's), then reloads the graphic.
    void SetSystemGraphic(const std::string& name, int32_t background, int32_t font);
    // Loads the system graphic with the effective name, background mode and font.
    void ReloadSystemGraphic();
    TLcfSystemGraphic& SystemGraphic() { return *m_systemGraphic; }

    // ---- face of the message window ----
    // The 48 x 48 cell of FaceIndex from the face sheet (mirrored when asked), or a clear face.
    void LoadFace();
    // A face name is set and an event message is on screen.
    bool FaceShown() const;
    TVelinSheet& FaceSheet() { return *m_faceSheet; }

    // ---- music and sounds ----
    static std::string MusicPath(std::string_view name);
    static std::string SoundPath(std::string_view name);
    // Starts the music unless the same music is playing (force restarts it); volume, tempo and
    // balance are always applied. It becomes the current music.
    void PlayMusic(const TLcfMusic& music, bool force = false);
    // Fades out the music when it is not stopped already.
    void FadeOutMusic(int32_t milliseconds);
    void StopMusic();
    // Nothing for "(OFF)".
    static void PlaySound(const TLcfSound& sound);

    // The effective system music, sound and transition (override or the database's).
    // The override or the database's record (valid until either changes).
    const TLcfMusic& SystemMusic(Music which) const;
    void SetSystemMusic(Music which, const TLcfMusic& music);
    const TLcfSound& SystemSound(Sound which) const;
    // Cursor, decision, cancel and buzzer: the old sound's reservation is released before the
    // change and the new one reserved after it.
    void SetSystemSound(Sound which, const TLcfSound& sound);
    uint8_t SystemTransition(Transition which) const;
    void SetSystemTransition(Transition which, uint8_t value);
    // Plays the effective system music or sound.
    void PlaySystemMusic(Music which, bool force = false) { PlayMusic(SystemMusic(which), force); }
    // Copies the five fields of a music (records are not copyable).
    static void CopyMusic(TLcfMusic& to, const TLcfMusic& from);
    void PlaySystemSound(Sound which) const { PlaySound(SystemSound(which)); }
    // Reserves cursor, decision, cancel and buzzer (overrides count).
    void ReserveMenuSounds() const;

    // ---- the saved fields ----
    uint8_t Scene = 0;        // the current scene number (1)
    int32_t FrameCounter = 0; // main-loop iterations (11)

    std::string SystemGraphicOverride;           // (21) empty: the database's
    int32_t SystemGraphicBackgroundOverride = 0; // (22) 0 stretched, otherwise tiled
    int32_t SystemGraphicFontOverride = 0;       // (23) 0 gothic, otherwise mincho

    int32_t SwitchCount = 0;        // (31)
    std::vector<uint8_t> Switches;  // (32) 0 off, 1 on
    int32_t VariableCount = 0;      // (33)
    std::vector<int32_t> Variables; // (34)

    int32_t MessageTransparent = 0; // (41) 1: no window background
    int32_t MessagePosition = 2;    // (42) 0 top, 1 middle, 2 bottom
    uint8_t MessageAvoidsParty = 1; // (43)
    uint8_t MessageEventsMove = 0;  // (44) events keep moving while a message shows

    std::string FaceName;          // (51) folder "FaceSet"; empty: no face
    int32_t FaceIndex = 0;         // (52) x = (index mod 4) * 48, y = (index div 4) * 48
    int32_t FaceRight = 0;         // (53) non-zero: on the right
    uint8_t FaceMirrored = 0;      // (54)
    uint8_t EventMessageShown = 0; // (55) the face is drawn only while this is set

    uint8_t MusicStopped = 0; // (61) faded out or stopped since the last play

    // Overrides of the database's system music, by TLcfSystem::Music (71-74, 79-82).
    std::array<TLcfMusic, kMusicCount> MusicOverride;
    TLcfMusic CurrentMusic;      // (75) what is playing
    TLcfMusic VehicleMusic;      // (76) to restore after leaving a vehicle
    TLcfMusic BattleReturnMusic; // (77) to restore after a battle
    TLcfMusic MemorisedMusic;    // (78)
    // Overrides of the twelve system sounds, by TLcfSystem::Sound (91-102).
    std::array<TLcfSound, kSoundCount> SoundOverride;
    // Overrides of the six transitions, by TLcfSystem::Transition (111-116); 255: the database's.
    std::array<uint8_t, kTransitionCount> TransitionOverride{};

    uint8_t TeleportAllowed = 1;  // (121)
    uint8_t EscapeAllowed = 1;    // (122)
    uint8_t SaveAllowed = 1;      // (123)
    uint8_t MenuAllowed = 1;      // (124)
    std::string BackdropOverride; // (125) empty: the terrain's

    int32_t SaveCount = 0;    // (131) incremented by every save
    int32_t LastSaveSlot = 1; // (132)

protected:
    void Loaded() override;

private:
    void setDefaults();

    std::unique_ptr<TLcfSystemGraphic> m_systemGraphic;
    std::unique_ptr<TVelinSheet> m_faceSheet;
};
