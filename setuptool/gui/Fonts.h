#pragma once

namespace tunecask {

// FLTK's default face cannot draw Japanese; every label, edit and message box of the tool uses
// IPA Gothic instead, named explicitly for Xft (the leading blank is FLTK's "regular" style).
void useJapaneseFont();

} // namespace tunecask
