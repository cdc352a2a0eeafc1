#include "runtime/velin/VelinSteps.h"

#include "runtime/velin/VelinGather.h"
#include "runtime/velin/VelinSheet.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The steps k in [0, count) with lo <= start + k step < hi, found by trying each one (in 128
// bits, so that no operand can overflow).
TStepSpan tryEveryStep(long long start, long long step, long long lo, long long hi, long long count)
{
    TStepSpan s{count, count};
    for (long long k = 0; k < count; ++k) {
        const __int128 at = static_cast<__int128>(start) + static_cast<__int128>(k) * step;
        if (at >= lo && at < hi) {
            s.First = std::min(s.First, k);
            s.End = k + 1;
        }
    }
    return s.First < s.End ? s : TStepSpan{};
}

} // namespace

TEST(VelinSteps, SpanMatchesTryingEveryStep)
{
    constexpr long long big = 1LL << 50, steep = 1LL << 30;
    struct Case {
        long long start, step, lo, hi, count;
    };
    const std::vector<Case> cases = {
        {0, 65536, 0, 65536 * 10, 20},               // starts on the low bound, ends inside
        {-65536 * 3, 65536, 0, 65536 * 10, 20},      // starts three steps below
        {65536 * 9, -65536, 0, 65536 * 10, 20},      // backwards from the last column
        {65536 * 10, -65536, 0, 65536 * 10, 20},     // backwards from exactly the high bound
        {65536 * 10 - 1, -46341, 0, 65536 * 10, 40}, // a diagonal step that does not divide
        {100, 46341, 0, 65536 * 4, 40},
        {-1, 1, 0, 5, 10}, // unit steps land on both bounds exactly
        {5, -1, 0, 5, 10},
        {3, 0, 0, 5, 7}, // no step: all or nothing
        {5, 0, 0, 5, 7},
        {-1, 0, 0, 5, 7},
        {0, 65536, 0, 65536, 1},                     // a single column
        {0, 65536, 0, 65536, 0},                     // no columns
        {0, 65536, 65536 * 50, 65536 * 60, 20},      // never reaches the bounds
        {65536 * 80, 65536, 0, 65536 * 60, 20},      // already past them
        {big - 1, -65536, big - 65536 * 8, big, 20}, // the last start of the quick way
        {big, -65536, big - 65536 * 8, big + 1, 20}, // the first of the exact way
        {-big, 65536, -big, -big + 65536 * 8, 20},
        {0, steep - 1, 0, steep * 4, 10}, // the steepest quick step
        {0, steep, 0, steep * 4, 10},     // the first exact one
        {0, -steep, -steep * 4, 1, 10},
        {(1LL << 62) - 1, -(1LL << 58), 0, 1LL << 61, 40}, // saturated values of an absurd zoom
    };
    for (const Case& c : cases) {
        const TStepSpan expected = tryEveryStep(c.start, c.step, c.lo, c.hi, c.count);
        const TStepSpan got = TStepRange(c.step, c.lo, c.hi, c.count).For(c.start);
        EXPECT_EQ(got.First, expected.First) << c.start << " " << c.step << " " << c.lo << " " << c.hi;
        EXPECT_EQ(got.End, expected.End) << c.start << " " << c.step << " " << c.lo << " " << c.hi;
    }
    // Seeded random rows of every kind of rotation and zoom, with starts on and near the bounds
    // (where an estimate off by one would show).
    std::mt19937 random(20261218);
    auto between = [&random](long long lo, long long hi) {
        return std::uniform_int_distribution<long long>(lo, hi)(random);
    };
    for (int i = 0; i < 20000; ++i) {
        const long long step = between(-700000, 700000);
        const long long lo = between(-100, 100) * 65536, hi = lo + between(0, 80) * 65536;
        const long long count = between(0, 120);
        const long long near = between(0, 1) == 0 ? lo : hi;
        const long long start = between(0, 1) == 0 ? near + between(-2, 2) - step * between(-5, 5)
                                                   : between(-200, 200) * 65536 + between(-65536, 65536);
        const TStepSpan expected = tryEveryStep(start, step, lo, hi, count);
        const TStepSpan got = TStepRange(step, lo, hi, count).For(start);
        ASSERT_EQ(got.First, expected.First) << start << " " << step << " " << lo << " " << hi << " " << count;
        ASSERT_EQ(got.End, expected.End) << start << " " << step << " " << lo << " " << hi << " " << count;
    }
}

TEST(VelinGather, LinesMatchReadingEachPosition)
{
    // An odd-sized sheet of distinct values; lines through it in every direction, of lengths
    // around the eight-at-a-time steps, each kept inside the sheet.
    TVelinSheet sheet;
    const int w = 77, h = 53;
    sheet.SetSize(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            sheet.Row(y)[x] = static_cast<std::uint8_t>(x * 7 + y * 11);
        }
    }
    const TVelinGather gather(sheet);
    struct Direction {
        long long du, dv;
    };
    const std::vector<Direction> directions = {{65536, 0},      {-65536, 0},     {0, 65536},     {0, -65536},
                                               {46341, -46341}, {-46341, 46341}, {60547, 25080}, {-25080, -60547},
                                               {32768, 0},      {131072, 65536}, {0, 0}};
    for (const Direction& d : directions) {
        for (int n : {1, 2, 7, 8, 9, 15, 16, 17, 24, 31}) {
            // Centred on the sheet's middle, so that every line stays inside it.
            const long long u = (w / 2) * 65536LL + 1234 - d.du * (n / 2);
            const long long v = (h / 2) * 65536LL + 4321 - d.dv * (n / 2);
            std::vector<std::uint8_t> expected(n);
            for (int k = 0; k < n; ++k) {
                const long long su = (u + k * d.du) >> 16, sv = (v + k * d.dv) >> 16;
                ASSERT_TRUE(su >= 0 && su < w && sv >= 0 && sv < h);
                expected[k] = sheet.Row(static_cast<int>(sv))[su];
            }
            std::vector<std::uint8_t> got(n, 0xEE);
            gather.Line(got.data(), u, d.du, v, d.dv, n);
            EXPECT_EQ(got, expected) << d.du << "," << d.dv << " n " << n;
        }
    }
}
