#pragma once

#include <cstdint>
#include <string>

#include "runtime/catalog/Catalog.h"

// A terrain.
class TLcfGroundItem : public TCatalogItem {
public:
    explicit TLcfGroundItem(int32_t number) : TCatalogItem(number) { TLcfGroundItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 11; }
    void Clear() override;

    int32_t Damage = 0;          // HP per step: positive damage, negative healing
    int32_t EncounterRate = 100; // percent
    std::string Backdrop;        // folder "Backdrop"
    uint8_t BoatPasses = 0;
    uint8_t ShipPasses = 0;
    uint8_t AirshipPasses = 1;
    uint8_t AirshipLands = 1;
    uint8_t BushDepth = 0; // 0 none, 1 bottom 11 rows, 2 bottom 16 rows, 3 whole figure
};

class TLcfGround : public TCatalogList<TLcfGroundItem> {
public:
    TLcfGround() : TCatalogList("無効な地形が指定されました。") {}
};
