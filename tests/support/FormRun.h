#pragma once

// Runs the main form in the test's own process (the same objects the program makes) on a game
// folder, with key changes replayed by the headless harness, so that a test can look at the game
// state at chosen frames. Header-only on purpose: the helpers library of tests/support is linked
// into every suite, and only the suites that include this link the game.

#include "runtime/app/GameMain.h"
#include "runtime/app/HeadlessHarness.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/Joystick.h"
#include "runtime/platform/KeyState.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// What a test does at the end of a frame while the game state is there.
using FormLook = std::function<void(TFormLcfGameMain&)>;

// One key change at a frame.
inline InputEvent keyChange(int frame, int key, bool down)
{
    InputEvent event;
    event.frame = frame;
    event.key = key;
    event.down = down;
    return event;
}

// A key pressed at a frame and let go two frames later, for each (frame, key).
inline std::vector<InputEvent> keyPresses(std::initializer_list<std::pair<int, int>> keys)
{
    std::vector<InputEvent> events;
    for (auto [frame, key] : keys) {
        events.push_back(keyChange(frame, key, true));
        events.push_back(keyChange(frame + 2, key, false));
    }
    return events;
}

// Runs the main form on the game folder with the start-up words for the frames; each look runs at
// the end of its frame. The run must end with exit code 0 and every look must have run.
inline void runMainForm(const std::string& gameFolder, std::vector<std::string> words, std::vector<InputEvent> input,
                        int frames, const std::map<int, FormLook>& looks)
{
    SetGameFolder(gameFolder);
    NullDisplay display;
    ManualClock clock;
    KeyState keys;
    NullJoystick joystick;
    GameMainOptions options;
    options.words = ReadStartupWords(words.data(), static_cast<int>(words.size()));
    options.headless = true;
    TFormLcfGameMain form(display, clock, keys, joystick, options);
    form.FormCreate();
    struct Observer : TVelinFrameObserver {
        HeadlessHarness* harness = nullptr;
        std::function<void(int)> each;
        bool FrameEnded(int frame) override
        {
            each(frame);
            return harness->FrameEnded(frame);
        }
    } observer;
    HeadlessHarness harness(form.Draw(), frames, std::move(input), {});
    harness.SetPoll([&form] {
        if (form.Input() != nullptr) {
            form.Input()->Poll();
        }
    });
    observer.harness = &harness;
    size_t looked = 0;
    observer.each = [&](int frame) {
        if (auto it = looks.find(frame); it != looks.end()) {
            it->second(form);
            ++looked;
        }
    };
    EXPECT_EQ(form.Run(&observer), 0);
    EXPECT_EQ(looked, looks.size());
}

} // namespace testsupport
