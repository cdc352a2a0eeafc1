/*
 * Drives the two forms from a plain loop in place of a window system. The loop presses the start
 * button, delivers player messages, fires the form's timer and presses the button again once its
 * caption offers to finish. Signal handlers only set flags, which the loop polls, so all real work
 * happens outside them.
 */
#include "setuptool/core/ConsoleRun.h"

#include "setuptool/core/Form1.h"
#include "setuptool/core/Form2.h"
#include "setuptool/core/Messages.h"

#include <atomic>
#include <chrono>
#include <csignal>

namespace tunecask {

namespace {

std::atomic<bool> g_closeRequested{false};
std::atomic<bool> g_stopRequested{false};

extern "C" void onInterrupt(int)
{
    g_closeRequested = true;
}

extern "C" void onTerminate(int)
{
    g_stopRequested = true;
}

} // namespace

int runWithoutWindows(const std::filesystem::path& toolFolder, const std::filesystem::path& ownFolder, TAnswer answer)
{
    using Clock = std::chrono::steady_clock;
    TConsoleWindow window(stdout, answer);
    TForm1 form1(window, toolFolder, ownFolder);
    TForm2 form2(form1);
    form1.FormCreate();
    form2.FormCreate();

    // Cleared before the handlers are installed, so a signal that arrives afterwards is not lost.
    g_closeRequested = false;
    g_stopRequested = false;
    auto previousInterrupt = std::signal(SIGINT, onInterrupt);
    // Stopped from outside: end at once, but through FormDestroy, which removes an unfinished WAVE file.
    auto previousTerminate = std::signal(SIGTERM, onTerminate);
    if (!window.Terminated()) {
        form1.Button1Click();
    }
    Clock::time_point nextTick = Clock::now() + std::chrono::milliseconds(TForm1::kTimerInterval);
    while (!window.Terminated() && !g_stopRequested) {
        // The exchange clears the request, so one Ctrl+C asks once; after a No the loop simply
        // goes on.
        if (g_closeRequested.exchange(false)) {
            form1.FormCloseQuery();
            continue;
        }
        // This press runs FinishSetup, which terminates the window on success and on failure
        // alike, so it happens once.
        if (form1.StartButtonCaption() == text::kFinishedCaption) {
            form1.Button1Click();
            continue;
        }
        if (!form1.TimerEnabled() && !form1.MP3Player1.IsDecoding()) {
            break; // nothing left that could move the setup on (no songs)
        }
        auto now = Clock::now();
        if (now < nextTick) {
            form1.MP3Player1.WaitForMessages(std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - now));
        }
        form1.MP3Player1.DispatchMessages();
        if (Clock::now() >= nextTick) {
            // Counted from now, not from the missed time, so a long step is not followed by a
            // burst of ticks.
            nextTick = Clock::now() + std::chrono::milliseconds(TForm1::kTimerInterval);
            form1.Timer1Timer();
        }
    }
    std::signal(SIGINT, previousInterrupt);
    std::signal(SIGTERM, previousTerminate);
    form1.FormDestroy();
    return form1.ExitCode();
}

} // namespace tunecask
