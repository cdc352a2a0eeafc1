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
};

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
