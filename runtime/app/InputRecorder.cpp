/*
 * Turns key changes into script lines, using a table of the keys that are down to drop repeats
 * before anything is written.
 */
#include "runtime/app/InputRecorder.h"

#include <stdexcept>

InputRecorder::InputRecorder(const std::string& path) : m_file(std::fopen(path.c_str(), "w"))
{
    if (m_file == nullptr) {
        throw std::runtime_error("cannot write the input script " + path);
    }
    std::fputs("# recorded by NORVALE_RT --record-input; replay with --input\n", m_file);
}

InputRecorder::~InputRecorder()
{
    std::fclose(m_file);
}

void InputRecorder::Key(int key, bool down, int frame)
{
    // The range test comes first because key indexes the table. Keys start as up, so a release
    // without a recorded press is dropped too.
    if (key <= 0 || key >= vk::Count || m_down[static_cast<size_t>(key)] == down) {
        return;
    }
    const std::string name = virtualKeyName(key);
    if (name.empty()) {
        return;
    }
    m_down[static_cast<size_t>(key)] = down;
    std::fprintf(m_file, "%d %c%s\n", frame, down ? '+' : '-', name.c_str());
    std::fflush(m_file);
}
