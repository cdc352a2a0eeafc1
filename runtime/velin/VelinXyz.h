#pragma once

#include "runtime/velin/VelinBitmap.h"

#include <cstdint>
#include <span>
#include <vector>

// The runtime's own image format: "XYZ1", width and height (16-bit little-endian), then one zlib
// stream holding a 256-entry RGB palette and the rows of palette indices.
class TVelinXyz {
public:
    // Decodes a whole file. "Invalid XYZ Image" for a wrong magic or a size the data cannot hold,
    // "Zlib Error" when inflation fails.
    static TVelinBitmap LoadFromBytes(std::span<const std::uint8_t> bytes);
    // Writes any bitmap (an 8-bit indexed copy of it), deflated at zlib's default level.
    static std::vector<std::uint8_t> SaveToBytes(const TVelinBitmap& bitmap);
};
