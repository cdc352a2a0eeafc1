#include "runtime/battle/ExperienceCurve.h"

#include <gtest/gtest.h>

namespace {

struct CurveCase {
    int32_t level, base, extra, correction, expected;
};

// Totals worked by hand from the curve's steps (base, extra, correction per level).
TEST(ExperienceCurve, MatchesHandComputedLevels)
{
    const CurveCase cases[] = {
        {1, 30, 30, 0, 0},
        {0, 30, 30, 0, 0},
        {-5, 30, 30, 0, 0},
        {2, 30, 30, 0, 30},
        // Level 3: inflation 1.8, then (3 * 0.002 + 0.8) * 0.8 + 1 = 1.6448; 30 + trunc(54) = 84.
        {3, 30, 30, 0, 84},
        // Level 4: inflation 1.8, then 1.6464, 1.52047...; 30 + 54 + trunc(88.9056) = 172.
        {4, 30, 30, 0, 172},
        {2, 30, 30, 5, 35},
        {3, 30, 30, 5, 94},
        // extra 0: inflation 1.5, then 0.808 * 0.5 + 1 = 1.404: 10 + 15 + trunc(21.06) = 46.
        {4, 10, 0, 0, 46},
        {50, 0, 0, 0, 0},
        {50, 0, 0, 100, 4900},
    };
    for (const CurveCase& c : cases) {
        EXPECT_EQ(ExperienceForLevel(c.level, c.base, c.extra, c.correction), c.expected)
            << "level " << c.level << " base " << c.base << " extra " << c.extra << " correction " << c.correction;
    }
}

TEST(ExperienceCurve, TotalsAbove999999ComeOutAsOneMillion)
{
    EXPECT_EQ(ExperienceForLevel(99, 50, 50, 0), 1000000);
    EXPECT_EQ(ExperienceForLevel(2, 999999, 0, 1), 1000000);
    EXPECT_EQ(ExperienceForLevel(2, 999999, 0, 0), 999999);
}

TEST(ExperienceCurve, RunawayCurvesStayBounded)
{
    // Negative growth makes the curve swing; it must neither overflow nor hang.
    EXPECT_LE(ExperienceForLevel(2000000000, 0, -1000000, -5), 1000000);
    EXPECT_EQ(ExperienceForLevel(2000000000, 0, 0, 0), 0);
}

} // namespace
