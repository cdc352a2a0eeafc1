// The display's movie playback: frame by frame onto the board at the movie's place, headless.
#include "runtime/app/HeadlessHarness.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/KeyState.h"
#include "runtime/platform/movie/FfmpegMovie.h"
#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinDraw.h"
#include "runtime/velin/VelinImageFile.h"
#include "runtime/velin/VelinMoviePicture.h"
#include "tests/movie/MovieClips.h"

#include <gtest/gtest.h>

using namespace movietest;

namespace {

// Its fields are 2, 17 and 20, far from those of every clip colour, so nearColour cannot take an
// untouched pixel for a movie pixel.
constexpr std::uint16_t kBackground = 0x1234;

// Notes a few board pixels at the end of every frame.
struct PixelWatch : TVelinFrameObserver {
    TVelinBoard& board;
    // The points are read without a range check, so they must lie on the board. In frames the
    // first index is the frame, from 0, and the second the point, in the order given here.
    std::vector<std::pair<int, int>> points;
    std::vector<std::vector<std::uint16_t>> frames;
    PixelWatch(TVelinBoard& b, std::vector<std::pair<int, int>> p) : board(b), points(std::move(p)) {}
    bool FrameEnded(int) override
    {
        std::vector<std::uint16_t> seen;
        for (auto [x, y] : points) {
            seen.push_back(board.Row(y)[x]);
        }
        frames.push_back(seen);
        return true;
    }
};

// A display set up to play movies without waiting for real time. The draw object is built from
// display, clock and keys, so they must stay declared before it. With no pacing at 60 frames a
// second, the 0.6 s clip takes exactly 36 frames, which the tests count on.
struct HeadlessRig {
    NullDisplay display;
    ManualClock clock{1000};
    KeyState keys;
    TVelinDraw draw{display, clock, keys};
    FfmpegMoviePlayer player{MovieSound::Off};

    HeadlessRig()
    {
        draw.SetFrameRate(60);
        draw.SetMaxLag(20);
        draw.SetScreenMode(ScreenMode::Window);
        draw.SetPacing(FramePacing::None);
        draw.SetMoviePlayer(&player);
        draw.Start();
        // The known colour goes on last, so that a test can tell movie pixels from the board and
        // check that the board came back.
        fill(kBackground);
    }
    void fill(std::uint16_t colour)
    {
        for (int y = 0; y < kPictureHeight; ++y) {
            std::fill_n(draw.Board().Row(y), kPictureWidth, colour);
        }
    }
};

} // namespace

TEST(PlayMovie, DrawsEachPictureStretchedIntoItsPlaceFrameByFrameAndRestoresTheBoard)
{
    testsupport::TempFolder folder;
    const Clip clip = makeAviClip(folder);
    ASSERT_FALSE(clip.path.empty());
    HeadlessRig rig;
    // The 32 × 24 clip doubled at (10, 20): its corners, and the pixels just outside them.
    PixelWatch watch(rig.draw.Board(), {{10, 20}, {73, 67}, {9, 20}, {10, 19}, {74, 67}, {73, 68}});
    rig.draw.SetFrameObserver(&watch);
    rig.draw.PlayMovie(clip.path, 10, 20, 64, 48);

    // 60 frames a second: each picture of 0.1 s shows for 6 frames; the last one stays until the
    // sound ends at 0.6 s, the 36th frame.
    ASSERT_EQ(watch.frames.size(), 36u);
    for (size_t f = 0; f < watch.frames.size(); ++f) {
        // Frames 0-5 give index 0, 6-11 index 1 and 12-17 index 2. From frame 24 on f / 6 is 4 or
        // 5, past the last colour, so the index is held at 3 while only the sound goes on.
        const std::uint16_t expected = kClipColours[std::min<size_t>(f / 6, kClipColours.size() - 1)];
        EXPECT_TRUE(nearColour(watch.frames[f][0], expected)) << "frame " << f;
        EXPECT_TRUE(nearColour(watch.frames[f][1], expected)) << "frame " << f;
        // Points 2 to 5 lie one pixel left, above, right and below the place; a stretch one pixel
        // too large would show in them.
        for (int outside = 2; outside < 6; ++outside) {
            EXPECT_EQ(watch.frames[f][outside], kBackground) << "frame " << f << " point " << outside;
        }
    }
    // Afterwards the picture is as it was, and it is what the display shows.
    EXPECT_EQ(rig.draw.Board().Row(30)[30], kBackground);
    // Pixel (30, 30) lies inside the movie's place, which covers x 10-73 and y 20-67, so it was
    // overdrawn in every frame. The display's picture is one flat array, row after row.
    EXPECT_EQ(rig.display.lastPicture()[30 * kPictureWidth + 30], kBackground);
    EXPECT_FALSE(rig.draw.MoviePlaying());
    EXPECT_EQ(rig.draw.FrameNumber(), 36);
}

TEST(PlayMovie, AMovieBeyondThePictureIsClippedAndAnEmptyPlaceShowsNothing)
{
    testsupport::TempFolder folder;
    const Clip clip = makeAviClip(folder);
    ASSERT_FALSE(clip.path.empty());
    // The first place ends exactly at the board's right and bottom edges (-100 + 420 = 320, -100 +
    // 340 = 240), and the second hangs over them. In the last, left + width is 4000000000, more
    // than a 32-bit int holds, so the clipping has to cope with sums of that size.
    const struct {
        int left, top, width, height;
        std::pair<int, int> inside; // a pixel that shows the movie, or (-1, -1)
    } cases[] = {
        {-100, -100, 420, 340, {0, 0}}, {300, 220, 64, 48, {319, 239}},
        {0, 0, 320, 240, {160, 120}},   {10, 10, 0, 48, {-1, -1}},
        {10, 10, -64, 48, {-1, -1}},    {2000000000, 2000000000, 2000000000, 2000000000, {-1, -1}},
    };
    for (const auto& c : cases) {
        HeadlessRig rig;
        // Where nothing should show, (11, 11) is watched instead, just inside the corner at (10,
        // 10) that two of the empty places share.
        PixelWatch watch(rig.draw.Board(),
                         {{c.inside.first < 0 ? 11 : c.inside.first, c.inside.second < 0 ? 11 : c.inside.second}});
        rig.draw.SetFrameObserver(&watch);
        rig.draw.PlayMovie(clip.path, c.left, c.top, c.width, c.height);
        // An empty place still takes the movie's full time: the frames run on although nothing is
        // drawn.
        ASSERT_EQ(watch.frames.size(), 36u);
        const std::uint16_t seen = watch.frames[0][0];
        if (c.inside.first < 0) {
            EXPECT_EQ(seen, kBackground) << c.left << "," << c.width;
        } else {
            EXPECT_TRUE(nearColour(seen, kRed)) << c.left << "," << c.width << ": " << std::hex << seen;
        }
    }
}

TEST(PlayMovie, WithoutMoviesOrADecoderNothingHappens)
{
    testsupport::TempFolder folder;
    const Clip clip = makeAviClip(folder);
    ASSERT_FALSE(clip.path.empty());
    HeadlessRig rig;
    // Each condition is tried alone: first movies are off with a player present, then movies are
    // on with no player. The frame number stays 0 only if both calls return before running a
    // frame.
    rig.draw.SetUseMovie(false);
    rig.draw.PlayMovie(clip.path, 0, 0, 320, 240);
    rig.draw.SetUseMovie(true);
    rig.draw.SetMoviePlayer(nullptr);
    rig.draw.PlayMovie(clip.path, 0, 0, 320, 240);
    EXPECT_EQ(rig.draw.FrameNumber(), 0);
}

TEST(PlayMovie, AFileThatCannotBePlayedRaisesTheMovieErrorWithTheBoardUntouched)
{
    testsupport::TempFolder folder;
    const std::string garbage = writeFile(folder, "garbage.avi", std::string(2048, '\x33'));
    for (const std::string& path : {garbage, folder.file("missing.avi")}) {
        HeadlessRig rig;
        try {
            rig.draw.PlayMovie(path, 0, 0, 320, 240);
            ADD_FAILURE() << path << " played";
        } catch (const EDirectShowError& e) {
            // Searching from position 0 for a match at 0 tests that the message starts with this
            // text. The common prefix fits both the unknown file type and the missing file.
            EXPECT_EQ(std::string(e.what()).rfind("DirectShow Error\r(VFW_E_", 0), 0u) << e.what();
        }
        EXPECT_EQ(rig.draw.FrameNumber(), 0);
        EXPECT_EQ(rig.draw.Board().Row(0)[0], kBackground);
    }
}

TEST(PlayMovie, AResetDuringTheMovieEndsItAndLeavesTheBoardAsItWas)
{
    testsupport::TempFolder folder;
    const Clip clip = makeAviClip(folder);
    ASSERT_FALSE(clip.path.empty());
    HeadlessRig rig;
    struct ResetAtThree : TVelinFrameObserver {
        bool FrameEnded(int frame) override
        {
            // The exception leaves from within the third frame, when the movie already covers the
            // whole board. PlayMovie must let it through to the caller and still put the board
            // back.
            if (frame == 3) {
                throw EVelinDrawReset();
            }
            return true;
        }
    } reset;
    rig.draw.SetFrameObserver(&reset);
    EXPECT_THROW(rig.draw.PlayMovie(clip.path, 0, 0, 320, 240), EVelinDrawReset);
    EXPECT_FALSE(rig.draw.MoviePlaying());
    EXPECT_EQ(rig.draw.Board().Row(100)[100], kBackground);
}

TEST(PlayMovie, WithTheClockTheMovieKeepsRealTimeAndStandsStillWhileInactive)
{
    testsupport::TempFolder folder;
    const Clip clip = makeAviClip(folder);
    ASSERT_FALSE(clip.path.empty());
    // A clock that gives the focus back to the window 500 ms after it was lost.
    struct FocusClock : ManualClock {
        NullDisplay* display = nullptr;
        uint32_t backAt = 0;
        // While the window is inactive no frames end, so the observer cannot bring the focus back;
        // the clock does it as time passes in sleep. A backAt of 0 means nothing is due, and
        // resetting it queues the event just once.
        void sleep(uint32_t ms) override
        {
            ManualClock::sleep(ms);
            if (backAt != 0 && milliseconds() >= backAt) {
                display->queue({DisplayEvent::Type::FocusGained});
                backAt = 0;
            }
        }
    };
    // HeadlessRig does not fit here because it turns pacing off; this set-up keeps the default
    // pacing, so that the clock moves with the movie.
    NullDisplay display;
    FocusClock clock;
    clock.display = &display;
    KeyState keys;
    keys.setActive(true);
    TVelinDraw draw{display, clock, keys};
    FfmpegMoviePlayer player{MovieSound::Off};
    draw.SetFrameRate(60);
    draw.SetScreenMode(ScreenMode::Window);
    draw.SetMoviePlayer(&player);
    draw.Start();
    struct Away : TVelinFrameObserver {
        TVelinDraw& draw;
        FocusClock& clock;
        NullDisplay& display;
        std::vector<std::uint16_t> seen;
        uint32_t start = 0;
        Away(TVelinDraw& d, FocusClock& c, NullDisplay& n) : draw(d), clock(c), display(n) {}
        bool FrameEnded(int frame) override
        {
            seen.push_back(draw.Board().Row(0)[0]);
            if (frame == 3) {
                display.queue({DisplayEvent::Type::FocusLost});
                clock.backAt = clock.milliseconds() + 500;
            }
            return true;
        }
    } away(draw, clock, display);
    draw.SetFrameObserver(&away);
    const uint32_t before = clock.milliseconds();
    draw.PlayMovie(clip.path, 0, 0, 320, 240);
    const uint32_t took = clock.milliseconds() - before;

    // 0.6 s of movie and half a second away; the frames while away are not shown.
    EXPECT_GE(took, 1100u);
    // 600 ms of movie and 500 ms away make 1100 ms; the 50 ms on top allow about three frames of
    // slack.
    EXPECT_LE(took, 1150u);
    EXPECT_GE(away.seen.size(), 35u);
    EXPECT_LE(away.seen.size(), 38u);
    // The movie was 50 ms in when the focus left; it goes on with the first picture.
    ASSERT_GT(away.seen.size(), 5u);
    EXPECT_TRUE(nearColour(away.seen[4], kRed));
    // The sixth frame is still within the first 0.1 s. Had the 500 ms away counted as movie time,
    // the movie would be past 0.5 s here and show white.
    EXPECT_TRUE(nearColour(away.seen[5], kRed));
    EXPECT_TRUE(nearColour(away.seen.back(), kWhite));
}

TEST(PlayMovie, HeadlessScreenshotsShowTheMoviesPictures)
{
    testsupport::TempFolder folder;
    const Clip clip = makeAviClip(folder);
    ASSERT_FALSE(clip.path.empty());
    HeadlessRig rig;
    // Frames 1-6 show the first picture, 7-12 the second, 19-24 the last.
    const std::vector<ScreenshotRequest> shots = {
        {3, folder.file("3.png")}, {9, folder.file("9.png")}, {20, folder.file("20.png")}};
    HeadlessHarness harness(rig.draw, std::nullopt, {}, shots);
    rig.draw.SetFrameObserver(&harness);
    rig.draw.PlayMovie(clip.path, 0, 0, 320, 240);
    const std::pair<std::string, std::uint16_t> expected[] = {{"3.png", kRed}, {"9.png", kGreen}, {"20.png", kWhite}};
    for (const auto& [name, colour] : expected) {
        TVelinBitmap shot;
        LoadImageFile(shot, folder.file(name));
        // The width must be right before the pixel below is read, hence an assertion that stops
        // the test.
        ASSERT_EQ(shot.Width(), kPictureWidth) << name;
        // Three bytes to a pixel in the order blue, green, red, which is why bgr[2] is passed as
        // red. The pixel is (160, 120), the middle of the movie's place.
        const std::uint8_t* bgr = shot.ScanLine(120) + 160 * 3;
        const auto to565 = [](int r, int g, int b) {
            return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        };
        EXPECT_TRUE(nearColour(to565(bgr[2], bgr[1], bgr[0]), colour)) << name;
    }
}

TEST(MoviePicture, NearestNeighbourStretchAndClipping)
{
    const std::uint16_t picture[] = {1, 2, 3, 4}; // 2 × 2
    TVelinBoard board;
    board.SetSize(4, 3);
    // The place spans x -1 to 2, so board columns 0, 1 and 2 take picture columns 0, 1 and 1.
    // Column 3 and row 2 lie outside it and keep their 0.
    DrawMoviePicture(board, picture, 2, 2, -1, 0, 4, 2);
    // Doubled at x = -1: the left column of pixel 1 is cut off.
    const std::vector<std::uint16_t> row0(board.Row(0), board.Row(0) + 4);
    const std::vector<std::uint16_t> row1(board.Row(1), board.Row(1) + 4);
    const std::vector<std::uint16_t> row2(board.Row(2), board.Row(2) + 4);
    EXPECT_EQ(row0, (std::vector<std::uint16_t>{1, 2, 2, 0}));
    EXPECT_EQ(row1, (std::vector<std::uint16_t>{3, 4, 4, 0}));
    EXPECT_EQ(row2, (std::vector<std::uint16_t>{0, 0, 0, 0}));
    // Neither a missing picture nor one of zero width may draw. Both places cover the whole board,
    // so a drawn pixel would turn the 0 in row 2 into one of the values 1 to 4.
    DrawMoviePicture(board, nullptr, 2, 2, 0, 0, 4, 3);
    DrawMoviePicture(board, picture, 0, 2, 0, 0, 4, 3);
    EXPECT_EQ(board.Row(2)[0], 0);
}
