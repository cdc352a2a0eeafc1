#pragma once

#include "setuptool/core/MainWindow.h"

#include <cstdio>
#include <string>

namespace tunecask {

enum class TAnswer { Default, Yes };

// The main window without windows (--no-gui): every message and every change of the count, the
// free-space and the required-space lines is a line on standard output; questions get their
// default answer (No), or Yes when asked for.
class TConsoleWindow : public IMainWindow {
public:
    TConsoleWindow(std::FILE* out, TAnswer answer) : m_out(out), m_answer(answer) {}

    void Beep() override {}
    void ShowMessage(const std::string& text) override { line(text); }
    void ShowInformation(const std::string& text) override { line(text); }
    bool AskYesNo(const std::string& text) override;

    void SetRemainingText(const std::string& text) override;
    void SetCountLabelsVisible(bool visible) override;
    void SetFreeSpaceText(const std::string& text) override;
    void SetRequiredSpaceText(const std::string& text) override;
    void SetLabelColor(TColor) override {}
    void SetStartButtonCaption(const std::string&) override {}
    void SetStartButtonEnabled(bool) override {}
    void SetStartButtonColor(TColor) override {}
    void SetStartButtonFontColor(TColor) override {}
    void SetProgress(int64_t, int64_t) override {}
    bool SetBackgroundPicture(const std::string&) override { return true; }

    void ProcessMessages() override {}
    void Terminate() override { m_terminated = true; }
    bool Terminated() const { return m_terminated; }

private:
    void line(const std::string& text);
    void showCount();

    std::FILE* m_out;
    TAnswer m_answer;
    bool m_terminated = false;
    bool m_countLabelsVisible = true;
    std::string m_remaining;
    std::string m_freeSpace;
    std::string m_requiredSpace;
};

} // namespace tunecask
