#pragma once

class Fl_Box;

namespace tunecask {

// A white label on the tool's black windows (12 px, left aligned).
Fl_Box* makeWhiteText(int x, int y, int w, int h, const char* text);

} // namespace tunecask
