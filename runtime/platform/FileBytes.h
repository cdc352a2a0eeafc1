#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Whole-file reading and writing for every data, image and tool file.

// Reads a whole file; raises EFOpenError ("ファイル %s は開けません") when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const std::string& path);

// Writes a whole file; raises EFOpenError ("ファイル %s を作成できません") when it cannot be
// written. The bytes go to a temporary file beside the target, which then replaces it in one
// step, so a failed or interrupted write never leaves a half file and never destroys the old one.
void WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes);
