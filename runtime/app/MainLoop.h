#pragma once

#include <cstdint>

class TVelinBoard;
class TVelinDraw;

// The scene numbers of the system state.
namespace SceneNumber {
constexpr uint8_t Field = 0, Menu = 1, Battle = 2, Shop = 3, Name = 4, SaveFile = 5, Title = 6, GameOver = 7, Debug = 8;
constexpr int Count = 9;
} // namespace SceneNumber

// A scene as the main loop sees it. The scene framework's scenes plug in here; until a scene is
// built its slot holds one that does nothing.
class MainLoopScene {
public:
    virtual ~MainLoopScene() = default;
    // Prepares the scene after a reset (not called for the debug scene).
    virtual void Initialize() {}
    // One frame of the scene's logic; may switch the current scene.
    virtual void Update() {}
    // Renders the scene onto the board; only on frames that are drawn.
    virtual void Draw(TVelinBoard& board) {}
    // The field scene's must-draw flag: draw even while the display lags.
    virtual bool MustDraw() const { return false; }
};

// What the main loop needs of the rest of the game.
class MainLoopHost {
public:
    virtual ~MainLoopHost() = default;
    virtual void ResetGame() = 0;
    virtual uint8_t CurrentScene() const = 0;
    // The frame counter of the system state, once per iteration.
    virtual void CountFrame() = 0;
    virtual void UpdateInput() = 0;
    // The scene for a number, or null for numbers above 8.
    virtual MainLoopScene* Scene(uint8_t number) = 0;
    virtual bool BattleTest() const = 0;
    // Closes the main form, which ends the program (the battle test is over).
    virtual void CloseMainForm() = 0;
};

// A host without a main form, for tools and tests that run a scene or its environment alone:
// no other scenes, nothing to reset or close.
class NullMainLoopHost : public MainLoopHost {
public:
    void ResetGame() override {}
    uint8_t CurrentScene() const override { return 0; }
    void CountFrame() override {}
    void UpdateInput() override {}
    MainLoopScene* Scene(uint8_t) override { return nullptr; }
    bool BattleTest() const override { return false; }
    void CloseMainForm() override {}
};

// The game's main function: the reset, then one iteration per frame until an exception leaves
// (reset, abort) or, in a battle test, the battle scene hands over to another scene.
void VelinDrawMain(TVelinDraw& draw, MainLoopHost& host);
