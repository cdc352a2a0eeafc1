/*
 * Paints into a row-major array of palette indices. The shape and block methods read pixels
 * through at() and write them through set(), so the bounds checks there clip everything; only the
 * constructor and fill() touch the array directly. noise() and bayer() hold no state and depend on
 * their arguments alone, so patterns built from them repeat exactly.
 */
#include "kit/demo/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace demo {

Canvas::Canvas(int width, int height, const Palette& palette)
    : m_width(width), m_height(height), m_palette(palette),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0)
{
}

// Rows follow one another, so on a canvas 320 wide (5, 2) is element 645. The range test must come
// first, because a negative coordinate would turn into a huge index after the cast.
std::uint8_t Canvas::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return 0;
    }
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

void Canvas::set(int x, int y, std::uint8_t index)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    m_pixels[static_cast<std::size_t>(y) * m_width + x] = index;
}

void Canvas::fill(std::uint8_t index)
{
    std::fill(m_pixels.begin(), m_pixels.end(), index);
}

void Canvas::fillRect(int x, int y, int w, int h, std::uint8_t index)
{
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            set(i, j, index);
        }
    }
}

// Needs w and h of at least 1, since each line is drawn without looking at the other dimension.
void Canvas::frameRect(int x, int y, int w, int h, std::uint8_t index)
{
    hline(x, y, w, index);
    hline(x, y + h - 1, w, index);
    vline(x, y, h, index);
    vline(x + w - 1, y, h, index);
}

void Canvas::hline(int x, int y, int w, std::uint8_t index)
{
    fillRect(x, y, w, 1, index);
}

void Canvas::vline(int x, int y, int h, std::uint8_t index)
{
    fillRect(x, y, 1, h, index);
}

// Bresenham's line, both ends included. From (0, 0) to (3, 1), err starts at 2 and the pixels are
// (0,0), (1,0), (2,1), (3,1).
void Canvas::line(int x0, int y0, int x1, int y1, std::uint8_t index)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0, index);
        if (x0 == x1 && y0 == y1) {
            break;
        }
        // Taken once before err changes, so both tests judge the same error and one pass can step
        // diagonally.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::fillEllipse(int x, int y, int w, int h, std::uint8_t index)
{
    // Integer test against the ellipse through the pixel centres, scaled by 4 to stay exact.
    const long long a = w, b = h;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            // In a 4 x 4 box px and py run -3, -1, 1, 3. A corner gives 288 against a limit of 256
            // and is left out; its neighbour gives 160 and is painted.
            const long long px = 2 * i + 1 - a;
            const long long py = 2 * j + 1 - b;
            if (px * px * b * b + py * py * a * a <= a * a * b * b) {
                set(x + i, y + j, index);
            }
        }
    }
}

void Canvas::fillCircle(int cx, int cy, int radius, std::uint8_t index)
{
    for (int j = -radius; j <= radius; ++j) {
        for (int i = -radius; i <= radius; ++i) {
            // The extra radius / 2 rounds the outline: at radius 2 the limit is 5, which lets (2,
            // 1) in.
            if (i * i + j * j <= radius * radius + radius / 2) {
                set(cx + i, cy + j, index);
            }
        }
    }
}

void Canvas::fillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, std::uint8_t index)
{
    const int minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
    const int minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
    auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    // Twice the signed area; its sign tells the winding, so corners may come in either order. Zero
    // means they lie on one line, where two sides cover the third.
    const int area = edge(x0, y0, x1, y1, x2, y2);
    if (area == 0) {
        line(x0, y0, x1, y1, index);
        line(x1, y1, x2, y2, index);
        return;
    }
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const int e0 = edge(x1, y1, x2, y2, x, y);
            const int e1 = edge(x2, y2, x0, y0, x, y);
            const int e2 = edge(x0, y0, x1, y1, x, y);
            const bool inside = area > 0 ? (e0 >= 0 && e1 >= 0 && e2 >= 0) : (e0 <= 0 && e1 <= 0 && e2 <= 0);
            if (inside) {
                set(x, y, index);
            }
        }
    }
}

void Canvas::blit(const Canvas& source, int sx, int sy, int w, int h, int dx, int dy, Zero zero)
{
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const std::uint8_t v = source.at(sx + i, sy + j);
            if (v != 0 || zero == Zero::Copy) {
                set(dx + i, dy + j, v);
            }
        }
    }
}

void Canvas::copyWithin(int sx, int sy, int w, int h, int dx, int dy)
{
    // The snapshot keeps overlapping blocks right; otherwise blit would read pixels it had just
    // written.
    const Canvas copy = *this;
    blit(copy, sx, sy, w, h, dx, dy);
}

void Canvas::mirrorBlock(int x, int y, int w, int h)
{
    for (int j = y; j < y + h; ++j) {
        // Each pass swaps a pair, so going past w / 2 would swap them back. An odd middle column
        // stays put.
        for (int i = 0; i < w / 2; ++i) {
            const std::uint8_t left = at(x + i, j);
            set(x + i, j, at(x + w - 1 - i, j));
            set(x + w - 1 - i, j, left);
        }
    }
}

void Canvas::recolour(int x, int y, int w, int h, std::uint8_t from, std::uint8_t to)
{
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            if (at(i, j) == from) {
                set(i, j, to);
            }
        }
    }
}

int noise(int x, int y, int seed)
{
    // Unsigned arithmetic wraps by definition, so negative or large coordinates are fine.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<int>(h & 0xFF);
}

int bayer(int x, int y)
{
    // Each of 0 ... 15 occurs once, so a test for "below n" passes in n of 16 pixels. The mask
    // repeats the tile, for negative coordinates too.
    static constexpr int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return kMatrix[y & 3][x & 3];
}

} // namespace demo
