#pragma once

#include <cstdint>
#include <optional>
#include <string>

class TLcfSystemGraphic;
class TVelinSheet;

// The four sounds of the system that every window and scene plays.
enum class SystemSound { Cursor, Decision, Cancel, Buzzer };

// The message options of the system state that the message window reads when a page starts.
struct TLcfMessageSettings {
    int Position = 2; // 0 top, 1 middle, 2 bottom
    bool AvoidPlayer = true;
    bool Transparent = false;
    bool FaceShown = false;
    bool FaceRight = false;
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
};

// The installed environment. Raises when none is installed (a programming error).
TLcfSceneEnvironment& SceneEnvironment();
// Installs one (null removes it); the caller keeps ownership.
void SetSceneEnvironment(TLcfSceneEnvironment* environment);
