/*
 * Places the picture with integer arithmetic, rounding sizes down, and measures the resulting
 * rectangle for the renderer.
 */
#include "runtime/platform/PictureFit.h"

#include "runtime/platform/Display.h"

#include <algorithm>

PictureRect FitPicture(int outputWidth, int outputHeight, PictureFit fit)
{
    if (outputWidth <= 0 || outputHeight <= 0) {
        return {};
    }
    int width = outputWidth;
    int height = outputHeight;
    // On 1920 × 1080 this is min(6, 4) = 4: Integer gives 1280 × 960 at (320, 60), Aspect 1440 ×
    // 1080 at (240, 0). A scale of 0 sends Integer to the Aspect branches.
    int scale = std::min(outputWidth / kPictureWidth, outputHeight / kPictureHeight);
    if (fit == PictureFit::Integer && scale >= 1) {
        width = kPictureWidth * scale;
        height = kPictureHeight * scale;
    } else if (static_cast<long long>(outputWidth) * kPictureHeight >
               static_cast<long long>(outputHeight) * kPictureWidth) {
        // Wider than 4:3: full height, bars left and right.
        width = static_cast<int>(static_cast<long long>(outputHeight) * kPictureWidth / kPictureHeight);
    } else {
        height = static_cast<int>(static_cast<long long>(outputWidth) * kPictureHeight / kPictureWidth);
    }
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

bool CoversOutput(const PictureRect& rect, int outputWidth, int outputHeight)
{
    return rect.x <= 0 && rect.y <= 0 && rect.x + rect.width >= outputWidth && rect.y + rect.height >= outputHeight;
}

int WholeScaleBelow(const PictureRect& rect)
{
    // A place smaller than the picture divides to 0, which the lower bound turns into 1.
    return std::max(1, std::min(rect.width / kPictureWidth, rect.height / kPictureHeight));
}
