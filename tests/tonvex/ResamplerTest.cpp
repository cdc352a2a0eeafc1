/*
 * Reads small PcmData sounds through a Resampler and compares the float frames, the frame count
 * and the wrap count with exact values. A mono source is written to both output channels, so even
 * indices are enough to check it. A read returns fewer frames than asked for when the source ends
 * or has not been filled in far enough, and finished() tells these two apart.
 */
#include "tonvex/Resampler.h"

#include "tonvex/Units.h"

#include <gtest/gtest.h>

using namespace tonvex;

namespace {
PcmData mono(std::vector<std::int16_t> samples, int rate = 44100)
{
    PcmData p;
    p.rate = rate;
    p.channels = 1;
    p.samples = std::move(samples);
    return p;
}
} // namespace

TEST(TonvexResampler, UnitStepCopiesFramesAndStops)
{
    PcmData pcm = mono({10, -20, 30});
    // Without setStep the reader moves one source frame per output frame.
    Resampler r(&pcm, Looping::No);
    float out[10] = {};
    EXPECT_EQ(r.read(out, 5), 3u);
    EXPECT_TRUE(r.finished());
    EXPECT_EQ(std::vector<float>(out, out + 6), (std::vector<float>{10, 10, -20, -20, 30, 30}));
}

TEST(TonvexResampler, HalfRateSourceIsInterpolatedAndFasterTempoSkips)
{
    PcmData pcm = mono({0, 100, 200, 300}, 22050);
    Resampler slow(&pcm, Looping::No);
    slow.setStep(resampleStep(22050, 100));
    float out[16] = {};
    // The step is half a frame, so output frame 7 is at position 3.5, between 300 and the silence
    // after it: 150.
    ASSERT_EQ(slow.read(out, 8), 8u);
    // Every source frame, then the point halfway to the next; after the last, halfway to silence.
    EXPECT_EQ((std::vector<float>{out[0], out[2], out[4], out[6], out[12], out[14]}),
              (std::vector<float>{0, 50, 100, 150, 300, 150}));

    Resampler fast(&pcm, Looping::No);
    // The step is 1.5 * 2 = 3, so the reads are at positions 0 and 3, and 6 is past the end. The
    // step alone sets the speed: this source still says 22050.
    fast.setStep(resampleStep(44100, 150) * 2); // three source frames per two output frames, twice
    EXPECT_EQ(fast.read(out, 8), 2u);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[2], 300.0f);
}

TEST(TonvexResampler, LoopWrapsToTheStartAndCounts)
{
    PcmData pcm;
    pcm.rate = 44100;
    pcm.channels = 2;
    pcm.samples = {1, -1, 2, -2};
    Resampler r(&pcm, Looping::Yes);
    float out[10] = {};
    EXPECT_EQ(r.read(out, 5), 5u);
    EXPECT_FALSE(r.finished());
    // Five frames from a source of two play as 0 1, 0 1, 0, which goes back to the start twice.
    EXPECT_EQ(r.wraps(), 2u);
    EXPECT_EQ(std::vector<float>(out, out + 10), (std::vector<float>{1, -1, 2, -2, 1, -1, 2, -2, 1, -1}));
}

TEST(TonvexResampler, SoundStillBeingReadPlaysAsFarAsItIsFilledIn)
{
    // The test keeps a share of this counter and raises it later, in the place of whoever is
    // filling in the samples.
    auto filled = std::make_shared<std::atomic<std::size_t>>(2);
    PcmData pcm = mono({10, 20, 30, 40});
    pcm.filled = filled;
    Resampler r(&pcm, Looping::Yes);
    float out[8] = {};
    // The second frame waits for its successor to be filled in before it plays.
    EXPECT_EQ(r.read(out, 4), 1u);
    EXPECT_FALSE(r.finished());
    EXPECT_EQ(r.read(out, 4), 0u);
    filled->store(4);
    EXPECT_EQ(r.read(out, 4), 4u);
    // The second read continues with 20, the frame that was held back. After 40 the loop returns
    // to 10, which is the one wrap.
    EXPECT_EQ(std::vector<float>(out, out + 8), (std::vector<float>{20, 20, 30, 30, 40, 40, 10, 10}));
    EXPECT_EQ(r.wraps(), 1u);
}
