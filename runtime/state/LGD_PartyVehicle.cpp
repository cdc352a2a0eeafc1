// Boarding and leaving the vehicles, and the airship's take-off and landing.
#include "runtime/state/LGD_Party.h"

#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_EventPage.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Ship.h"

namespace {
// Passability bits: entering a tile from the side the player character comes from, and leaving
// one toward a direction.
int32_t enteringBit(int32_t direction)
{
    // Bit 0 stands for a tile's lower side, 1 for the left, 2 for the right and 3 for the upper.
    // Walking up (0) enters through the lower side, bit 0, while leavingBit() gives 3 for the same
    // walk; the two tables must stay mirror images.
    static constexpr int32_t bits[4] = {0, 1, 3, 2};
    return bits[direction & 3];
}

int32_t leavingBit(int32_t direction)
{
    static constexpr int32_t bits[4] = {3, 2, 0, 1};
    return bits[direction & 3];
}

bool eventOnLayerOneAt(const TLcfgMap& map, int32_t x, int32_t y)
{
    for (int32_t i = 0; i < map.Events.Count(); ++i) {
        const TLcfgEventItem& event = *map.Events.ItemAt(i);
        if (event.Active != 0 && event.Page() != nullptr && event.Layer == 1 && event.X == x && event.Y == y) {
            return true;
        }
    }
    return false;
}

void faceLeft(TLcfgShip& vehicle)
{
    vehicle.Direction = vehicle.Facing = CharacterDirection::Left;
}
} // namespace

// Returns true when the key was used up, which keeps UpdateIdle() from also starting events. A
// rider can only leave; a hero on foot tries the airship on his own tile, then a boat or ship in
// front.
bool TLcfgParty::BoardOrLeave()
{
    if (m_map == nullptr) {
        return false;
    }
    const int32_t direction = Direction < 4 ? Direction : Facing;
    const int32_t frontX = m_map->WrapX(X + OffsetX(direction));
    const int32_t frontY = m_map->WrapY(Y + OffsetY(direction));
    TLcfgShip* airship = m_map->Vehicle(TLcfgShip::kAirship);

    if (Aboard != 0 && VehicleType == TLcfgShip::kAirship) {
        if (airship == nullptr || airship->Ascent > 0 || airship->Descent > 0) {
            return false;
        }
        Facing = CharacterDirection::Left;
        // Merely asks for a landing: updateAirship() counts this down and then decides whether the
        // ground will take the airship.
        airship->Descent = 256;
        return true;
    }
    if (Aboard != 0) {
        TLcfgShip* vehicle = RiddenVehicle();
        if (vehicle == nullptr || !m_map->InMap(X + OffsetX(direction), Y + OffsetY(direction)) ||
            !m_map->TilePassable(frontX, frontY, Number, enteringBit(direction)) ||
            eventOnLayerOneAt(*m_map, frontX, frontY)) {
            return false;
        }
        faceLeft(*vehicle);
        Aboard = 0;
        Leaving = 1;
        MoveSpeed = SavedSpeed;
        // The tile ahead has been checked above, so the step ashore is taken with Through on,
        // which goes back to the route's setting straight after.
        Through = 1;
        MoveStep(direction);
        Through = RouteThrough;
        VehicleType = 0;
        m_map->Services().RestoreVehicleMusic();
        return true;
    }
    if (airship != nullptr && airship->MapId == MapId && airship->X == X && airship->Y == Y &&
        airship->RemainingStep == 0 && RemainingStep == 0) {
        VehicleType = TLcfgShip::kAirship;
        Aboard = 1;
        Facing = CharacterDirection::Left;
        airship->Ascent = 256;
        Flying = airship->Flying = 1;
        // The walking speed has to be saved before the airship's replaces it; landing puts it
        // back.
        SavedSpeed = MoveSpeed;
        MoveSpeed = airship->MoveSpeed;
        m_map->Services().StartVehicleMusic(TLcfgShip::kAirship);
        return true;
    }
    // Just the hero's own tile has to let him out; the tile ahead is the vehicle's, and its
    // passability is not tested.
    if (!m_map->TilePassable(X, Y, Number, leavingBit(direction))) {
        return false;
    }
    for (int32_t kind : {TLcfgShip::kBoat, TLcfgShip::kShip}) {
        TLcfgShip* vehicle = m_map->Vehicle(kind);
        if (vehicle == nullptr || vehicle->MapId != MapId || vehicle->X != frontX || vehicle->Y != frontY) {
            continue;
        }
        Through = 1;
        MoveStep(direction);
        Through = Hidden != 0 || RouteThrough != 0;
        Boarding = 1;
        VehicleType = kind;
        SavedSpeed = MoveSpeed;
        m_map->Services().StartVehicleMusic(kind);
        return true;
    }
    return false;
}

void TLcfgParty::updateAirship()
{
    TLcfgShip* airship = m_map->Vehicle(TLcfgShip::kAirship);
    if (airship == nullptr) {
        return;
    }
    if (airship->Ascent > 0) {
        // From 256 in steps of 8, a take-off lasts 32 updates, and so does a landing.
        airship->Ascent = std::max(0, airship->Ascent - TLcfgShip::kAltitudeStep);
    }
    if (airship->Descent <= 0) {
        return;
    }
    airship->Descent = std::max(0, airship->Descent - TLcfgShip::kAltitudeStep);
    if (airship->Descent > 0) {
        return;
    }
    // Down: it stays only where it may land; else it rises again.
    const TLcfGroundItem* terrain =
        m_map->DataBase() != nullptr ? m_map->DataBase()->Ground.Find(TerrainId()) : nullptr;
    // Landing needs terrain that allows it, no active event with a page on the tile, no boat or
    // ship there, and a passable side in both tile layers. One open side per layer is enough, and
    // the sides need not agree.
    bool mayLand = terrain != nullptr && terrain->AirshipLands != 0 && !eventOnLayerOneAt(*m_map, X, Y);
    for (int32_t i = 0; mayLand && i < m_map->Events.Count(); ++i) {
        const TLcfgEventItem& event = *m_map->Events.ItemAt(i);
        mayLand = !(event.Active != 0 && event.Page() != nullptr && event.X == X && event.Y == Y);
    }
    for (int32_t kind : {TLcfgShip::kBoat, TLcfgShip::kShip}) {
        const TLcfgShip* vehicle = m_map->Vehicle(kind);
        mayLand = mayLand && !(vehicle != nullptr && vehicle->MapId == MapId && vehicle->X == X && vehicle->Y == Y);
    }
    constexpr int32_t kDirections = TLcfChipSetItem::PassAll;
    mayLand = mayLand && (m_map->UpperFlags(m_map->UpperTileAt(X, Y)) & kDirections) != 0 &&
              (m_map->LowerFlags(m_map->LowerTileAt(X, Y)) & kDirections) != 0;
    // Descent is 0 here, so a full Ascent puts the altitude at 0 and the airship climbs from the
    // ground again, with the hero still aboard.
    if (!mayLand) {
        airship->Ascent = 256;
        return;
    }
    Aboard = 0;
    Facing = CharacterDirection::Down;
    VehicleType = 0;
    MoveSpeed = SavedSpeed;
    Flying = airship->Flying = 0;
    faceLeft(*airship);
    m_map->Services().RestoreVehicleMusic();
}

// Ends a ride at once, without a step, landing check or countdown, and leaves the hero where he
// stands. RiddenVehicle() is asked before Aboard and VehicleType are cleared, the same order as in
// BoardOrLeave().
void TLcfgParty::ForceLeave()
{
    if (Aboard == 0 || m_map == nullptr) {
        return;
    }
    if (TLcfgShip* airship = m_map->Vehicle(TLcfgShip::kAirship)) {
        airship->Descent = 0;
        airship->Flying = 0;
    }
    TLcfgShip* vehicle = RiddenVehicle();
    Aboard = 0;
    if (vehicle != nullptr) {
        faceLeft(*vehicle);
    }
    VehicleType = 0;
    MoveSpeed = SavedSpeed;
    Flying = 0;
    m_map->Services().RestoreVehicleMusic();
}
