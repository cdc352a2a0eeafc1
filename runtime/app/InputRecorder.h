#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "runtime/platform/VirtualKeys.h"

// Writes the key changes of a session as an input script that --input replays: one
// "FRAME +KEY" or "FRAME -KEY" line per change, FRAME being the frame whose changes the replay
// applies with it (see HeadlessHarness). Repeats of a held key and keys without a name are left
// out; each line is flushed at once, so a recording survives the game being closed or killed.
class InputRecorder {
public:
    // Raises std::runtime_error when the file cannot be created.
    explicit InputRecorder(const std::string& path);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void Key(int key, bool down, int frame);

private:
    std::FILE* m_file;
    std::array<bool, vk::Count> m_down{};
};
