/*
 * Shows a help line and redraws it only when the converted text differs.
 */
#include "runtime/scenes/LS_HelpWindow.h"

#include "runtime/platform/CodePage.h"

void TLcfHelpWindow::SetText(const std::string& text)
{
    std::string spaced = text;
    for (size_t i = 0; i < spaced.size(); ++i) {
        if (CharacterLength(spaced, i) == 2) {
            ++i; // a trail byte that looks like a space stays
        } else if (spaced[i] == ' ') {
            spaced[i] = 1;
        }
    }
    if (spaced != m_text) {
        m_text = std::move(spaced);
        Refresh();
    }
}

void TLcfHelpWindow::Refresh()
{
    TLcfWindow::Refresh();
    DrawText(8, 8, true, 0, m_text);
}

void TLcfHelpWindow::Close()
{
    TLcfWindow::Close();
    // With the text forgotten, setting the same line after reopening counts as a change and is
    // drawn again.
    m_text.clear();
}
