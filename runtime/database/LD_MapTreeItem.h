#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/catalog/Catalog.h"
#include "runtime/database/LD_Sound.h"

// One random-encounter troop of a map tree node. The troop number is written unless it is 0
// but cleared to 1, so an entry without the chunk reads as troop 1.
class TLcfEncountItem : public TCatalogItem {
public:
    explicit TLcfEncountItem(int32_t number);

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 1; }
    void Clear() override;

    int32_t Troop = 1; // chunk 1
};

class TLcfEncount : public TCatalogList<TLcfEncountItem> {};

// One node of the map tree: a map (or the root, number 0) or an area, a rectangle on its parent
// map. The settings below with the value 0 are taken from the parent node.
class TLcfMapTreeItem : public TCatalogItem {
public:
    static constexpr uint8_t kAreaType = 2;
    // Music modes (chunk 11).
    static constexpr uint8_t kMusicKeep = 1;
    static constexpr uint8_t kMusicPlay = 2;
    // Backdrop modes (chunk 21).
    static constexpr uint8_t kBackdropTerrain = 1;
    static constexpr uint8_t kBackdropNamed = 2;
    // Teleport, escape and save values (chunks 31-33).
    static constexpr uint8_t kAllowed = 1;
    static constexpr uint8_t kForbidden = 2;

    explicit TLcfMapTreeItem(int32_t number);

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 51; }
    void Clear() override;

    bool IsArea() const { return Type == kAreaType; }
    // Whether the tile lies inside the area rectangle (right and bottom are exclusive).
    bool AreaContains(int32_t x, int32_t y) const;

    int32_t Parent = 0;          // chunk 2, 0 = the root
    int32_t Unused3 = 0;         // chunk 3, kept for the editor
    uint8_t Type = 0;            // chunk 4, 2 = area
    int32_t Unused5 = 0;         // chunk 5
    int32_t Unused6 = 0;         // chunk 6
    uint8_t Unused7 = 0;         // chunk 7
    uint8_t MusicMode = 0;       // chunk 11: 0 as the parent, 1 keep the music, 2 play Music
    TLcfMusic Music;             // chunk 12
    uint8_t BackdropMode = 0;    // chunk 21: 0 as the parent, 1 the terrain's, 2 BackdropName
    std::string BackdropName;    // chunk 22, folder "Backdrop"
    uint8_t Teleport = 0;        // chunk 31: 0 as the parent, 1 allowed, 2 forbidden
    uint8_t Escape = 0;          // chunk 32
    uint8_t Save = 0;            // chunk 33
    TLcfEncount Encounters;      // chunk 41
    int32_t EncounterSteps = 25; // chunk 44
    // Chunk 51: left, top, right, bottom in tiles of the parent map, little-endian int32.
    std::array<int32_t, 4> AreaRect{};
};

// Where a new game places the party and the three vehicles (map number 0 = not set).
class TLcfMapStartPosition : public TCatalogBaseItem {
public:
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 33; }
    void Clear() override;

    int32_t PartyMap = 0, PartyX = 0, PartyY = 0;       // chunks 1-3
    int32_t BoatMap = 0, BoatX = 0, BoatY = 0;          // chunks 11-13
    int32_t ShipMap = 0, ShipX = 0, ShipY = 0;          // chunks 21-23
    int32_t AirshipMap = 0, AirshipX = 0, AirshipY = 0; // chunks 31-33
};
