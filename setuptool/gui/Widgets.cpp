/*
 * Makes FLTK labels with no frame and white text; the label is copied, so the caller may pass a
 * temporary string.
 */
#include "setuptool/gui/Widgets.h"

#include <FL/Fl_Box.H>

namespace tunecask {

Fl_Box* makeWhiteText(int x, int y, int w, int h, const char* text, int size, Fl_Align align)
{
    auto* box = new Fl_Box(FL_NO_BOX, x, y, w, h, nullptr);
    box->copy_label(text);
    box->labelcolor(FL_WHITE);
    box->labelsize(size);
    box->align(align | FL_ALIGN_INSIDE);
    return box;
}

} // namespace tunecask
