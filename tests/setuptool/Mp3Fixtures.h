#pragma once

#include <filesystem>
#include <string>

namespace tunecask::test {

// Appends a Lyrics3 (version 2) block and an ID3v1 tag to an MP3 file, as taggers of the time did.
void appendLyrics3AndId3v1(const std::filesystem::path& mp3, const std::string& title, const std::string& lyrics);

// Wraps an MP3 file into a RIFF WAVE file (format 0x55) with an INFO list before the data chunk.
void wrapInRiff(const std::filesystem::path& mp3, const std::filesystem::path& riff);

} // namespace tunecask::test
