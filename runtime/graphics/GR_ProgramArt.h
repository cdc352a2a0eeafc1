#pragma once

#include "runtime/velin/VelinBitmap.h"

// The pictures the program carries inside itself, drawn by our own code at first use and then
// kept as resources (see GR_ProgramResources.h).

// The special-glyph picture: 52 glyphs of 12 x 12, 13 per row (A ... M, N ... Z, a ... m,
// n ... z), white (palette entry 1) on black (entry 0); 156 x 48.
TVelinBitmap makeSpecialGlyphBitmap();

// Start-up logo 1, 2 or 3: 320 x 240, 8-bit indexed. Any other number gives logo 1.
TVelinBitmap makeLogoBitmap(int number);
