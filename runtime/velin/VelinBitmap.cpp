/*
 * Allocates bitmap storage and converts between its two layouts, one palette index or three colour
 * bytes per pixel. Sizes pass SizeAllowed before SetSize allocates, and both conversions build a
 * fresh bitmap, leaving the source untouched.
 */
#include "runtime/velin/VelinBitmap.h"

#include <algorithm>

TVelinBitmap::TVelinBitmap(int width, int height, TPixelFormat format)
{
    SetSize(width, height, format);
}

bool TVelinBitmap::SizeAllowed(std::int64_t width, std::int64_t height, TPixelFormat format)
{
    if (width < 0 || height < 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        return false;
    }
    const std::int64_t bytesPerPixel = IsIndexedFormat(format) ? 1 : 3;
    // Checked in two steps so that the product itself cannot overflow.
    if (width > 0 && height > kMaxBytes / width) {
        return false;
    }
    return width * height * bytesPerPixel <= kMaxBytes;
}

void TVelinBitmap::SetSize(int width, int height, TPixelFormat format)
{
    // A refused size throws before any member changes. Palette is not reset here.
    if (!SizeAllowed(width, height, format)) {
        throw EInvalidGraphic("Bitmap too large");
    }
    m_width = width;
    m_height = height;
    m_format = format;
    m_pixels.assign(RowBytes() * static_cast<std::size_t>(height), 0);
}

TVelinBitmap TVelinBitmap::ToIndexed8() const
{
    TVelinBitmap out(m_width, m_height, TPixelFormat::pf8bit);
    if (IsIndexed()) {
        out.Palette = Palette;
        // The 1-bit and 4-bit depths already store one index per byte, so they need no unpacking.
        std::copy(m_pixels.begin(), m_pixels.end(), out.m_pixels.begin());
        return out;
    }
    // A fixed colour cube of 6 red x 7 green x 6 blue levels (252 entries); the last four
    // entries stay black.
    for (int i = 0; i < 252; ++i) {
        // Index = red level x 42 + green level x 6 + blue level. Entry 251 splits into levels 5, 6
        // and 5, which is white.
        out.Palette[i] =
            TVelinRgb{static_cast<std::uint8_t>(i / 42 * 255 / 5), static_cast<std::uint8_t>(i / 6 % 7 * 255 / 6),
                      static_cast<std::uint8_t>(i % 6 * 255 / 5)};
    }
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t* from = ScanLine(y);
        std::uint8_t* to = out.ScanLine(y);
        for (int x = 0; x < m_width; ++x) {
            const int b = from[3 * x], g = from[3 * x + 1], r = from[3 * x + 2];
            // Adding 127 rounds to the nearest level: red 128 gives (640 + 127) / 255 = 3, red 127
            // gives 2. The largest sum is 210 + 36 + 5 = 251, so the four spare entries are not
            // used.
            to[x] = static_cast<std::uint8_t>((r * 5 + 127) / 255 * 42 + (g * 6 + 127) / 255 * 6 + (b * 5 + 127) / 255);
        }
    }
    return out;
}

TVelinBitmap TVelinBitmap::ToTrueColor24() const
{
    TVelinBitmap out(m_width, m_height, TPixelFormat::pf24bit);
    if (!IsIndexed()) {
        std::copy(m_pixels.begin(), m_pixels.end(), out.m_pixels.begin());
        return out;
    }
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t* from = ScanLine(y);
        std::uint8_t* to = out.ScanLine(y);
        for (int x = 0; x < m_width; ++x) {
            const TVelinRgb c = Palette[from[x]];
            to[3 * x] = c.Blue;
            to[3 * x + 1] = c.Green;
            to[3 * x + 2] = c.Red;
        }
    }
    return out;
}
