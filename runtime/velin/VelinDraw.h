#pragma once

#include "runtime/platform/Display.h"
#include "runtime/platform/Exception.h"
#include "runtime/velin/VelinBoard.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

class Clock;
class KeyState;
class Movie;
class MoviePlayer;

// The silent abort: the application is ending (the window was closed, the run is over).
class EVelinDrawAbort : public EAbort {};

// Back to the title: unwinds the main function, which the idle loop then starts again.
class EVelinDrawReset : public Exception {
public:
    EVelinDrawReset() : Exception("EVelinDrawReset") {}
};

// The display could not do what was asked (the window or renderer could not be made).
class EDirectDrawError : public Exception {
public:
    explicit EDirectDrawError(const std::string& name, int code = 0)
        : Exception("DirectDraw Error\r(" + name + ")"), m_code(code)
    {
    }
    int Code() const { return m_code; }

private:
    int m_code;
};

// The movie facility failed.
class EDirectShowError : public Exception {
public:
    explicit EDirectShowError(const std::string& message, int code = 0) : Exception(message), m_code(code) {}
    int Code() const { return m_code; }

private:
    int m_code;
};

// Watches the end of every frame (the headless harness replays input, takes screenshots and
// ends the run there). Returning false ends the application.
class TVelinFrameObserver {
public:
    virtual ~TVelinFrameObserver() = default;
    virtual bool FrameEnded(int frame) = 0;
};

// Whether WaitFrame keeps the frame clock or lets frames run back to back (headless runs).
enum class FramePacing { Clock, None };

// The display object: the screen board, its presentation through the platform display, the frame
// clock with its lag count, the keys that switch display modes and reset the game, the idle loop
// that runs the game's main function and the application's exception handler.
class TVelinDraw {
public:
    TVelinDraw(PlatformDisplay& display, Clock& clock, KeyState& keys);
    TVelinDraw(const TVelinDraw&) = delete;
    TVelinDraw& operator=(const TVelinDraw&) = delete;

    // Properties with the original defaults; the main form sets 60, 20, zoom and movies on.
    int FrameRate() const { return m_frameRate; }
    void SetFrameRate(int value);
    int MaxLag() const { return m_maxLag; }
    void SetMaxLag(int value);
    ScreenMode GetScreenMode() const { return m_screenMode; }
    void SetScreenMode(ScreenMode value);
    // The zoomed window is WindowScale times the picture (2 unless the player chose another);
    // F5 steps through the scales that fit on the desktop.
    bool ScreenZoom() const { return m_windowScale > 1; }
    void SetScreenZoom(bool value) { SetWindowScale(value ? m_zoomScale : 1); }
    int WindowScale() const { return m_windowScale; }
    // 1 … 4 (other values are brought into that range).
    void SetWindowScale(int value);
    // A 320 × 240 full screen is a scaled picture here; the value is kept for the callers.
    bool LowResolution() const { return m_lowResolution; }
    void SetLowResolution(bool value) { m_lowResolution = value; }
    bool UseMovie() const { return m_useMovie; }
    void SetUseMovie(bool value) { m_useMovie = value; }
    // The decoder movies play through (not owned; none: movies are skipped as without UseMovie).
    void SetMoviePlayer(MoviePlayer* player) { m_moviePlayer = player; }
    void SetPacing(FramePacing pacing) { m_pacing = pacing; }
    void SetFrameObserver(TVelinFrameObserver* observer) { m_observer = observer; }
    // Window title and message-box caption (in the game's code page, as the ini file gives it).
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return m_caption; }

    std::function<void()> OnMain;
    std::function<void()> OnModeChange;
    // The screenshot key (Print Screen) was pressed while the game runs.
    std::function<void()> OnScreenshot;
    // Every key that goes down or up, from the window or injected (the input recorder).
    std::function<void(int key, bool down)> OnKey;

    TVelinBoard& Board() { return m_board; }
    const TVelinBoard& Board() const { return m_board; }

    // Opens the window in the current mode.
    void Start();
    // Frames the game is behind its schedule (rounded to nearest); 0 or less when on time.
    int GetLag();
    void Present();
    void WaitFrame();
    void ResetTiming();
    // Handles pending window events; raises EVelinDrawAbort once the application is ending.
    void PumpMessages();
    [[noreturn]] void RequestReset();
    // Plays the movie file at (left, top) of the picture, stretched to width × height, frame by
    // frame onto the board until every stream of the file has ended; the board is then as it was
    // and the frame clock starts anew. A file that cannot be played raises EDirectShowError.
    void PlayMovie(const std::string& fileName, int left, int top, int width, int height);
    bool MoviePlaying() const { return m_movie != nullptr; }

    // Tells the application to end (the main form closes); the next PumpMessages aborts.
    void Terminate() { m_terminated = true; }
    bool Terminated() const { return m_terminated; }
    // The idle loop: runs OnMain until the application ends, starting it again after every reset.
    // Returns the exit code: 0 after a normal end, 1 after an error (shown first).
    int Run();
    // The application's exception handler: back to window mode, the message, exit code 1 (0 for
    // the silent abort).
    int HandleException(std::exception_ptr error);

    // A key event as the window would deliver it (the headless harness replays its script so).
    void InjectKey(int code, bool down);
    // Frames completed so far (WaitFrame calls).
    int FrameNumber() const { return m_frameNumber; }

private:
    void handleEvent(const DisplayEvent& event);
    void applyMode();
    double elapsed();
    bool showsPicture() const;
    double schedulePoint() const { return m_reference + m_count * m_interval; }
    void pauseMovie(bool paused);
    void playFrames(Movie& movie, int left, int top, int width, int height);

    PlatformDisplay& m_display;
    Clock& m_clock;
    KeyState& m_keys;
    TVelinBoard m_board;

    int m_frameRate = 20;
    int m_maxLag = 4;
    ScreenMode m_screenMode = ScreenMode::FullScreen;
    int m_windowScale = 1;
    int m_zoomScale = 2; // the scale ScreenZoom switches to
    bool m_lowResolution = true;
    bool m_useMovie = true;
    MoviePlayer* m_moviePlayer = nullptr;
    // The movie playing now, and how long it has stood still while the application was inactive.
    Movie* m_movie = nullptr;
    bool m_moviePaused = false;
    double m_moviePauseBegin = 0;
    double m_moviePausedMs = 0;
    FramePacing m_pacing = FramePacing::Clock;
    TVelinFrameObserver* m_observer = nullptr;
    std::string m_caption;

    uint32_t m_startTime = 0;
    double m_reference = 0;
    int m_count = 0;
    double m_interval = 50.0;

    bool m_started = false;
    bool m_inMain = false;
    bool m_terminated = false;
    int m_frameNumber = 0;
};

// The one display object, owned by the main form (null before and after).
inline TVelinDraw* VelinDraw = nullptr;
