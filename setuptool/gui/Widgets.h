#pragma once

#include <FL/Enumerations.H>

class Fl_Box;

namespace tunecask {

// A white label on the tool's black windows; 12 px and left aligned unless said otherwise.
Fl_Box* makeWhiteText(int x, int y, int w, int h, const char* text, int size = 12, Fl_Align align = FL_ALIGN_LEFT);

} // namespace tunecask
