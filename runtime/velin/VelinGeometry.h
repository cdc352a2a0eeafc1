#pragma once

#include <algorithm>

// Rectangles and points of the graphics engine, in the window system's convention: a rectangle
// runs from (Left, Top) inclusive to (Right, Bottom) exclusive.
struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    // Computed wide and saturated, so that rectangles spanning most of the integer range stay sane.
    int Width() const { return span(Left, Right); }
    int Height() const { return span(Top, Bottom); }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TRect&, const TRect&) = default;

private:
    static int span(int from, int to)
    {
        const long long d = static_cast<long long>(to) - from;
        return static_cast<int>(std::clamp<long long>(d, -0x7FFFFFFFLL - 1, 0x7FFFFFFFLL));
    }
};

// Rect (left, top, right, bottom) and Bounds (left, top, width, height), as the callers say it.
inline TRect Rect(int left, int top, int right, int bottom)
{
    return TRect{left, top, right, bottom};
}

inline TRect Bounds(int left, int top, int width, int height)
{
    return TRect{left, top, left + width, top + height};
}

// The part of a that lies inside b (empty rectangles keep their corner, width and height 0).
inline TRect IntersectRect(const TRect& a, const TRect& b)
{
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    if (r.Right < r.Left) {
        r.Right = r.Left;
    }
    if (r.Bottom < r.Top) {
        r.Bottom = r.Top;
    }
    return r;
}
