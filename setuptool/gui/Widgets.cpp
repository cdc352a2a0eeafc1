#include "setuptool/gui/Widgets.h"

#include <FL/Fl_Box.H>

namespace tunecask {

Fl_Box* makeWhiteText(int x, int y, int w, int h, const char* text)
{
    auto* box = new Fl_Box(FL_NO_BOX, x, y, w, h, nullptr);
    box->copy_label(text);
    box->labelcolor(FL_WHITE);
    box->labelsize(12);
    box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    return box;
}

} // namespace tunecask
