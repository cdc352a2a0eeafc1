/*
 * Attaches a virtual controller to SDL and opens it as a joystick, through which set feeds button
 * states. When the start, the attaching or the opening fails, m_joystick stays null and set does
 * nothing. SDL counts subsystem starts, so the quit in the destructor leaves other users of the
 * controller system running.
 */
#include "runtime/platform/sdl/SdlVirtualPad.h"

#include <SDL.h>

namespace {

SDL_GameControllerButton sdlButton(PadButton button)
{
    switch (button) {
    case PadButton::A:
        return SDL_CONTROLLER_BUTTON_A;
    case PadButton::B:
        return SDL_CONTROLLER_BUTTON_B;
    case PadButton::X:
        return SDL_CONTROLLER_BUTTON_X;
    case PadButton::Y:
        return SDL_CONTROLLER_BUTTON_Y;
    case PadButton::Back:
        return SDL_CONTROLLER_BUTTON_BACK;
    case PadButton::Start:
        return SDL_CONTROLLER_BUTTON_START;
    case PadButton::Up:
        return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::Down:
        return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::Left:
        return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::Right:
        return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

} // namespace

SdlVirtualPad::SdlVirtualPad()
{
    m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_started) {
        return;
    }
    // Laid out as a game controller, SDL gives the device its standard mapping (A is button 0 …).
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Full controller counts of axes and buttons, so each SDL_CONTROLLER_BUTTON value sdlButton
    // returns for a PadButton is also a valid button number on this device.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Norvale virtual pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) {
        m_joystick = SDL_JoystickOpen(index);
    }
}

SdlVirtualPad::~SdlVirtualPad()
{
    if (m_joystick != nullptr) {
        // Device numbers move when others come and go; the instance stays.
        SDL_JoystickID instance = SDL_JoystickInstanceID(m_joystick);
        SDL_JoystickClose(m_joystick);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) {
                SDL_JoystickDetachVirtual(i);
            }
        }
        SDL_JoystickUpdate();
    }
    if (m_started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlVirtualPad::set(PadButton button, bool down)
{
    if (m_joystick == nullptr) {
        return;
    }
    // The controller button serves directly as the raw joystick button number, which works because
    // the device is laid out in controller order. The state set here reaches readers only with an
    // SDL update, hence the call below.
    SDL_JoystickSetVirtualButton(m_joystick, sdlButton(button), down ? SDL_PRESSED : SDL_RELEASED);
    SDL_JoystickUpdate();
}
