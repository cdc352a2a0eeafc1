/*
 * Shows a question box with a choice box below it as one unit: the choice is this window itself,
 * and updating, drawing and closing are passed on to the question.
 */
#include "runtime/scenes/LS_EndWindow.h"

#include "runtime/database/LD_DataBase.h"

#include <algorithm>

void TLcfEndWindow::Open()
{
    const TLcfVocabulary& words = TLcfDataBase::Current()->Vocabulary;
    const std::string& question = words.Text(TLcfVocabulary::EndGameQuestion);
    const std::string& yes = words.Text(TLcfVocabulary::Yes);
    const std::string& no = words.Text(TLcfVocabulary::No);
    // Six pixels per byte plus 8 at each side: a 20-byte question is 136 wide and starts at x 92.
    int questionWidth = 6 * static_cast<int>(question.size()) + 16;
    m_question.Setup(160 - questionWidth / 2, 72, questionWidth, 32, false);
    m_question.DrawText(8, 8, true, 0, question);
    // The longer answer sets the width.
    int width = 6 * static_cast<int>(std::max(yes.size(), no.size())) + 16;
    Columns = 1;
    Setup(160 - width / 2, 120, width, 48, false);
    DrawText(8, 8, true, 0, yes);
    DrawText(8, 24, true, 0, no);
    SetActive(true);
}

void TLcfEndWindow::Update()
{
    TLcfWindow::Update();
    m_question.Update();
}

void TLcfEndWindow::Draw(TVelinBoard& board)
{
    m_question.Draw(board);
    TLcfWindow::Draw(board);
}

// The closing animation also ends here, so the question disappears with the choice.
void TLcfEndWindow::Close()
{
    TLcfWindow::Close();
    m_question.Close();
}
