#pragma once

#include <cstdint>

class TVelinBoard;

// Puts a movie's picture (pictureWidth × pictureHeight 5-6-5 pixels, rows packed) onto the board,
// stretched with nearest-neighbour sampling to width × height at (left, top) and clipped to the
// board. The board's brightness does not apply: a movie shows over the picture as it is.
// Nothing is drawn for an empty picture or an empty place.
void DrawMoviePicture(TVelinBoard& board, const std::uint16_t* picture, int pictureWidth, int pictureHeight, int left,
                      int top, int width, int height);
