#pragma once

#include <cstdint>

#include "runtime/catalog/Catalog.h"

// A destination of the teleport skills (numbered by its map id), or the escape destination
// (number 0).
class TLcfgTeleportItem : public TCatalogItem {
public:
    explicit TLcfgTeleportItem(int32_t number) : TCatalogItem(number) {}

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 5; }
    void Clear() override;

    int32_t DestMap = 0;         // 1
    int32_t DestX = 0;           // 2
    int32_t DestY = 0;           // 3
    uint8_t ArrivalSwitchOn = 0; // 4
    int32_t ArrivalSwitchId = 0; // 5
};

// The teleport destinations in ascending map id, after the escape destination (item 0), which
// always exists. The list offers destinations when it has more than one item.
class TLcfgTeleport : public TCatalogList<TLcfgTeleportItem> {
public:
    TLcfgTeleport() { Reset(); }

    // Only the escape destination, cleared.
    void Reset();
    // A file without an escape destination gets it back.
    void LoadFromStream(TCatalogReader& stream) override;

    TLcfgTeleportItem& Escape() { return Item(0); }
    // Finds the item of that map (made at its place in number order when missing) and stores
    // the five fields: a map is never listed twice.
    void SetDestination(int32_t map, int32_t x, int32_t y, bool setSwitch, int32_t switchId);
    // Removes the item of that map; the other items keep their numbers. The escape destination
    // (map 0) is never removed.
    void RemoveDestination(int32_t map);
    // The arrival at a destination (teleport and escape skills from the menu): the player
    // character leaves any vehicle at once and is placed on the map (an area's parent map for an
    // area of the map tree) facing down; the arrival switch goes on when the item has one; the
    // map's events select their pages again.
    static void GoTo(const TLcfgTeleportItem& item);
};
