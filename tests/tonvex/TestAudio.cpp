/*
 * Builds WAVE and MIDI files in memory for the tests, and reads and measures the WAVE files they
 * produce. The put helpers append to a byte vector, low byte first for RIFF and high byte first
 * for MIDI. Chunk contents are built before their headers, because the header needs the finished
 * size. makeMidi turns notes into events and leaves the encoding to makeMidiFromEvents. The
 * measuring functions expect interleaved stereo and count in frames.
 */
#include "tests/tonvex/TestAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace tonvex::test {
namespace {
void put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xFFFFu);
    put16(b, v >> 16);
}
void putTag(Bytes& b, const char* tag)
{
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}
void put32be(Bytes& b, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        b.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}
// Splits v into groups of seven bits, lowest first, and writes them in reverse with the top bit
// set on all but the last: 192 becomes 0x81 0x40. Zero still gives one byte. The buffer has room
// for four groups, so v must be below 2^28.
void putVarLen(Bytes& b, std::uint32_t v)
{
    std::uint8_t tmp[4];
    int n = 0;
    do {
        tmp[n++] = static_cast<std::uint8_t>(v & 0x7F);
        v >>= 7;
    } while (v);
    while (n > 1) {
        b.push_back(tmp[--n] | 0x80);
    }
    b.push_back(tmp[0]);
}
} // namespace

Bytes makeWave(int rate, int channels, int bits, const std::vector<int>& samples)
{
    Bytes data;
    for (int s : samples) {
        if (bits == 8) {
            // 8-bit WAVE samples are unsigned with silence at 128, so callers pass 0 to 255 here
            // and signed values for 16 bits.
            data.push_back(static_cast<std::uint8_t>(s));
        } else {
            put16(data, static_cast<unsigned>(s) & 0xFFFFu);
        }
    }
    Bytes b;
    putTag(b, "RIFF");
    // The 36 bytes are WAVE (4), the fmt chunk (8 + 16) and the data header (8).
    put32(b, static_cast<std::uint32_t>(36 + data.size()));
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, static_cast<unsigned>(channels));
    put32(b, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 88200 and 4 for 22050 Hz stereo at 16 bits.
    put32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(b, static_cast<unsigned>(channels * bits / 8));
    put16(b, static_cast<unsigned>(bits));
    putTag(b, "data");
    put32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// With a period of 50, 25 values are high and 25 low. The period must not be 0.
std::vector<int> squareWave(std::size_t frames, int amplitude, std::size_t period)
{
    std::vector<int> s(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        s[i] = (i % period) < period / 2 ? amplitude : -amplitude;
    }
    return s;
}

Bytes makeMidiFromEvents(int division, std::vector<MidiEvent> events)
{
    // The sort must be stable: events at the same tick keep the caller's order, so a note's end
    // stays ahead of the next note's start. Sorting also keeps the deltas below from going
    // negative.
    std::stable_sort(events.begin(), events.end(),
                     [](const MidiEvent& x, const MidiEvent& y) { return x.tick < y.tick; });
    // Tests patch the tempo at offsets 26 to 28 of the finished file, so this event has to stay
    // first.
    Bytes track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}; // 500000 us per beat
    std::uint32_t now = 0;
    for (const MidiEvent& e : events) {
        putVarLen(track, e.tick - now);
        now = e.tick;
        track.push_back(e.status);
        track.push_back(e.data1);
        // Program change (0xC0) and channel pressure (0xD0) carry one data byte, and a second
        // would be read as the next delta time.
        if ((e.status & 0xE0) != 0xC0) {
            track.push_back(e.data2);
        }
    }
    // A delta of 0 ends the track at its last event, so the file's length is that event's tick.
    putVarLen(track, 0);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});
    Bytes b;
    putTag(b, "MThd");
    put32be(b, 6);
    b.insert(b.end(), {0x00, 0x00, 0x00, 0x01});
    b.push_back(static_cast<std::uint8_t>(division >> 8));
    b.push_back(static_cast<std::uint8_t>(division));
    putTag(b, "MTrk");
    put32be(b, static_cast<std::uint32_t>(track.size()));
    b.insert(b.end(), track.begin(), track.end());
    return b;
}

Bytes makeMidi(int division, const std::vector<int>& notes, int ticksPerNote)
{
    std::vector<MidiEvent> events = {{0, 0xC0, 0x00, 0}}; // piano
    std::uint32_t tick = 0;
    for (int note : notes) {
        auto n = static_cast<std::uint8_t>(note);
        events.push_back({tick, 0x90, n, 0x70});
        tick += static_cast<std::uint32_t>(ticksPerNote);
        // The next note starts at this same tick, so notes follow each other without a gap and the
        // song lasts notes * ticksPerNote.
        events.push_back({tick, 0x80, n, 0x00});
    }
    return makeMidiFromEvents(division, std::move(events));
}

std::vector<std::int16_t> readWaveSamples(const std::filesystem::path& path)
{
    const Bytes b = testsupport::readFileBytes(path);
    // The header is taken to be exactly 44 bytes with the data size at offset 40. This check also
    // keeps the subtraction below from wrapping around.
    if (b.size() < 44) {
        throw std::runtime_error("output file too short");
    }
    std::uint32_t dataSize = b[40] | (b[41] << 8) | (b[42] << 16) | (static_cast<std::uint32_t>(b[43]) << 24);
    if (dataSize > b.size() - 44) {
        throw std::runtime_error("output file header does not match its length");
    }
    std::vector<std::int16_t> s(dataSize / 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<std::int16_t>(b[44 + 2 * i] | (b[45 + 2 * i] << 8));
    }
    return s;
}

// Measures frames from `from` up to but not including `to`, cut to the length of the recording. An
// empty range gives 0. A square wave of amplitude 4000 measures 4000.
double rms(std::span<const std::int16_t> stereo, int channel, std::size_t from, std::size_t to)
{
    to = std::min(to, stereo.size() / 2);
    if (to <= from) {
        return 0.0;
    }
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        double v = stereo[2 * i + static_cast<std::size_t>(channel)];
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

int peak(std::span<const std::int16_t> stereo, int channel, std::size_t from, std::size_t to)
{
    to = std::min(to, stereo.size() / 2);
    int best = 0;
    for (std::size_t i = from; i < to; ++i) {
        // Widened to int first, so that -32768 has a positive counterpart.
        best = std::max(best, std::abs(static_cast<int>(stereo[2 * i + static_cast<std::size_t>(channel)])));
    }
    return best;
}

} // namespace tonvex::test
