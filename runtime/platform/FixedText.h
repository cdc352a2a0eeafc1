#pragma once

#include <string>

// A fixed word or mark the runtime puts among a game's own text (the particles that join the
// battle's lines, the colon before a count, the equipment arrow), in the game's code page. The
// words were written for Shift-JIS games, whose bytes stay exactly as they were; a code page
// that has the same characters gets them, and one that lacks them gets the stand-in, plain ASCII
// that reads well in any language (a particle is left out for a colon, a full-width colon
// becomes a colon and a space of the same width).
const std::string& FixedText(const char* utf8, const char* standIn);
