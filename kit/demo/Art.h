#pragma once

#include "kit/demo/Canvas.h"

// The demo game's art, painted by code. Every function returns a finished 8-bit picture with
// its palette, index 0 transparent; the same call always paints the same pixels.
namespace demo {

Canvas paintChipSet();       // 480 x 256, laid out as the tile composer reads it
Canvas paintSystemGraphic(); // 160 x 80: window, frame, cursors, arrows, digits, colours

// Character sets: 288 x 256, eight walking figures each.
Canvas paintHeroes();    // the four heroes and four more travellers
Canvas paintTownsfolk(); // shop keeper, inn keeper, villagers, guard
Canvas paintCreatures(); // ghost, slime and other dungeon dwellers
Canvas paintVehicles();  // boat, ship, airship

Canvas paintFaces();               // 192 x 192: sixteen faces of 48 x 48
Canvas paintTitle();               // 320 x 240
Canvas paintGameOver();            // 320 x 240
Canvas paintBackdrop(int kind);    // 320 x 160; kinds 0 grassland, 1 forest, 2 cave, 3 lava cave, 4 beach
Canvas paintMonster(int kind);     // enemy pictures; kinds 0 slime, 1 bat, 2 wolf, 3 ghost, 4 golem, 5 dragon
Canvas paintBattleSheet(int kind); // 480 x 192 battle animation sheets (ten patterns); kinds 0 slash, 1 fire, 2 sparkle
Canvas paintPanorama();            // 320 x 240 starry sky that repeats both ways
Canvas paintPicture(int kind);     // pictures shown by events; 0 map of the island, 1 rune circle, 2 sun

inline constexpr int kBackdropKinds = 5;
inline constexpr int kMonsterKinds = 6;
inline constexpr int kBattleSheetKinds = 3;
inline constexpr int kPictureKinds = 3;

} // namespace demo
