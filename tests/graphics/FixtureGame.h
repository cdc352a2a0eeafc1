#pragma once

#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "tests/graphics/GraphicsTestSupport.h"

#include <fstream>
#include <string>

// A small game made by the tests: a chipset picture whose regions are told apart by colour, one
// character set, a system graphic, a database naming them and one 6 x 5 map that shows every
// kind of tile and both kinds of event graphic.
namespace fixture {

// Palette: entry i is a colour of its own for every i (0 is black).
inline void setPalette(TVelinBitmap& b)
{
    for (int i = 0; i < 256; ++i) {
        b.Palette[i] = TVelinRgb{static_cast<std::uint8_t>((i * 37) % 256), static_cast<std::uint8_t>((i * 91) % 256),
                                 static_cast<std::uint8_t>((i * 53 + 40) % 256)};
    }
    b.Palette[0] = TVelinRgb{0, 0, 0};
}

inline TVelinBitmap chipSetPicture()
{
    TVelinBitmap b(480, 256, TPixelFormat::pf8bit);
    setPalette(b);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 480; ++x) {
            // Every 8 x 8 piece has its own colour and a darker diagonal, so that a wrong piece or
            // a flipped quarter shows.
            int piece = 1 + ((x / 8) * 7 + (y / 8) * 11) % 200;
            int value = (x % 8) == (y % 8) ? 201 + (piece % 50) : piece;
            // Upper tiles 0 and 2 stay empty so that the lower layer shows through.
            bool emptyUpper = y >= 128 && y < 144 && ((x >= 288 && x < 304) || (x >= 320 && x < 336));
            b.ScanLine(y)[x] = static_cast<std::uint8_t>(emptyUpper ? 0 : value);
        }
    }
    return b;
}

inline TVelinBitmap charSetPicture()
{
    TVelinBitmap b(288, 256, TPixelFormat::pf8bit);
    setPalette(b);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 288; ++x) {
            int cx = x % 24, cy = y % 32;
            // A figure: a filled body inside its cell, index 0 around it.
            bool body = cx >= 6 && cx < 18 && cy >= 8 && cy < 30;
            bool head = cx >= 8 && cx < 16 && cy >= 2 && cy < 8;
            int cell = x / 24 + 12 * (y / 32);
            b.ScanLine(y)[x] = static_cast<std::uint8_t>(body ? 100 + cell : head ? 250 : 0);
        }
    }
    return b;
}

// Window background a diagonal ramp, frame pieces with a hole at each corner's outer pixel,
// text colours as vertical ramps, shadow index 5.
inline TVelinBitmap systemPicture()
{
    TVelinBitmap b(160, 80, TPixelFormat::pf8bit);
    setPalette(b);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 160; ++x) {
            int v = 0;
            if (y < 32 && x < 32) {
                v = 20 + (x + y) / 4;
            } else if (y < 32 && x < 64) {
                int px = x % 8, py = y % 8;
                v = (px == 0 && py == 0) ? 0 : 40 + (x / 8) + (y / 8);
            } else if (y < 32) {
                v = (x % 32 < 2 || x % 32 > 29 || y < 2 || y > 29) ? 60 : 0;
            } else if (y < 48) {
                v = (x == 0 && y == 32) ? 3 : (x == 16 && y == 32) ? 5 : 0;
            } else {
                int c = x / 16 + 10 * ((y - 48) / 16);
                v = 120 + c * 4 + ((y - 48) % 16) / 4;
            }
            b.ScanLine(y)[x] = static_cast<std::uint8_t>(v);
        }
    }
    return b;
}

// Writes the pictures and returns a database naming them (chipset 1 "fixture", system "frame").
inline void writeGame(TempGame& game, TLcfDataBase& database)
{
    game.writeImage("ChipSet", "fixture", chipSetPicture());
    game.writeImage("CharSet", "hero", charSetPicture());
    game.writeImage("System", "frame", systemPicture());
    database.ChipSet.Item(1).Picture = "fixture";
    database.System.SystemGraphic = "frame";
}

// The map: water of all three kinds, borders and corner flags, autotiles, animated tiles and
// plain tiles below; two plain upper tiles; a character event and a tile event.
inline void fillMap(TLcfMap& map)
{
    map.ChipSet = 1;
    map.Width = 6;
    map.Height = 5;
    map.Lower.Resize(6, 5);
    map.Upper.Resize(6, 5);
    const int lower[5][6] = {
        {0, 1046, 52, 2049, 16, 35},         {4000, 4016, 4032, 4001, 4246, 4049}, {3000, 3050, 3100, 5000, 5096, 5143},
        {1000, 2000, 750, 4570, 5001, 5010}, {33, 32, 4, 400, 5020, 5030},
    };
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            map.Lower.SetCell(x, y, static_cast<int16_t>(lower[y][x]));
            map.Upper.SetCell(x, y, static_cast<int16_t>((x + y) % 4 == 0 ? 10001 : 10000));
        }
    }
    map.Upper.SetCell(5, 4, 10048);
    TLcfEventItem& hero = map.Events.Item(1);
    hero.X = 2;
    hero.Y = 2;
    hero.Pages.Item(1).CharSetName = "hero";
    hero.Pages.Item(1).CharSetIndex = 5;
    hero.Pages.Item(1).Direction = 1;
    hero.Pages.Item(1).Pattern = 2;
    // A later page with a condition is not what a new game shows.
    hero.Pages.Item(2).CharSetName = "hero";
    hero.Pages.Item(2).CharSetIndex = 0;
    hero.Pages.Item(2).Condition.Flags = TLcfEventCondition::kSwitchA;
    TLcfEventItem& sign = map.Events.Item(2);
    sign.X = 4;
    sign.Y = 0;
    sign.Pages.Item(1).CharSetIndex = 20; // upper tile 20
}

// Writes the map as the game's map file of that number.
inline void writeMap(TempGame& game, TLcfMap& map, int number)
{
    const std::vector<std::uint8_t> bytes = map.SaveToMemory();
    std::ofstream(game.root() / TLcfMap::FileName(number), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    FileFinder::Shared().clear();
}

} // namespace fixture
