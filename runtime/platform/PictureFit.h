#pragma once

// Where the 320 × 240 picture goes on an output (a window's inside, a whole screen).
enum class PictureFit {
    // As large as the output allows with the picture's 4:3 shape kept; bars where it is wider or taller.
    Aspect,
    // The largest whole multiple of the picture that fits, so that every picture pixel covers the
    // same number of output pixels; an output smaller than the picture falls back to Aspect.
    Integer,
};

// How the picture is scaled to its place.
enum class ScaleFilter {
    // Every output pixel takes the nearest picture pixel: sharp, but at a scale that is no whole
    // multiple some pixels come out a row or column wider than others.
    Nearest,
    // The picture is first enlarged by the largest whole multiple with nearest neighbour, then
    // smoothly to its place: pixels stay sharp and even, only their edges are blended.
    SharpBilinear,
};

// The player's choices of presentation.
struct PresentationOptions {
    PictureFit fullScreenFit = PictureFit::Aspect;
    ScaleFilter filter = ScaleFilter::Nearest;
    friend bool operator==(const PresentationOptions&, const PresentationOptions&) = default;
};

struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The picture's place, centred, on an output of outputWidth × outputHeight pixels.
PictureRect FitPicture(int outputWidth, int outputHeight, PictureFit fit);

// The whole multiple the sharp filter first enlarges to for a place of this size (at least 1).
int WholeScaleBelow(const PictureRect& rect);

// Whether the rectangle covers the whole output (nothing around it needs clearing).
bool CoversOutput(const PictureRect& rect, int outputWidth, int outputHeight);
