/*
 * Works from the frame loop's end-of-frame call: FrameEnded saves the screenshots that are due,
 * then either stops the run or applies the script's changes for the next frame. The position in
 * the script only moves forward, so an event listed behind one of a later frame waits for that
 * frame.
 */
#include "runtime/app/HeadlessHarness.h"

#include "runtime/app/Screenshot.h"

#include <exception>

HeadlessHarness::HeadlessHarness(TVelinDraw& draw, std::optional<int> frames, std::vector<InputEvent> input,
                                 std::vector<ScreenshotRequest> screenshots)
    : m_draw(draw), m_frames(frames), m_input(std::move(input)), m_screenshots(std::move(screenshots))
{
}

void HeadlessHarness::applyInput(int frame)
{
    // A key such as F12 raises the reset at once; the frame's other changes still happen first.
    std::exception_ptr reset;
    m_applying = frame;
    while (m_nextInput < m_input.size() && m_input[m_nextInput].frame <= frame) {
        const InputEvent& e = m_input[m_nextInput++];
        if (e.pad) {
            if (m_pad) {
                m_pad(*e.pad, e.down);
            }
            continue;
        }
        try {
            m_draw.InjectKey(e.key, e.down);
        } catch (const EVelinDrawReset&) {
            // Held back so that the poll below still sees this frame's keys; a second reset in the
            // same frame replaces the first.
            reset = std::current_exception();
        }
    }
    m_applying.reset();
    if (m_poll) {
        m_poll();
    }
    if (reset) {
        std::rethrow_exception(reset);
    }
}

bool HeadlessHarness::FrameEnded(int frame)
{
    for (const ScreenshotRequest& shot : m_screenshots) {
        if (shot.frame == frame) {
            WriteBoardPng(m_draw.Board(), shot.path);
        }
    }
    // With a limit of 3, the end of frame 3 returns false after its screenshots, and no input for
    // frame 4 is applied.
    if (m_frames && frame >= *m_frames) {
        return false;
    }
    applyInput(frame + 1);
    return true;
}
