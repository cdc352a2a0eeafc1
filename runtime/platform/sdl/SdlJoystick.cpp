/*
 * Opens SDL's device 0 once, at construction, and reads its first two axes and its buttons from
 * then on. A stick plugged in later is not picked up, and caps and read return false when none was
 * opened.
 */
#include "runtime/platform/sdl/SdlJoystick.h"

#include <SDL.h>

SdlJoystick::SdlJoystick()
{
    m_started = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    if (m_started && SDL_NumJoysticks() > 0) {
        m_joystick = SDL_JoystickOpen(0);
    }
}

SdlJoystick::~SdlJoystick()
{
    if (m_joystick != nullptr) {
        SDL_JoystickClose(m_joystick);
    }
    if (m_started) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
}

bool SdlJoystick::caps(JoystickCaps& caps)
{
    if (m_joystick == nullptr || SDL_JoystickNumAxes(m_joystick) < 2) {
        return false;
    }
    caps = {0, 65535, 0, 65535};
    return true;
}

bool SdlJoystick::read(JoystickPosition& position)
{
    if (m_joystick == nullptr || !SDL_JoystickGetAttached(m_joystick)) {
        return false;
    }
    // The shift maps −32768 to 0, the centre 0 to 32768 and 32767 to 65535, matching the range
    // caps reports.
    position.x = static_cast<uint32_t>(SDL_JoystickGetAxis(m_joystick, 0) + 32768);
    position.y = static_cast<uint32_t>(SDL_JoystickGetAxis(m_joystick, 1) + 32768);
    position.buttons = 0;
    int buttons = SDL_JoystickNumButtons(m_joystick);
    for (int i = 0; i < buttons && i < 32; ++i) {
        if (SDL_JoystickGetButton(m_joystick, i)) {
            position.buttons |= 1u << i;
        }
    }
    return true;
}
