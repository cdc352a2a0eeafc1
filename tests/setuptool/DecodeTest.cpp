// The MP3 component against the mpg123 program: the same files must give the same WAVE header
// fields and the same PCM, sample for sample.

#include "setuptool/core/MP3Player.h"
#include "setuptool/core/TunecaskError.h"
#include "tests/setuptool/Mp3Fixtures.h"
#include "tests/setuptool/TestSupport.h"

#include <gtest/gtest.h>
#include <thread>

namespace tunecask::test {
namespace {

// What surrounds the MPEG audio in the input. ID3v2 sits before it, ID3v1 and Lyrics3 after it,
// and RIFF encloses it, so the decoder has to find the first frame and also stop at the right
// place.
enum class Wrapping { None, ID3v2, ID3v1, Lyrics3, AllTags, RIFF };

// One input file: its audio format and what is wrapped around it.
struct DecodeCase {
    // Becomes part of the test name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    int rate;
    int channels;
    Bitrate bitrate;
    Wrapping wrapping;
};

const DecodeCase kCases[] = {
    {"Cbr44100Stereo", 44100, 2, Bitrate::CBR, Wrapping::None},
    {"Vbr44100Stereo", 44100, 2, Bitrate::VBR, Wrapping::None},
    {"Cbr48000Stereo", 48000, 2, Bitrate::CBR, Wrapping::None},
    {"Vbr32000Mono", 32000, 1, Bitrate::VBR, Wrapping::None},
    {"Cbr22050Mono", 22050, 1, Bitrate::CBR, Wrapping::None},
    {"Vbr16000Stereo", 16000, 2, Bitrate::VBR, Wrapping::None},
    {"Cbr16000Mono", 16000, 1, Bitrate::CBR, Wrapping::None},
    {"Vbr22050StereoID3v2", 22050, 2, Bitrate::VBR, Wrapping::ID3v2},
    {"Cbr44100MonoID3v1", 44100, 1, Bitrate::CBR, Wrapping::ID3v1},
    {"Cbr32000StereoLyrics3", 32000, 2, Bitrate::CBR, Wrapping::Lyrics3},
    {"Vbr48000StereoAllTags", 48000, 2, Bitrate::VBR, Wrapping::AllTags},
    {"Cbr44100StereoRIFF", 44100, 2, Bitrate::CBR, Wrapping::RIFF},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DecodeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.name;
}

// What the callbacks saw during one decode, kept after the player is gone.
struct ComponentRun {
    int progressEvents = 0;
    bool eventsOnCallingThread = true;
    int64_t lengthMs = 0;
    std::string error;
};

// Opens and decodes one file, pumping messages on the calling thread until the player reports that
// decoding is over. The callbacks write into run through references, so run is declared before the
// player and outlives it.
ComponentRun decodeWithComponent(const fs::path& mp3, const fs::path& wave)
{
    ComponentRun run;
    TMP3Player player;
    std::thread::id self = std::this_thread::get_id();
    player.OnChangePosition = [&](TMP3Player& p) {
        run.eventsOnCallingThread = run.eventsOnCallingThread && std::this_thread::get_id() == self;
        // Reports at position 0 are not progress and would spoil the exact count that the test
        // expects.
        if (p.Position() > 0) {
            ++run.progressEvents;
        }
    };
    player.OnError = [&](TMP3Player&, const std::string& message) { run.error = message; };
    player.SetFileName(mp3.string());
    player.Open();
    run.lengthMs = player.Length();
    player.DecodeToWave(wave.string());
    while (player.IsDecoding()) {
        // The wait is limited to 50 ms, so IsDecoding is looked at again even when no message
        // arrives.
        player.WaitForMessages(std::chrono::milliseconds(50));
        player.DispatchMessages();
    }
    return run;
}

class DecodeMatchesMpg123 : public testing::TestWithParam<DecodeCase> {};

// Builds the input in steps that depend on each other: tags written while encoding, then tags
// appended to the finished file, then the RIFF wrapper. Both decoders read the resulting file, so
// any difference comes from the decoding.
TEST_P(DecodeMatchesMpg123, HeaderAndPcm)
{
    const DecodeCase& c = GetParam();
    TempFolder folder;
    std::vector<std::string> tags;
    // AllTags gets its leading tag here and its trailing tags from the append step below.
    if (c.wrapping == Wrapping::ID3v2 || c.wrapping == Wrapping::AllTags) {
        tags = {"--add-id3v2", "--id3v2-only", "--tt", "Tone Title", "--ta", "Norvale", "--tl", "Tests"};
    } else if (c.wrapping == Wrapping::ID3v1) {
        tags = {"--id3v1-only", "--tt", "Tone Title", "--ta", "Norvale"};
    }
    fs::path mp3 = makeMp3(folder.path(), "song.mp3", c.rate, c.channels, c.bitrate, 1.5, tags);
    if (c.wrapping == Wrapping::Lyrics3 || c.wrapping == Wrapping::AllTags) {
        appendLyrics3AndId3v1(mp3, "Tone Title", "la la la");
    }
    if (c.wrapping == Wrapping::RIFF) {
        fs::path riff = folder.path() / "wrapped.mp3";
        wrapInRiff(mp3, riff);
        // From here on the wrapped file is the input for mpg123 and for the component alike.
        mp3 = riff;
    }
    WaveFile expected = readWave(decodeWithMpg123(mp3, folder.path() / "reference.wav"));
    // Two empty results would compare equal, so an empty reference has to end the test here.
    ASSERT_GT(expected.pcm.size(), 0u);

    fs::path output = folder.path() / "song.wav";
    ComponentRun run = decodeWithComponent(mp3, output);
    EXPECT_EQ(run.error, "");
    WaveFile actual = readWave(output);

    EXPECT_EQ(actual.fileSize, 44 + actual.pcm.size()); // the canonical header, nothing else
    // The RIFF length leaves out its own field and the four letters before it, 8 bytes together.
    EXPECT_EQ(actual.riffLength, actual.fileSize - 8);
    EXPECT_EQ(actual.format, 1);
    EXPECT_EQ(actual.channels, expected.channels);
    // Checked against the case as well as against mpg123, since agreement alone would not show
    // that the file has the intended format.
    EXPECT_EQ(actual.channels, c.channels);
    EXPECT_EQ(actual.sampleRate, expected.sampleRate);
    EXPECT_EQ(actual.sampleRate, static_cast<uint32_t>(c.rate));
    EXPECT_EQ(actual.byteRate, expected.byteRate);
    EXPECT_EQ(actual.blockAlign, expected.blockAlign);
    EXPECT_EQ(actual.bitsPerSample, 16);
    EXPECT_EQ(actual.dataLength, expected.dataLength);
    // Stops on a length mismatch, so that the comparison below speaks only of sample values.
    ASSERT_EQ(actual.pcm.size(), expected.pcm.size());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print the buffers on failure; 1.5 s of
    // 44100 Hz stereo is about 264600 bytes.
    EXPECT_TRUE(actual.pcm == expected.pcm) << "PCM differs from mpg123's";

    // 1.5 s of audio: one report at 1200 ms, always on the thread that dispatches.
    EXPECT_EQ(run.progressEvents, 1);
    EXPECT_TRUE(run.eventsOnCallingThread);
    // MP3 audio comes in whole frames with encoder padding, so the length is near 1500 ms but not
    // equal to it. A frame of 1152 samples at 44100 Hz alone lasts 26 ms.
    EXPECT_NEAR(static_cast<double>(run.lengthMs), 1500.0, 120.0);
    EXPECT_FALSE(fs::exists(output.string() + ".part"));
}

INSTANTIATE_TEST_SUITE_P(Songs, DecodeMatchesMpg123, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// A run of the letter x holds no frame header. The exception is caught by hand because the exact
// message is part of what is tested.
TEST(MP3Player, DataItCannotDecodeIsAnUnknownFormat)
{
    TempFolder folder;
    fs::path bad = folder.path() / "text.mp3";
    writeFileText(bad, std::string(4000, 'x'));
    TMP3Player player;
    player.SetFileName(bad.string());
    try {
        player.Open();
        FAIL() << "Open accepted text";
    } catch (const EMP3Error& e) {
        EXPECT_STREQ(e.what(), "unknown MPEG Audio format.");
    }
    EXPECT_FALSE(player.IsOpen());
}

// A RIFF wrapper is accepted when it holds MP3 data, as the table above shows, so the refusal here
// has to come from the PCM inside.
TEST(MP3Player, RiffWithPcmIsAnUnknownFormat)
{
    TempFolder folder;
    fs::path wave = folder.path() / "pcm.mp3";
    runProgram(
        {"sox", "-n", "-r", "8000", "-c", "1", "-b", "16", wave.string() + ".wav", "synth", "0.2", "sine", "440"});
    fs::rename(wave.string() + ".wav", wave);
    TMP3Player player;
    player.SetFileName(wave.string());
    EXPECT_THROW(player.Open(), EMP3Error);
}

TEST(MP3Player, EmptyFileNameClosesWithoutError)
{
    TMP3Player player;
    player.SetFileName("");
    EXPECT_NO_THROW(player.Open());
    EXPECT_FALSE(player.IsOpen());
    // The folder does not exist, so an attempt to create the output would throw, as in the next
    // test.
    player.DecodeToWave("/nonexistent/never.wav"); // nothing open: nothing happens
    EXPECT_FALSE(player.IsDecoding());
    EXPECT_EQ(player.Position(), 0);
    EXPECT_EQ(player.Length(), 0);
}

TEST(MP3Player, OutputThatCannotBeCreatedThrowsCreateError)
{
    TempFolder folder;
    fs::path mp3 = makeMp3(folder.path(), "song.mp3", 16000, 1, Bitrate::CBR, 0.5);
    TMP3Player player;
    player.SetFileName(mp3.string());
    player.Open();
    // The failure reaches the caller directly from DecodeToWave, not through OnError, and leaves
    // no decode running.
    EXPECT_THROW(player.DecodeToWave((folder.path() / "missing" / "song.wav").string()), EFCreateError);
    EXPECT_FALSE(player.IsDecoding());
}

// No messages are dispatched here, so Close itself has to end the running decode, put the position
// back to 0 and remove the partial file.
TEST(MP3Player, CloseWhileDecodingLeavesNoFile)
{
    TempFolder folder;
    fs::path mp3 = makeMp3(folder.path(), "song.mp3", 48000, 2, Bitrate::CBR, 2.0);
    fs::path wave = folder.path() / "song.wav";
    TMP3Player player;
    player.SetFileName(mp3.string());
    player.Open();
    player.DecodeToWave(wave.string());
    EXPECT_TRUE(player.IsDecoding());
    EXPECT_FALSE(fs::exists(wave)); // the final name appears only when the file is complete
    player.Close();
    EXPECT_FALSE(player.IsDecoding());
    EXPECT_EQ(player.Position(), 0);
    EXPECT_FALSE(fs::exists(wave));
    EXPECT_FALSE(fs::exists(wave.string() + ".part"));
}

} // namespace
} // namespace tunecask::test
