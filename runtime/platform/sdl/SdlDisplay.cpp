/*
 * Shows the game's picture in an SDL window and turns SDL input into the engine's own display
 * events. The window, renderer and presenter are built by open in that order and taken down by
 * close in reverse; before open and after close the other calls do nothing or answer with
 * defaults. Events go from SDL's queue first to the optional raw handler, then through translate,
 * which drops what the engine has no event for. Keys and mouse buttons both leave as virtual key
 * codes.
 */
#include "runtime/platform/sdl/SdlDisplay.h"

#include "runtime/platform/MessageBox.h"
#include "runtime/platform/VirtualKeys.h"
#include "runtime/platform/sdl/SdlPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void fail(const char* what)
{
    // SDL keeps just the latest error text, so this must run before another SDL call can replace
    // it.
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

void showSdlMessageBox(const std::string& caption, const std::string& text)
{
    // The null parent lets the box appear even when no window is open.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
}

} // namespace

void installSdlMessageBoxes()
{
    setMessageBoxHandler(showSdlMessageBox);
}

// Scancodes name key positions, so the result does not change with the keyboard layout. Contiguous
// runs are mapped by their offset and the rest by the switch; 0 means no virtual key, and
// translate drops such events.
int virtualKeyFromScancode(int scancode)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return 'A' + (scancode - SDL_SCANCODE_A);
    }
    // SDL places 0 after 9, unlike the character codes, so 0 has its own case below. The fifth key
    // of the run gives '1' + 4, which is '5'.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return '1' + (scancode - SDL_SCANCODE_1);
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return vk::F1 + (scancode - SDL_SCANCODE_F1);
    }
    // SDL's F13 does not follow its F12 directly, so this run needs its own base: F13 becomes
    // vk::F1 + 12.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) {
        return vk::F1 + 12 + (scancode - SDL_SCANCODE_F13);
    }
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        return vk::Numpad0 + 1 + (scancode - SDL_SCANCODE_KP_1);
    }
    switch (scancode) {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_KP_0:
        return vk::Numpad0;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return vk::Return;
    case SDL_SCANCODE_ESCAPE:
        return vk::Escape;
    case SDL_SCANCODE_BACKSPACE:
        return vk::Back;
    case SDL_SCANCODE_TAB:
        return vk::Tab;
    case SDL_SCANCODE_SPACE:
        return vk::Space;
    case SDL_SCANCODE_PAUSE:
        return vk::Pause;
    case SDL_SCANCODE_INSERT:
        return vk::Insert;
    case SDL_SCANCODE_PRINTSCREEN:
        return vk::Snapshot;
    case SDL_SCANCODE_DELETE:
        return vk::Delete;
    case SDL_SCANCODE_HOME:
        return vk::Home;
    case SDL_SCANCODE_END:
        return vk::End;
    case SDL_SCANCODE_PAGEUP:
        return vk::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
        return vk::PageDown;
    case SDL_SCANCODE_LEFT:
        return vk::Left;
    case SDL_SCANCODE_UP:
        return vk::Up;
    case SDL_SCANCODE_RIGHT:
        return vk::Right;
    case SDL_SCANCODE_DOWN:
        return vk::Down;
    case SDL_SCANCODE_KP_MULTIPLY:
        return vk::Multiply;
    case SDL_SCANCODE_KP_PLUS:
        return vk::Add;
    case SDL_SCANCODE_KP_MINUS:
        return vk::Subtract;
    case SDL_SCANCODE_KP_PERIOD:
        return vk::Decimal;
    case SDL_SCANCODE_KP_DIVIDE:
        return vk::Divide;
    // Left and right modifiers fold into one code, so the receiver cannot tell the sides apart.
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return vk::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return vk::Control;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return vk::Menu;
    default:
        return 0;
    }
}

SdlDisplay::SdlDisplay(Video video, PresentationOptions options) : m_options(options)
{
    // SDL reads this hint when video starts, so it has to be set before open does that.
    if (video == Video::Dummy) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    // The picture is scaled by whole pixels only in look: nearest neighbour, never smoothed.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // A full screen that loses focus stays (the game pauses instead of vanishing).
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}

SdlDisplay::~SdlDisplay()
{
    close();
}

void SdlDisplay::open(const std::string& titleUtf8, ScreenMode mode, int scale)
{
    // The flag records that this object holds one start of the subsystems. If a later step throws,
    // close still finds it and gives the start back.
    if (!m_videoStarted) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            fail("Cannot start the video system");
        }
        m_videoStarted = true;
    }
    // Created hidden so that the player does not see it before setMode has settled its size,
    // position or full screen state.
    m_window = SDL_CreateWindow(titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                kPictureWidth * scale, kPictureHeight * scale, SDL_WINDOW_HIDDEN);
    if (m_window == nullptr) {
        fail("Cannot open the window");
    }
    // No vertical-sync wait: the frame clock paces the game, and a display refreshing at another
    // rate than 60 Hz must not slow it down.
    m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    if (m_renderer == nullptr) {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (m_renderer == nullptr) {
        fail("Cannot draw into the window");
    }
    m_presenter =
        std::make_unique<SdlPresenter>(m_renderer, NativeTextureFormat(m_renderer, SDL_GetWindowPixelFormat(m_window)));
    m_presenter->setFilter(m_options.filter);
    // Needs the presenter as well as the window, since it sets the fit on it.
    setMode(mode, scale);
    SDL_ShowWindow(m_window);
    SDL_RaiseWindow(m_window);
}

void SdlDisplay::close()
{
    // The presenter draws through the renderer, so it goes first. Each member is cleared after
    // release, which makes a second close, such as the destructor's, harmless.
    m_presenter.reset();
    if (m_renderer != nullptr) {
        SDL_DestroyRenderer(m_renderer);
        m_renderer = nullptr;
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        m_videoStarted = false;
    }
}

void SdlDisplay::setTitle(const std::string& titleUtf8)
{
    if (m_window != nullptr) {
        SDL_SetWindowTitle(m_window, titleUtf8.c_str());
    }
}

// Without a window the request is dropped, not remembered; open passes its own mode. Full screen
// ignores the scale.
void SdlDisplay::setMode(ScreenMode mode, int scale)
{
    if (m_window == nullptr) {
        return;
    }
    if (mode == ScreenMode::FullScreen) {
        SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        m_presenter->setFit(m_options.fullScreenFit);
        // Nothing to point at on a full screen; a window keeps the pointer, as programs do.
        SDL_ShowCursor(SDL_DISABLE);
    } else {
        // Full screen is left first, so that the borders, size and position below belong to the
        // ordinary window.
        SDL_SetWindowFullscreen(m_window, 0);
        // A window larger than the desktop could not be seen whole: the largest that fits.
        scale = std::clamp(scale, 1, maxWindowScale());
        SDL_SetWindowSize(m_window, kPictureWidth * scale, kPictureHeight * scale);
        SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        m_presenter->setFit(PictureFit::Aspect);
        SDL_ShowCursor(SDL_ENABLE);
    }
}

// The result is at least 1, which setMode relies on: std::clamp needs an upper bound no lower than
// its lower one.
int SdlDisplay::maxWindowScale() const
{
    SDL_Rect usable{};
    // Before a window exists, or when SDL cannot tell its display, the first display is measured.
    int index = m_window != nullptr ? SDL_GetWindowDisplayIndex(m_window) : 0;
    if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &usable) != 0) {
        return 2;
    }
    // The window's frame takes its share of the desktop too.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (m_window != nullptr) {
        SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right);
    }
    // Whole division rounds down and the tighter direction wins: room for 2.9 pictures across and
    // 2.2 down gives 2.
    int scale = std::min((usable.w - left - right) / kPictureWidth, (usable.h - top - bottom) / kPictureHeight);
    return std::clamp(scale, 1, kMaxWindowScale);
}

void SdlDisplay::present(const uint16_t* firstRow, std::ptrdiff_t pitchBytes)
{
    if (m_presenter) {
        m_presenter->present(firstRow, pitchBytes);
    }
}

// The output counts only when this returns true; a dropped key or button may already have
// overwritten it.
bool SdlDisplay::translate(const SDL_Event& in, DisplayEvent& out) const
{
    switch (in.type) {
    case SDL_QUIT:
        out = {DisplayEvent::Type::Quit, 0};
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is no new press: the key is already down.
        if (in.key.repeat != 0) {
            return false;
        }
        out.key = virtualKeyFromScancode(in.key.keysym.scancode);
        out.type = in.type == SDL_KEYDOWN ? DisplayEvent::Type::KeyDown : DisplayEvent::Type::KeyUp;
        return out.key != 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Buttons other than these three become 0 and are dropped below.
        out.key = in.button.button == SDL_BUTTON_LEFT     ? vk::LButton
                  : in.button.button == SDL_BUTTON_RIGHT  ? vk::RButton
                  : in.button.button == SDL_BUTTON_MIDDLE ? vk::MButton
                                                          : 0;
        out.type = in.type == SDL_MOUSEBUTTONDOWN ? DisplayEvent::Type::KeyDown : DisplayEvent::Type::KeyUp;
        return out.key != 0;
    case SDL_WINDOWEVENT:
        switch (in.window.event) {
        // SDL may also send SDL_QUIT when the last window closes, so one click can yield two Quit
        // events.
        case SDL_WINDOWEVENT_CLOSE:
            out = {DisplayEvent::Type::Quit, 0};
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out = {DisplayEvent::Type::FocusGained, 0};
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out = {DisplayEvent::Type::FocusLost, 0};
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            out = {DisplayEvent::Type::Exposed, 0};
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

bool SdlDisplay::pollEvent(DisplayEvent& event)
{
    if (!m_videoStarted) {
        return false;
    }
    SDL_Event in;
    // Goes on past events that do not translate, so false means the queue is empty. The handler
    // sees the dropped ones too, key repeats included.
    while (SDL_PollEvent(&in)) {
        if (m_handler) {
            m_handler(in);
        }
        if (translate(in, event)) {
            return true;
        }
    }
    return false;
}

bool SdlDisplay::waitEvent(DisplayEvent& event, int timeoutMs)
{
    if (!m_videoStarted) {
        // Sleeping the whole timeout keeps a caller's loop from spinning while there is no event
        // queue.
        SDL_Delay(static_cast<Uint32>(timeoutMs));
        return false;
    }
    SDL_Event in;
    if (SDL_WaitEventTimeout(&in, timeoutMs)) {
        if (m_handler) {
            m_handler(in);
        }
        if (translate(in, event)) {
            return true;
        }
    }
    // After an untranslatable event only the queue is drained, with no further wait. A mouse
    // movement 3 ms into a 16 ms wait can therefore return false early, so callers must not take
    // false as the timeout having passed.
    return pollEvent(event);
}

int SdlDisplay::colorDepth() const
{
    if (m_window == nullptr) {
        return 32;
    }
    Uint32 format = SDL_GetWindowPixelFormat(m_window);
    // This counts the bits that carry colour, not storage: SDL's RGB888 gives 24 although a pixel
    // takes four bytes.
    return format == SDL_PIXELFORMAT_UNKNOWN ? 32 : static_cast<int>(SDL_BITSPERPIXEL(format));
}
