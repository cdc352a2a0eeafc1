#pragma once

#include <algorithm>

// The steps k (0 <= k < count) at which lo <= start + k * step < hi, as [First, End): the
// columns of a destination row whose stepped 16.16 source position falls inside the source.
// Exact integer arithmetic, so a span holds precisely the positions a per-pixel test would accept.
struct TStepSpan {
    long long First = 0;
    long long End = 0;
    bool Empty() const { return First >= End; }
};

// Made once per blit for one source axis (step, bounds and row length stay; the start changes
// from row to row), so each row's span costs a few multiplications and no division.
class TStepRange {
public:
    TStepRange(long long step, long long lo, long long hi, long long count)
        : m_step(step), m_lo(lo), m_hi(hi), m_count(count),
          m_inverse(step != 0 ? 1.0 / static_cast<double>(step > 0 ? step : -step) : 0.0),
          m_quick(step > -kSteep && step < kSteep && lo > -kBig && lo < kBig && hi > -kBig && hi < kBig && count >= 0 &&
                  count < kLongest)
    {
    }

    TStepSpan For(long long start) const
    {
        if (!m_quick || start <= -kBig || start >= kBig) {
            return exact(start);
        }
        TStepSpan s;
        if (m_step > 0) {
            s = {firstAtLeast(start, m_step, m_lo), firstAtLeast(start, m_step, m_hi)};
        } else if (m_step < 0) {
            // start + k step < hi exactly when -start + k (-step) >= 1 - hi; likewise for lo.
            s = {firstAtLeast(-start, -m_step, 1 - m_hi), firstAtLeast(-start, -m_step, 1 - m_lo)};
        } else if (start >= m_lo && start < m_hi) {
            s = {0, m_count};
        }
        return s.Empty() ? TStepSpan{} : s;
    }

private:
    // Within these every difference below is exact as a double and far from overflowing.
    static constexpr long long kBig = 1LL << 50;
    static constexpr long long kSteep = 1LL << 30;
    static constexpr long long kLongest = 1LL << 31;

    // The smallest k in [0, count] with start + k step >= bound (count when there is none), for
    // step > 0. The quotient (bound - start) / step is estimated with the inverse: with
    // |bound - start| < 2^52 the estimate is off by less than 1 / step, and a quotient that is not
    // a whole number is at least that far from one, so the estimate's integer part is the answer
    // or one below it; a single test settles which.
    long long firstAtLeast(long long start, long long step, long long bound) const
    {
        const double estimate =
            std::clamp(static_cast<double>(bound - start) * m_inverse, 0.0, static_cast<double>(m_count));
        const long long k = static_cast<long long>(estimate);
        return k < m_count && start + k * step < bound ? k + 1 : k;
    }

    // Exact division in 128 bits, for the saturated starts and steps of an absurd zoom.
    TStepSpan exact(long long start) const
    {
        using Wide = __int128;
        auto floorDiv = [](Wide a, Wide b) { // b > 0
            const Wide q = a / b;
            return (a % b != 0 && a < 0) ? q - 1 : q;
        };
        const Wide st = start, step = m_step, lo = m_lo, hi = m_hi;
        Wide first = 0, end = m_count;
        if (step > 0) {
            first = std::max<Wide>(first, -floorDiv(st - lo, step));
            end = std::min<Wide>(end, -floorDiv(st - hi, step));
        } else if (step < 0) {
            first = std::max<Wide>(first, floorDiv(st - hi, -step) + 1);
            end = std::min<Wide>(end, floorDiv(st - lo, -step) + 1);
        } else if (st < lo || st >= hi) {
            end = 0;
        }
        if (first >= end) {
            return {};
        }
        return {static_cast<long long>(first), static_cast<long long>(end)};
    }

    long long m_step;
    long long m_lo;
    long long m_hi;
    long long m_count;
    double m_inverse;
    bool m_quick;
};
