#pragma once

#include "tonvex/PcmData.h"
#include "tonvex/WaveDecoder.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace tonvex {
// Long PCM music read on a thread of its own: the samples fill in from the front while they
// play, so starting a four-minute WAVE file does not hold up the game while it is read.
class WaveStream {
public:
    // Files at least this long are streamed; shorter ones are read at once.
    static constexpr std::uint64_t kMinStreamBytes = 1u << 20;
    // The first bytes, which must hold the format chunk and the start of the data chunk.
    static constexpr std::size_t kHeadBytes = 64u * 1024u;

    // Opens a PCM WAVE file of 8 or 16 bits and starts reading it; nothing when the file is of
    // another kind, short, or faulty (the caller then reads it whole, which tells the fault).
    static std::unique_ptr<WaveStream> start(const std::string& path, std::uint64_t maxBytes);
    // Stops the reading and waits for it.
    ~WaveStream();
    WaveStream(const WaveStream&) = delete;
    WaveStream& operator=(const WaveStream&) = delete;

    // The whole sound: its samples are valid up to readyFrames().
    std::shared_ptr<const PcmData> pcm() const { return m_pcm; }
    bool complete() const { return m_pcm->readyFrames() == m_pcm->frames(); }
    // Waits until everything is read.
    void wait();

private:
    WaveStream() = default;
    void run();

    std::string m_path;
    std::FILE* m_file = nullptr;
    WaveLayout m_layout;
    std::shared_ptr<PcmData> m_pcm;
    std::shared_ptr<std::atomic<std::size_t>> m_filled;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
} // namespace tonvex
