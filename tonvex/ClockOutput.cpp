/*
 * Pulls sound out of the mixer and hands it to a sink when no device asks for it. In real-time
 * mode a thread wakes about every 5 ms and mixes the frames that have come due since it started;
 * in manual mode frames are mixed on the caller's thread, as many as pump() is told. Both ways end
 * in mix(), which shares one buffer, so only one of them may run for a given output.
 */
#include "tonvex/AudioFormat.h"
#include "tonvex/FrameSink.h"
#include "tonvex/Mixer.h"
#include "tonvex/Output.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace tonvex {
namespace {
// Drives the mixer without a device: on a thread of its own at the pace of the real clock, or
// by pump() under a manual clock. Either way every mixed frame goes to the sink.
class ClockOutput final : public Output {
public:
    // The mixer and the sink are held by reference and have to outlive this object.
    ClockOutput(Mixer& mixer, FrameSink& sink, ClockMode mode)
        : m_mixer(mixer), m_sink(sink), m_mode(mode), m_buffer(kMaxBlockFrames * kOutputChannels)
    {
    }
    ~ClockOutput() override { close(); }

    bool open() override
    {
        if (m_open) {
            return true;
        }
        m_open = true;
        if (m_mode == ClockMode::RealTime) {
            // Cleared here so that an output closed before can be opened again.
            m_stop = false;
            m_thread = std::thread([this] { run(); });
        }
        return true;
    }

    void close() override
    {
        if (!m_open) {
            return;
        }
        if (m_thread.joinable()) {
            {
                // Set under the lock the thread waits with, so the change cannot slip in between
                // its check and its sleep.
                std::lock_guard guard(m_wakeLock);
                m_stop = true;
            }
            m_wake.notify_all();
            // The thread must have ended before the flush below, or it could still write after it.
            m_thread.join();
        }
        m_open = false;
        m_sink.flush();
    }

    void pump(std::size_t frames) override
    {
        if (m_open && m_mode == ClockMode::Manual) {
            mix(frames);
        }
    }

private:
    void mix(std::size_t frames)
    {
        // A request for 5000 frames becomes blocks of 2048, 2048 and 904.
        while (frames > 0) {
            std::size_t n = std::min(frames, kMaxBlockFrames);
            m_mixer.render(m_buffer.data(), n);
            m_sink.write(std::span<const std::int16_t>(m_buffer.data(), n * kOutputChannels));
            frames -= n;
        }
    }

    void run()
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        std::uint64_t produced = 0;
        std::unique_lock lock(m_wakeLock);
        while (!m_stop) {
            m_wake.wait_for(lock, std::chrono::milliseconds(5), [this] { return m_stop; });
            if (m_stop) {
                break;
            }
            // Mixing runs unlocked, so close() can set the stop flag meanwhile.
            lock.unlock();
            auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
            // Counted from the start, not from the last wake, so rounding does not add up: 5000 µs
            // give 220 frames.
            std::uint64_t due = static_cast<std::uint64_t>(elapsed) * kOutputRate / 1000000u;
            // After a long stall (a suspended machine) the clock jumps instead of racing to catch up.
            if (due > produced + kOutputRate) {
                // At most one second is made up: 10 s after the start with nothing produced,
                // 441000 frames are due and 44100 are mixed.
                produced = due - kOutputRate;
            }
            if (due > produced) {
                mix(static_cast<std::size_t>(due - produced));
                produced = due;
            }
            lock.lock();
        }
    }

    Mixer& m_mixer;
    FrameSink& m_sink;
    ClockMode m_mode;
    std::vector<std::int16_t> m_buffer;
    bool m_open = false;
    std::thread m_thread;
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    bool m_stop = false;
};
} // namespace

std::unique_ptr<Output> makeClockOutput(Mixer& mixer, FrameSink& sink, ClockMode mode)
{
    return std::make_unique<ClockOutput>(mixer, sink, mode);
}
} // namespace tonvex
