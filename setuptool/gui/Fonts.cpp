#include "setuptool/gui/Fonts.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>

namespace tunecask {

void useJapaneseFont()
{
    Fl::set_font(FL_HELVETICA, " IPAGothic");
    Fl::set_font(FL_HELVETICA_BOLD, "BIPAGothic");
    fl_message_font(FL_HELVETICA, 14);
    // The message boxes' own button: FLTK labels it "Close" in English, beside Japanese text; a
    // Japanese Windows box of this kind said "OK".
    fl_close = "OK";
}

} // namespace tunecask
