/*
 * Reads a long PCM file on a background thread into a sample buffer that is allocated at full size
 * beforehand. The starting call checks the file and its layout, prepares the buffer and the shared
 * progress counter, and launches the thread last. The thread then converts piece by piece and
 * publishes how many frames are ready. Destruction asks it to stop and joins it before the file is
 * closed.
 */
#include "tonvex/WaveStream.h"

#include "tonvex/Diagnostics.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace tonvex {
std::unique_ptr<WaveStream> WaveStream::start(const std::string& path, std::uint64_t maxBytes)
{
    // From here on each early return destroys the stream, which closes the file if it was opened.
    std::unique_ptr<WaveStream> stream(new WaveStream());
    stream->m_path = path;
    stream->m_file = std::fopen(path.c_str(), "rb");
    if (!stream->m_file) {
        return nullptr;
    }
    struct stat info {};
    if (fstat(fileno(stream->m_file), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) < kMinStreamBytes ||
        static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        return nullptr;
    }
    std::vector<std::uint8_t> head(kHeadBytes);
    head.resize(std::fread(head.data(), 1, head.size(), stream->m_file));
    WaveLayoutResult found = readWaveLayout(head, static_cast<std::uint64_t>(info.st_size));
    WaveLayout& l = stream->m_layout;
    l = found.layout;
    if (!found.error.empty() || l.tag != 1 || !pcmLayoutProblem(l).empty()) {
        return nullptr;
    }
    std::size_t frames = static_cast<std::size_t>(l.dataSize / static_cast<std::uint64_t>(l.blockAlign));
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = l.rate;
    pcm->channels = l.channels;
    // The samples get their final size now, so they never move while the thread fills them and
    // others read.
    pcm->samples.resize(frames * static_cast<std::size_t>(l.channels));
    stream->m_filled = std::make_shared<std::atomic<std::size_t>>(0);
    // The counter is shared, so a holder of the sound can still read it after the stream is gone.
    pcm->filled = stream->m_filled;
    stream->m_pcm = std::move(pcm);
    if (std::fseek(stream->m_file, static_cast<long>(l.dataOffset), SEEK_SET) != 0) {
        return nullptr;
    }
    // The thread uses the file, layout, samples and counter, so all must be set before this line.
    // The plain pointer stays valid because the destructor joins first.
    stream->m_thread = std::thread([s = stream.get()] { s->run(); });
    return stream;
}

WaveStream::~WaveStream()
{
    // Relaxed order is enough: the flag passes no other data, and the join does the waiting.
    m_stop.store(true, std::memory_order_relaxed);
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_file) {
        std::fclose(m_file);
    }
}

// Once joined, the thread is no longer joinable, so a second call or the destructor passes
// straight on.
void WaveStream::wait()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void WaveStream::run()
{
    // Pieces of about 256 KiB, whole frames each, so a stop request is seen within milliseconds.
    const std::size_t frameBytes = static_cast<std::size_t>(m_layout.blockAlign);
    // With 4-byte frames this gives 65536 frames a piece.
    const std::size_t pieceFrames = (256u * 1024u) / frameBytes;
    const std::size_t total = m_pcm->frames();
    const std::size_t channels = static_cast<std::size_t>(m_layout.channels);
    std::vector<std::uint8_t> piece(pieceFrames * frameBytes);
    std::size_t done = 0;
    while (done < total && !m_stop.load(std::memory_order_relaxed)) {
        std::size_t want = std::min(pieceFrames, total - done);
        std::size_t got = std::fread(piece.data(), frameBytes, want, m_file);
        convertPcm(m_layout.bits, std::span(piece.data(), got * frameBytes), m_pcm->samples.data() + done * channels);
        done += got;
        if (got < want) {
            // The file changed or could not be read to its end: the rest plays as silence (the
            // samples are already zero), and the sound is complete as it is.
            reportProblem(m_path, "read error; the rest of the music is silent");
            done = total;
        }
        // Stored after the samples are written, with release order, so a reader that acquires this
        // count also sees the frames it covers.
        m_filled->store(done, std::memory_order_release);
    }
}
} // namespace tonvex
