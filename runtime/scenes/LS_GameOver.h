#pragma once

#include "runtime/scenes/GameWindows.h"

// The game-over picture until Decide or Cancel, then the whole runtime back to the title.
class TLcfGameOverScene : public TLcfScene {
public:
    explicit TLcfGameOverScene(TVelinDraw& draw);

    void Initialize() override;
    void Update() override;
    void Draw(TVelinBoard& board) override;

private:
    void prepare();

    TVelinSheet m_picture;
    bool m_setUp = false;
};
