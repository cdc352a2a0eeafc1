#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class Clock;
class JoystickSource;
class KeyState;

// The keyboard, the first joystick and the mouse buttons as ten game buttons, and a pad's menu
// button as an eleventh. The devices are
// polled every 10 ms on a thread of its own, so that a press shorter than a frame is not lost;
// the main loop calls Update once at the start of every frame.
class TMultiInput {
public:
    // Button bits.
    static constexpr uint16_t Down = 0x001, Left = 0x002, Right = 0x004, Up = 0x008, Decide = 0x010, Cancel = 0x020,
                              MouseLeft = 0x040, MouseRight = 0x080, Shift = 0x100, Ctrl = 0x200;
    // A pad's Start. The keyboard opens the menu with Cancel; a pad has a button of its own for it,
    // which the field reads beside Cancel and every other scene ignores.
    static constexpr uint16_t Menu = 0x400;
    static constexpr int kButtons = 10;
    static constexpr int kKeysPerButton = 8;
    static constexpr int kRepeatInterval = 4;
    static constexpr int kPollMilliseconds = 10;

    // Thread: the 10 ms poll runs on its own thread. Manual: the owner calls Poll (the headless
    // harness does so once per frame, so that a replayed session is exact).
    enum class Polling { Thread, Manual };

    TMultiInput(KeyState& keys, JoystickSource& joystick, Clock& clock, Polling polling = Polling::Thread);
    ~TMultiInput();
    TMultiInput(const TMultiInput&) = delete;
    TMultiInput& operator=(const TMultiInput&) = delete;

    // Once per frame: takes the state of the polls since the last frame.
    void Update();
    // Update twice: presses made before produce no trigger afterwards.
    void Flush();
    // One poll of the devices (thread-safe against Update).
    void Poll();

    uint16_t Pressed() const { return m_pressed.load(std::memory_order_relaxed); }
    uint16_t Triggered() const { return m_triggered.load(std::memory_order_relaxed); }
    uint16_t Repeated() const { return m_repeated.load(std::memory_order_relaxed); }
    // 0 none, 2 down, 4 left, 6 right, 8 up.
    int Direction() const { return m_direction; }
    bool JoystickUnusable() const { return m_joystickUnusable; }

    using KeyMap = std::array<std::array<uint32_t, kKeysPerButton>, kButtons>;
    const KeyMap& Keys() const { return m_keyMap; }

private:
    void calibrateJoystick();
    void pollLoop();
    void updateRepeat();
    void updateDirection();

    KeyState& m_keys;
    JoystickSource& m_joystick;
    Clock& m_clock;

    KeyMap m_keyMap{};
    // The last poll's buttons and the presses since the last frame, written by the poll and
    // taken by Update together.
    std::mutex m_pollMutex;
    uint16_t m_current = 0;
    uint16_t m_triggers = 0;
    std::atomic<uint16_t> m_pressed{0};
    std::atomic<uint16_t> m_triggered{0};
    std::atomic<uint16_t> m_repeated{0};
    uint32_t m_xLow = 0, m_xHigh = 0, m_yLow = 0, m_yHigh = 0;
    int m_repeatButton = 0;
    int m_repeatCounter = 0;
    int m_preference = 0;
    int m_direction = 0;
    bool m_joystickUnusable = false;

    std::mutex m_stopMutex;
    std::condition_variable m_stopSignal;
    bool m_stop = false;
    std::thread m_thread;
};

// The one input object, created at start-up (null before and after).
inline TMultiInput* MultiInput = nullptr;
