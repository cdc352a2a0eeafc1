#pragma once

#include "runtime/scenes/GameWindows.h"
#include "runtime/scenes/LS_DebugWindows.h"

// The test play's debug screen: switches and variables by pages of a hundred in blocks of ten,
// switched and typed in place. It reopens where it was left (until the program ends) and goes
// back to the battle when one is running, else to the field.
class TLcfDebugScene : public TLcfScene {
public:
    explicit TLcfDebugScene(TVelinDraw& draw);

    // Hides the windows; what the screen remembers stays.
    void Initialize() override;
    void Update() override;
    void Draw(TVelinBoard& board) override;

    DebugMode Mode() const { return m_mode; }
    // page * 10 + block row of the current mode.
    int Position() const { return m_position[static_cast<size_t>(m_mode)]; }
    bool IsSetUp() const { return m_setUp; }
    TLcfDebugLeftWindow& LeftWindow() { return m_left; }
    TLcfDebugRightWindow& RightWindow() { return m_right; }
    TLcfDebugValueWindow& ValueWindow() { return m_value; }

private:
    void setUp();
    int& position() { return m_position[static_cast<size_t>(m_mode)]; }
    int lastPage() const;
    void refreshWindows();
    void updateLeft(uint16_t triggered, uint16_t repeated);
    void updateRight(uint16_t triggered);
    void updateValue(uint16_t triggered);
    void leave();

    TLcfDebugLeftWindow m_left;
    TLcfDebugRightWindow m_right;
    TLcfDebugValueWindow m_value;
    bool m_setUp = false;

    // Kept for the whole run.
    DebugMode m_mode = DebugMode::Switches;
    int m_position[2] = {0, 0};
    int m_rightRow = 0;
};
