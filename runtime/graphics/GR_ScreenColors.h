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

// Colour values from saves and databases are held where the colour table's arithmetic stays
// defined: flash colours 0 ... 31, flash levels 0 ... 32 (their whole meaningful ranges), tones
// and saturations within a million either way (far beyond the 0 ... 200 that counts once both
// controls are added, so no result changes).
int32_t ClampTone(int32_t percent);
int32_t ClampFlashColor(int32_t value);
int32_t ClampFlashLevel(int32_t level);

// Gives the colours to the sheet's SecondaryColor; the colour table is rebuilt only when they
// changed, so calling this every frame costs nothing while the screen stays the same.
void ApplyScreenColors(TVelinSheet& sheet, const TLcfgScreenColors& colors);
