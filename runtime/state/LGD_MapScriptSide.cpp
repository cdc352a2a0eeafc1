/*
 * Resolves character references and passes started events from the map to the interpreter. An
 * event's StartRequested flag is the hand-over point: taking the event clears it, and the end of
 * its script releases the event's pause.
 */
#include "runtime/state/LGD_MapScriptSide.h"

#include "runtime/database/LD_EventPage.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_Ship.h"

TLcfgCharacter* MapCharacter(const TLcfgMap& map, int32_t reference, int32_t frameEventId)
{
    switch (reference) {
    case TLcfgCharacter::kPartyId:
        return map.Party();
    case TLcfgCharacter::kBoatId:
        return map.Vehicle(TLcfgShip::kBoat);
    case TLcfgCharacter::kShipId:
        return map.Vehicle(TLcfgShip::kShip);
    case TLcfgCharacter::kAirshipId:
        return map.Vehicle(TLcfgShip::kAirship);
    case TLcfgCharacter::kThisEventId:
        return map.Events.Find(frameEventId);
    default:
        return map.Events.Find(reference);
    }
}

bool TakeStartedMapEvent(TLcfgMap& map, MapStartedEvent& started)
{
    for (int32_t i = 0; i < map.Events.Count(); ++i) {
        TLcfgEventItem& event = *map.Events.ItemAt(i);
        if (event.StartRequested == 0) {
            continue;
        }
        // Cleared before the active test, so a request from an inactive event is dropped rather
        // than kept for later. If events 3 (inactive), 5 and 8 have all asked, this call clears 3
        // and 5 and returns 5; the request of 8 waits for the next call.
        event.StartRequested = 0;
        if (event.Active != 0 && event.Page() != nullptr) {
            started.EventId = event.Number;
            started.ByAction = event.StartedByAction != 0;
            // Points into the event's current page and is not a copy, so it is only good while
            // that page exists.
            started.Script = &event.Page()->Script;
            return true;
        }
    }
    return false;
}

void MapEventScriptEnded(TLcfgMap& map, int32_t eventId)
{
    // The event may no longer be found when its script ends; then there is nothing to turn or
    // release.
    if (TLcfgEventItem* event = map.Events.Find(eventId)) {
        event->UpdateFacing();
        event->Paused = 0;
    }
}

bool MapEventActive(const TLcfgMap& map, int32_t eventId)
{
    const TLcfgEventItem* event = map.Events.Find(eventId);
    return event != nullptr && event->Active != 0;
}

bool MapForcedRoutesRunning(const TLcfgMap& map)
{
    for (int32_t i = 0; i < map.CharacterCount(); ++i) {
        const TLcfgCharacter* character = map.CharacterAt(i);
        // A route that repeats stops counting once its done flag is set, so waiting on this does
        // not last forever.
        if (character->ForcedRouteActive != 0 && character->ForcedRouteDone == 0) {
            return true;
        }
    }
    return false;
}
