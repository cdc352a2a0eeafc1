#pragma once

#include <cstdint>

#include "runtime/graphics/GR_Panorama.h"
#include "runtime/graphics/GR_Screen.h"

class TLcfgCharacter;
class TLcfgMap;

// The map state as the screen effects and the panorama see it: the characters a map animation
// plays on (10001 the player character, 10002 ... 10004 the vehicles, else a map event), and the
// panorama settings, size, wrap and scroll of the current map. Whoever owns both the map state
// and the screen objects connects them:
//   TLcfgScreenMapTargets targets(map);
//   screen.SetTargets(&targets);
//   panorama.SetSource(&targets);
class TLcfgScreenMapTargets : public TLcfgScreenTargets, public TLcfgPanoramaSource {
public:
    explicit TLcfgScreenMapTargets(TLcfgMap& map) : m_map(map) {}

    bool Exists(int32_t target) const override;
    TPoint ScreenPosition(int32_t target) const override;
    void Flash(int32_t target, int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames) override;

    // The map state's panorama when a command named one, else the map file's.
    TLcfgPanoramaMap PanoramaMap() const override;

private:
    TLcfgCharacter* character(int32_t target) const;

    TLcfgMap& m_map;
};
