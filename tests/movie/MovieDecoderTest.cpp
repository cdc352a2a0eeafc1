// The FFmpeg decoder on small generated clips whose every picture is one known colour.
#include "runtime/platform/movie/FfmpegMovie.h"
#include "tests/movie/MovieClips.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

using namespace movietest;

namespace {

// The colour of the picture's first pixel, after checking that all of it is that colour.
std::uint16_t flatColour(const Movie& movie)
{
    const std::uint16_t* p = movie.picture();
    if (p == nullptr) {
        return 0x1234;
    }
    for (int i = 1; i < movie.width() * movie.height(); ++i) {
        if (p[i] != p[0]) {
            return 0x4321;
        }
    }
    return p[0];
}

struct ClipCase {
    const char* name;
    Clip (*make)(const testsupport::TempFolder&);
};

class MovieDecoder : public testing::TestWithParam<ClipCase> {};

} // namespace

TEST_P(MovieDecoder, ShowsEachPictureAtItsTimeAndEndsWithTheLongestStream)
{
    testsupport::TempFolder folder;
    const Clip clip = GetParam().make(folder);
    ASSERT_FALSE(clip.path.empty()) << "ffmpeg could not make the clip";
    FfmpegMoviePlayer player(MovieSound::Off);
    std::unique_ptr<Movie> movie = player.open(clip.path);
    EXPECT_EQ(movie->width(), clip.width);
    EXPECT_EQ(movie->height(), clip.height);
    EXPECT_EQ(movie->picture(), nullptr);

    // The start of each picture's time and just before the next one's.
    for (size_t i = 0; i < kClipColours.size(); ++i) {
        for (double at : {i * kClipPictureSeconds, (i + 0.9) * kClipPictureSeconds}) {
            ASSERT_TRUE(movie->advanceTo(at)) << at;
            const std::uint16_t colour = flatColour(*movie);
            EXPECT_TRUE(nearColour(colour, kClipColours[i])) << "at " << at << ": " << std::hex << colour;
        }
    }
    // The pictures have ended, the sound has not: the last picture stays.
    EXPECT_TRUE(movie->advanceTo(0.5));
    EXPECT_NE(movie->picture(), nullptr);
    EXPECT_FALSE(movie->advanceTo(kClipSoundSeconds + 0.05));
}

INSTANTIATE_TEST_SUITE_P(Clips, MovieDecoder,
                         testing::Values(ClipCase{"Avi", &makeAviClip}, ClipCase{"Mpeg", &makeMpegClip}),
                         [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST(MovieDecoderErrors, FilesThatCannotBePlayedNameTheReason)
{
    testsupport::TempFolder folder;
    const std::string garbage = writeFile(folder, "garbage.avi", std::string(4096, '\x5a'));
    const std::string empty = writeFile(folder, "empty.avi", "");
    const std::string riffOnly = writeFile(folder, "riff.avi", std::string("RIFF\x10\0\0\0AVI LIST", 16));
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {folder.file("missing.avi"), "VFW_E_NOT_FOUND"},
        {garbage, "VFW_E_UNKNOWN_FILE_TYPE"},
        {empty, "VFW_E_UNKNOWN_FILE_TYPE"},
    };
    FfmpegMoviePlayer player(MovieSound::Off);
    for (const auto& c : cases) {
        try {
            player.open(c.path);
            ADD_FAILURE() << c.path << " opened";
        } catch (const MovieError& e) {
            EXPECT_EQ(e.Message(), c.reason) << c.path;
        }
    }
    // A file that has the look of a movie but nothing inside either fails to open or ends at once.
    try {
        std::unique_ptr<Movie> movie = player.open(riffOnly);
        EXPECT_FALSE(movie->advanceTo(10));
    } catch (const MovieError&) {
    }
}

TEST(MovieDecoderErrors, ACutFilePlaysWhatItHoldsAndEnds)
{
    testsupport::TempFolder folder;
    const Clip clip = makeAviClip(folder);
    ASSERT_FALSE(clip.path.empty());
    const std::string whole = testsupport::readFileText(clip.path);
    FfmpegMoviePlayer player(MovieSound::Off);
    // Cut at several places: inside the headers, the first pictures, the sound, near the end.
    for (size_t cut : {size_t{100}, whole.size() / 5, whole.size() / 2, whole.size() - 10}) {
        const std::string path = writeFile(folder, "cut.avi", whole.substr(0, cut));
        try {
            std::unique_ptr<Movie> movie = player.open(path);
            int steps = 0;
            while (movie->advanceTo(steps * 0.05) && steps < 100) {
                ++steps;
            }
            EXPECT_LT(steps, 100) << "cut at " << cut;
        } catch (const MovieError&) {
            // Too little is left to make a movie of.
        }
    }
}

TEST(MovieDecoderSound, TheSoundGoesToADeviceOfItsOwnWhenThereIsOne)
{
    // SDL's dummy driver stands for a sound card: it takes the samples and plays them nowhere.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::TempFolder folder;
    for (const Clip& clip : {makeAviClip(folder), makeMpegClip(folder)}) {
        ASSERT_FALSE(clip.path.empty());
        FfmpegMoviePlayer player(MovieSound::Device);
        std::unique_ptr<Movie> movie = player.open(clip.path);
        movie->setPaused(true);
        movie->setPaused(false);
        int steps = 0;
        while (movie->advanceTo(steps / 60.0) && steps < 200) {
            ++steps;
        }
        EXPECT_EQ(steps, 36) << clip.path;
        EXPECT_TRUE(nearColour(flatColour(*movie), kWhite));
    }
}

TEST(MovieDecoderSound, AMovieOfOnlySoundLastsAsLongAsItsSound)
{
    testsupport::TempFolder folder;
    const std::string path = folder.file("sound.avi");
    ASSERT_EQ(testsupport::runProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                                       "sine=frequency=330:sample_rate=22050:duration=0.5", "-c:a", "pcm_s16le", path})
                  .exitCode,
              0);
    FfmpegMoviePlayer player(MovieSound::Off);
    std::unique_ptr<Movie> movie = player.open(path);
    EXPECT_EQ(movie->width(), 0);
    EXPECT_EQ(movie->height(), 0);
    EXPECT_TRUE(movie->advanceTo(0.45));
    EXPECT_EQ(movie->picture(), nullptr);
    EXPECT_FALSE(movie->advanceTo(0.55));
}
