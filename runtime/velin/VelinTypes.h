#pragma once

#include <cstdint>

// One palette entry: 8 bits per channel.
struct TVelinRgb {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    friend bool operator==(const TVelinRgb&, const TVelinRgb&) = default;
};

// Whether a load passes its exception on to the caller or leaves a cleared sheet.
enum class RaiseErrors { No, Yes };

// Whether a colour-control setter rebuilds the sheet's colour table at once. A caller that
// changes several controls defers all but the last.
enum class ColorUpdate { Later, Now };
