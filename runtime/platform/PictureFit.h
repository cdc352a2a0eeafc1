#pragma once

// Where the 320 × 240 picture goes on an output (a window's inside, a whole screen).
enum class PictureFit {
    // As large as the output allows with the picture's 4:3 shape kept; bars where it is wider or taller.
    Aspect,
    // The largest whole multiple of the picture that fits, so that every picture pixel covers the
    // same number of output pixels; an output smaller than the picture falls back to Aspect.
    Integer,
};

struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The picture's place, centred, on an output of outputWidth × outputHeight pixels.
PictureRect FitPicture(int outputWidth, int outputHeight, PictureFit fit);

// Whether the rectangle covers the whole output (nothing around it needs clearing).
bool CoversOutput(const PictureRect& rect, int outputWidth, int outputHeight);
