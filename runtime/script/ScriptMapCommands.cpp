#include <algorithm>
#include <vector>

#include "runtime/database/LD_MoveRoute.h"
#include "runtime/script/ScriptCommandFamilies.h"
#include "runtime/script/ScriptMapWorld.h"
#include "runtime/script/ScriptOperands.h"
#include "runtime/script/ScriptServices.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_Character.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_Ship.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/LGD_Teleport.h"

// Transfers and positions, movement, the map's rules and the screen's erase and show.

namespace {

using Scripter = TLcfgBaseScripter;
using Frame = TLcfgScriptData;
using Line = TLcfEventScriptLine;

// The character of a reference as every command resolves it (through the script services, whose
// map state is the field's); null only when there is no map at all (tools), where the commands on
// the map do nothing.
TLcfgCharacter* character(const Scripter& s, int32_t reference)
{
    return ScriptMapWorld().Map() ? &s.ResolveCharacter(reference) : nullptr;
}

// A vehicle the player character rides stands for the player character.
TLcfgCharacter* moving(TLcfgCharacter* c)
{
    TLcfgMap* map = ScriptMapWorld().Map();
    if (c && map && map->Party() && c != map->Party() && c == map->Party()->RiddenVehicle()) {
        return map->Party();
    }
    return c;
}

void transferTo(Scripter& s, int32_t map, int32_t x, int32_t y)
{
    TLcfScriptMapWorld& world = ScriptMapWorld();
    world.RequestTransfer(map, x, y);
    // A parallel process only asks: the field carries the transfer out at the end of its update.
    if (s.ScripterKind() != Scripter::Kind::Map) {
        return;
    }
    const TLcfgParty* party = world.Map() ? world.Map()->Party() : nullptr;
    const int32_t before = party ? party->MapId : 0;
    world.PerformTransfer();
    if (party && party->MapId != before) {
        s.ForgetEvents();
    }
}

void transferPlayer(Scripter& s, Frame&, const Line& line)
{
    transferTo(s, line.Param(0), line.Param(1), line.Param(2));
}

void memorizeLocation(Scripter&, Frame&, const Line& line)
{
    TLcfgMap* map = ScriptMapWorld().Map();
    if (!map || !map->Party()) {
        return;
    }
    TLcfScriptServices& services = ScriptServices();
    services.SetVariable(line.Param(0), map->Party()->MapId);
    services.SetVariable(line.Param(1), map->Party()->X);
    services.SetVariable(line.Param(2), map->Party()->Y);
    services.RefreshPages();
}

void transferToMemorized(Scripter& s, Frame&, const Line& line)
{
    TLcfScriptServices& services = ScriptServices();
    transferTo(s, services.Variable(line.Param(0)), services.Variable(line.Param(1)), services.Variable(line.Param(2)));
}

void boardOrLeave(Scripter&, Frame&, const Line&)
{
    TLcfgMap* map = ScriptMapWorld().Map();
    if (map && map->Party()) {
        map->Party()->BoardOrLeave();
    }
}

void vehicleLocation(Scripter& s, Frame&, const Line& line)
{
    // Vehicles are 0 boat, 1 ship, 2 airship; another number names none and moves nothing.
    if (line.Param(0) < 0 || line.Param(0) > 2) {
        return;
    }
    TLcfgCharacter* vehicle = character(s, TLcfgCharacter::kBoatId + line.Param(0));
    if (!vehicle) {
        return;
    }
    const int32_t selector = line.Param(1);
    // The player character riding it moves instead, and the vehicle follows.
    TLcfgCharacter* moved = moving(vehicle);
    const int32_t map = ValueFrom(selector, line.Param(2));
    const int32_t x = ValueFrom(selector, line.Param(3));
    const int32_t y = ValueFrom(selector, line.Param(4));
    const bool anotherMap = moved == ScriptMapWorld().Map()->Party() && map != moved->MapId;
    // Another map's load makes the map's events anew. A parallel process may be an event's own,
    // which that load would destroy while it runs, in the middle of the field's pass over the
    // events: like a transfer, it only asks, and the field moves the player character once its
    // update is over.
    if (anotherMap && s.ScripterKind() == Scripter::Kind::Parallel) {
        ScriptMapWorld().RequestPartyMove(map, x, y);
        return;
    }
    moved->SetPosition(map, x, y);
    // The player character taken to another map loads it at once, as a transfer does: the events
    // this script's frames belonged to are gone, and their ids now name the new map's events.
    if (anotherMap) {
        s.ForgetEvents();
    }
}

// Places a character on the current map. Events carry no map of their own (0); the player
// character and the vehicles keep the player character's map, for map 0 would send the player
// character to a map that does not exist and take a vehicle off every map.
void placeHere(TLcfgCharacter& c, int32_t x, int32_t y)
{
    const TLcfgMap* map = ScriptMapWorld().Map();
    const TLcfgParty* party = map ? map->Party() : nullptr;
    const bool event = !party || (&c != party && &c != map->Vehicle(TLcfgShip::kBoat) &&
                                  &c != map->Vehicle(TLcfgShip::kShip) && &c != map->Vehicle(TLcfgShip::kAirship));
    c.SetPosition(event ? 0 : party->MapId, x, y);
}

void eventLocation(Scripter& s, Frame&, const Line& line)
{
    if (TLcfgCharacter* event = character(s, line.Param(0))) {
        placeHere(*event, ValueFrom(line.Param(1), line.Param(2)), ValueFrom(line.Param(1), line.Param(3)));
    }
}

void swapEvents(Scripter& s, Frame&, const Line& line)
{
    TLcfgCharacter* a = character(s, line.Param(0));
    TLcfgCharacter* b = character(s, line.Param(1));
    if (!a || !b) {
        return;
    }
    const int32_t ax = a->X, ay = a->Y;
    placeHere(*a, b->X, b->Y);
    placeHere(*b, ax, ay);
}

void terrainId(Scripter&, Frame&, const Line& line)
{
    if (TLcfgMap* map = ScriptMapWorld().Map()) {
        ScriptServices().SetVariable(line.Param(3), map->TerrainAt(ValueFrom(line.Param(0), line.Param(1)),
                                                                   ValueFrom(line.Param(0), line.Param(2))));
        ScriptServices().RefreshPages();
    }
}

void eventIdAt(Scripter&, Frame&, const Line& line)
{
    if (TLcfgMap* map = ScriptMapWorld().Map()) {
        ScriptServices().SetVariable(line.Param(3), map->EventIdAt(ValueFrom(line.Param(0), line.Param(1)),
                                                                   ValueFrom(line.Param(0), line.Param(2))));
        ScriptServices().RefreshPages();
    }
}

void eraseEvent(Scripter& s, Frame&, const Line&)
{
    TLcfgMap* map = ScriptMapWorld().Map();
    if (!map || s.CurrentEventId() == 0) {
        return;
    }
    if (TLcfgCharacter* event = map->Events.Find(s.CurrentEventId())) {
        event->Active = 0;
    }
}

void heroVisibility(Scripter&, Frame&, const Line& line)
{
    TLcfgMap* map = ScriptMapWorld().Map();
    if (map && map->Party()) {
        map->Party()->SetHidden(line.Param(0) == 0);
    }
}

void flashCharacter(Scripter& s, Frame&, const Line& line)
{
    if (TLcfgCharacter* c = character(s, line.Param(0))) {
        const int64_t frames = std::clamp<int64_t>(int64_t{line.Param(5)} * 6, 0, INT32_MAX);
        c->StartFlash(line.Param(1), line.Param(2), line.Param(3), line.Param(4), static_cast<int32_t>(frames));
        if (line.Param(6)) {
            s.WaitTenths(line.Param(5));
        }
    }
}

void setMoveRoute(Scripter& s, Frame&, const Line& line)
{
    TLcfgCharacter* c = moving(character(s, line.Param(0)));
    if (!c) {
        return;
    }
    // Each integer from p4 on is one byte of the route's encoding.
    std::vector<uint8_t> bytes;
    for (int32_t i = 4; i < line.ParamCount(); ++i) {
        bytes.push_back(static_cast<uint8_t>(line.Param(i)));
    }
    TLcfMoveRoute route;
    route.Repeat = line.Param(2) != 0 ? 1 : 0;
    route.Skip = line.Param(3) != 0 ? 1 : 0;
    route.SetBlock(bytes);
    c->ForceMoveRoute(route, line.Param(1));
}

void waitForRoutes(Scripter& s, Frame&, const Line&)
{
    s.WaitingForRoutes = 1;
}

void haltRoutes(Scripter&, Frame&, const Line&)
{
    TLcfgMap* map = ScriptMapWorld().Map();
    if (!map) {
        return;
    }
    for (int32_t i = 0; i < map->CharacterCount(); ++i) {
        map->CharacterAt(i)->EndForcedRoute();
    }
}

void vehicleSprite(Scripter&, Frame&, const Line& line)
{
    TLcfgMap* map = ScriptMapWorld().Map();
    TLcfgShip* vehicle = map ? map->Vehicle(TLcfgShip::kBoat + line.Param(0)) : nullptr;
    if (vehicle) {
        vehicle->SpriteOverrideName = line.Text;
        vehicle->SpriteOverrideIndex = line.Param(1);
        vehicle->RefreshSprite();
    }
}

void panScreen(Scripter& s, Frame&, const Line& line)
{
    TLcfgMap* map = ScriptMapWorld().Map();
    TLcfgParty* party = map ? map->Party() : nullptr;
    if (!party) {
        return;
    }
    switch (line.Param(0)) {
    case 0:
        party->CameraFollows = 0;
        return;
    case 1:
        party->CameraFollows = 1;
        return;
    case 2:
        party->StartPan(line.Param(1), line.Param(2), line.Param(3));
        break;
    case 3:
        party->ResetPan(line.Param(3));
        break;
    default:
        return;
    }
    if (line.Param(4)) {
        s.WaitFrames = party->PanFramesLeft();
    }
}

void chipset(Scripter&, Frame&, const Line& line)
{
    if (TLcfgMap* map = ScriptMapWorld().Map()) {
        map->SetChipset(line.Param(0));
    }
}

void panorama(Scripter&, Frame&, const Line& line)
{
    if (TLcfgMap* map = ScriptMapWorld().Map()) {
        map->SetPanorama(line.Text, line.Param(0) != 0, line.Param(1) != 0, line.Param(2) != 0, line.Param(3),
                         line.Param(4) != 0, line.Param(5));
    }
}

void encounterSteps(Scripter&, Frame&, const Line& line)
{
    if (TLcfgMap* map = ScriptMapWorld().Map()) {
        map->EncounterStepsOverride = line.Param(0);
    }
}

void substituteTile(Scripter&, Frame&, const Line& line)
{
    if (TLcfgMap* map = ScriptMapWorld().Map()) {
        map->SubstituteTile(line.Param(0), line.Param(1), line.Param(2));
    }
}

void teleportDestinations(Scripter&, Frame&, const Line& line)
{
    TLcfgTeleport* teleport = ScriptMapWorld().Teleport();
    if (!teleport) {
        return;
    }
    if (line.Param(0) == 0) {
        teleport->SetDestination(line.Param(1), line.Param(2), line.Param(3), line.Param(4) != 0, line.Param(5));
    } else if (line.Param(0) == 1) {
        teleport->RemoveDestination(line.Param(1));
    }
}

void teleportAllowed(Scripter&, Frame&, const Line& line)
{
    if (TLcfgSystem* system = ScriptMapWorld().System()) {
        system->TeleportAllowed = line.Param(0) != 0 ? 1 : 0;
    }
}

void escapeDestination(Scripter&, Frame&, const Line& line)
{
    if (TLcfgTeleport* teleport = ScriptMapWorld().Teleport()) {
        TLcfgTeleportItem& escape = teleport->Escape();
        escape.DestMap = line.Param(0);
        escape.DestX = line.Param(1);
        escape.DestY = line.Param(2);
        escape.ArrivalSwitchOn = line.Param(3) != 0 ? 1 : 0;
        escape.ArrivalSwitchId = line.Param(4);
    }
}

void escapeAllowed(Scripter&, Frame&, const Line& line)
{
    if (TLcfgSystem* system = ScriptMapWorld().System()) {
        system->EscapeAllowed = line.Param(0) != 0 ? 1 : 0;
    }
}

// A negative transition number takes the system's transfer transition.
int32_t transition(int32_t given, TLcfgSystem::Transition fallback)
{
    if (given >= 0) {
        return given;
    }
    const TLcfgSystem* system = ScriptMapWorld().System();
    return system ? system->SystemTransition(fallback) : 0;
}

void eraseScreen(Scripter&, Frame&, const Line& line)
{
    TLcfScriptMapWorld& world = ScriptMapWorld();
    world.CloseMessage();
    if (world.ScreenVisible()) {
        world.EraseScreen(transition(line.Param(0), TLcfgSystem::Transition::TeleportErase));
    }
}

void showScreen(Scripter&, Frame&, const Line& line)
{
    TLcfScriptMapWorld& world = ScriptMapWorld();
    world.CloseMessage();
    world.ShowScreen(transition(line.Param(0), TLcfgSystem::Transition::TeleportShow));
}

} // namespace

void RegisterMapCommands(TLcfScriptCommandTable& table)
{
    table.Register(10810, transferPlayer);
    table.Register(10820, memorizeLocation);
    table.Register(10830, transferToMemorized);
    table.Register(10840, boardOrLeave);
    table.Register(10850, vehicleLocation);
    table.Register(10860, eventLocation);
    table.Register(10870, swapEvents);
    table.Register(10910, terrainId);
    table.Register(10920, eventIdAt);
    table.Register(12320, eraseEvent);
    table.Register(11310, heroVisibility);
    table.Register(11320, flashCharacter);
    table.Register(11330, setMoveRoute);
    table.Register(11340, waitForRoutes);
    table.Register(11350, haltRoutes);
    table.Register(10650, vehicleSprite);
    table.Register(11060, panScreen);
    table.Register(11710, chipset);
    table.Register(11720, panorama);
    table.Register(11740, encounterSteps);
    table.Register(11750, substituteTile);
    table.Register(11810, teleportDestinations);
    table.Register(11820, teleportAllowed);
    table.Register(11830, escapeDestination);
    table.Register(11840, escapeAllowed);
    table.Register(11010, eraseScreen);
    table.Register(11020, showScreen);
}
