#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

// One part of a tune: a General MIDI instrument on a channel playing a melody written as text.
// The melody is a list of words, each a note and its length in eighths: "e4:2" is the E above
// middle C for a quarter, "c#5:1" a C sharp for an eighth, "r:4" a half rest; a note without a
// length lasts a quarter. Words joined by "+" sound together ("c4+e4+g4:8" is a whole chord).
struct MidiPart {
    int channel = 0;
    int program = 0;
    int velocity = 96;
    std::string melody;
};

struct MidiTune {
    int beatsPerMinute = 120;
    std::vector<MidiPart> parts;
};

// A standard MIDI file (format 0, 96 ticks per quarter) of the tune. Throws std::invalid_argument
// on a melody word it cannot read.
std::vector<std::uint8_t> writeMidi(const MidiTune& tune);

} // namespace demo
