#pragma once

#include "runtime/velin/VelinBitmap.h"

#include <cstdint>
#include <span>
#include <vector>

// Windows bitmaps: the file header followed by a core (12-byte) or info (40-byte and later)
// header; 1, 4 and 8-bit indexed (uncompressed, RLE4, RLE8) and 16, 24 and 32-bit true colour;
// bottom-up and top-down. An 8-bit file becomes a pf8bit bitmap; the others keep their depth.
// Anything that is no valid bitmap raises EInvalidGraphic "Invalid BMP Image".
TVelinBitmap LoadBmpFromBytes(std::span<const std::uint8_t> bytes);
// A program's bitmap resource: the same data without the 14-byte file header (a resource that
// still has it is accepted too).
TVelinBitmap LoadBmpResource(std::span<const std::uint8_t> bytes);
// Writes an 8-bit indexed, uncompressed, bottom-up bitmap with a 256-entry palette (any bitmap is
// converted to an 8-bit indexed copy first).
std::vector<std::uint8_t> SaveBmpToBytes(const TVelinBitmap& bitmap);
