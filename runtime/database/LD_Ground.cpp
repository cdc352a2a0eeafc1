/*
 * Maps the chunk ids of a terrain record to its fields and gives those fields their starting
 * values. Loading describes only the chunks that are present, so a field whose chunk is absent
 * keeps what Clear gave it.
 */
#include "runtime/database/LD_Ground.h"

void TLcfGroundItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // clang-format off
    switch (id) {
    case 1: d.OptString(Name).Named("name"); break;
    case 2: d.Int(Damage, 0).Named("damage"); break;
    case 3: d.Int(EncounterRate, 100).Named("encounterRate"); break;
    case 4: d.OptString(Backdrop).Named("backdrop"); break;
    case 5: d.ByteDefault(BoatPasses, 0).Named("boatPasses"); break;
    case 6: d.ByteDefault(ShipPasses, 0).Named("shipPasses"); break;
    case 7: d.ByteDefault(AirshipPasses, 1).Named("airshipPasses"); break;
    case 9: d.ByteDefault(AirshipLands, 1).Named("airshipLands"); break;
    case 11: d.Byte(BushDepth).Named("bushDepth"); break;
    }
    // clang-format on
}

void TLcfGroundItem::Clear()
{
    TCatalogItem::Clear();
    // Keep these in step with the defaults passed in Describe, such as 100 for EncounterRate.
    Damage = 0;
    EncounterRate = 100;
    Backdrop.clear();
    BoatPasses = 0;
    ShipPasses = 0;
    AirshipPasses = 1;
    AirshipLands = 1;
    BushDepth = 0;
}
