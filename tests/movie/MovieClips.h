#pragma once

#include "tests/support/TempFolder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace movietest {

// The clips the movie tests play, made with ffmpeg from frames of one flat colour each, so that
// every decoded pixel is known: red, green, blue, white at 10 pictures a second, and 0.6 s of tone.
inline constexpr std::uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kWhite = 0xFFFF;
inline const std::vector<std::uint16_t> kClipColours{kRed, kGreen, kBlue, kWhite};
inline constexpr double kClipPictureSeconds = 0.1;
inline constexpr double kClipSoundSeconds = 0.6;

struct Clip {
    std::string path;
    int width = 0;
    int height = 0;
};

// MS Video 1 pictures (15-bit colour: green and white lose the lowest green bit) with PCM sound in an AVI file; empty
// path when ffmpeg failed.
Clip makeAviClip(const testsupport::TempFolder& folder);
// MPEG-1 pictures (50 a second, each colour shown for 0.1 s) with MPEG audio in an MPEG file.
Clip makeMpegClip(const testsupport::TempFolder& folder);
// Within one step of each 5-6-5 field: 15-bit and YUV pictures do not give every 5-6-5 colour.
inline bool nearColour(std::uint16_t a, std::uint16_t b)
{
    auto close = [](int x, int y) { return x - y <= 1 && y - x <= 1; };
    return close(a >> 11, b >> 11) && close((a >> 5) & 63, (b >> 5) & 63) && close(a & 31, b & 31);
}

// A file of the given bytes.
std::string writeFile(const testsupport::TempFolder& folder, const std::string& name, const std::string& bytes);

} // namespace movietest
