#pragma once

#include "runtime/velin/VelinResource.h"

// The resources embedded in the program: the bitmap "EXFONT" (type "BITMAP", the special glyphs
// of text) and the start-up logos "LOGO1" ... "LOGO3" (type "XYZ"). Their pictures are our own
// art, drawn by code compiled into the program and encoded into the two resource formats on
// first use, so they load through the same paths as any resource.
const TVelinResourceModule& programResources();
