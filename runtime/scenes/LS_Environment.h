#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TLcfScene;
class TLcfSound;
class TLcfSystemGraphic;
class TVelinSheet;

// The four sounds of the system that every window and scene plays.
enum class SystemSound { Cursor, Decision, Cancel, Buzzer, ItemUse };

// The message options of the system state that the message window reads when a page starts.
struct TLcfMessageSettings {
    int Position = 2; // 0 top, 1 middle, 2 bottom
    bool AvoidPlayer = true;
    bool Transparent = false;
    bool FaceShown = false;
    bool FaceRight = false;
};

// What the save and load screens show of a slot without loading it (its save header).
struct TLcfSlotSummary {
    static constexpr int kFaces = 4;
    // Days since 30 December 1899; 0 for an empty or unreadable slot.
    double SaveTime = 0;
    std::string LeaderName;
    int LeaderLevel = 0;
    int LeaderHp = 0;
    // Face file and index of party members 1 ... 4 (empty names for absent members).
    std::array<std::string, kFaces> FaceName;
    std::array<int, kFaces> FaceIndex{};
};

// What the windows and scenes need of the rest of the game, in one place: the game-state objects
// (system state, party, actors) live in the save data, the field scene knows where the player
// stands. The main form installs the game's own environment; tests install small fakes, so every
// window can be driven without a whole game.
class TLcfSceneEnvironment {
public:
    virtual ~TLcfSceneEnvironment() = default;

    virtual TLcfSystemGraphic& SystemGraphic() = 0;
    // The system state's current sound of that kind (its override, else the database's).
    virtual void PlaySystemSound(SystemSound sound) = 0;
    // Any sound of the data (a skill's, an animation's).
    virtual void PlaySound(const TLcfSound& sound) = 0;

    // The scene byte of the system state.
    virtual uint8_t SceneNumber() const = 0;
    virtual void SetSceneNumber(uint8_t number) = 0;

    virtual TLcfMessageSettings MessageSettings() const = 0;
    // The system state's 48 x 48 face picture (mirrored already when asked to be).
    virtual TVelinSheet* FaceSheet() = 0;
    // The player character's screen y, in the field scene only.
    virtual std::optional<int> PlayerScreenY() const = 0;

    // The name of actor n; 0 names the first party member. Raises "無効な主人公が指定されました。"
    // when no actor answers.
    virtual std::string ActorName(int actor) const = 0;
    // 1-based; out of range reads 0 and writes below 1 are ignored.
    virtual int Variable(int number) const = 0;
    virtual void SetVariable(int number, int value) = 0;
    // The party's money.
    virtual int Gold() const = 0;

    // The scene object of a number (null when its slot holds none of ours).
    virtual TLcfScene* SceneObject(uint8_t number) = 0;

    // The system state's title music; not restarted when that very music is playing.
    virtual void PlayTitleMusic() = 0;
    virtual void FadeOutMusic(int milliseconds) = 0;
    virtual void StopMusic() = 0;
    // The current music again from its start, without fade-in (after loading a game).
    virtual void RestartCurrentMusic() = 0;

    // Only the header of a slot's save file; false (summary cleared) when missing or unreadable.
    virtual bool ReadSlotSummary(int slot, TLcfSlotSummary& summary) = 0;
    // The system state's slot of the last save, and its save counter.
    virtual int LastSaveSlot() const = 0;
    virtual void SetLastSaveSlot(int slot) = 0;
    virtual void CountSave() = 0;
    // The system state's permission to save.
    virtual bool SaveAllowed() const = 0;
    // Writes the game into the slot (errors raised).
    virtual void SaveSlot(int slot) = 0;
    // Loads the slot into the game state (errors raised).
    virtual void LoadSlot(int slot) = 0;
    // Every state object reset and the party placed on the start position (raises
    // "パーティーの初期位置が設定されていません。" without one).
    virtual void NewGame() = 0;
    // Every event of the current map selects its page again.
    virtual void RefreshMapPages() = 0;
    // The names of the teleport skills' destinations (the escape destination left out).
    virtual std::vector<std::string> TeleportNames() const = 0;
    // The party to destination n of the teleport list (0: the escape destination); the field's
    // events and common events then settle.
    virtual void TeleportParty(int destination) = 0;
    // Asks the main window to close (the program then ends).
    virtual void RequestShutdown() = 0;
};

// The installed environment. Raises when none is installed (a programming error).
TLcfSceneEnvironment& SceneEnvironment();
// Installs one (null removes it); the caller keeps ownership.
void SetSceneEnvironment(TLcfSceneEnvironment* environment);
