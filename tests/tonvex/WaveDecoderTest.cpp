/*
 * Feeds decodeWave WAVE files held in memory and checks either the decoded samples or the reason
 * for refusal. Most inputs start as a well-formed file from makeWave and have single header bytes
 * overwritten, so the byte offsets used here rely on its 12-byte RIFF header followed by a 24-byte
 * format chunk. Success shows as a set `pcm`; on failure `pcm` is empty and `error` holds the
 * text.
 */
#include "tonvex/WaveDecoder.h"

#include "tests/tonvex/TestAudio.h"

#include <gtest/gtest.h>

using namespace tonvex;
using tonvex::test::Bytes;
using tonvex::test::makeWave;

TEST(TonvexWave, DecodesPcm16MonoExactly)
{
    auto r = decodeWave(makeWave(22050, 1, 16, {0, 1000, -1000, 32767, -32768}));
    ASSERT_TRUE(r.pcm) << r.error;
    EXPECT_EQ(r.pcm->rate, 22050);
    EXPECT_EQ(r.pcm->channels, 1);
    EXPECT_EQ(r.pcm->samples, (std::vector<std::int16_t>{0, 1000, -1000, 32767, -32768}));
}

TEST(TonvexWave, DecodesPcm8StereoToSigned16)
{
    auto r = decodeWave(makeWave(8000, 2, 8, {128, 255, 0, 129}));
    ASSERT_TRUE(r.pcm) << r.error;
    EXPECT_EQ(r.pcm->channels, 2);
    EXPECT_EQ(r.pcm->frames(), 2u);
    // Unsigned 8-bit samples are centred on 128, so each becomes (v - 128) x 256: 255 gives 32512
    // and 0 gives -32768.
    EXPECT_EQ(r.pcm->samples, (std::vector<std::int16_t>{0, 127 * 256, -128 * 256, 256}));
}

TEST(TonvexWave, SkipsUnknownChunksAndToleratesAWrongRiffSize)
{
    Bytes b = makeWave(44100, 1, 16, {5, 6});
    // An odd-sized "LIST" chunk before "fmt " (padded to even) and a RIFF size that is wrong.
    Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 12 is just after "WAVE". A reader that forgets the pad byte after the 3-byte body
    // would look for "fmt " one byte early.
    b.insert(b.begin() + 12, list.begin(), list.end());
    b[4] = 0xFF;
    auto r = decodeWave(b);
    ASSERT_TRUE(r.pcm) << r.error;
    EXPECT_EQ(r.pcm->samples, (std::vector<std::int16_t>{5, 6}));
}

// A one-block IMA ADPCM file, decoded by SDL: with all nibbles 0 every sample repeats the block's
// first sample (the step at index 0 is 7, and 7 >> 3 is 0).
TEST(TonvexWave, DecodesImaAdpcmThroughSdl)
{
    Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 20, 0, 0, 0,
               0x11, 0, 1, 0,            // IMA ADPCM, mono
               0x44, 0xAC, 0, 0,         // 44100 Hz
               0, 0, 0, 0,               // bytes per second (not used)
               12, 0, 4, 0,              // block 12 bytes, 4 bits
               2, 0, 17, 0,              // extra size 2: 17 samples per block
               'd', 'a', 't', 'a', 12, 0, 0, 0,
               0xE8, 0x03, 0, 0,         // first sample 1000, index 0
               0, 0, 0, 0, 0, 0, 0, 0};
    // The whole file is 60 bytes, so the RIFF size is 52 and fits in the one byte stored below.
    std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
    b[4] = static_cast<std::uint8_t>(riff);
    auto r = decodeWave(b);
    ASSERT_TRUE(r.pcm) << r.error;
    EXPECT_EQ(r.pcm->rate, 44100);
    // The block header carries one sample, and its 8 data bytes hold 16 more at 4 bits each.
    EXPECT_EQ(r.pcm->frames(), 17u);
    for (std::int16_t s : r.pcm->samples) {
        EXPECT_EQ(s, 1000);
    }
}

TEST(TonvexWave, RejectsBrokenFilesWithTheReason)
{
    Bytes good = makeWave(44100, 1, 16, {1, 2, 3, 4});
    Bytes truncated(good.begin(), good.end() - 3);
    // The first 36 bytes are the RIFF header and the format chunk, so the file ends where the data
    // chunk would start.
    Bytes noData(good.begin(), good.begin() + 36);
    Bytes threeChannels = makeWave(44100, 3, 16, {1, 2, 3});
    Bytes bits24 = makeWave(44100, 1, 16, {1, 2});
    bits24[34] = 24;
    Bytes zeroRate = good;
    zeroRate[24] = zeroRate[25] = zeroRate[26] = zeroRate[27] = 0;
    Bytes badAlign = good;
    badAlign[32] = 3;
    Bytes shortFormat = good;
    // Cuts the byte rate, block size and bit depth, and lowers the chunk size from 16 to 8 to
    // agree, so the data chunk is still found in its place.
    shortFormat.erase(shortFormat.begin() + 28, shortFormat.begin() + 36);
    shortFormat[16] = 8;
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "too short"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "not a WAVE file"},
        {"truncated", truncated, "data chunk is truncated"},
        {"no data", noData, "no data chunk"},
        {"three channels", threeChannels, "3 channels"},
        {"24-bit", bits24, "24 bits"},
        {"zero rate", zeroRate, "sample rate 0"},
        {"bad block size", badAlign, "block size 3"},
        {"short format", shortFormat, "format chunk is too short"},
    };
    for (const Case& c : cases) {
        auto r = decodeWave(c.bytes);
        EXPECT_FALSE(r.pcm) << c.name;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(TonvexWave, CompressedGarbageIsRefusedBySdl)
{
    Bytes b = makeWave(44100, 1, 16, {1, 2, 3, 4, 5, 6, 7, 8});
    // Byte 20 is the low byte of the format tag.
    b[20] = 0x02; // claims MS ADPCM without its coefficients
    auto r = decodeWave(b);
    EXPECT_FALSE(r.pcm);
    EXPECT_FALSE(r.error.empty());
}
