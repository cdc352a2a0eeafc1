#pragma once

#include "runtime/scenes/GameWindows.h"

// The party's money and the vocabulary's money word, right-aligned on one line. The figures are
// drawn once the window is open, so they appear when the opening animation ends.
class TLcfGoldWindow : public TLcfWindow {
public:
    void Refresh() override;
    void Update() override;

private:
    bool m_wasOpen = false;
};
