/*
 * Feeds small MIDI files to checkMidi and compares the measured length, or the reason for a
 * refusal, with values worked out by hand. Tests of accepted files assert r.ok before they look at
 * r.info, so a refusal shows its reason instead of a row of wrong numbers. Many refused files are
 * a valid one with bytes changed at fixed offsets. They therefore depend on the layout makeMidi
 * writes: a 14-byte header, 8 bytes of track header, then the tempo event.
 */
#include "tonvex/MidiFile.h"

#include "tests/tonvex/TestAudio.h"

#include <gtest/gtest.h>

using namespace tonvex;
using tonvex::test::Bytes;
using tonvex::test::makeMidi;

TEST(TonvexMidiFile, AcceptsFormat0AndMeasuresItsLength)
{
    // Three notes of 48 ticks make 144 ticks, which is 1.5 beats at division 96 and 750000 µs at
    // 500000 µs per beat.
    auto r = checkMidi(makeMidi(96, {60, 64, 67}, 48));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.info.format, 0);
    EXPECT_EQ(r.info.tracks, 1);
    EXPECT_EQ(r.info.division, 96);
    EXPECT_EQ(r.info.lengthTicks, 144u);
    EXPECT_EQ(r.info.lengthMicroseconds, 750000u);
}

TEST(TonvexMidiFile, LengthFollowsTempoChangesInAnyTrack)
{
    // Track 2 doubles the tempo at tick 96: one beat at 500 ms, one at 250 ms.
    Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96,
               'M', 'T', 'r', 'k', 0, 0, 0, 13, 0, 0x90, 60, 100, 0x81, 0x40, 0x80, 60, 0, 0, 0xFF, 0x2F, 0,
               'M', 'T', 'r', 'k', 0, 0, 0, 11, 0x60, 0xFF, 0x51, 3, 0x03, 0xD0, 0x90, 0, 0xFF, 0x2F, 0};
    // The note-off delta 0x81 0x40 is 1 * 128 + 64 = 192 ticks. The tempo event sits in the other
    // track, so the time is right only if both tracks are merged by tick before it is added up.
    auto r = checkMidi(b);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.info.lengthTicks, 192u);
    EXPECT_EQ(r.info.lengthMicroseconds, 750000u);
}

TEST(TonvexMidiFile, AcceptsFormat1WithRunningStatus)
{
    // The second track gives its status 0x90 once, and the three events after it are data bytes
    // only. It also stops without an end-of-track event, which is accepted. The two deltas of 0x60
    // add up to 0xC0.
    Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 120,
               'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0,
               'M', 'T', 'r', 'k', 0, 0, 0, 13, 0, 0x90, 60, 100, 0x60, 62, 100, 0x60, 60, 0, 0, 62, 0};
    auto r = checkMidi(b);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.info.tracks, 2);
    EXPECT_EQ(r.info.lengthTicks, 0xC0u);
}

TEST(TonvexMidiFile, FindsTheSongInsideRiffMidi)
{
    Bytes smf = makeMidi(96, {60}, 96);
    // The RIFF size is left at 0, and the song must still be found through the size of the data
    // chunk.
    Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'R', 'M', 'I', 'D', 'd', 'a', 't', 'a'};
    std::uint32_t n = static_cast<std::uint32_t>(smf.size());
    b.insert(b.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), 0, 0});
    b.insert(b.end(), smf.begin(), smf.end());
    auto inner = standardMidiBytes(b);
    ASSERT_EQ(inner.size(), smf.size());
    EXPECT_TRUE(checkMidi(inner).ok);
    EXPECT_TRUE(standardMidiBytes(Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}).empty());
}

TEST(TonvexMidiFile, RejectsBrokenFilesWithTheReason)
{
    Bytes good = makeMidi(96, {60, 62}, 48);
    Bytes cut(good.begin(), good.end() - 5);
    Bytes format2 = good;
    // Bytes 8 and 9 hold the format, 10 and 11 the track count, 12 and 13 the division, each with
    // the high byte first.
    format2[9] = 2;
    Bytes smpte = good;
    // A set top bit in the division means SMPTE time instead of ticks per beat.
    smpte[12] = 0xE7;
    Bytes noDivision = good;
    noDivision[12] = noDivision[13] = 0;
    Bytes moreTracks = good;
    moreTracks[11] = 2;
    Bytes noStatus = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 3, 0, 60, 100};
    // Four bytes with the top bit set ask for a fifth, but a MIDI variable-length number has at
    // most four.
    Bytes longVarLen = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                        'M', 'T', 'r', 'k', 0, 0, 0, 8, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 60, 100};
    // The length 0x8F 0xFF 0x7F decodes to 262143, while the track ends right after it.
    Bytes hugeMeta = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                      'M', 'T', 'r', 'k', 0, 0, 0, 6, 0, 0xFF, 0x01, 0x8F, 0xFF, 0x7F};
    Bytes silent = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0};
    Bytes instant = makeMidi(96, {60, 62, 64}, 96);
    instant[26] = instant[27] = 0; // tempo 0x000020 µs per beat: three beats in no time
    // What the synthesiser's reader refuses is refused here already, with the reason.
    Bytes alien = good;
    Bytes chunk = {'X', 'x', 'x', 'x', 0, 0, 0, 2, 9, 9};
    alien.insert(alien.begin() + 14, chunk.begin(), chunk.end());
    // The two added bytes match the length of 8, so the size itself is the only thing to object
    // to.
    Bytes longHeader = good;
    longHeader[7] = 8;
    longHeader.insert(longHeader.begin() + 14, {0, 0});
    Bytes keySignature = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                          'M', 'T', 'r', 'k', 0, 0, 0, 7, 0, 0xFF, 0x59, 3, 0, 0, 0};
    Bytes escaped = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                     'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xF7, 1, 0};
    Bytes manyTracks = good;
    // The count becomes 0x0101, which is 257.
    manyTracks[10] = 1;
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a MIDI file"},
        {"unknown chunk", alien, "unknown chunk before track 1"},
        {"long header", longHeader, "header has the wrong size"},
        {"key signature of 3 bytes", keySignature, "meta event 89 has the wrong length"},
        {"escaped system exclusive", escaped, "escaped system exclusive"},
        {"256 tracks", manyTracks, "more than 255 tracks"},
        {"no length", silent, "under 50 ms"},
        {"tempo near 0", instant, "under 50 ms"},
        {"header only", Bytes(good.begin(), good.begin() + 10), "header is cut off"},
        {"cut track", cut, "track 1 is cut off"},
        {"format 2", format2, "format 2"},
        {"SMPTE", smpte, "SMPTE"},
        {"division 0", noDivision, "division is 0"},
        {"missing track", moreTracks, "expected 2 tracks, found 1"},
        {"data without status", noStatus, "without a status"},
        {"five-byte number", longVarLen, "bad delta time"},
        {"meta longer than track", hugeMeta, "meta event cut off"},
    };
    for (const Case& c : cases) {
        auto r = checkMidi(c.bytes);
        EXPECT_FALSE(r.ok) << c.name;
        // Only part of the message is compared, so its wording may change around the reason.
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
    }
}
