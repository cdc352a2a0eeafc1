#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One command of a move route. Only four codes carry parameters: 32 and 33 a switch number,
// 34 a character sheet and index, 35 a sound with its volume, tempo and balance.
struct TLcfMoveRouteItem {
    static constexpr int32_t kSwitchOn = 32;
    static constexpr int32_t kSwitchOff = 33;
    static constexpr int32_t kChangeGraphic = 34;
    static constexpr int32_t kPlaySound = 35;

    int32_t Code = 0;
    int32_t Switch = 0;       // codes 32, 33
    std::string CharSetName;  // code 34
    int32_t CharSetIndex = 0; // code 34
    std::string SoundName;    // code 35
    int32_t Volume = 0;       // code 35
    int32_t Tempo = 0;        // code 35
    int32_t Balance = 0;      // code 35

    void Clear() { *this = TLcfMoveRouteItem{}; }
    bool operator==(const TLcfMoveRouteItem&) const = default;
};

// The command block of a route: commands one after another until the block ends, each a code
// followed by the parameters its code carries. A block that ends inside a command raises the
// stream read error.
std::vector<TLcfMoveRouteItem> decodeMoveRoute(std::span<const uint8_t> block);
std::vector<uint8_t> encodeMoveRoute(std::span<const TLcfMoveRouteItem> commands);
