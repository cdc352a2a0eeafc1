#pragma once

#include "runtime/velin/VelinGeometry.h"

// The clipping shared by every rectangle blit: the source rectangle is cut to its own picture,
// moving the destination point by the same amount, then the destination is cut to the target,
// moving the source likewise. An empty result (width or height 0 or less) draws nothing.
struct TVelinClip {
    int DestX = 0;
    int DestY = 0;
    int SourceX = 0;
    int SourceY = 0;
    int Width = 0;
    int Height = 0;
    bool Empty() const { return Width <= 0 || Height <= 0; }
};

inline TVelinClip ClipBlit(int destX, int destY, int destWidth, int destHeight, const TRect& source, int sourceWidth,
                           int sourceHeight)
{
    // 64-bit on the way, so that extreme rectangles cannot overflow.
    long long sx = source.Left, sy = source.Top;
    long long w = static_cast<long long>(source.Right) - source.Left;
    long long h = static_cast<long long>(source.Bottom) - source.Top;
    long long dx = destX, dy = destY;
    if (sx < 0) {
        dx -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        h += sy;
        sy = 0;
    }
    if (sx + w > sourceWidth) {
        w = sourceWidth - sx;
    }
    if (sy + h > sourceHeight) {
        h = sourceHeight - sy;
    }
    if (dx < 0) {
        sx -= dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        h += dy;
        dy = 0;
    }
    if (dx + w > destWidth) {
        w = destWidth - dx;
    }
    if (dy + h > destHeight) {
        h = destHeight - dy;
    }
    TVelinClip c;
    if (w <= 0 || h <= 0) {
        return c;
    }
    c.DestX = static_cast<int>(dx);
    c.DestY = static_cast<int>(dy);
    c.SourceX = static_cast<int>(sx);
    c.SourceY = static_cast<int>(sy);
    c.Width = static_cast<int>(w);
    c.Height = static_cast<int>(h);
    return c;
}
