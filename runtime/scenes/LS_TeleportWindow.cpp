/*
 * Lists destination names in two columns in the bottom 80 rows; Open takes over the names, and an
 * index outside them draws nothing.
 */
#include "runtime/scenes/LS_TeleportWindow.h"

void TLcfTeleportWindow::Open(std::vector<std::string> names)
{
    m_names = std::move(names);
    Columns = 2;
    Setup(0, 160, 320, 80, false);
    ItemCount = static_cast<int>(m_names.size());
    Refresh();
}

void TLcfTeleportWindow::DrawItem(int x, int y, int index)
{
    if (index >= 0 && index < static_cast<int>(m_names.size())) {
        DrawText(x, y, false, 0, m_names[static_cast<size_t>(index)]);
    }
}
