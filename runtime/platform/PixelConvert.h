#pragma once

#include <cstddef>
#include <cstdint>

// A 32-bit pixel of three 8-bit channels at the given bit positions; every other bit (alpha or
// padding) is taken from fill.
struct PixelLayout32 {
    int redShift = 16;
    int greenShift = 8;
    int blueShift = 0;
    uint32_t fill = 0xFF000000u;
    friend bool operator==(const PixelLayout32&, const PixelLayout32&) = default;
};

// The layout of a 32-bit format given by its channel masks, when each of red, green and blue is
// eight contiguous bits on a byte boundary (false for anything else).
bool PixelLayoutFromMasks(uint32_t redMask, uint32_t greenMask, uint32_t blueMask, PixelLayout32& layout);

// One row of kPictureWidth 5-6-5 pixels widened into the layout. The fields are widened with their
// top bits (31 → 255, 63 → 255), as the screenshots widen them, so the window and a screenshot
// show the same colours.
void ConvertPictureRow(const uint16_t* source, uint32_t* target, const PixelLayout32& layout);

// The whole picture: kPictureHeight rows, each pitch in bytes (the source's may be negative).
void ConvertPicture(const uint16_t* firstRow, std::ptrdiff_t sourcePitch, void* target, std::ptrdiff_t targetPitch,
                    const PixelLayout32& layout);
