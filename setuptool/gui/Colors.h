/*
 * Converts colours between the settings' packed form and FLTK's: 0x00FF8000 gives red 0, green
 * 128, blue 255, and fromRgb packs them back.
 */
#pragma once

#include "setuptool/core/MainWindow.h"

#include <FL/Enumerations.H>

namespace tunecask {

// The settings store colours as 0x00BBGGRR.
inline Fl_Color toFlColor(TColor color)
{
    return fl_rgb_color(static_cast<uchar>(color & 0xFF), static_cast<uchar>((color >> 8) & 0xFF),
                        static_cast<uchar>((color >> 16) & 0xFF));
}

inline TColor fromRgb(uchar r, uchar g, uchar b)
{
    return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}

} // namespace tunecask
