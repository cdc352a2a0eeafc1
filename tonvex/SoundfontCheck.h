#pragma once

#include <optional>
#include <string>

namespace tonvex {
// Looks at the chunk outline of a SoundFont 2 file (RIFF "sfbk" with its INFO, sdta and pdta
// lists, each inside the file) without reading the samples. A file that fails is never handed to
// FluidSynth, whose loaders would otherwise print their own complaints. Returns the reason, or
// nothing when the outline is sound.
std::optional<std::string> checkSoundfontOutline(const std::string& path);
} // namespace tonvex
