/*
 * Turns a tune written as text into the bytes of a MIDI file. Parts are parsed into events with
 * absolute ticks, merged by a stable sort, and written as one track that stores the gap before
 * each event in place of its absolute time. The file header and track length are put in front
 * last, because the length is known only once the track is complete.
 */
#include "kit/demo/Midi.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace demo {

namespace {

constexpr int kTicksPerQuarter = 96;
constexpr int kTicksPerEighth = kTicksPerQuarter / 2;

struct NoteEvent {
    int tick;
    int order; // note-offs (0) before note-ons (1) at the same tick
    std::uint8_t status, data1, data2;
};

int parsePitch(const std::string& word)
{
    // Semitones count up from C, where an octave starts, so a and b are 9 and 11.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    std::size_t i = 0;
    // An empty piece, as after the plus in "c4+", reads the terminating zero here and is refused
    // as a bad note.
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i++])));
    if (letter < 'a' || letter > 'g') {
        throw std::invalid_argument("melody: bad note \"" + word + "\"");
    }
    int pitch = kSemitone[letter - 'a'];
    if (i < word.size() && word[i] == '#') {
        ++pitch;
        ++i;
    } else if (i < word.size() && word[i] == 'b') {
        --pitch;
        ++i;
    }
    if (i >= word.size() || !std::isdigit(static_cast<unsigned char>(word[i]))) {
        throw std::invalid_argument("melody: note without octave \"" + word + "\"");
    }
    const int octave = word[i] - '0';
    // Octave 4 starts at 60: "c4" gives 12 * 5 + 0 = 60, and "bb4", b flat, gives 60 + 10 = 70.
    return 12 * (octave + 1) + pitch;
}

void putVarLen(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    std::uint8_t bytes[5];
    int n = 0;
    // Seven bits go into each byte, lowest group first in the buffer and then out in reverse; all
    // but the last written byte carry the high bit. 200 becomes 0x81 0x48. Five bytes are enough
    // for 32 bits.
    bytes[n++] = value & 0x7F;
    while ((value >>= 7) != 0) {
        bytes[n++] = static_cast<std::uint8_t>(0x80 | (value & 0x7F));
    }
    while (n > 0) {
        out.push_back(bytes[--n]);
    }
}

void putBig(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Adds the part's events; returns the tick at which the part ends (its last note or rest).
int addPart(std::vector<NoteEvent>& events, const MidiPart& part)
{
    const auto ch = static_cast<std::uint8_t>(part.channel & 15);
    // The instrument change shares tick 0 and order 1 with the part's first notes and stays ahead
    // of them because it is pushed first and the sort is stable.
    events.push_back({0, 1, static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(part.program & 127), 0});
    std::istringstream words(part.melody);
    std::string word;
    int tick = 0;
    while (words >> word) {
        int length = 2;
        const std::size_t colon = word.find(':');
        std::string notes = word.substr(0, colon);
        if (colon != std::string::npos) {
            length = std::stoi(word.substr(colon + 1));
        }
        // A length of 2 gives 96 ticks, with the note-off 92 ticks after the note starts.
        const int ticks = length * kTicksPerEighth;
        if (notes != "r") {
            std::size_t start = 0;
            while (start <= notes.size()) {
                const std::size_t plus = notes.find('+', start);
                const std::string one =
                    notes.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
                const auto pitch = static_cast<std::uint8_t>(parsePitch(one));
                events.push_back(
                    {tick, 1, static_cast<std::uint8_t>(0x90 | ch), pitch, static_cast<std::uint8_t>(part.velocity)});
                // Release a little early so repeated notes are heard as separate notes.
                events.push_back({tick + ticks - 4, 0, static_cast<std::uint8_t>(0x80 | ch), pitch, 64});
                if (plus == std::string::npos) {
                    break;
                }
                start = plus + 1;
            }
        }
        tick += ticks;
    }
    return tick;
}

} // namespace

std::vector<std::uint8_t> writeMidi(const MidiTune& tune)
{
    std::vector<NoteEvent> events;
    int length = 0;
    for (const MidiPart& part : tune.parts) {
        length = std::max(length, addPart(events, part));
    }
    std::stable_sort(events.begin(), events.end(), [](const NoteEvent& a, const NoteEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });

    std::vector<std::uint8_t> track;
    // Tempo: microseconds per quarter note.
    track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03});
    // The lower bound of 1 avoids a division by zero; 120 beats give 500000, written as 07 A1 20.
    putBig(track, static_cast<std::uint32_t>(60000000 / std::max(1, tune.beatsPerMinute)), 3);
    int last = 0;
    for (const NoteEvent& e : events) {
        putVarLen(track, static_cast<std::uint32_t>(e.tick - last));
        last = e.tick;
        track.push_back(e.status);
        track.push_back(e.data1);
        // An instrument change has a single data byte; a second would be read as the next event's
        // delta time.
        if ((e.status & 0xF0) != 0xC0) {
            track.push_back(e.data2);
        }
    }
    // The track ends with the tune's last beat, so a looping player keeps the bar in time.
    putVarLen(track, static_cast<std::uint32_t>(std::max(0, length - last)));
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
    putBig(file, kTicksPerQuarter, 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    putBig(file, static_cast<std::uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

} // namespace demo
