/*
 * Replaces the game around a scene with plain values, so that tests can run it without sound,
 * files or a real display. Tests set the members of the fake environment, scenes read them through
 * the overridden methods, and what scenes do comes back as changed members, a list of sounds or
 * text in the log. The environment and the input object are reached through global pointers, which
 * their rigs set on construction and reset to null on destruction. So only one of each should live
 * at a time, and it must outlive the scenes that use it.
 */
#pragma once

#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/input/MultiInput.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/Display.h"
#include "runtime/platform/Joystick.h"
#include "runtime/platform/KeyState.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/velin/VelinDraw.h"
#include "runtime/velin/VelinSheet.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A scene environment with a synthetic system graphic and plain values that tests set.
class FakeEnvironment : public TLcfSceneEnvironment {
public:
    FakeEnvironment()
    {
        TVelinSheet& sheet = system.Sheet();
        sheet.SetSize(TLcfSystemGraphic::kWidth, TLcfSystemGraphic::kHeight);
        for (int i = 0; i < 256; ++i) {
            // Red alone keeps the 256 entries apart; green climbs by 4 an index and wraps at 64.
            // Entry 21 becomes (21, 84, 10).
            sheet.SetPaletteEntry(i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>((i * 4) & 255),
                                  static_cast<std::uint8_t>(i / 2));
        }
        // Every area its own index: background 10, frame 20 (index 0 at the frame's inner
        // corners so transparency shows), cursor pictures 30 and 31, colours 40 + c.
        for (int y = 0; y < sheet.Height(); ++y) {
            for (int x = 0; x < sheet.Width(); ++x) {
                std::uint8_t v = 0;
                if (y < 32 && x < 32) {
                    v = 10;
                } else if (y < 32 && x < 64) {
                    v = 20;
                } else if (y < 32 && x < 96) {
                    v = 30;
                } else if (y < 32 && x < 128) {
                    v = 31;
                } else if (y >= 48) {
                    // One index per 16 x 16 block: x 48, y 48 gives 40 + 3 + 0 = 43, the value
                    // tests look for as colour 3. The next row of blocks starts at 50.
                    v = static_cast<std::uint8_t>(40 + (x / 16) + 10 * ((y - 48) / 16));
                }
                sheet.Row(y)[x] = v;
            }
        }
        // The arrows (40, 8) and (40, 16), 16 x 8 each: index 21.
        for (int y = 8; y < 24; ++y) {
            // Has to follow the loop above, which filled this area with the frame's 20.
            for (int x = 40; x < 56; ++x) {
                sheet.Row(y)[x] = 21;
            }
        }
        sheet.Row(32)[0] = 5;  // background colour index
        sheet.Row(32)[16] = 0; // no shadow
        sheet.UpdateColors();
    }

    TLcfSystemGraphic& SystemGraphic() override { return system; }
    // Kept in the order played, so tests can compare the whole list or just the last sound.
    void PlaySystemSound(SystemSound sound) override { sounds.push_back(sound); }
    void PlaySound(const TLcfSound&) override { log += "sound "; }
    uint8_t SceneNumber() const override { return scene; }
    void SetSceneNumber(uint8_t number) override { scene = number; }
    TLcfMessageSettings MessageSettings() const override { return message; }
    TVelinSheet* FaceSheet() override { return &face; }
    std::optional<int> PlayerScreenY() const override { return playerY; }
    // An actor the test did not enter throws, unlike an unset variable, which reads as 0.
    std::string ActorName(int actor) const override
    {
        auto it = names.find(actor);
        if (it == names.end()) {
            throw std::runtime_error("無効な主人公が指定されました。");
        }
        return it->second;
    }
    int Variable(int number) const override
    {
        auto it = variables.find(number);
        return it == variables.end() ? 0 : it->second;
    }
    void SetVariable(int number, int value) override
    {
        // Numbers below 1 are ignored without an error, so reading them back still gives 0.
        if (number >= 1) {
            variables[number] = value;
        }
    }
    int Gold() const override { return gold; }

    // The pointers are borrowed from the test; a number without an entry gives null.
    TLcfScene* SceneObject(uint8_t number) override
    {
        auto it = scenes.find(number);
        return it == scenes.end() ? nullptr : it->second;
    }
    void PlayTitleMusic() override { log += "title-music "; }
    // Every log entry ends in a space, and tests that compare the whole log must include the last
    // one.
    void FadeOutMusic(int ms) override { log += "fade-music " + std::to_string(ms) + " "; }
    void StopMusic() override { log += "stop-music "; }
    void RestartCurrentMusic() override { log += "restart-music "; }
    bool ReadSlotSummary(int slot, TLcfSlotSummary& summary) override
    {
        auto it = slots.find(slot);
        // A missing slot resets the summary to its defaults, so a caller that reuses one does not
        // keep the previous slot's data.
        summary = it == slots.end() ? TLcfSlotSummary{} : it->second;
        return it != slots.end();
    }
    int LastSaveSlot() const override { return lastSlot; }
    void SetLastSaveSlot(int slot) override { lastSlot = slot; }
    void CountSave() override { ++saveCount; }
    bool SaveAllowed() const override { return saveAllowed; }
    void SaveSlot(int slot) override
    {
        // Only logs: the slot does not appear in slots afterwards. The count is the one at this
        // moment, which shows whether CountSave came first.
        log += "save " + std::to_string(slot) + " (count " + std::to_string(saveCount) + ") ";
    }
    void LoadSlot(int slot) override { log += "load " + std::to_string(slot) + " "; }
    void NewGame() override { log += "new-game "; }
    void RefreshMapPages() override { log += "refresh-pages "; }
    void RequestShutdown() override { log += "shutdown "; }
    std::vector<std::string> TeleportNames() const override { return destinations; }
    void TeleportParty(int destination) override { log += "teleport " + std::to_string(destination) + " "; }

    TLcfSystemGraphic system;
    TVelinSheet face;
    std::vector<SystemSound> sounds;
    uint8_t scene = 0;
    TLcfMessageSettings message;
    std::optional<int> playerY;
    std::map<int, std::string> names;
    std::map<int, int> variables;
    int gold = 0;
    std::map<uint8_t, TLcfScene*> scenes;
    std::map<int, TLcfSlotSummary> slots;
    // A save screen therefore opens on slot 1 unless the test says otherwise.
    int lastSlot = 1;
    int saveCount = 0;
    bool saveAllowed = true;
    std::vector<std::string> destinations;
    std::string log;
};

// Installs a fake environment for the test's lifetime.
struct EnvironmentScope {
    FakeEnvironment environment;
    EnvironmentScope() { SetSceneEnvironment(&environment); }
    ~EnvironmentScope() { SetSceneEnvironment(nullptr); }
    // A copy would not install itself, yet its destructor would clear the pointer while the first
    // scope is still in use.
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;
};

// The input object over a key state that tests press, polled by hand once per frame.
struct InputRig {
    KeyState keys;
    NullJoystick joystick;
    ManualClock clock;
    // Works on the three members above, so they must stay declared before it. With manual polling,
    // a key change counts only once frame() runs.
    TMultiInput input{keys, joystick, clock, TMultiInput::Polling::Manual};

    InputRig() { MultiInput = &input; }
    ~InputRig() { MultiInput = nullptr; }
    InputRig(const InputRig&) = delete;
    InputRig& operator=(const InputRig&) = delete;

    // One frame's input: the keys as they are now.
    void frame()
    {
        input.Poll();
        input.Update();
    }
    // A key held for one frame, then released (the release lands in the next frame).
    void tap(int key)
    {
        keys.setDown(key, true);
        frame();
        // No frame runs after the release. Tapping the same key again without a frame() between
        // looks like one long press, as the input never sees the key up.
        keys.setDown(key, false);
    }
};

// The display object on a null display, frames back to back.
struct DisplayRig {
    NullDisplay display;
    ManualClock clock;
    // Separate from the keys of InputRig: a key pressed there does not reach the display object.
    KeyState keys;
    TVelinDraw draw{display, clock, keys};

    DisplayRig()
    {
        draw.SetFrameRate(60);
        draw.SetMaxLag(20);
        draw.SetPacing(FramePacing::None);
        draw.Start();
        draw.Board().Brightness = 100;
    }
};
