#pragma once

#include <cstdint>

#include "runtime/graphics/GR_Screen.h"

class TLcfgCharacter;
class TLcfgMap;

// The characters of the map state as a map animation sees them: 10001 the player character,
// 10002 ... 10004 the vehicles, else a map event. Whoever owns both the map state and the screen
// connects them (the map state is also the panorama's source):
//   TLcfgScreenMapTargets targets(map);
//   screen.SetTargets(&targets);
//   panorama.SetSource(&map);
class TLcfgScreenMapTargets : public TLcfgScreenTargets {
public:
    explicit TLcfgScreenMapTargets(TLcfgMap& map) : m_map(map) {}

    bool Exists(int32_t target) const override;
    TPoint ScreenPosition(int32_t target) const override;
    void Flash(int32_t target, int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames) override;

private:
    TLcfgMap& m_map;
};

// The character a reference names on the map: 10001 the player character, 10002 ... 10004 the
// boat, ship and airship, otherwise the map event of that number; null when there is none.
TLcfgCharacter* MapCharacter(const TLcfgMap& map, int32_t reference);
