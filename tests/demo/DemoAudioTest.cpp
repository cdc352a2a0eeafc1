// The demo's tunes and sounds: the small MIDI and WAVE writers give exact bytes, and the audio
// library's own readers accept every file the demo ships.

#include "tests/demo/DemoSupport.h"
#include "tests/support/FileBytes.h"

#include "kit/demo/Midi.h"
#include "kit/demo/Wave.h"
#include "tonvex/MidiFile.h"
#include "tonvex/WaveDecoder.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(DemoAudio, MidiWriterGivesAStandardFileOfTheMelody)
{
    // One quarter note C4 on channel 0 with piano, at 120 beats per minute.
    const std::vector<std::uint8_t> file = demo::writeMidi({120, {{0, 0, 100, "c4"}}});
    const std::vector<std::uint8_t> expected = {
        'M',  'T',  'h',  'd',  0,    0,    0,    6,  0, 0, 0, 1, 0, 96, // format 0, one track, 96 ticks
        'M',  'T',  'r',  'k',  0,    0,    0,    22,                    // track length
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,                        // tempo 500000 us per quarter
        0x00, 0xC0, 0x00,                                                // program 0
        0x00, 0x90, 60,   100,                                           // note on
        0x5C, 0x80, 60,   64,                                            // note off 92 ticks later
        0x04, 0xFF, 0x2F, 0x00,                                          // end of track after 4 more
    };
    EXPECT_EQ(file, expected);
    EXPECT_THROW(demo::writeMidi({120, {{0, 0, 100, "h4"}}}), std::invalid_argument);
    EXPECT_THROW(demo::writeMidi({120, {{0, 0, 100, "c"}}}), std::invalid_argument);
}

TEST(DemoAudio, WaveWriterGivesPcmMonoSixteenBit)
{
    const std::vector<std::uint8_t> file = demo::writeWave({1, -2});
    const std::vector<std::uint8_t> expected = {
        'R', 'I', 'F', 'F', 40, 0, 0,    0,    'W', 'A', 'V',  'E',  'f', 'm', 't', ' ', 16, 0,
        0,   0,   1,   0,   1,  0, 0x22, 0x56, 0,   0,   0x44, 0xAC, 0,   0,   2,   0,   16, 0, // PCM, mono, 22050 Hz
        'd', 'a', 't', 'a', 4,  0, 0,    0,    1,   0,   0xFE, 0xFF,
    };
    EXPECT_EQ(file, expected);
}

TEST(DemoAudio, TheAudioLibraryReadsEveryTuneAndSound)
{
    int tunes = 0, sounds = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(demotest::demoFolder() / "Music")) {
        const std::vector<std::uint8_t> bytes = testsupport::readFileBytes(e.path());
        const tonvex::MidiCheckResult check = tonvex::checkMidi(tonvex::standardMidiBytes(bytes));
        EXPECT_TRUE(check.ok) << e.path() << ": " << check.error;
        EXPECT_GT(check.info.lengthMicroseconds, 2000000u) << e.path(); // a few bars at least
        ++tunes;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(demotest::demoFolder() / "Sound")) {
        const tonvex::WaveDecodeResult decoded = tonvex::decodeWave(testsupport::readFileBytes(e.path()));
        ASSERT_TRUE(decoded.pcm) << e.path() << ": " << decoded.error;
        EXPECT_EQ(decoded.pcm->rate, demo::kSampleRate);
        EXPECT_GT(decoded.pcm->frames(), 0u);
        ++sounds;
    }
    EXPECT_EQ(tunes, 10);
    EXPECT_EQ(sounds, 20);
}

} // namespace
