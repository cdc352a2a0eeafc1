#include "runtime/scenes/LS_Message.h"

std::string TLcfMessagePool::Take()
{
    if (m_lines.empty()) {
        return {};
    }
    std::string line = std::move(m_lines.front());
    m_lines.pop_front();
    return line;
}

TLcfMessageWindow::TLcfMessageWindow() = default;

// FIXME: typing, control codes, choices and the number entry follow in the next landing.
void TLcfMessageWindow::Start() {}
void TLcfMessageWindow::AddLine(const std::string& text)
{
    if (LineCount() < kMaxLines) {
        m_lines.push_back(text);
    }
}
void TLcfMessageWindow::AddChoice(const std::string& text)
{
    AddLine("  " + text);
    ++ItemCount;
}
void TLcfMessageWindow::ShowGold() {}
void TLcfMessageWindow::SetNumberInput(int digits, int variable)
{
    m_digits = digits;
    m_variable = variable;
}
void TLcfMessageWindow::Close()
{
    TLcfWindow::Close();
    m_lines.clear();
    OpenedBefore = false;
}
void TLcfMessageWindow::StartClose()
{
    TLcfWindow::StartClose();
}
void TLcfMessageWindow::Update()
{
    TLcfWindow::Update();
}
void TLcfMessageWindow::Draw(TVelinBoard& board)
{
    TLcfWindow::Draw(board);
}
