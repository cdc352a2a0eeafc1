#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The picture the runtime draws, always this size; windows and screens scale it.
constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 240;

enum class ScreenMode { Window, FullScreen };

// What the window system tells the display object, already in the runtime's terms.
struct DisplayEvent {
    enum class Type { Quit, KeyDown, KeyUp, FocusGained, FocusLost, Exposed };
    Type type = Type::Exposed;
    int key = 0; // the virtual-key code of KeyDown and KeyUp (mouse buttons included)
};

// The largest window: four times the picture.
constexpr int kMaxWindowScale = 4;

// The window and its presentation: a 320 × 240 RGB565 picture shown in a window of 1 to 4 times
// its size, or full screen on the desktop's own mode.
class PlatformDisplay {
public:
    virtual ~PlatformDisplay() = default;

    // scale: the window's size in multiples of the picture (1 … kMaxWindowScale).
    virtual void open(const std::string& titleUtf8, ScreenMode mode, int scale) = 0;
    virtual void close() = 0;
    virtual void setTitle(const std::string& titleUtf8) = 0;
    virtual void setMode(ScreenMode mode, int scale) = 0;
    // The largest window scale that fits on the desktop (at least 1).
    virtual int maxWindowScale() const = 0;
    // Shows a picture of kPictureWidth × kPictureHeight pixels whose rows lie pitchBytes apart
    // (negative for a bottom-up bitmap).
    virtual void present(const uint16_t* firstRow, std::ptrdiff_t pitchBytes) = 0;
    virtual bool pollEvent(DisplayEvent& event) = 0;
    // Waits at most timeoutMs for an event.
    virtual bool waitEvent(DisplayEvent& event, int timeoutMs) = 0;
    // Bits per pixel of the desktop the picture is shown on.
    virtual int colorDepth() const = 0;
};

// No window at all (headless runs and tests). Events can be queued by the caller. Tests can have
// the last presented picture kept to look at it; a headless run keeps nothing, since the board
// itself is the picture its screenshots read.
class NullDisplay : public PlatformDisplay {
public:
    enum class Picture { Keep, Drop };
    explicit NullDisplay(Picture picture = Picture::Keep) : m_keep(picture == Picture::Keep) {}

    void open(const std::string& titleUtf8, ScreenMode mode, int scale) override;
    void close() override { m_open = false; }
    void setTitle(const std::string& titleUtf8) override { m_title = titleUtf8; }
    void setMode(ScreenMode mode, int scale) override;
    int maxWindowScale() const override { return m_maxScale; }
    void present(const uint16_t* firstRow, std::ptrdiff_t pitchBytes) override;
    bool pollEvent(DisplayEvent& event) override;
    bool waitEvent(DisplayEvent& event, int timeoutMs) override { return pollEvent(event); }
    int colorDepth() const override { return m_depth; }

    void queue(DisplayEvent event) { m_events.push_back(event); }
    void setColorDepth(int depth) { m_depth = depth; }
    void setMaxWindowScale(int scale) { m_maxScale = scale; }

    bool isOpen() const { return m_open; }
    const std::string& title() const { return m_title; }
    ScreenMode mode() const { return m_mode; }
    bool zoom() const { return m_scale > 1; }
    int scale() const { return m_scale; }
    int modeChanges() const { return m_modeChanges; }
    int presents() const { return m_presents; }
    const std::vector<uint16_t>& lastPicture() const { return m_picture; }

private:
    bool m_keep;
    bool m_open = false;
    std::string m_title;
    ScreenMode m_mode = ScreenMode::Window;
    int m_scale = 1;
    // Like a desktop that holds a doubled window but not a tripled one.
    int m_maxScale = 2;
    int m_modeChanges = 0;
    int m_presents = 0;
    int m_depth = 32;
    std::deque<DisplayEvent> m_events;
    std::vector<uint16_t> m_picture;
};
