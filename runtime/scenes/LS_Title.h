#pragma once

#include "runtime/scenes/GameWindows.h"

// The title: the start-up logos once per run, the title picture and music, and the command
// window New game / Continue / Shutdown.
class TLcfTitleScene : public TLcfScene {
public:
    static constexpr int kLogoCount = 3;

    explicit TLcfTitleScene(TVelinDraw& draw);

    void Initialize() override;
    void Update() override;
    void Draw(TVelinBoard& board) override;

    TLcfWindow& CommandWindow() { return m_window; }
    bool ContinueEnabled() const { return m_continueEnabled; }
    bool FirstShowing() const { return m_firstShowing; }

private:
    void prepare();
    void showLogo(int number);
    void leave();
    void newGame();
    void continueGame();
    void shutdown();

    TVelinSheet m_picture;
    TLcfWindow m_window;
    bool m_setUp = false;
    bool m_firstShowing = true;
    bool m_continueEnabled = false;
};
