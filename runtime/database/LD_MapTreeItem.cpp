/*
 * Maps the chunks of a map tree node, its encounter entries and the start positions to fields, and
 * gives those fields their starting values. Describe serves both directions: it is called with a
 * chunk id and binds the matching field to d, and an id without a case leaves d untouched. A chunk
 * may be absent from the file, in which case the field keeps what Clear gave it, so Clear and
 * Describe have to be changed together.
 */
#include "runtime/database/LD_MapTreeItem.h"

TLcfEncountItem::TLcfEncountItem(int32_t number) : TCatalogItem(number)
{
    // The class is named because a virtual call in a constructor would not reach a derived
    // override anyway.
    TLcfEncountItem::Clear();
}

void TLcfEncountItem::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    if (id == 1) {
        d.Int(Troop, 0).Named("troop");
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

// The second argument of Int is the value for which no chunk is written. It has to equal the value
// set in Clear, or that value would come back as another one after saving and loading.
void TLcfMapTreeItem::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    switch (id) {
    case 1:
        d.OptString(Name).Named("name");
        break;
    case 2:
        d.Int(Parent, 0).Named("parent");
        break;
    case 3:
        d.Int(Unused3, 0).Named("unused3");
        break;
    case 4:
        d.Byte(Type).Named("type");
        break;
    case 5:
        d.Int(Unused5, 0).Named("unused5");
        break;
    case 6:
        d.Int(Unused6, 0).Named("unused6");
        break;
    case 7:
        d.ByteDefault(Unused7, 0).Named("unused7");
        break;
    case 11:
        d.Byte(MusicMode).Named("musicMode");
        break;
    case 12:
        d.Object(Music).Named("music");
        break;
    case 21:
        d.Byte(BackdropMode).Named("backdropMode");
        break;
    case 22:
        d.OptString(BackdropName).Named("backdropName");
        break;
    case 31:
        d.Byte(Teleport).Named("teleport");
        break;
    case 32:
        d.Byte(Escape).Named("escape");
        break;
    case 33:
        d.Byte(Save).Named("save");
        break;
    case 41:
        d.Object(Encounters).Named("encounters");
        break;
    case 44:
        // A node with 25 steps is stored without this chunk and gets its 25 back from Clear.
        d.Int(EncounterSteps, 25).Named("encounterSteps");
        break;
    case 51:
        // The four numbers form a single chunk, so their order in the array is the file's order,
        // and AreaContains relies on it.
        d.Block(AreaRect).Named("areaRect");
        break;
    default:
        break;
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
    // A rectangle of 2, 3, 5, 6 holds columns 2 to 4 and rows 3 to 5. The cleared rectangle of
    // four zeros holds no tile, as does one whose right edge equals its left.
    return x >= AreaRect[0] && y >= AreaRect[1] && x < AreaRect[2] && y < AreaRect[3];
}

void TLcfMapStartPosition::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    // Each place has its own group of ids for map, x and y, starting at 1, 11, 21 and 31.
    switch (id) {
    case 1:
        d.Int(PartyMap, 0).Named("partyMap");
        break;
    case 2:
        d.Int(PartyX, 0).Named("partyX");
        break;
    case 3:
        d.Int(PartyY, 0).Named("partyY");
        break;
    case 11:
        d.Int(BoatMap, 0).Named("boatMap");
        break;
    case 12:
        d.Int(BoatX, 0).Named("boatX");
        break;
    case 13:
        d.Int(BoatY, 0).Named("boatY");
        break;
    case 21:
        d.Int(ShipMap, 0).Named("shipMap");
        break;
    case 22:
        d.Int(ShipX, 0).Named("shipX");
        break;
    case 23:
        d.Int(ShipY, 0).Named("shipY");
        break;
    case 31:
        d.Int(AirshipMap, 0).Named("airshipMap");
        break;
    case 32:
        d.Int(AirshipX, 0).Named("airshipX");
        break;
    case 33:
        d.Int(AirshipY, 0).Named("airshipY");
        break;
    default:
        break;
    }
}

void TLcfMapStartPosition::Clear()
{
    PartyMap = PartyX = PartyY = 0;
    BoatMap = BoatX = BoatY = 0;
    ShipMap = ShipX = ShipY = 0;
    AirshipMap = AirshipX = AirshipY = 0;
}
