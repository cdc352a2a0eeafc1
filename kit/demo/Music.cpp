/*
 * Holds the demo's tunes as melody text and renders them to MIDI bytes. One function per tune
 * returns its tempo and parts, and the last function pairs the rendered tunes with their names.
 * Parts are not linked to one another: they line up only because the lengths in their melodies add
 * up, so a changed length has to be balanced in the same part or matched in the others. The
 * longest part sets the end of a tune.
 */
#include "kit/demo/Assets.h"

#include "kit/demo/Midi.h"

#include <utility>

namespace demo {

namespace {

// General MIDI instruments used by the tunes.
enum Program : int {
    // Program numbers count from 0, as they are sent, one below the usual printed list.
    Piano = 0,
    Vibraphone = 11,
    Organ = 19,
    Guitar = 24,
    Bass = 32,
    Strings = 48,
    Choir = 52,
    Trumpet = 56,
    Horn = 60,
    Oboe = 68,
    Flute = 73,
    Harp = 46,
    Pad = 88,
};
// This is channel 10 when counted from one, where General MIDI plays percussion: the pitch picks
// the drum, so c2 (36) is a bass drum, d2 (38) a snare and f#2 (42) a closed hi-hat.
constexpr int kDrums = 9;

// The melody comes before the velocity here, unlike in MidiPart, so that ordinary parts can omit
// the velocity; it then becomes 90, not the struct's 96.
MidiPart part(int channel, int program, std::string melody, int velocity = 90)
{
    return MidiPart{channel, program, velocity, std::move(melody)};
}

MidiTune title()
{
    // The flute rests for 32 eighths, half of the 64 that the strings and harp play, and joins for
    // the second half.
    return {88,
            {part(0, Strings,
                  "c5:4 e5:2 g5:2 a5:6 g5:2 f5:2 e5:2 d5:2 e5:2 c5:8 "
                  "a4:4 c5:2 f5:2 e5:6 d5:2 c5:2 b4:2 a4:2 b4:2 c5:8"),
             part(1, Harp, "c3+g3:8 a2+e3:8 f2+c3:8 g2+d3:8 f2+a2:8 c3+e3:8 d3+f3:8 g2+b2:8", 70),
             part(2, Flute, "r:32 e6:2 d6:2 c6:4 a5:4 g5:4 f5:4 e5:4 g5:4", 60)}};
}

MidiTune town()
{
    return {112,
            {part(0, Flute, "g5:2 e5:1 f5:1 g5:2 c6:2 b5:2 a5:2 g5:4 a5:2 f5:1 g5:1 a5:2 d6:2 c6:2 b5:2 c6:4"),
             part(1, Guitar,
                  "c4+e4:2 g4:2 c4+e4:2 g4:2 f3+a3:2 c4:2 c4+e4:2 g4:2 "
                  "f3+a3:2 c4:2 d4+f4:2 a4:2 g3+b3:2 d4:2 c4+e4:4",
                  70),
             part(2, Bass, "c3:4 c3:4 f2:4 c3:4 f2:4 d3:4 g2:4 c3:4", 80)}};
}

MidiTune field()
{
    // All four parts run for 64 eighths. The last drum word is d2:4 in place of d2:2 and f#2:2,
    // which keeps the total.
    return {128,
            {part(0, Trumpet,
                  "d5:3 a4:1 d5:2 f#5:2 e5:3 d5:1 c#5:2 a4:2 b4:3 c#5:1 d5:2 e5:2 f#5:6 r:2 "
                  "g5:3 f#5:1 e5:2 d5:2 e5:3 d5:1 c#5:2 a4:2 b4:2 c#5:2 d5:2 e5:2 d5:8"),
             part(1, Strings, "d4+f#4:8 a3+c#4:8 g3+b3:8 d4+f#4:8 g3+b3:8 a3+c#4:8 g3+b3:4 a3+c#4:4 d4+f#4:8", 64),
             part(2, Bass,
                  "d3:2 d3:2 d3:2 d3:2 a2:2 a2:2 a2:2 a2:2 g2:2 g2:2 g2:2 g2:2 d3:2 d3:2 d3:2 d3:2 "
                  "g2:2 g2:2 g2:2 g2:2 a2:2 a2:2 a2:2 a2:2 g2:2 g2:2 a2:2 a2:2 d3:8",
                  80),
             part(kDrums, 0,
                  "c2:2 f#2:2 d2:2 f#2:2 c2:2 f#2:2 d2:2 f#2:2 c2:2 f#2:2 d2:2 f#2:2 c2:2 f#2:2 d2:2 f#2:2 "
                  "c2:2 f#2:2 d2:2 f#2:2 c2:2 f#2:2 d2:2 f#2:2 c2:2 f#2:2 d2:2 f#2:2 c2:2 f#2:2 d2:4",
                  70)}};
}

MidiTune dungeon()
{
    return {72,
            {part(0, Pad, "a3+e4:8 f3+c4:8 d3+a3:8 e3+b3:8", 60),
             part(1, Vibraphone, "a4:2 c5:2 e5:2 a5:2 f5:4 e5:4 d5:2 f5:2 a5:2 d5:2 e5:4 g#4:4", 70),
             part(2, Bass, "a1:8 f1:8 d2:8 e2:8", 70)}};
}

MidiTune battle()
{
    // The strings, bass and drums last 64 eighths and the trumpet 60, so the accompaniment decides
    // where the tune ends.
    return {160,
            {part(0, Trumpet,
                  "e5:1 e5:1 e5:1 r:1 e5:2 d5:2 e5:2 g5:2 a5:4 g5:1 f5:1 e5:1 d5:1 c5:2 d5:2 e5:4 b4:4 "
                  "c5:2 d5:2 e5:2 f5:2 g5:2 a5:2 b5:4 a5:2 g#5:2 a5:8"),
             part(1, Strings, "a3+c4+e4:8 f3+a3+c4:8 g3+b3+d4:8 e3+g#3+b3:8 a3+c4+e4:8 d3+f3+a3:8 e3+g#3+b3:16", 70),
             part(2, Bass,
                  "a2:1 a2:1 a3:1 a2:1 a2:1 a2:1 a3:1 a2:1 f2:1 f2:1 f3:1 f2:1 f2:1 f2:1 f3:1 f2:1 "
                  "g2:1 g2:1 g3:1 g2:1 g2:1 g2:1 g3:1 g2:1 e2:1 e2:1 e3:1 e2:1 e2:1 e2:1 e3:1 e2:1 "
                  "a2:8 d2:8 e2:16",
                  85),
             part(kDrums, 0,
                  "c2:1 f#2:1 d2:1 f#2:1 c2:1 c2:1 d2:1 f#2:1 c2:1 f#2:1 d2:1 f#2:1 c2:1 c2:1 d2:1 d2:1 "
                  "c2:1 f#2:1 d2:1 f#2:1 c2:1 c2:1 d2:1 f#2:1 c2:1 f#2:1 d2:1 f#2:1 c2:1 c2:1 d2:1 d2:1 "
                  "c2:2 d2:2 c2:2 d2:2 c2:2 d2:2 c2:2 d2:2 c2:2 d2:2 c2:2 d2:2 c2:1 d2:1 d2:1 d2:1 c#3:4",
                  80)}};
}

MidiTune victory()
{
    return {140,
            {part(0, Trumpet, "c5:1 c5:1 c5:1 c5:3 g#4:3 a#4:3 c5:2 a#4:1 c5:8"),
             part(1, Horn, "e4:1 e4:1 e4:1 e4:3 c4:3 d4:3 e4:2 d4:1 e4:8", 70),
             part(2, Bass, "c3:6 g#2:3 a#2:3 c3:8", 80)}};
}

MidiTune inn()
{
    return {90,
            {part(0, Harp, "c5:2 e5:2 g5:2 c6:2 b5:2 g5:2 d5:2 b4:2 c5:8", 70),
             part(1, Strings, "c4+e4:8 g3+d4:8 c4+e4:8", 50)}};
}

MidiTune gameOver()
{
    return {60, {part(0, Organ, "a3+c4+e4:4 g3+b3+d4:4 f3+a3+c4:4 e3+g#3+b3:8 a3+c4+e4:8", 80)}};
}

MidiTune boat()
{
    return {100,
            {part(0, Oboe, "g4:3 a4:1 b4:2 d5:2 c5:3 b4:1 a4:4 g4:3 e4:1 d4:2 g4:2 a4:8"),
             part(1, Guitar, "g3+b3+d4:4 g3+b3+d4:4 c3+e3+g3:4 d3+f#3+a3:4 e3+g3+b3:4 c3+e3+g3:4 d3+f#3+a3:8", 60)}};
}

MidiTune airship()
{
    // In "bb4" the first b is the note and the second the flat.
    return {120,
            {part(0, Choir, "f4:4 a4:4 c5:4 f5:4 e5:4 c5:4 d5:8 bb4:4 d5:4 f5:4 bb5:4 a5:4 g5:4 f5:8", 70),
             part(1, Strings, "f3+c4:8 c3+g3:8 bb2+f3:8 bb2+d3:8 g2+d3:8 c3+e3:8 f3+a3:8 f3+c4:8", 60),
             part(2, Bass, "f2:8 c2:8 bb1:8 bb1:8 g1:8 c2:8 f2:16", 70)}};
}

} // namespace

// The map tree refers to "Town", "Field" and "Dungeon" by these names, so renaming one means
// changing it there as well. A melody word that cannot be read makes this call throw.
std::vector<AssetFile> demoMusic()
{
    return {
        {"Title", writeMidi(title())},     {"Town", writeMidi(town())},         {"Field", writeMidi(field())},
        {"Dungeon", writeMidi(dungeon())}, {"Battle", writeMidi(battle())},     {"Victory", writeMidi(victory())},
        {"Inn", writeMidi(inn())},         {"GameOver", writeMidi(gameOver())}, {"Boat", writeMidi(boat())},
        {"Airship", writeMidi(airship())},
    };
}

} // namespace demo
