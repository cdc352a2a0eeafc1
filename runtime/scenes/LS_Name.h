#pragma once

#include "runtime/scenes/GameWindows.h"
#include "runtime/scenes/LS_NameWindows.h"

#include <cstdint>

// Name input: the player types an actor's name on the character grid; finishing with a name gives it
// to the actor, and the scene goes back to the field. The name command fills the arguments
// before the scene becomes current.
class TLcfNameScene : public TLcfScene {
public:
    explicit TLcfNameScene(TVelinDraw& draw);

    int32_t ActorId = 0;
    // 0 hiragana, 1 katakana (the grid's first and second page in other code pages).
    int32_t StartPage = 0;
    // The actor's current name is there to start with.
    bool ShowCurrentName = false;

    void Initialize() override;
    void Update() override;
    void Draw(TVelinBoard& board) override;

    bool IsSetUp() const { return m_setUp; }
    TLcfNameViewWindow& ViewWindow() { return m_view; }
    TLcfNameInputWindow& InputWindow() { return m_input; }

private:
    void setUp();
    void decide();
    void leave();
    std::string currentName() const;

    TLcfWindow m_faceFrame;
    TLcfNameViewWindow m_view;
    TLcfNameInputWindow m_input;
    TVelinSheet m_face;
    bool m_setUp = false;
};
