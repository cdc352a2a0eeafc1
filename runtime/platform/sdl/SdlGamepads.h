#pragma once

#include "runtime/platform/Joystick.h"

#include <mutex>
#include <string>

struct _SDL_Joystick;
struct _SDL_GameController;
union SDL_Event;

// The first game device through SDL. A device SDL has a game controller mapping for (its own
// list, SDL_GAMECONTROLLERCONFIG, and the user's gamecontrollerdb.txt, see below) is read by its
// named controls, so a modern pad works without calibration (GamepadToJoystick); any other device
// is read as the plain joystick it is: axes 0 and 1, buttons 1 to 3. Devices may come and go while
// the game runs: the main thread hands SDL's device events to handleEvent, the input poll reads
// from its own thread, and a mutex keeps the two apart.
class SdlGamepads : public JoystickSource {
public:
    // Virtual: only SDL's virtual devices (a replayed run must not see what happens to be plugged
    // into the machine).
    enum class Devices { All, Virtual };

    // Starts SDL's game controller system, adds the mappings of mappingFile when it exists, and
    // opens the first device attached.
    explicit SdlGamepads(const std::string& mappingFile = "", Devices devices = Devices::All);
    ~SdlGamepads() override;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // SDL's fixed range, also while no device is attached, so that one plugged in later is
    // calibrated too.
    bool caps(JoystickCaps& caps) override;
    bool read(JoystickPosition& position) override;

    // A device attached or removed (other events are ignored).
    void handleEvent(const SDL_Event& event);
    // Whether a device is open and whether SDL maps it as a game controller.
    bool attached();
    bool mapped();

private:
    void openFirst();
    void closeDevice();

    std::mutex m_mutex;
    _SDL_GameController* m_controller = nullptr;
    _SDL_Joystick* m_joystick = nullptr; // the open device (the controller's own, when mapped)
    int m_instance = -1;
    Devices m_devices;
    bool m_started = false;
};

// The user's extra mappings: $XDG_CONFIG_HOME/norvale/gamecontrollerdb.txt (the community
// mapping database's format).
std::string userGamepadMappingFile();
