#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "runtime/platform/VirtualKeys.h"

// The asynchronous key state: which virtual keys (and mouse buttons) are down, written by the
// main thread as window events arrive and read by the 10 ms input poll on its own thread.
// A key that went down is also latched until a poll has taken it, so a key pressed and released
// between two polls is still seen once (as Windows reports "pressed since the last query").
class KeyState {
public:
    static KeyState& Shared();

    void setDown(int code, bool down);
    bool isDown(int code) const;
    // Down now, or pressed since the last take; clears the latch.
    bool takeDown(int code);
    // Every key up, every latch cleared (focus lost: the key-up events go elsewhere).
    void releaseAll();

    // Whether this application is the active one (has the keyboard focus).
    void setActive(bool active) { m_active.store(active); }
    bool isActive() const { return m_active.load(); }

private:
    static bool valid(int code) { return code > 0 && code < vk::Count; }

    std::array<std::atomic<uint8_t>, vk::Count> m_down{};
    std::array<std::atomic<uint8_t>, vk::Count> m_latched{};
    std::atomic<bool> m_active{true};
};
