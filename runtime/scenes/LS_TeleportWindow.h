#pragma once

#include "runtime/scenes/GameWindows.h"

#include <string>
#include <vector>

// The teleport skills' destinations by the names of their maps, in two columns.
class TLcfTeleportWindow : public TLcfWindow {
public:
    void Open(std::vector<std::string> names);
    void DrawItem(int x, int y, int index) override;

private:
    std::vector<std::string> m_names;
};
