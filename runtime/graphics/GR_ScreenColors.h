#pragma once

#include <cstdint>

class TVelinSheet;

// The screen's tint and flash together, the eight values a sheet's SecondaryColor takes so that
// the chipset, the panorama, characters, pictures and weather follow the screen effects.
struct TLcfgScreenColors {
    int32_t Red = 100;
    int32_t Green = 100;
    int32_t Blue = 100;
    int32_t Saturation = 100;
    int32_t FlashRed = 0;
    int32_t FlashGreen = 0;
    int32_t FlashBlue = 0;
    int32_t FlashLevel = 0;
    friend bool operator==(const TLcfgScreenColors&, const TLcfgScreenColors&) = default;
};

// Gives the colours to the sheet's SecondaryColor; the colour table is rebuilt only when they
// changed, so calling this every frame costs nothing while the screen stays the same.
void ApplyScreenColors(TVelinSheet& sheet, const TLcfgScreenColors& colors);
