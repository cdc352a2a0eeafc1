#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

// A file of the demo's asset folders: its bare name (as the data refers to it) and its bytes.
struct AssetFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::vector<AssetFile> demoMusic();  // MIDI tunes for folder "Music"
std::vector<AssetFile> demoSounds(); // WAVE sounds for folder "Sound"

} // namespace demo
