#include "runtime/database/LD_MapTreeItem.h"

TLcfEncountItem::TLcfEncountItem(int32_t number) : TCatalogItem(number)
{
    TLcfEncountItem::Clear();
}

void TLcfEncountItem::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    if (id == 1) {
        d.Int(Troop, 0);
    }
}

void TLcfEncountItem::Clear()
{
    TCatalogItem::Clear();
    Troop = 1;
}

TLcfMapTreeItem::TLcfMapTreeItem(int32_t number) : TCatalogItem(number)
{
    TLcfMapTreeItem::Clear();
}

void TLcfMapTreeItem::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    switch (id) {
    case 1: d.OptString(Name); break;
    case 2: d.Int(Parent, 0); break;
    case 3: d.Int(Unused3, 0); break;
    case 4: d.Byte(Type); break;
    case 5: d.Int(Unused5, 0); break;
    case 6: d.Int(Unused6, 0); break;
    case 7: d.ByteDefault(Unused7, 0); break;
    case 11: d.Byte(MusicMode); break;
    case 12: d.Object(Music); break;
    case 21: d.Byte(BackdropMode); break;
    case 22: d.OptString(BackdropName); break;
    case 31: d.Byte(Teleport); break;
    case 32: d.Byte(Escape); break;
    case 33: d.Byte(Save); break;
    case 41: d.Object(Encounters); break;
    case 44: d.Int(EncounterSteps, 25); break;
    case 51: d.Block(AreaRect); break;
    default: break;
    }
}

void TLcfMapTreeItem::Clear()
{
    TCatalogItem::Clear();
    Parent = 0;
    Unused3 = 0;
    Type = 0;
    Unused5 = 0;
    Unused6 = 0;
    Unused7 = 0;
    MusicMode = 0;
    Music.Clear();
    BackdropMode = 0;
    BackdropName.clear();
    Teleport = 0;
    Escape = 0;
    Save = 0;
    Encounters.Clear();
    EncounterSteps = 25;
    AreaRect.fill(0);
}

bool TLcfMapTreeItem::AreaContains(int32_t x, int32_t y) const
{
    return x >= AreaRect[0] && y >= AreaRect[1] && x < AreaRect[2] && y < AreaRect[3];
}

void TLcfMapStartPosition::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    switch (id) {
    case 1: d.Int(PartyMap, 0); break;
    case 2: d.Int(PartyX, 0); break;
    case 3: d.Int(PartyY, 0); break;
    case 11: d.Int(BoatMap, 0); break;
    case 12: d.Int(BoatX, 0); break;
    case 13: d.Int(BoatY, 0); break;
    case 21: d.Int(ShipMap, 0); break;
    case 22: d.Int(ShipX, 0); break;
    case 23: d.Int(ShipY, 0); break;
    case 31: d.Int(AirshipMap, 0); break;
    case 32: d.Int(AirshipX, 0); break;
    case 33: d.Int(AirshipY, 0); break;
    default: break;
    }
}

void TLcfMapStartPosition::Clear()
{
    PartyMap = PartyX = PartyY = 0;
    BoatMap = BoatX = BoatY = 0;
    ShipMap = ShipX = ShipY = 0;
    AirshipMap = AirshipX = AirshipY = 0;
}
