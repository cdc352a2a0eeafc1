// The demo's opening movie as the build encoded it: our own frames and sound, decoded again.
#include "tests/demo/DemoSupport.h"

#include "kit/demo/OpeningMovie.h"
#include "runtime/platform/movie/FfmpegMovie.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Mean difference per colour channel (0 ... 255) between a decoded picture and our frame.
double meanDifference(const std::uint16_t* picture, const std::vector<std::uint8_t>& rgb, int frame)
{
    const int pixels = demo::kOpeningWidth * demo::kOpeningHeight;
    const std::uint8_t* source = rgb.data() + static_cast<size_t>(frame) * pixels * 3;
    double sum = 0;
    for (int i = 0; i < pixels; ++i) {
        const std::uint16_t p = picture[i];
        const int r = (p >> 11) * 255 / 31, g = ((p >> 5) & 63) * 255 / 63, b = (p & 31) * 255 / 31;
        sum += std::abs(r - source[i * 3]) + std::abs(g - source[i * 3 + 1]) + std::abs(b - source[i * 3 + 2]);
    }
    return sum / (pixels * 3.0);
}

} // namespace

TEST(DemoMovie, TheOpeningShowsOurFramesAtTenAPictureASecondForThreeSeconds)
{
    const std::filesystem::path file = demotest::demoFolder() / "Movie" / "Opening.avi";
    if (!std::filesystem::exists(file)) {
        GTEST_SKIP() << "the build had no ffmpeg to encode the opening movie";
    }
    const demo::MovieSource source = demo::openingMovie();
    FfmpegMoviePlayer player(MovieSound::Off);
    std::unique_ptr<Movie> movie = player.open(file.string());
    ASSERT_EQ(movie->width(), demo::kOpeningWidth);
    ASSERT_EQ(movie->height(), demo::kOpeningHeight);
    for (int frame = 0; frame < demo::kOpeningFrames; ++frame) {
        ASSERT_TRUE(movie->advanceTo((frame + 0.5) / demo::kOpeningRate)) << frame;
        ASSERT_NE(movie->picture(), nullptr);
        // MS Video 1 keeps two or eight colours per 4 × 4 block of 15-bit colour, which our dithered
        // art suffers from: close, not equal, and much closer to its own frame than to one from the
        // other half of the movie (the sun and the ship move).
        const double own = meanDifference(movie->picture(), source.rgb, frame);
        EXPECT_LT(own, 24.0) << "picture " << frame;
        EXPECT_LT(own + 4, meanDifference(movie->picture(), source.rgb, (frame + 15) % demo::kOpeningFrames))
            << "picture " << frame;
    }
    // The sound (three seconds) ends with the pictures.
    EXPECT_TRUE(movie->advanceTo(2.95));
    EXPECT_FALSE(movie->advanceTo(3.1));
}
