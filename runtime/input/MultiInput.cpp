/*
 * Merges keyboard, mouse buttons and joystick into one bit mask and derives from it, per frame,
 * what is held, newly pressed, repeated and pointed at. Poll gathers presses under m_pollMutex
 * until Update publishes them, so the two may run on different threads. The repeat and the
 * direction work on the published values and therefore come last in Update. Calibration ends
 * before the thread starts, so Poll reads its limits without a lock.
 */
#include "runtime/input/MultiInput.h"

#include "runtime/platform/Clock.h"
#include "runtime/platform/Exception.h"
#include "runtime/platform/Joystick.h"
#include "runtime/platform/KeyState.h"

#include <bit>
#include <chrono>
#include <system_error>

namespace {

// Rows in bit order; Decide keeps slot 2 empty as the original table did.
constexpr TMultiInput::KeyMap kDefaultKeyMap = {{
    {vk::Down, vk::Numpad0 + 2, 'J'},
    {vk::Left, vk::Numpad0 + 4, 'H'},
    {vk::Right, vk::Numpad0 + 6, 'L'},
    {vk::Up, vk::Numpad0 + 8, 'K'},
    {vk::Space, vk::Return, 0, 'Z'},
    {vk::Escape, vk::Numpad0, vk::Insert, 'X', 'C', 'V', 'B', 'N'},
}};

// 60 reads in more than 500 ms means over 8 ms a read, nearly the whole 10 ms poll period.
constexpr int kCalibrationReads = 60;
constexpr uint32_t kSlowJoystickMilliseconds = 500;

} // namespace

// The devices are held by reference and must outlive this object, since the thread polls them
// until the destructor has joined it.
TMultiInput::TMultiInput(KeyState& keys, JoystickSource& joystick, Clock& clock, Polling polling)
    : m_keys(keys), m_joystick(joystick), m_clock(clock), m_keyMap(kDefaultKeyMap)
{
    calibrateJoystick();
    if (polling == Polling::Thread) {
        try {
            m_thread = std::thread([this] { pollLoop(); });
        } catch (const std::system_error&) {
            throw EOutOfResources("タイマーを取得できません");
        }
    }
}

TMultiInput::~TMultiInput()
{
    if (m_thread.joinable()) {
        {
            // Setting the flag under the mutex keeps the notification from falling between the
            // loop's test and its wait, which would delay the stop until the next deadline.
            std::lock_guard lock(m_stopMutex);
            m_stop = true;
        }
        m_stopSignal.notify_all();
        m_thread.join();
    }
}

void TMultiInput::calibrateJoystick()
{
    JoystickCaps caps;
    if (m_joystick.caps(caps)) {
        // The dead zone reaches a quarter of the half range to each side: for 0 ... 65535 the
        // centre is 32767 and the limits are 24576 and 40958.
        uint32_t xCentre = (caps.xMax + caps.xMin) / 2, yCentre = (caps.yMax + caps.yMin) / 2;
        uint32_t xHalf = (caps.xMax - caps.xMin) / 2 * 25 / 100, yHalf = (caps.yMax - caps.yMin) / 2 * 25 / 100;
        m_xLow = xCentre - xHalf;
        m_xHigh = xCentre + xHalf;
        m_yLow = yCentre - yHalf;
        m_yHigh = yCentre + yHalf;
    }
    // A joystick whose driver answers slowly would slow every poll: give it up.
    uint32_t start = m_clock.milliseconds();
    for (int i = 0; i < kCalibrationReads; ++i) {
        JoystickPosition position;
        m_joystick.read(position);
    }
    // The unsigned difference stays right even when the clock wraps between the two readings.
    m_joystickUnusable = m_clock.milliseconds() - start > kSlowJoystickMilliseconds;
}

void TMultiInput::pollLoop()
{
    auto next = std::chrono::steady_clock::now();
    std::unique_lock lock(m_stopMutex);
    while (!m_stop) {
        // Deadlines follow from the last deadline, not from the current time, so the duration of a
        // poll does not stretch the period.
        next += std::chrono::milliseconds(kPollMilliseconds);
        if (m_stopSignal.wait_until(lock, next, [this] { return m_stop; })) {
            break;
        }
        // Unlocked while the devices are read, so the destructor can set m_stop without waiting
        // for them.
        lock.unlock();
        Poll();
        lock.lock();
        // After a long stall, poll again at once instead of catching up with a burst.
        auto now = std::chrono::steady_clock::now();
        // A lag of up to 100 ms is still made up by polls with no wait between them.
        if (now - next > std::chrono::milliseconds(10 * kPollMilliseconds)) {
            next = now;
        }
    }
}

void TMultiInput::Poll()
{
    // While inactive everything is dropped, even presses Update has not taken yet; a key still
    // down afterwards counts as a new press.
    if (!m_keys.isActive()) {
        {
            std::lock_guard lock(m_pollMutex);
            m_current = 0;
            m_triggers = 0;
        }
        m_pressed.store(0);
        m_triggered.store(0);
        m_repeated.store(0);
        return;
    }
    uint16_t s = 0;
    JoystickPosition position;
    if (!m_joystickUnusable && m_joystick.read(position)) {
        if (position.x < m_xLow)
            s |= Left;
        if (position.x > m_xHigh)
            s |= Right;
        if (position.y < m_yLow)
            s |= Up;
        if (position.y > m_yHigh)
            s |= Down;
        if (position.buttons & 1)
            s |= Decide;
        if (position.buttons & 2)
            s |= Cancel;
        if (position.buttons & 4)
            s |= Decide;
        if (position.menu)
            s |= Menu;
    }
    // With Alt held no key counts (Alt+Enter toggles full screen and must never read as Decide);
    // presses latched meanwhile are dropped for the same reason.
    bool alt = m_keys.isDown(vk::Menu);
    for (int row = 0; row < kButtons; ++row) {
        for (uint32_t code : m_keyMap[row]) {
            // takeDown stands before the Alt test so that it runs for every assigned key; swapped,
            // presses made under Alt would stay latched and show up after its release. The row is
            // the bit number: row 4 gives 0x010, Decide.
            if (code != 0 && m_keys.takeDown(static_cast<int>(code)) && !alt) {
                s |= static_cast<uint16_t>(1u << row);
            }
        }
    }
    if (m_keys.takeDown(vk::LButton))
        s |= MouseLeft;
    if (m_keys.takeDown(vk::RButton))
        s |= MouseRight;
    if (m_keys.takeDown(vk::Shift))
        s |= Shift;
    if (m_keys.takeDown(vk::Control))
        s |= Ctrl;
    // The held state and its new presses change together, so that a frame never sees a press
    // held without its trigger (which would then come a frame late).
    std::lock_guard lock(m_pollMutex);
    // Only bits that were up in the last poll are added: 0x010 followed by 0x030 adds 0x020. A
    // press released before the frame ends keeps its trigger.
    m_triggers = static_cast<uint16_t>(m_triggers | (s & ~m_current));
    m_current = s;
}

void TMultiInput::Update()
{
    {
        std::lock_guard lock(m_pollMutex);
        m_pressed.store(m_current);
        m_triggered.store(m_triggers);
        m_triggers = 0;
    }
    updateRepeat();
    updateDirection();
}

void TMultiInput::Flush()
{
    // The first Update takes the gathered presses, the second overwrites them with an empty set;
    // held buttons stay held.
    Update();
    Update();
}

void TMultiInput::updateRepeat()
{
    uint16_t triggered = Triggered();
    if (triggered != 0) {
        // The highest of the buttons that went down repeats.
        m_repeatCounter = 1;
        m_repeatButton = static_cast<int>(std::bit_width(triggered)) - 1;
    }
    m_repeated.store(0);
    // The counter is left as it is on release; the next trigger restarts it at 1.
    if (m_repeatCounter == 0 || !(Pressed() & (1u << m_repeatButton))) {
        return;
    }
    // Fires in the frame of the press, then at counts 24, 28, 32 and so on.
    if (m_repeatCounter == 1 || (m_repeatCounter >= 6 * kRepeatInterval && m_repeatCounter % kRepeatInterval == 0)) {
        m_repeated.store(static_cast<uint16_t>(1u << m_repeatButton));
    }
    ++m_repeatCounter;
}

void TMultiInput::updateDirection()
{
    uint16_t pressed = Pressed();
    int dx = ((pressed & Right) ? 1 : 0) - ((pressed & Left) ? 1 : 0);
    int dy = ((pressed & Down) ? 1 : 0) - ((pressed & Up) ? 1 : 0);
    if (dx != 0 && dy != 0) {
        // The axis last held alone gives way: with Right held, adding Down turns the direction
        // from 6 to 2. Diagonals leave the preference unchanged.
        if (m_preference == 0) {
            dy = 0;
        } else {
            dx = 0;
        }
    } else if (dx != 0) {
        m_preference = 1;
    } else if (dy != 0) {
        m_preference = 0;
    }
    m_direction = dy > 0 ? 2 : dx < 0 ? 4 : dx > 0 ? 6 : dy < 0 ? 8 : 0;
}
