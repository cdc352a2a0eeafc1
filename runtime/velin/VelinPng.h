#pragma once

#include "runtime/velin/VelinBitmap.h"

#include <cstdint>
#include <span>
#include <vector>

// The PNG subset of the runtime: 8-bit indexed or 8-bit RGB, not interlaced. Only IHDR, PLTE,
// IDAT and IEND have any effect; CRCs are not checked.
class TVelinPng {
public:
    // "Invalid PNG Image" for broken structure, "Unsupported PNG Image" for other colour types,
    // depths or interlacing.
    static TVelinBitmap LoadFromBytes(std::span<const std::uint8_t> bytes);
    // Colour type 3 with a 256-entry PLTE for indexed bitmaps, colour type 2 otherwise; rows
    // unfiltered, deflated at zlib's default level, in IDAT chunks of 65536 bytes.
    static std::vector<std::uint8_t> SaveToBytes(const TVelinBitmap& bitmap);
};
