#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/catalog/CatalogStream.h"

// Data files are read whole into memory and parsed from there; these are the two file
// operations, with the errors the player sees.

// The file's bytes; a file that cannot be opened or read raises EFOpenError
// ("ファイル %s は開けません" with the path).
std::vector<uint8_t> ReadDataFile(const std::string& path);
// Writes the bytes as the whole file; failing raises EFOpenError likewise.
void WriteDataFile(const std::string& path, std::span<const uint8_t> bytes);

// Reads the magic text a data file begins with; anything else is the stream read error.
void ReadMagic(TCatalogReader& stream, std::string_view magic);
