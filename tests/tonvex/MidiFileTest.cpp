#include "tonvex/MidiFile.h"

#include "tests/tonvex/TestAudio.h"

#include <gtest/gtest.h>

using namespace tonvex;
using tonvex::test::Bytes;
using tonvex::test::makeMidi;

TEST(TonvexMidiFile, AcceptsFormat0AndMeasuresItsLength)
{
    auto r = checkMidi(makeMidi(96, {60, 64, 67}, 48));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.info.format, 0);
    EXPECT_EQ(r.info.tracks, 1);
    EXPECT_EQ(r.info.division, 96);
    EXPECT_EQ(r.info.lengthTicks, 144u);
}

TEST(TonvexMidiFile, AcceptsFormat1WithRunningStatusAndUnknownChunks)
{
    Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 120,
               'X', 'x', 'x', 'x', 0, 0, 0, 2, 9, 9, // an unknown chunk is skipped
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
    format2[9] = 2;
    Bytes smpte = good;
    smpte[12] = 0xE7;
    Bytes noDivision = good;
    noDivision[12] = noDivision[13] = 0;
    Bytes moreTracks = good;
    moreTracks[11] = 2;
    Bytes noStatus = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 3, 0, 60, 100};
    Bytes longVarLen = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                        'M', 'T', 'r', 'k', 0, 0, 0, 8, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 60, 100};
    Bytes hugeMeta = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                      'M', 'T', 'r', 'k', 0, 0, 0, 6, 0, 0xFF, 0x01, 0x8F, 0xFF, 0x7F};
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a MIDI file"},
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
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
    }
}
