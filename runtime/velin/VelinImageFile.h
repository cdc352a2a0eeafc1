#pragma once

#include "runtime/velin/VelinBitmap.h"

#include <cstdint>
#include <span>
#include <string>

// Loads an image file of any of the three formats, chosen by the first four bytes and never by
// the name: 0x89 "PNG" is PNG, "XYZ1" is XYZ, anything else is read as a Windows bitmap. A
// result without pixels raises EInvalidGraphic "ビットマップが空です". A file that cannot be
// opened or read raises EFOpenError or EReadError.
void LoadImageFile(TVelinBitmap& bitmap, const std::string& fileName);
// The same choice over bytes already in memory.
TVelinBitmap LoadImageBytes(std::span<const std::uint8_t> bytes);
