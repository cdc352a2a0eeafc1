#pragma once

#include <cstdint>
#include <vector>

namespace demo {

// The demo's opening movie before it is encoded: our own frames as raw rgb24 and our own tune as
// a WAVE file. The build encodes them with ffmpeg into "Movie/Opening.avi" (see kit/CMakeLists.txt,
// which passes the same size and rate).
inline constexpr int kOpeningWidth = 160;
inline constexpr int kOpeningHeight = 120;
inline constexpr int kOpeningRate = 10;
inline constexpr int kOpeningFrames = 30;

struct MovieSource {
    std::vector<std::uint8_t> rgb;  // kOpeningFrames pictures, rows top first, red, green, blue
    std::vector<std::uint8_t> wave; // the sound as a RIFF WAVE file
};

MovieSource openingMovie();

// The ending's picture in the movie's style, the whole screen: the sun high over the harbour and
// the ship sailing home, the movie's last frame at twice its size.
class Canvas;
Canvas homecomingPicture();

} // namespace demo
