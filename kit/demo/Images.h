#pragma once

#include "kit/demo/Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

// The three picture formats the runtime reads. The demo uses all of them, so that every reader
// is exercised by a real game.
enum class ImageFormat { Bmp, Png, Xyz };

struct ImageAsset {
    std::string folder; // asset folder, "ChipSet" ...
    std::string name;   // bare name the data refers to
    ImageFormat format;
    Canvas picture;
};

// Every picture of the demo game, in a fixed order.
std::vector<ImageAsset> demoImages();

// The file bytes of a picture, written by the runtime's own image writers.
std::vector<std::uint8_t> encodeImage(const Canvas& picture, ImageFormat format);
const char* imageExtension(ImageFormat format);

} // namespace demo
