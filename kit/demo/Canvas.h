#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace demo {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

using Palette = std::array<Rgb, 256>;

// An 8-bit indexed picture with its palette: the demo's painting surface. Palette index 0 is
// transparent in every game image, so painting with 0 means "leave a hole". Drawing outside the
// picture is clipped silently, which keeps the painters short.
class Canvas {
public:
    Canvas(int width, int height, const Palette& palette);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const Palette& palette() const { return m_palette; }
    Palette& palette() { return m_palette; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }

    std::uint8_t at(int x, int y) const;
    void set(int x, int y, std::uint8_t index);

    void fill(std::uint8_t index);
    void fillRect(int x, int y, int w, int h, std::uint8_t index);
    void frameRect(int x, int y, int w, int h, std::uint8_t index);
    void hline(int x, int y, int w, std::uint8_t index);
    void vline(int x, int y, int h, std::uint8_t index);
    void line(int x0, int y0, int x1, int y1, std::uint8_t index);
    // Filled ellipse inside the box (x, y, w, h).
    void fillEllipse(int x, int y, int w, int h, std::uint8_t index);
    void fillCircle(int cx, int cy, int radius, std::uint8_t index);
    void fillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, std::uint8_t index);

    // Copies a w x h block from another canvas (same palette assumed); index 0 of the source
    // is skipped when skipZero is set, so figures can be stamped over backgrounds.
    enum class Zero { Copy, Skip };
    void blit(const Canvas& source, int sx, int sy, int w, int h, int dx, int dy, Zero zero = Zero::Copy);
    // Copies a block of this canvas onto another place of itself.
    void copyWithin(int sx, int sy, int w, int h, int dx, int dy);
    // Mirrors a block horizontally in place.
    void mirrorBlock(int x, int y, int w, int h);
    // Replaces every pixel of one index by another within a block.
    void recolour(int x, int y, int w, int h, std::uint8_t from, std::uint8_t to);

private:
    int m_width;
    int m_height;
    Palette m_palette;
    std::vector<std::uint8_t> m_pixels;
};

// Deterministic noise in 0 ... 255 for a pixel and a seed; the same inputs always give the same
// picture, so the demo's bytes never change between builds.
int noise(int x, int y, int seed);

// Ordered (Bayer 4x4) dither threshold in 0 ... 15 for a pixel.
int bayer(int x, int y);

} // namespace demo
