#pragma once

#include "runtime/platform/Exception.h"
#include "runtime/velin/VelinTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A picture file holds data that cannot be turned into a bitmap.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// The depth a bitmap was loaded with. Indexed depths (1, 4, 8 bits) hold one palette index per
// byte; true-colour depths (16, 24, 32 bits) hold blue, green, red per pixel (3 bytes). Only an
// 8-bit bitmap can become a sheet; the others are kept as what the file was so that the sheet can
// refuse them.
enum class TPixelFormat { pf1bit, pf4bit, pf8bit, pf16bit, pf24bit, pf32bit };

// The platform bitmap: width, height, rows top to bottom and a 256-entry palette (black where the
// file defines nothing). Pixels are stored without row padding.
class TVelinBitmap {
public:
    // No decoder makes a bitmap larger than this; a file that claims more is refused before any
    // allocation.
    static constexpr std::int64_t kMaxBytes = std::int64_t{1} << 28;

    TVelinBitmap() = default;
    TVelinBitmap(int width, int height, TPixelFormat format);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TPixelFormat PixelFormat() const { return m_format; }
    bool Empty() const { return m_width <= 0 || m_height <= 0; }
    bool IsIndexed() const { return IsIndexedFormat(m_format); }
    // Bytes per stored pixel: 1 for the indexed depths, 3 otherwise.
    int BytesPerPixel() const { return IsIndexed() ? 1 : 3; }
    std::size_t RowBytes() const { return static_cast<std::size_t>(m_width) * BytesPerPixel(); }

    // Changes the size and depth; the pixels become zero.
    void SetSize(int width, int height, TPixelFormat format);

    std::uint8_t* ScanLine(int y) { return m_pixels.data() + y * RowBytes(); }
    const std::uint8_t* ScanLine(int y) const { return m_pixels.data() + y * RowBytes(); }

    std::array<TVelinRgb, 256> Palette{};

    // Copies for the writers: an 8-bit indexed copy (true colour is mapped to a fixed 6 x 7 x 6
    // colour cube with a grey ramp) and a 24-bit copy (indices looked up in the palette).
    TVelinBitmap ToIndexed8() const;
    TVelinBitmap ToTrueColor24() const;

    static bool IsIndexedFormat(TPixelFormat f)
    {
        return f == TPixelFormat::pf1bit || f == TPixelFormat::pf4bit || f == TPixelFormat::pf8bit;
    }
    // Whether a bitmap of this size and depth is within kMaxBytes.
    static bool SizeAllowed(std::int64_t width, std::int64_t height, TPixelFormat format);

private:
    int m_width = 0;
    int m_height = 0;
    TPixelFormat m_format = TPixelFormat::pf8bit;
    std::vector<std::uint8_t> m_pixels;
};
