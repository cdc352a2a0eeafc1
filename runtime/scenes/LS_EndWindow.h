#pragma once

#include "runtime/scenes/GameWindows.h"

// The quit question and its yes / no choice, centred on the screen.
class TLcfEndWindow : public TLcfWindow {
public:
    void Open();
    void Update() override;
    void Draw(TVelinBoard& board) override;
    void Close() override;

    TLcfWindow& Question() { return m_question; }

private:
    TLcfWindow m_question;
};
