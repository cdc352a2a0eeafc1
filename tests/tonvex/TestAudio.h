#pragma once

// Small MIDI and WAVE files written by the tests themselves, and measurements of mixed output.

#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace tonvex::test {
using Bytes = std::vector<std::uint8_t>;

// A RIFF WAVE file of PCM samples (8-bit samples are given as 0-255 in `samples`).
Bytes makeWave(int rate, int channels, int bits, const std::vector<int>& samples);
// n frames of a square wave of the given amplitude and period (mono, 16-bit values).
std::vector<int> squareWave(std::size_t frames, int amplitude, std::size_t period);

// One channel event at an absolute tick (the second data byte is left out for program changes
// and channel pressure).
struct MidiEvent {
    std::uint32_t tick;
    std::uint8_t status, data1, data2;
};
// A format-0 MIDI file at 120 beats per minute (division ticks per beat) with the events in tick
// order (equal ticks keep their order).
Bytes makeMidiFromEvents(int division, std::vector<MidiEvent> events);
// One that plays the notes one after another, each `ticksPerNote` long, on a piano.
Bytes makeMidi(int division, const std::vector<int>& notes, int ticksPerNote);

// The samples of a 16-bit WAVE file written by the library (interleaved stereo).
std::vector<std::int16_t> readWaveSamples(const std::filesystem::path& path);

// Root mean square of one channel (0 left, 1 right) over frames [from, to).
double rms(std::span<const std::int16_t> stereo, int channel, std::size_t from, std::size_t to);
int peak(std::span<const std::int16_t> stereo, int channel, std::size_t from, std::size_t to);

using testsupport::TempFolder;
using testsupport::writeFileBytes;
} // namespace tonvex::test
