/*
 * Answers the screen's questions about a map animation's target by looking the character up in the
 * map state on each call, so no pointer is held between calls.
 */
#include "runtime/graphics/GR_ScreenMapTargets.h"

#include "runtime/state/LGD_Character.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_Ship.h"

TLcfgCharacter* MapCharacter(const TLcfgMap& map, int32_t reference)
{
    if (reference == TLcfgCharacter::kPartyId) {
        return map.Party();
    }
    // Vehicle ids are consecutive, so the distance from kBoatId, added to kBoat, gives the
    // vehicle's number.
    if (reference >= TLcfgCharacter::kBoatId && reference <= TLcfgCharacter::kAirshipId) {
        return map.Vehicle(reference - TLcfgCharacter::kBoatId + TLcfgShip::kBoat);
    }
    return map.Events.Find(reference);
}

bool TLcfgScreenMapTargets::Exists(int32_t target) const
{
    return MapCharacter(m_map, target) != nullptr;
}

TPoint TLcfgScreenMapTargets::ScreenPosition(int32_t target) const
{
    const TLcfgCharacter* c = MapCharacter(m_map, target);
    // A missing character gives a default point, so callers ask Exists first.
    return c ? TPoint{c->ScreenX(), c->ScreenY()} : TPoint{};
}

void TLcfgScreenMapTargets::Flash(int32_t target, int32_t red, int32_t green, int32_t blue, int32_t level,
                                  int32_t frames)
{
    if (TLcfgCharacter* c = MapCharacter(m_map, target)) {
        c->StartFlash(red, green, blue, level, frames);
    }
}
