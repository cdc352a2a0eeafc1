#pragma once

#include "runtime/platform/Display.h"
#include "runtime/platform/PictureFit.h"

#include <functional>
#include <memory>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;
class SdlPresenter;

// The window over SDL: the picture shown through SdlPresenter in a window of 1 to 4 times its
// size, or full screen on the desktop's own mode with the picture kept at 4:3 or at a whole
// multiple (black bars around it), scaled with the player's filter. The mouse pointer shows in a
// window and hides in full screen. Headless runs use no SdlDisplay at all.
class SdlDisplay : public PlatformDisplay {
public:
    // Dummy: SDL's dummy video driver, no window on any screen (tests of the event translation).
    enum class Video { Real, Dummy };

    explicit SdlDisplay(Video video, PresentationOptions options = {});
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    void open(const std::string& titleUtf8, ScreenMode mode, int scale) override;
    void close() override;
    void setTitle(const std::string& titleUtf8) override;
    void setMode(ScreenMode mode, int scale) override;
    int maxWindowScale() const override;
    void present(const uint16_t* firstRow, std::ptrdiff_t pitchBytes) override;
    bool pollEvent(DisplayEvent& event) override;
    bool waitEvent(DisplayEvent& event, int timeoutMs) override;
    int colorDepth() const override;

    // Sees every SDL event the window's pump takes, before the display translates it (the game
    // devices' hot-plugging).
    void setEventHandler(std::function<void(const SDL_Event&)> handler) { m_handler = std::move(handler); }

private:
    bool translate(const SDL_Event& in, DisplayEvent& out) const;

    PresentationOptions m_options;
    std::function<void(const SDL_Event&)> m_handler;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlPresenter> m_presenter;
    bool m_videoStarted = false;
};

// Translates an SDL scancode into a Windows virtual-key code (0 when the key has none).
int virtualKeyFromScancode(int scancode);

// Shows message boxes through SDL (the caller's stderr line comes first).
void installSdlMessageBoxes();
