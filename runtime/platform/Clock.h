#pragma once

#include <atomic>
#include <cstdint>

// The millisecond clock of the frame pacing and the input calibration. Tests inject a
// ManualClock so that they decide what time it is.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some fixed start, wrapping like the multimedia timer.
    virtual uint32_t milliseconds() = 0;
    virtual void sleep(uint32_t ms) = 0;
};

// The real clock (steady, unaffected by changes of the wall time).
Clock& systemClock();

// A clock that only moves when told to; sleeping advances it by the time slept.
class ManualClock : public Clock {
public:
    explicit ManualClock(uint32_t start = 0) : m_now(start) {}
    uint32_t milliseconds() override { return m_now.load(); }
    void sleep(uint32_t ms) override { m_now += ms; }
    void advance(uint32_t ms) { m_now += ms; }
    void set(uint32_t ms) { m_now = ms; }

private:
    std::atomic<uint32_t> m_now;
};
