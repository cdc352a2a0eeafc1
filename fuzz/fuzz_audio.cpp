// Any bytes as a music or sound file for the audio library, taken the way it takes a file: MIDI
// (standard or RIFF-wrapped) is walked to the end by the check that guards the synthesiser, WAVE is
// decoded (plain PCM here, the compressed kinds through SDL's decoder), and the chunk outline the
// streamed music reads from a file's head is read too. No synthesiser or audio device is started.
#include "tonvex/MidiFile.h"
#include "tonvex/WaveDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}

void midi(std::span<const std::uint8_t> bytes)
{
    const std::span<const std::uint8_t> smf = tonvex::standardMidiBytes(bytes);
    if (!smf.empty()) {
        check(smf.data() >= bytes.data() && smf.data() + smf.size() <= bytes.data() + bytes.size());
        const tonvex::MidiCheckResult result = tonvex::checkMidi(smf);
        check(result.ok == result.error.empty());
        if (result.ok) {
            check(result.info.division > 0 && result.info.lengthMicroseconds >= tonvex::kMinSongMicroseconds);
        }
    }
    // The check itself also meets bytes that are no MIDI file at all.
    (void)tonvex::checkMidi(bytes);
}

// The outline as the streamed music reads it: from the first bytes of a file of fileSize bytes.
void layout(std::span<const std::uint8_t> head, std::uint64_t fileSize)
{
    const tonvex::WaveLayoutResult found = tonvex::readWaveLayout(head, fileSize);
    if (found.error.empty()) {
        const tonvex::WaveLayout& l = found.layout;
        check(l.dataOffset <= fileSize && l.dataSize <= fileSize - l.dataOffset);
        check(l.channels == 1 || l.channels == 2);
        (void)tonvex::pcmLayoutProblem(l);
    }
}

void wave(std::span<const std::uint8_t> bytes)
{
    layout(bytes, bytes.size());
    // The input as the head of a longer file: the data chunk may then reach past the bytes.
    layout(bytes, bytes.size() + (1u << 20));
    if (!tonvex::looksLikeWave(bytes)) {
        return;
    }
    const tonvex::WaveDecodeResult decoded = tonvex::decodeWave(bytes);
    check((decoded.pcm != nullptr) == decoded.error.empty());
    if (decoded.pcm) {
        const tonvex::PcmData& pcm = *decoded.pcm;
        check(pcm.channels == 1 || pcm.channels == 2);
        check(pcm.rate >= tonvex::kMinWaveRate && pcm.rate <= tonvex::kMaxWaveRate);
        check(pcm.samples.size() % static_cast<std::size_t>(pcm.channels) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    (void)tonvex::looksLikeMidi(bytes);
    midi(bytes);
    wave(bytes);
    return 0;
}
