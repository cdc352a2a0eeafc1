/*
 * Widens 16-bit pixels to 32 bits in two steps: the channel masks are turned into shifts and a
 * fill once, then each row is converted with them. ConvertPicture only steps through the rows and
 * leaves the pixels to ConvertPictureRow.
 */
#include "runtime/platform/PixelConvert.h"

#include "runtime/platform/Display.h"

#include <bit>

// Wider vectors where the processor has them, chosen once when the program loads: the
// conversion is a third of a software renderer's present.
#if defined(__x86_64__) && defined(__GNUC__)
#define NORVALE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define NORVALE_VECTOR_CLONES
#endif

bool PixelLayoutFromMasks(uint32_t redMask, uint32_t greenMask, uint32_t blueMask, PixelLayout32& layout)
{
    auto channel = [](uint32_t mask, int& shift) {
        shift = std::countr_zero(mask);
        // A zero mask gives a shift of 32, so it must be ruled out before the mask is shifted by
        // that amount.
        return mask != 0 && shift % 8 == 0 && (mask >> shift) == 0xFFu;
    };
    // Filled in locally so that the caller's layout stays untouched when a mask is refused.
    PixelLayout32 found;
    if (!channel(redMask, found.redShift) || !channel(greenMask, found.greenShift) ||
        !channel(blueMask, found.blueShift)) {
        return false;
    }
    // Bits outside the three channels are set, which makes an alpha channel opaque.
    found.fill = ~(redMask | greenMask | blueMask);
    layout = found;
    return true;
}

NORVALE_VECTOR_CLONES void ConvertPictureRow(const uint16_t* source, uint32_t* target, const PixelLayout32& layout)
{
    // A fixed width and plain arithmetic: the compiler turns this loop into vector code.
    const int rs = layout.redShift, gs = layout.greenShift, bs = layout.blueShift;
    const uint32_t fill = layout.fill;
    for (int x = 0; x < kPictureWidth; ++x) {
        uint32_t p = source[x];
        uint32_t r = (p >> 11) & 31u;
        uint32_t g = (p >> 5) & 63u;
        uint32_t b = p & 31u;
        // Repeating the top bits below reaches the full range: 31 gives 248 | 7 = 255, and 16
        // gives 128 | 4 = 132.
        r = (r << 3) | (r >> 2);
        g = (g << 2) | (g >> 4);
        b = (b << 3) | (b >> 2);
        target[x] = (r << rs) | (g << gs) | (b << bs) | fill;
    }
}

void ConvertPicture(const uint16_t* firstRow, std::ptrdiff_t sourcePitch, void* target, std::ptrdiff_t targetPitch,
                    const PixelLayout32& layout)
{
    // Rows are stepped in bytes, since a pitch may include padding; with a negative source pitch,
    // firstRow is the highest row in memory.
    const auto* source = reinterpret_cast<const unsigned char*>(firstRow);
    auto* out = static_cast<unsigned char*>(target);
    for (int y = 0; y < kPictureHeight; ++y) {
        ConvertPictureRow(reinterpret_cast<const uint16_t*>(source + y * sourcePitch),
                          reinterpret_cast<uint32_t*>(out + y * targetPitch), layout);
    }
}
