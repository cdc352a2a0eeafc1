/*
 * Builds the main window and the two forms, connects them, and runs the FLTK event loop. The
 * window comes first because TForm1 is constructed on it, and Attach links back before FormCreate
 * runs. Player messages reach the main thread both through Fl::awake and on the timer tick.
 */
#include "setuptool/gui/GuiRun.h"

#include "setuptool/core/Form1.h"
#include "setuptool/core/Form2.h"
#include "setuptool/core/Messages.h"
#include "setuptool/gui/Fonts.h"
#include "setuptool/gui/MainForm.h"

#include <FL/Fl.H>

namespace tunecask {

namespace {

constexpr double kTimerSeconds = TForm1::kTimerInterval / 1000.0;

void onTimer(void* data)
{
    auto* form1 = static_cast<TForm1*>(data);
    form1->MP3Player1.DispatchMessages();
    form1->Timer1Timer();
    // FLTK timeouts fire once; repeat_timeout counts from the previous expiry, so delays don't add
    // up.
    Fl::repeat_timeout(kTimerSeconds, onTimer, data);
}

// Runs on the main thread, queued there by the decoding thread.
void onPlayerMessage(void* data)
{
    static_cast<TForm1*>(data)->MP3Player1.DispatchMessages();
}

} // namespace

int runWithWindows(const std::filesystem::path& toolFolder, const std::filesystem::path& ownFolder)
{
    Fl::lock(); // lets the decoding thread queue work for the main thread with Fl::awake
    useJapaneseFont();
    TForm1Window window;
    TForm1 form1(window, toolFolder, ownFolder);
    TForm2 form2(form1);
    window.Attach(form1, form2);
    form1.MP3Player1.WakeUp = [&form1] { Fl::awake(onPlayerMessage, &form1); };

    form1.FormCreate();
    window.FillSongList(form1.Songs());
    form2.FormCreate();
    // FormCreate may already have ended the program; the loop is then skipped, but FormDestroy
    // still runs.
    if (!form1.Terminated()) {
        window.show();
        Fl::add_timeout(kTimerSeconds, onTimer, &form1);
        Fl::run();
        Fl::remove_timeout(onTimer, &form1);
    }
    form1.FormDestroy();
    form1.MP3Player1.WakeUp = nullptr;
    return form1.ExitCode();
}

} // namespace tunecask
