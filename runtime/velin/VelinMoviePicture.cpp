/*
 * Stretches a movie picture onto the board by nearest-pixel sampling. The target rectangle is
 * clipped to the board first, and each remaining pixel is mapped back to its source, so parts
 * outside cost nothing.
 */
#include "runtime/velin/VelinMoviePicture.h"

#include "runtime/velin/VelinBoard.h"

#include <algorithm>

void DrawMoviePicture(TVelinBoard& board, const std::uint16_t* picture, int pictureWidth, int pictureHeight, int left,
                      int top, int width, int height)
{
    if (picture == nullptr || pictureWidth <= 0 || pictureHeight <= 0 || width <= 0 || height <= 0) {
        return;
    }
    // Wide arithmetic: the place comes from a script's variables and may lie anywhere.
    const long long x0 = std::max<long long>(0, left);
    const long long y0 = std::max<long long>(0, top);
    const long long x1 = std::min<long long>(board.Width(), static_cast<long long>(left) + width);
    const long long y1 = std::min<long long>(board.Height(), static_cast<long long>(top) + height);
    for (long long y = y0; y < y1; ++y) {
        // With top -100, height 480 and a picture 240 high, row 0 reads source row 100 * 240 / 480
        // = 50.
        const long long sy = (y - top) * pictureHeight / height;
        const std::uint16_t* source = picture + sy * pictureWidth;
        std::uint16_t* row = board.Row(static_cast<int>(y));
        for (long long x = x0; x < x1; ++x) {
            row[x] = source[(x - left) * pictureWidth / width];
        }
    }
}
