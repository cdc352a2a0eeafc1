/*
 * Draws the gold line and redraws it whenever the window changes between open and not open.
 */
#include "runtime/scenes/LS_GoldWindow.h"

#include "runtime/database/LD_DataBase.h"
#include "runtime/scenes/LS_Environment.h"

#include <cstdio>

void TLcfGoldWindow::Refresh()
{
    TLcfWindow::Refresh();
    if (!IsOpen()) {
        return;
    }
    const std::string& word = TLcfDataBase::Current()->Vocabulary.Text(TLcfVocabulary::MoneyUnit);
    char figures[16];
    std::snprintf(figures, sizeof figures, "%6d", SceneEnvironment().Gold());
    int length = static_cast<int>(word.size());
    // With Width 88 and a one-byte word, the figures start at 38 and the word at 74, just after
    // six figures of 6 pixels each.
    DrawText(Width - 6 * length - 44, 8, false, 0, figures);
    DrawText(Width - 6 * length - 8, 8, false, 1, word);
    Compose();
}

void TLcfGoldWindow::Update()
{
    TLcfWindow::Update();
    if (IsOpen() != m_wasOpen) {
        m_wasOpen = IsOpen();
        Refresh();
    }
}
