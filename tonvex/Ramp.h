#pragma once

#include <cstdint>

namespace tonvex {
// A gain that moves linearly to a target over a number of frames, one step per output frame.
// Fades use it directly; volume and balance changes use a short one so that they never click.
class Ramp {
public:
    explicit Ramp(float value = 1.0f) : m_value(value), m_target(value) {}

    void set(float value)
    {
        m_value = m_target = value;
        m_remaining = 0;
    }
    void moveTo(float target, std::uint64_t frames)
    {
        m_target = target;
        if (frames == 0) {
            set(target);
            return;
        }
        m_remaining = frames;
        m_step = (target - m_value) / static_cast<float>(frames);
    }
    float next()
    {
        float v = m_value;
        if (m_remaining > 0) {
            if (--m_remaining == 0) {
                m_value = m_target;
            } else {
                m_value += m_step;
            }
        }
        return v;
    }
    float value() const { return m_value; }
    float target() const { return m_target; }
    bool moving() const { return m_remaining > 0; }

private:
    float m_value;
    float m_target;
    float m_step = 0.0f;
    std::uint64_t m_remaining = 0;
};
} // namespace tonvex
