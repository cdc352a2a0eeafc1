#pragma once

#include "runtime/velin/VelinGeometry.h"

#include <array>

// Where the picture of one map tile comes from on the 480 x 256 chipset sheet. Map cells store
// tile ids that already name the composition the map editor chose; this only looks pieces up.
//
// Ids: 0 ... 2999 water (kind = id div 1000, corner flags = (id mod 1000) div 50, pattern =
// id mod 50), 3000 / 3050 / 3100 the animated tiles, 4000 ... 4599 autotiles (number =
// (id - 4000) div 50, pattern = id mod 50), 5000 ... 5143 plain lower tiles, 10000 ... 10143
// plain upper tiles. Any other id shows nothing.
enum class TileKind { None, Water, Animated, Autotile, Lower, Upper };

// How water animates: the chipset's animation type (0: frames 0, 1, 2, 1; otherwise 0, 1, 2) and
// speed (0: a step every 24 frames; otherwise every 12).
struct WaterAnimation {
    int type = 0;
    int speed = 0;
};

struct TileSource {
    TileKind kind = TileKind::None;
    // The index of the tile within its kind: water kind, animated tile, autotile number or
    // plain tile number.
    int index = 0;
    // Pixel origins of the four 8 x 8 quarters: top-left, top-right, bottom-left, bottom-right.
    std::array<TPoint, 4> quarters{};

    // The four quarters are the four quarters of one 16 x 16 cell in order, which is then
    // drawn in one blit from quarters[0].
    bool IsSingleCell() const
    {
        const TPoint& o = quarters[0];
        return quarters[1] == TPoint{o.X + 8, o.Y} && quarters[2] == TPoint{o.X, o.Y + 8} &&
               quarters[3] == TPoint{o.X + 8, o.Y + 8};
    }
};

TileSource tileSourceOf(int tileId, int frameCount, WaterAnimation animation);

// Pixel origin of plain lower tile k (0 ... 143) and plain upper tile k (0 ... 143).
TPoint lowerTileOrigin(int k);
TPoint upperTileOrigin(int k);
// Pixel origin of the 48 x 64 block of autotile n (0 ... 11).
TPoint autotileOrigin(int n);
