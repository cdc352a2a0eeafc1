/*
 * Gives boat, ship and airship their behaviour as map characters. The kind comes from the
 * character's Number and picks the speed, start position, sprite and terrain rule. While ridden, a
 * vehicle takes over the hero's place and movement through FollowParty(); left alone it moves by
 * its forced route. The airship's height comes from two counters, Ascent and Descent, which the
 * party code sets and counts down and Altitude() turns into a height for Draw().
 */
#include "runtime/state/LGD_Ship.h"

#include <algorithm>

#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"

TLcfgShip::TLcfgShip(int32_t kind) : TLcfgCharacter(kind), VehicleKind(kind)
{
    TLcfgShip::Clear();
}

void TLcfgShip::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    switch (id) {
    case 101:
        d.Int(VehicleKind, Number).Named("vehicleKind");
        break;
    case 106:
        d.Int(Ascent, 0).Named("ascent");
        break;
    case 107:
        d.Int(Descent, 0).Named("descent");
        break;
    case 111:
        d.OptString(SpriteOverrideName).Named("spriteOverrideName");
        break;
    case 112:
        d.Int(SpriteOverrideIndex, 0).Named("spriteOverrideIndex");
        break;
    default:
        TLcfgCharacter::Describe(id, d, forReading);
        break;
    }
}

void TLcfgShip::Clear()
{
    TLcfgCharacter::Clear();
    // The kind must be set before the speed, the start position and the sprite, which all depend
    // on it.
    VehicleKind = Number;
    Ascent = Descent = 0;
    SpriteOverrideName.clear();
    SpriteOverrideIndex = 0;
    MoveSpeed = VehicleKind == kAirship ? 5 : 4;
    Direction = Facing = CharacterDirection::Left;
    PlaceAtStart();
    RefreshSprite();
}

void TLcfgShip::PlaceAtStart()
{
    // Without a map tree the position is left as it is.
    if (m_map == nullptr || m_map->Tree() == nullptr) {
        return;
    }
    const TLcfMapStartPosition& start = m_map->Tree()->StartPosition;
    switch (VehicleKind) {
    case kBoat:
        SetPosition(start.BoatMap, start.BoatX, start.BoatY);
        break;
    case kShip:
        SetPosition(start.ShipMap, start.ShipX, start.ShipY);
        break;
    case kAirship:
        SetPosition(start.AirshipMap, start.AirshipX, start.AirshipY);
        break;
    default:
        break;
    }
}

void TLcfgShip::RefreshSprite()
{
    if (!SpriteOverrideName.empty()) {
        SpriteName = SpriteOverrideName;
        SpriteIndex = SpriteOverrideIndex;
        return;
    }
    const TLcfDataBase* database = m_map != nullptr ? m_map->DataBase() : nullptr;
    // Kinds 1 to 3 map to elements 0 to 2. With no database the sprite is left as it was.
    if (database != nullptr && VehicleKind >= 1 && VehicleKind <= 3) {
        SpriteName = database->System.VehicleSheet[static_cast<size_t>(VehicleKind - 1)];
        SpriteIndex = database->System.VehicleIndex[static_cast<size_t>(VehicleKind - 1)];
    }
}

void TLcfgShip::SetVehicleSprite(const std::string& name, int32_t index)
{
    SpriteOverrideName = name;
    SpriteOverrideIndex = index;
    const TLcfDataBase* database = m_map != nullptr ? m_map->DataBase() : nullptr;
    // Name and index must both match the database for the override to go; RefreshSprite() then
    // reads the database's entry again.
    if (database != nullptr && VehicleKind >= 1 && VehicleKind <= 3 &&
        database->System.VehicleSheet[static_cast<size_t>(VehicleKind - 1)] == name &&
        database->System.VehicleIndex[static_cast<size_t>(VehicleKind - 1)] == index) {
        SpriteOverrideName.clear();
        SpriteOverrideIndex = 0;
    }
    RefreshSprite();
}

bool TLcfgShip::IsNearScreen() const
{
    const TLcfgParty* party = m_map != nullptr ? m_map->Party() : nullptr;
    return party != nullptr && party->MapId == MapId && TLcfgCharacter::IsNearScreen();
}

bool TLcfgShip::CollidesWith(const TLcfgCharacter& other, bool tileBlocks) const
{
    // A ridden vehicle stands on the hero's own tile, so he must not count as an obstacle to it.
    if (m_map != nullptr && &other == m_map->Party()) {
        return false;
    }
    return TLcfgCharacter::CollidesWith(other, tileBlocks);
}

bool TLcfgShip::CanMove(bool hasSource, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    if (m_map == nullptr || !m_map->InMap(toX, toY)) {
        return false;
    }
    // Through skips terrain and characters but not the map edge, which is tested first.
    if (Through != 0) {
        return true;
    }
    toX = m_map->WrapX(toX);
    toY = m_map->WrapY(toY);
    // The airship flies over characters and takes its answer from the terrain alone; boat and ship
    // must also pass the upper-tile test at the end.
    if (VehicleKind != kAirship && characterBlocks(toX, toY, false)) {
        return false;
    }
    const TLcfGroundItem* terrain =
        m_map->DataBase() != nullptr ? m_map->DataBase()->Ground.Find(m_map->TerrainAt(toX, toY)) : nullptr;
    if (terrain == nullptr) {
        return false;
    }
    switch (VehicleKind) {
    case kAirship:
        return terrain->AirshipPasses != 0;
    case kBoat:
        if (terrain->BoatPasses == 0) {
            return false;
        }
        break;
    default:
        if (terrain->ShipPasses == 0) {
            return false;
        }
        break;
    }
    // A vehicle is never the asking event of a tile-shaped event.
    const int32_t upper = m_map->EffectiveUpperTile(toX, toY, -1);
    return (m_map->UpperFlags(upper) & TLcfChipSetItem::Above) != 0;
}

void TLcfgShip::UpdateAnimation()
{
    const bool animates = VehicleKind != kAirship || Flying != 0;
    if (!animates || Jumping != 0) {
        AnimFrame = 1;
        AnimCount = 0;
        return;
    }
    ++AnimCount;
    // The frame changes on the 12th count while moving and on the 16th while standing.
    if ((StopCount == 0 && AnimCount > 11) || (StopCount > 0 && AnimCount > 15)) {
        AnimFrame = (AnimFrame + 1) % 4;
        AnimCount = 0;
    }
}

void TLcfgShip::UpdateIdle()
{
    RunMoveRoute(ForcedRoute, ForcedRouteIndex, true);
}

int32_t TLcfgShip::Altitude() const
{
    if (Flying == 0) {
        return 0;
    }
    // Both counters run from 256 down to 0, so a rise is inverted: Ascent 56 gives 200, Descent 56
    // gives 56, and with both at 0 the airship cruises at 256.
    return Descent > 0 ? Descent : 256 - Ascent;
}

void TLcfgShip::Draw(TVelinBoard& board)
{
    if (Flying == 0) {
        TLcfgCharacter::Draw(board);
        return;
    }
    if (Active == 0 || m_map == nullptr) {
        return;
    }
    const int32_t altitude = Altitude();
    if (TLcfSystemGraphic* system = m_map->Services().SystemGraphic()) {
        system->DrawVehicleShadow(board, ScreenX() - 8, ScreenY() - JumpHeight() - 16, altitude);
    }
    // The sprite is lifted by up to 16 pixels, reached at altitude 256; the shadow's position
    // leaves the altitude out.
    drawAt(board, ScreenX(), ScreenY(), JumpHeight() + std::min(altitude / 16, 16));
}

// StopCount is copied before UpdateAnimation(), which times its frames by it. UpdatedThisFrame
// marks the update as done, and a forced route is ended because the hero now leads.
void TLcfgShip::FollowParty(const TLcfgCharacter& party)
{
    MapId = party.MapId;
    X = party.X;
    Y = party.Y;
    Direction = party.Direction;
    Facing = party.Facing;
    RemainingStep = party.RemainingStep;
    StopCount = party.StopCount;
    UpdateAnimation();
    UpdatedThisFrame = 1;
    EndForcedRoute();
}
