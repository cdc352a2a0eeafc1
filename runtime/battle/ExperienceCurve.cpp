#include "runtime/battle/ExperienceCurve.h"

#include <algorithm>
#include <climits>
#include <cmath>

int32_t ExperienceForLevel(int32_t level, int32_t base, int32_t extra, int32_t correction)
{
    level = std::min(level, kLevelLimit);
    // Products are formed in extended precision (long double, with long double constants) and
    // stored back as doubles after each step, as the curve was designed with: the totals depend
    // on that rounding.
    double current = base;
    double inflation = static_cast<double>(extra * 0.01L + 1.5L);
    int64_t total = 0;
    for (int32_t step = 1; step < level; ++step) {
        // A curve that runs away (a hostile database) stays within what the sum can hold.
        double whole = std::isnan(current) ? 0.0 : std::clamp(std::trunc(current), -1e12, 1e12);
        total += correction + static_cast<int64_t>(whole);
        current = static_cast<double>(static_cast<long double>(current) * inflation);
        // The target level, not the step, shapes the growth.
        inflation = static_cast<double>((level * 0.002L + 0.8L) * (static_cast<long double>(inflation) - 1) + 1);
        if (total > kMaxExperience) {
            return kMaxExperience + 1;
        }
    }
    return static_cast<int32_t>(std::max<int64_t>(total, INT32_MIN));
}
