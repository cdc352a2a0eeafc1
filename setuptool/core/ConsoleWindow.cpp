/*
 * Prints the setup's progress as lines of text. Each setter remembers its last value and writes
 * only when it changes, so repeated updates from the form don't repeat output.
 */
#include "setuptool/core/ConsoleWindow.h"

#include "setuptool/core/Messages.h"

namespace tunecask {

void TConsoleWindow::line(const std::string& text)
{
    std::fputs(text.c_str(), m_out);
    std::fputc('\n', m_out);
    // Flushed per line so that progress also shows at once through a pipe.
    std::fflush(m_out);
}

bool TConsoleWindow::AskYesNo(const std::string& text)
{
    bool yes = m_answer == TAnswer::Yes;
    line(text + (yes ? " はい" : " いいえ"));
    return yes;
}

void TConsoleWindow::showCount()
{
    // The three labels read as one line: "後 3 曲です", and "終了" alone at the end.
    if (m_countLabelsVisible) {
        line(std::string(text::kCountBefore) + " " + m_remaining + " " + text::kCountAfter);
    } else {
        line(m_remaining);
    }
}

void TConsoleWindow::SetRemainingText(const std::string& text)
{
    if (text != m_remaining) {
        m_remaining = text;
        // The finished text is only stored here. The form hides the labels next, and that change
        // prints it alone, without the words around a count.
        if (m_remaining != text::kFinishedCount) {
            showCount();
        }
    }
}

void TConsoleWindow::SetCountLabelsVisible(bool visible)
{
    if (visible != m_countLabelsVisible) {
        m_countLabelsVisible = visible;
        showCount();
    }
}

void TConsoleWindow::SetFreeSpaceText(const std::string& text)
{
    if (text != m_freeSpace) {
        m_freeSpace = text;
        line(text);
    }
}

void TConsoleWindow::SetRequiredSpaceText(const std::string& text)
{
    if (text != m_requiredSpace) {
        m_requiredSpace = text;
        line(text);
    }
}

} // namespace tunecask
