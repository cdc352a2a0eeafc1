#pragma once

#include "runtime/scenes/GameWindows.h"
#include "runtime/scenes/LS_HelpWindow.h"
#include "runtime/scenes/LS_SaveFileWindow.h"

#include <array>

// The save and load screens: fifteen slots, three rows in view, sliding by a whole row.
class TLcfSaveFileScene : public TLcfScene {
public:
    static constexpr int kSlots = 15;
    static constexpr int kVisible = 3;
    static constexpr int kRowHeight = 64;

    explicit TLcfSaveFileScene(TVelinDraw& draw);

    // Saving (true) or loading; set by whoever opens the scene.
    bool SaveMode = false;
    // The main menu opened it for saving: leaving goes back to the menu.
    bool OpenedFromMenu = false;

    void Initialize() override;
    void Update() override;
    void Draw(TVelinBoard& board) override;

    int CursorSlot() const { return m_cursor; }
    int TopSlot() const { return m_top; }
    int ScrollOffset() const { return m_scroll; }
    TLcfSaveFileWindow& SlotWindow(int slot) { return m_slots[static_cast<size_t>(slot - 1)]; }
    TLcfHelpWindow& HelpWindow() { return m_help; }

private:
    void prepare();
    void moveCursor(int to);
    void decide();
    void leave();
    void leaveTo(uint8_t scene);

    TLcfHelpWindow m_help;
    std::array<TLcfSaveFileWindow, kSlots> m_slots;
    bool m_setUp = false;
    int m_top = 1;
    int m_cursor = 1;
    int m_frames = 0;
    int m_scroll = 0;
};
