#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tonvex {
struct MidiInfo {
    int format = 0;
    int tracks = 0;
    int division = 0;          // ticks per quarter note
    std::uint32_t lengthTicks = 0; // the last event of the longest track
    std::uint64_t lengthMicroseconds = 0; // the same through the tempo changes
};

// A song shorter than this is refused: the player starts it again the moment it ends, so one
// that lasts (next to) nothing would loop without end inside a single block of audio.
inline constexpr std::uint64_t kMinSongMicroseconds = 50000;

struct MidiCheckResult {
    bool ok = false;
    MidiInfo info;
    std::string error; // the reason when not ok
};

// True when the bytes start like a standard MIDI file or a RIFF MIDI file.
bool looksLikeMidi(std::span<const std::uint8_t> bytes);

// The standard MIDI file inside the bytes: the bytes themselves, or the data chunk of RIFF MIDI.
// Empty when there is none.
std::span<const std::uint8_t> standardMidiBytes(std::span<const std::uint8_t> bytes);

// Walks every chunk and event of a standard MIDI file (format 0 or 1, metrical time) so that the
// synthesiser is only given files it can read to the end.
MidiCheckResult checkMidi(std::span<const std::uint8_t> smf);
} // namespace tonvex
