#pragma once

#include "runtime/velin/VelinBitmap.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The image file formats the engine can read and write, by extension. Loading in the game always
// goes by content (LoadImageFile); this table serves tools that write images, and the choice of a
// writer by a file name's extension.
struct TVelinPictureFormat {
    const char* Extension; // lower case, without the dot
    const char* Description;
    TVelinBitmap (*Load)(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> (*Save)(const TVelinBitmap& bitmap);
};

const std::vector<TVelinPictureFormat>& PictureFormats();
// The format for a file name's extension (case-insensitive), or nullptr.
const TVelinPictureFormat* FindPictureFormat(const std::string& fileName);
// Writes the bitmap in the format its name's extension names; an unknown extension raises
// EInvalidGraphic "Unknown picture file extension (.ext)".
void SaveImageFile(const TVelinBitmap& bitmap, const std::string& fileName);
