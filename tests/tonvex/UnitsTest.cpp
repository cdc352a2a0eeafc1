/*
 * Pins the unit conversions to exact numbers: percent to gain, balance to a pair of gains, rate
 * and tempo to a resampling step, and milliseconds to frames, with out-of-range input clamped.
 */
#include "tonvex/Units.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tonvex;

TEST(TonvexUnits, VolumeIsASquaredCurveFromSilentToFull)
{
    EXPECT_FLOAT_EQ(volumeToGain(100), 1.0f);
    EXPECT_FLOAT_EQ(volumeToGain(50), 0.25f);
    EXPECT_FLOAT_EQ(volumeToGain(0), 0.0f);
    EXPECT_FLOAT_EQ(volumeToGain(-5), 0.0f);
    EXPECT_FLOAT_EQ(volumeToGain(250), 1.0f);
}

TEST(TonvexUnits, BalanceIsConstantPowerWithUnityCentre)
{
    struct Case {
        int balance;
        float left, right;
    } cases[] = {{50, 1.0f, 1.0f}, {0, std::sqrt(2.0f), 0.0f}, {100, 0.0f, std::sqrt(2.0f)}, {-10, std::sqrt(2.0f), 0.0f}};
    for (const Case& c : cases) {
        StereoGain g = balanceToGain(c.balance);
        EXPECT_NEAR(g.left, c.left, 1e-6) << c.balance;
        EXPECT_NEAR(g.right, c.right, 1e-6) << c.balance;
    }
    // The squared gains must add up to 2 at each position, which is why a hard side reaches
    // sqrt(2) when the centre is 1.
    for (int b = 0; b <= 100; b += 5) {
        StereoGain g = balanceToGain(b);
        EXPECT_NEAR(g.left * g.left + g.right * g.right, 2.0f, 1e-5) << b;
    }
}

TEST(TonvexUnits, ResampleStepFollowsRateAndTempo)
{
    // Steps are 32.32 fixed point, so 44100 Hz at tempo 150 gives 1.5 x 2^32.
    constexpr std::uint64_t one = std::uint64_t{1} << 32;
    EXPECT_EQ(resampleStep(44100, 100), one);
    EXPECT_EQ(resampleStep(22050, 100), one / 2);
    EXPECT_EQ(resampleStep(44100, 150), one + one / 2);
    EXPECT_EQ(resampleStep(44100, 50), one / 2);
    EXPECT_EQ(resampleStep(44100, 10), one / 2); // held to 50-150
    EXPECT_EQ(millisecondsToFrames(500), 22050u);
    EXPECT_EQ(millisecondsToFrames(-3), 0u);
}
