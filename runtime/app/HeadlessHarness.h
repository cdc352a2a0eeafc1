#pragma once

#include "runtime/app/CommandLine.h"
#include "runtime/velin/VelinDraw.h"

#include <functional>
#include <optional>
#include <vector>

// The developer harness around the frame loop: replays an input script as key events of the
// window, writes screenshots after given frames and ends the run after a number of frames.
// Frames count from 1; the changes of frame n are applied when frame n − 1 ends (frame 0 "ends"
// before the first frame), screenshots of frame n when it ends.
class HeadlessHarness : public TVelinFrameObserver {
public:
    HeadlessHarness(TVelinDraw& draw, std::optional<int> frames, std::vector<InputEvent> input,
                    std::vector<ScreenshotRequest> screenshots);

    // Called after each frame's key changes (the input object's poll, in a headless run).
    void SetPoll(std::function<void()> poll) { m_poll = std::move(poll); }
    // Presses and releases the buttons of the virtual game controller (the script's Pad keys).
    void SetPad(std::function<void(PadButton, bool)> pad) { m_pad = std::move(pad); }
    bool FrameEnded(int frame) override;
    // While the scripted changes of a frame are being applied: that frame.
    std::optional<int> ApplyingFrame() const { return m_applying; }

private:
    void applyInput(int frame);

    TVelinDraw& m_draw;
    std::optional<int> m_frames;
    std::vector<InputEvent> m_input;
    std::vector<ScreenshotRequest> m_screenshots;
    size_t m_nextInput = 0;
    std::optional<int> m_applying;
    std::function<void()> m_poll;
    std::function<void(PadButton, bool)> m_pad;
};
