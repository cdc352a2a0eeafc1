/*
 * Runs the game's main function round after round and paces its frames. Run calls OnMain and then
 * WaitFrame, which handles window events, sleeps until the schedule point (m_reference plus
 * m_count intervals) and reports the finished frame to the observer. Events update key states,
 * switch display modes or set m_terminated. Control leaves nested game code by exceptions: a reset
 * returns to the loop in Run, an abort ends it through HandleException. Movies draw onto the same
 * board and wait in the same WaitFrame. Mode changes and movies end with ResetTiming, so their
 * time does not count as lag.
 */
#include "runtime/velin/VelinDraw.h"

#include "runtime/platform/Clock.h"
#include "runtime/platform/KeyState.h"
#include "runtime/platform/MessageBox.h"
#include "runtime/platform/movie/Movie.h"
#include "runtime/velin/VelinMoviePicture.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The longest single sleep while waiting for the next schedule point, so that window events
// are still handled promptly.
constexpr uint32_t kWaitSliceMilliseconds = 1;
constexpr int kInactiveWaitMilliseconds = 100;

} // namespace

TVelinDraw::TVelinDraw(PlatformDisplay& display, Clock& clock, KeyState& keys)
    : m_display(display), m_clock(clock), m_keys(keys)
{
    m_board.SetSize(kPictureWidth, kPictureHeight);
    m_startTime = m_clock.milliseconds();
}

void TVelinDraw::SetFrameRate(int value)
{
    // Zero and negative rates are ignored, which keeps the interval finite and positive; 60 gives
    // about 16.67 ms.
    if (value > 0) {
        m_frameRate = value;
        m_interval = 1000.0 / value;
    }
}

void TVelinDraw::SetMaxLag(int value)
{
    m_maxLag = value < 2 ? 1 : value;
}

void TVelinDraw::SetCaption(const std::string& caption)
{
    m_caption = caption;
    if (m_started) {
        m_display.setTitle(messageTextToUtf8(m_caption));
    }
}

void TVelinDraw::applyMode()
{
    if (m_started) {
        m_display.setMode(m_screenMode, m_windowScale);
    }
    if (OnModeChange) {
        OnModeChange();
    }
}

void TVelinDraw::SetScreenMode(ScreenMode value)
{
    if (value == m_screenMode) {
        return;
    }
    if (m_started && m_screenMode == ScreenMode::FullScreen) {
        // Blank every buffer the full screen may still show.
        for (int i = 0; i < 3; ++i) {
            m_board.Clear();
            Present();
        }
    }
    m_screenMode = value;
    applyMode();
    ResetTiming();
}

void TVelinDraw::SetWindowScale(int value)
{
    value = std::clamp(value, 1, kMaxWindowScale);
    if (value == m_windowScale) {
        return;
    }
    m_windowScale = value;
    // The last scale above 1 is remembered for SetScreenZoom: after scale 3 and then 1, switching
    // the zoom on gives 3 again.
    if (value > 1) {
        m_zoomScale = value;
    }
    if (m_started) {
        m_display.setMode(m_screenMode, m_windowScale);
    }
    ResetTiming();
}

void TVelinDraw::Start()
{
    // The title is Shift-JIS as the ini file has it; one written in UTF-8 is kept as it is.
    m_display.open(messageTextToUtf8(m_caption), m_screenMode, m_windowScale);
    m_started = true;
    if (OnModeChange) {
        OnModeChange();
    }
    ResetTiming();
}

double TVelinDraw::elapsed()
{
    // The subtraction is cut to 32 bits, so a wrap of the millisecond counter does no harm: a
    // start of 0xFFFFFF00 and a reading of 0x100 give 512.
    return static_cast<double>(static_cast<uint32_t>(m_clock.milliseconds() - m_startTime));
}

int TVelinDraw::GetLag()
{
    if (m_pacing == FramePacing::None) {
        return 0;
    }
    // With an interval of 50, a reference of 0 and a count of 2, the schedule point is 100; at 230
    // ms the lag is 130 / 50 = 2.6, rounded to 3.
    return static_cast<int>(std::nearbyint((elapsed() - schedulePoint()) / m_interval));
}

void TVelinDraw::ResetTiming()
{
    // The present moment becomes the schedule point, so the lag is 0 and the next wait ends as
    // soon as the clock moves past it.
    m_reference = elapsed();
    m_count = 0;
}

bool TVelinDraw::showsPicture() const
{
    return m_screenMode == ScreenMode::FullScreen || m_display.colorDepth() > 15;
}

void TVelinDraw::Present()
{
    if (!m_started || !showsPicture()) {
        return;
    }
    m_display.present(m_board.Row(0), m_board.Pitch());
}

void TVelinDraw::WaitFrame()
{
    if (m_pacing == FramePacing::None) {
        PumpMessages();
    } else {
        for (;;) {
            m_clock.sleep(1);
            if (GetLag() > m_maxLag) {
                ResetTiming(); // the schedule gives up the frames it lost
            }
            // Taken after the lag check, so that the test below measures this wait alone and not
            // the game's own work before it.
            double begin = elapsed();
            for (;;) {
                PumpMessages();
                double now = elapsed();
                if (now > schedulePoint()) {
                    break;
                }
                m_clock.sleep(kWaitSliceMilliseconds);
            }
            ++m_count;
            // At 60 frames a second, 60 intervals make 1000 ms, so moving the reference and
            // clearing the count leaves schedulePoint where it was.
            if (m_count >= m_frameRate) {
                // Re-anchored every second so that rounding never accumulates.
                m_reference += 1000;
                m_count = 0;
            }
            // A wait longer than two intervals means that something held it up, such as the
            // handling of an event. The schedule starts anew, so the game does not rush to catch
            // up.
            if (elapsed() > begin + 2 * m_interval) {
                ResetTiming();
            }
            if (m_display.colorDepth() > 15 && m_keys.isActive()) {
                break;
            }
            // Another application is active (or the desktop cannot show the picture): the game
            // stands still until something happens to the window.
            DisplayEvent event;
            if (m_display.waitEvent(event, kInactiveWaitMilliseconds)) {
                handleEvent(event);
            }
            // The event just handled may have been Quit; checking here ends the run without
            // another round of waiting.
            if (m_terminated) {
                throw EVelinDrawAbort();
            }
            // Without this, the time spent standing still would count as lag when the application
            // becomes active again.
            ResetTiming();
        }
    }
    // Reached once per completed call: rounds spent inactive in the loop above do not count as
    // frames.
    ++m_frameNumber;
    if (m_observer != nullptr && !m_observer->FrameEnded(m_frameNumber)) {
        m_terminated = true;
        throw EVelinDrawAbort();
    }
}

void TVelinDraw::PumpMessages()
{
    DisplayEvent event;
    while (m_display.pollEvent(event)) {
        handleEvent(event);
    }
    if (m_terminated) {
        throw EVelinDrawAbort();
    }
}

void TVelinDraw::InjectKey(int code, bool down)
{
    handleEvent({down ? DisplayEvent::Type::KeyDown : DisplayEvent::Type::KeyUp, code});
}

void TVelinDraw::handleEvent(const DisplayEvent& event)
{
    switch (event.type) {
    case DisplayEvent::Type::Quit:
        m_terminated = true;
        break;
    case DisplayEvent::Type::KeyUp:
        m_keys.setDown(event.key, false);
        if (OnKey) {
            OnKey(event.key, false);
        }
        break;
    case DisplayEvent::Type::KeyDown:
        m_keys.setDown(event.key, true);
        if (OnKey) {
            OnKey(event.key, true);
        }
        // The keys below act only while Run is inside a round. RequestReset throws, and only the
        // inner handler in Run turns that into a new round; outside it nothing there would catch
        // the exception.
        if (!m_inMain) {
            break;
        }
        // F4 without Alt or Return with Alt switches between window and full screen. The key state
        // was updated first, so isDown reflects the events up to this one.
        if ((event.key == vk::F4 && !m_keys.isDown(vk::Menu)) || (event.key == vk::Return && m_keys.isDown(vk::Menu))) {
            SetScreenMode(m_screenMode == ScreenMode::Window ? ScreenMode::FullScreen : ScreenMode::Window);
        } else if (event.key == vk::F5) {
            // Single and doubled as the original toggled them, then larger windows where they fit.
            SetWindowScale(m_windowScale >= m_display.maxWindowScale() ? 1 : m_windowScale + 1);
        } else if (event.key == vk::F12) {
            RequestReset();
        } else if (event.key == vk::Snapshot && OnScreenshot) {
            OnScreenshot();
        }
        break;
    case DisplayEvent::Type::FocusLost:
        m_keys.setActive(false);
        // Keys held at this moment must not stay down for the game while it is inactive.
        m_keys.releaseAll();
        pauseMovie(true);
        break;
    case DisplayEvent::Type::FocusGained:
        m_keys.setActive(true);
        pauseMovie(false);
        break;
    case DisplayEvent::Type::Exposed:
        Present();
        break;
    }
}

void TVelinDraw::RequestReset()
{
    throw EVelinDrawReset();
}

void TVelinDraw::pauseMovie(bool paused)
{
    // Repeated focus events change nothing: a second pause would move m_moviePauseBegin and lose
    // time already spent paused, and a second resume would add the same pause twice.
    if (m_movie == nullptr || paused == m_moviePaused) {
        return;
    }
    m_moviePaused = paused;
    m_movie->setPaused(paused);
    if (paused) {
        m_moviePauseBegin = elapsed();
    } else {
        m_moviePausedMs += elapsed() - m_moviePauseBegin;
    }
}

void TVelinDraw::PlayMovie(const std::string& fileName, int left, int top, int width, int height)
{
    if (!m_useMovie || m_moviePlayer == nullptr) {
        return;
    }
    std::unique_ptr<Movie> movie;
    try {
        movie = m_moviePlayer->open(fileName);
    } catch (const MovieError& e) {
        ResetTiming();
        throw EDirectShowError("DirectShow Error\r(" + e.Message() + ")");
    }

    // The movie shows over the picture; when it is gone the picture is there again as it was.
    TVelinBoard saved;
    saved.SetSize(m_board.Width(), m_board.Height());
    saved.CopyBoard(0, 0, m_board, m_board.GetBounds());
    {
        // The destructor does the cleanup, so the board and the timing are also restored when an
        // abort or reset is thrown out of playFrames. It runs before movie is destroyed, so
        // m_movie never points to a freed object.
        struct Ending {
            TVelinDraw& draw;
            TVelinBoard& saved;
            ~Ending()
            {
                draw.m_movie = nullptr;
                draw.m_moviePaused = false;
                draw.m_board.CopyBoard(0, 0, saved, saved.GetBounds());
                draw.ResetTiming();
            }
        } ending{*this, saved};
        playFrames(*movie, left, top, width, height);
    }
    Present();
}

void TVelinDraw::playFrames(Movie& movie, int left, int top, int width, int height)
{
    m_movie = &movie;
    // A movie started while the application is inactive waits with the game.
    m_moviePaused = m_pacing == FramePacing::Clock && !m_keys.isActive();
    movie.setPaused(m_moviePaused);
    m_moviePausedMs = 0;
    // Needed for a movie that starts paused, since pauseMovie did not record the beginning of that
    // pause.
    m_moviePauseBegin = elapsed();
    ResetTiming();
    const double start = elapsed();
    // Headless runs go frame by frame, so the same frames show the same pictures every run; with
    // the clock the movie keeps real time however the frames fall.
    for (int frame = 0;; ++frame) {
        double ms = frame * m_interval;
        if (m_pacing == FramePacing::Clock) {
            // A pause still going on is not yet in m_moviePausedMs, so it is subtracted
            // separately. With 5000 ms since the start and 2000 ms of finished pauses, the movie
            // is at 3000 ms.
            const double standing = m_moviePaused ? elapsed() - m_moviePauseBegin : 0;
            ms = elapsed() - start - m_moviePausedMs - standing;
        }
        if (!movie.advanceTo(ms / 1000.0)) {
            return;
        }
        DrawMoviePicture(m_board, movie.picture(), movie.width(), movie.height(), left, top, width, height);
        Present();
        WaitFrame();
    }
}

int TVelinDraw::Run()
{
    try {
        while (!m_terminated && OnMain) {
            m_inMain = true;
            try {
                OnMain();
                // Inside the inner try, so that a reset key pressed during this wait also starts a
                // new round.
                WaitFrame();
            } catch (const EVelinDrawReset&) {
                // Back to the title: the next round starts the main function again.
            }
            m_inMain = false;
        }
    } catch (...) {
        m_inMain = false;
        return HandleException(std::current_exception());
    }
    return 0;
}

int TVelinDraw::HandleException(std::exception_ptr error)
{
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return 0;
    } catch (const std::bad_alloc&) {
        message = "メモリが足りません";
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unknown error";
    }
    m_terminated = true;
    if (m_started && m_screenMode == ScreenMode::FullScreen) {
        // Back to a window first, so that the message can be seen.
        try {
            // Set directly, without applyMode, so OnModeChange does not run while an error is
            // being handled. A failing mode switch is swallowed, and the message is still shown.
            m_screenMode = ScreenMode::Window;
            m_display.setMode(m_screenMode, m_windowScale);
        } catch (...) {
        }
    }
    ShowMessageBox(m_caption, message);
    return 1;
}
