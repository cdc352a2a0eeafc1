#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// Reals of the screen state become integers by rounding to nearest (ties to even) or by cutting
// toward zero. The reals come from save files too, so a value outside the integer range
// saturates and a NaN counts as 0 instead of being undefined.
inline int32_t saturateToInt(double v)
{
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 2147483647.0) {
        return INT32_MAX;
    }
    if (v <= -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(v);
}

inline int32_t RoundToInt(double v)
{
    return saturateToInt(std::nearbyint(v));
}

inline int32_t TruncToInt(double v)
{
    return saturateToInt(std::trunc(v));
}

// a mod m in 0 ... m - 1 for any a (m > 0), computed wide so that no sum can overflow.
inline int32_t FloorMod(int64_t a, int32_t m)
{
    const int64_t r = a % m;
    return static_cast<int32_t>(r < 0 ? r + m : r);
}

// A scroll by (dx, dy), right and down positive, as the four notifications of a screen object
// (ScrollRight/Left/Down/Up with a positive amount).
template <class T> void ScrollByDelta(T& object, int32_t dx, int32_t dy)
{
    // The amount of -2^31 has no positive counterpart; it is held at 2^31 - 1.
    const auto magnitude = [](int32_t v) { return static_cast<int32_t>(std::min<int64_t>(-int64_t{v}, INT32_MAX)); };
    if (dx > 0) {
        object.ScrollRight(dx);
    } else if (dx < 0) {
        object.ScrollLeft(magnitude(dx));
    }
    if (dy > 0) {
        object.ScrollDown(dy);
    } else if (dy < 0) {
        object.ScrollUp(magnitude(dy));
    }
}
