/*
 * Stands in for a window by recording what it is told: open and setMode store their arguments,
 * present counts calls and may copy the pixels, and pollEvent hands out queued events, oldest
 * first.
 */
#include "runtime/platform/Display.h"

#include <cstring>

void NullDisplay::open(const std::string& titleUtf8, ScreenMode mode, int scale)
{
    m_open = true;
    m_title = titleUtf8;
    m_mode = mode;
    m_scale = scale;
    if (m_keep) {
        m_picture.assign(static_cast<size_t>(kPictureWidth) * kPictureHeight, 0);
    }
}

void NullDisplay::setMode(ScreenMode mode, int scale)
{
    m_mode = mode;
    m_scale = scale;
    ++m_modeChanges;
}

void NullDisplay::present(const uint16_t* firstRow, std::ptrdiff_t pitchBytes)
{
    ++m_presents;
    if (!m_keep) {
        return;
    }
    if (m_picture.empty()) {
        m_picture.assign(static_cast<size_t>(kPictureWidth) * kPictureHeight, 0);
    }
    const auto* row = reinterpret_cast<const unsigned char*>(firstRow);
    // The source steps in bytes, so a negative pitch walks upwards; the copy is packed, so row 2
    // starts at index 640.
    for (int y = 0; y < kPictureHeight; ++y, row += pitchBytes) {
        std::memcpy(&m_picture[static_cast<size_t>(y) * kPictureWidth], row, kPictureWidth * sizeof(uint16_t));
    }
}

bool NullDisplay::pollEvent(DisplayEvent& event)
{
    if (m_events.empty()) {
        return false;
    }
    event = m_events.front();
    m_events.pop_front();
    return true;
}
