#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the scene commands (battle, shop, inn, name input, save screen, menu, game over, title,
// music and movies) need beyond the script services and the save data: the scenes they open, the
// display that plays movies and resets the game, and the input.
//
// The scenes take their arguments through this one interface, so that the commands run in tests
// on a recording host, and so that a scene that is not there yet (shop, name input) is a missing
// override rather than a dangling call. The defaults: movies, the reset and the input go to the
// display and the input objects when they exist; the backdrop is the terrain's under the player
// character; a scene that is not there does not open (the shop then reports no deal).

// A battle started by an event (the battle scene's arguments).
struct TLcfBattleRequest {
    int32_t Troop = 0;
    // The backdrop picture (folder "Backdrop").
    std::string Backdrop;
    bool EscapeAllowed = false;
    // A lost battle goes on in the event (the defeat case) instead of ending the game.
    bool DefeatContinues = false;
    bool FirstStrike = false;
    // Where the result goes (0 victory, 1 escape, 2 defeat, 3 aborted).
    std::function<void(int32_t)> Result;
};

// A shop opened by an event (the shop scene's arguments).
struct TLcfShopRequest {
    int32_t Mode = 0;           // 0 buy and sell, 1 buy only, 2 sell only
    int32_t MessageSet = 0;     // the vocabulary's shop texts 0 ... 2
    std::vector<int32_t> Goods; // item ids in order
    // 0 when a transaction was made, 1 when not.
    std::function<void(int32_t)> Result;
};

class TLcfSceneCommandHost {
public:
    virtual ~TLcfSceneCommandHost() = default;

    // The battle scene gets the request and the field scene runs its battle start (which sets the
    // scene number).
    virtual void StartBattle(const TLcfBattleRequest& request) {}
    // The backdrop of the terrain under the player character ("" when there is none).
    virtual std::string TerrainBackdrop() const;
    // The shop scene gets the request; false when there is no shop scene (nothing opens).
    virtual bool OpenShop(const TLcfShopRequest& request) { return false; }
    // The name scene gets the actor, the first page (0 hiragana, 1 katakana) and whether the
    // current name shows; false when there is no name scene.
    virtual bool OpenNameInput(int32_t actor, int32_t page, bool showName) { return false; }
    // The save/load scene is put into saving mode (the command then switches to it).
    virtual void PrepareSaveScreen() {}
    // The message window closes at once.
    virtual void CloseMessage() {}
    // The current scene (the battle scene in battle, else the field scene) fades out.
    virtual void FadeOutCurrentScene(double step) {}

    // The display plays the movie file at the place and size of the picture (raising the
    // display's movie error for a file it cannot play).
    virtual void PlayMovie(const std::string& path, int32_t x, int32_t y, int32_t width, int32_t height);
    // Unwinds to the main loop, which resets the game (does not return when a display exists).
    virtual void RequestReset();
    virtual void UpdateInput();
};

// The installed host; the default one when none is installed.
TLcfSceneCommandHost& SceneCommandHost();
// Installs a host (null goes back to the default); the caller keeps ownership.
void SetSceneCommandHost(TLcfSceneCommandHost* host);
