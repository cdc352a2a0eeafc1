#pragma once

#include <cstdint>

class TLcfEventScriptList;
class TLcfgCharacter;
class TLcfgMap;

// The map's answers to the interpreter's questions about the map and its characters, for the
// game's script services to forward to (they take the map state of the save data).

// A character by reference: 10001 the player character, 10002 boat, 10003 ship, 10004 airship,
// 10005 the event of the running frame (frameEventId), else the map event of that id; null when
// there is none.
TLcfgCharacter* MapCharacter(const TLcfgMap& map, int32_t reference, int32_t frameEventId);

// The event the map interpreter takes when idle: the events are scanned in list order, each one
// that asked to start has its flag cleared, and the first of them that is still active is taken
// (its id, whether the action key started it, its page's script). False when none is.
struct MapStartedEvent {
    int32_t EventId = 0;
    bool ByAction = false;
    const TLcfEventScriptList* Script = nullptr;
};
bool TakeStartedMapEvent(TLcfgMap& map, MapStartedEvent& started);

// The last frame of an event's script ended: the event faces its direction again (after its
// start turned it to the player character) and moves on by itself.
void MapEventScriptEnded(TLcfgMap& map, int32_t eventId);

// Whether the map event exists and is active.
bool MapEventActive(const TLcfgMap& map, int32_t eventId);

// Some character of the map has a forced route that has not run through once yet.
bool MapForcedRoutesRunning(const TLcfgMap& map);
