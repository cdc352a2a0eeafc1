/*
 * Keeps one SDL device open and turns its state into the position the game polls. The constructor
 * loads the mappings and opens a device, handleEvent replaces it as devices come and go, and read
 * samples it by control names when m_controller is set, else by raw axes and buttons. openFirst
 * and closeDevice take no lock themselves: their callers hold m_mutex, which guards both pointers
 * and m_instance. m_started is set once in the constructor and is therefore read without the lock.
 */
#include "runtime/platform/sdl/SdlGamepads.h"

#include "runtime/platform/Gamepad.h"
#include "runtime/platform/UserFolders.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

std::string userGamepadMappingFile()
{
    // Joined without a separator, so userConfigFolder has to end in one.
    return userConfigFolder() + "norvale/gamecontrollerdb.txt";
}

SdlGamepads::SdlGamepads(const std::string& mappingFile, Devices devices) : m_devices(devices)
{
    // Only the devices: the display pumps the events that keep their state current.
    m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_started) {
        return;
    }
    std::error_code ec;
    // Mappings go in before openFirst, because SDL_IsGameController consults them. The error_code
    // overload keeps a failed lookup from throwing, and a file SDL cannot load is reported without
    // stopping the start.
    if (!mappingFile.empty() && std::filesystem::exists(mappingFile, ec) &&
        SDL_GameControllerAddMappingsFromFile(mappingFile.c_str()) < 0) {
        std::fprintf(stderr, "NORVALE_RT: %s: %s\n", mappingFile.c_str(), SDL_GetError());
    }
    std::lock_guard lock(m_mutex);
    openFirst();
}

SdlGamepads::~SdlGamepads()
{
    {
        std::lock_guard lock(m_mutex);
        closeDevice();
    }
    if (m_started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlGamepads::openFirst()
{
    // Ends at the first device that opens, so one that fails to open is passed over.
    for (int i = 0; i < SDL_NumJoysticks() && m_joystick == nullptr; ++i) {
        if (m_devices == Devices::Virtual && !SDL_JoystickIsVirtual(i)) {
            continue;
        }
        if (SDL_IsGameController(i)) {
            m_controller = SDL_GameControllerOpen(i);
            m_joystick = m_controller != nullptr ? SDL_GameControllerGetJoystick(m_controller) : nullptr;
        }
        // Also reached when a mapped device fails to open as a controller: it is then tried as a
        // plain joystick.
        if (m_joystick == nullptr) {
            m_joystick = SDL_JoystickOpen(i);
        }
    }
    m_instance = m_joystick != nullptr ? SDL_JoystickInstanceID(m_joystick) : -1;
}

void SdlGamepads::closeDevice()
{
    // Closing a controller closes its joystick too, so m_joystick is closed directly only when it
    // was opened directly.
    if (m_controller != nullptr) {
        SDL_GameControllerClose(m_controller);
    } else if (m_joystick != nullptr) {
        SDL_JoystickClose(m_joystick);
    }
    m_controller = nullptr;
    m_joystick = nullptr;
    m_instance = -1;
}

void SdlGamepads::handleEvent(const SDL_Event& event)
{
    if (!m_started) {
        return;
    }
    std::lock_guard lock(m_mutex);
    // The event's which field is a device index on arrival but an instance id on removal, so only
    // a removal can be compared with m_instance.
    if (event.type == SDL_JOYDEVICEADDED && m_joystick == nullptr) {
        openFirst();
    } else if (event.type == SDL_JOYDEVICEREMOVED && event.jdevice.which == m_instance) {
        // The next device, when another one is still there.
        closeDevice();
        openFirst();
    }
}

bool SdlGamepads::attached()
{
    std::lock_guard lock(m_mutex);
    return m_joystick != nullptr;
}

bool SdlGamepads::mapped()
{
    std::lock_guard lock(m_mutex);
    return m_controller != nullptr;
}

bool SdlGamepads::caps(JoystickCaps& caps)
{
    if (!m_started) {
        return false;
    }
    caps = SdlAxisRange();
    return true;
}

bool SdlGamepads::read(JoystickPosition& position)
{
    std::lock_guard lock(m_mutex);
    // Covers the time between the unplugging and the handling of its removal event.
    if (m_joystick == nullptr || !SDL_JoystickGetAttached(m_joystick)) {
        return false;
    }
    if (m_controller != nullptr) {
        auto button = [this](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(m_controller, b) != 0; };
        GamepadState state;
        state.a = button(SDL_CONTROLLER_BUTTON_A);
        state.b = button(SDL_CONTROLLER_BUTTON_B);
        state.x = button(SDL_CONTROLLER_BUTTON_X);
        state.y = button(SDL_CONTROLLER_BUTTON_Y);
        state.back = button(SDL_CONTROLLER_BUTTON_BACK);
        state.start = button(SDL_CONTROLLER_BUTTON_START);
        state.up = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
        state.down = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        state.left = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        state.right = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        state.leftX = SDL_GameControllerGetAxis(m_controller, SDL_CONTROLLER_AXIS_LEFTX);
        state.leftY = SDL_GameControllerGetAxis(m_controller, SDL_CONTROLLER_AXIS_LEFTY);
        position = GamepadToJoystick(state);
        return true;
    }
    if (SDL_JoystickNumAxes(m_joystick) < 2) {
        return false;
    }
    position.x = static_cast<uint32_t>(SDL_JoystickGetAxis(m_joystick, 0) + 32768);
    position.y = static_cast<uint32_t>(SDL_JoystickGetAxis(m_joystick, 1) + 32768);
    position.buttons = 0;
    int buttons = SDL_JoystickNumButtons(m_joystick);
    // Button i sets bit i (buttons 0 and 2 held give 5); stopping at 32 keeps the shift inside the
    // mask.
    for (int i = 0; i < buttons && i < 32; ++i) {
        if (SDL_JoystickGetButton(m_joystick, i)) {
            position.buttons |= 1u << i;
        }
    }
    return true;
}
