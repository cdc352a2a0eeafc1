/*
 * Keeps a level and a latch for each key in separate atomics, so the event thread and the poll
 * share them without a lock.
 */
#include "runtime/platform/KeyState.h"

KeyState& KeyState::Shared()
{
    static KeyState state;
    return state;
}

void KeyState::setDown(int code, bool down)
{
    if (!valid(code)) {
        return;
    }
    // A release leaves the latch set, so down then up before a poll still makes takeDown return
    // true.
    if (down) {
        m_latched[code].store(1);
    }
    m_down[code].store(down ? 1 : 0);
}

bool KeyState::isDown(int code) const
{
    return valid(code) && m_down[code].load() != 0;
}

bool KeyState::takeDown(int code)
{
    if (!valid(code)) {
        return false;
    }
    bool latched = m_latched[code].exchange(0) != 0;
    return latched || m_down[code].load() != 0;
}

void KeyState::releaseAll()
{
    for (int i = 0; i < vk::Count; ++i) {
        m_down[i].store(0);
        m_latched[i].store(0);
    }
}
