// The player character's own movement: input, scrolling, terrain, touch and action keys.
#include "runtime/state/LGD_Party.h"

#include <cmath>

#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_EventPage.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/input/MultiInput.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Ship.h"

namespace {
// A value on a looping axis brought into -size/2 .. size/2 (size in 1/16 pixel).
int32_t nearest(int32_t value, int32_t size, bool loops)
{
    // An axis that does not loop, or has no size, keeps the plain distance. On a looping map 20
    // tiles wide the size is 5120, so a distance of 4864 becomes -256: one tile the other way
    // round is nearer than nineteen.
    if (!loops || size <= 0) {
        return value;
    }
    while (value < -size / 2) {
        value += size;
    }
    while (value >= size / 2) {
        value -= size;
    }
    return value;
}
} // namespace

// Tells whether the airship is still rising or coming down under the hero. UpdateIdle() then does
// nothing but updateAirship(), so routes and keys wait until both counters are back at 0.
bool TLcfgParty::airshipBusy() const
{
    const TLcfgShip* airship = m_map != nullptr ? m_map->Vehicle(TLcfgShip::kAirship) : nullptr;
    return Flying != 0 && airship != nullptr && (airship->Ascent > 0 || airship->Descent > 0);
}

bool TLcfgParty::InVehicleTransition() const
{
    return Boarding != 0 || Leaving != 0 || airshipBusy();
}

// Starts the events on one tile whose trigger lies in firstTrigger..lastTrigger, both ends
// included. The position is wrapped first, so callers may pass a tile beyond a looping edge.
// layerOne must match exactly: false takes events on the other layers alone. The search does not
// stop at the first hit, so several events on one tile can start together.
bool TLcfgParty::startEventsAt(int32_t x, int32_t y, int32_t firstTrigger, int32_t lastTrigger, bool layerOne,
                               bool byAction)
{
    bool started = false;
    x = m_map->WrapX(x);
    y = m_map->WrapY(y);
    for (int32_t i = 0; i < m_map->Events.Count(); ++i) {
        TLcfgEventItem& event = *m_map->Events.ItemAt(i);
        const int32_t trigger = event.Trigger();
        if (event.Active == 0 || event.X != x || event.Y != y || trigger < firstTrigger || trigger > lastTrigger ||
            (event.Layer == 1) != layerOne) {
            continue;
        }
        event.Start();
        event.StartedByAction = byAction;
        started = started || event.StartRequested != 0;
    }
    return started;
}

void TLcfgParty::startEventsHere(bool touch, bool action)
{
    if (Flying != 0) {
        return;
    }
    if (touch) {
        startEventsAt(X, Y, EventTrigger::HeroTouch, EventTrigger::EventTouch, false, false);
    }
    if (action) {
        startEventsAt(X, Y, EventTrigger::Action, EventTrigger::Action, false, true);
    }
}

void TLcfgParty::startEventsInFront(bool touch, bool action, bool reachOverCounters)
{
    if (Flying != 0) {
        return;
    }
    // Directions 4 to 7 are diagonals, which have no single tile in front, so the way the hero
    // faces is used for them.
    const int32_t direction = Direction < 4 ? Direction : Facing;
    const int32_t dx = OffsetX(direction), dy = OffsetY(direction);
    if (touch) {
        startEventsAt(X + dx, Y + dy, EventTrigger::HeroTouch, EventTrigger::EventTouch, true, action);
    }
    // With touch and action both set, action merely marks the touch events as started by the key.
    // Events with the action trigger need a call of their own, with touch false.
    if (!action || touch) {
        return;
    }
    // Over a counter the hero reaches the one standing behind it, up to four tiles ahead.
    for (int32_t distance = 1; distance <= 4; ++distance) {
        const int32_t x = m_map->WrapX(X + dx * distance), y = m_map->WrapY(Y + dy * distance);
        if (startEventsAt(x, y, EventTrigger::Action, EventTrigger::Action, true, true) || !reachOverCounters) {
            return;
        }
        // The search goes on past a tile just when it is a counter and nothing started there, so
        // the fourth tile is reached over three counters in a row.
        if ((m_map->UpperFlags(m_map->UpperTileAt(x, y)) & TLcfChipSetItem::Counter) == 0) {
            return;
        }
    }
}

// Runs the hero's frame as a chain of gates: an airship in transition, the interpreter, a forced
// route or message, a waiting encounter, the menu and events about to start can each end it before
// the keys are read. The order is the priority, so moving a gate changes which one wins when two
// apply.
void TLcfgParty::UpdateIdle()
{
    if (m_map == nullptr) {
        return;
    }
    MapServices& services = m_map->Services();
    if (airshipBusy()) {
        updateAirship();
        return;
    }
    RunMoveRoute(ForcedRoute, ForcedRouteIndex, true);
    if (services.InterpreterRunning()) {
        MenuRequested = 0;
        return;
    }
    if (Paused != 0 || ForcedRouteActive != 0 || services.MessageVisible()) {
        return;
    }
    if (EncounterPending != 0) {
        MenuRequested = 0;
        startEncounter();
        // startEncounter() may find no fitting troop and leave the scene alone; the frame then
        // goes on as usual.
        if (services.SceneNumber() == 2) {
            return;
        }
    }
    if (MenuRequested != 0) {
        MenuRequested = 0;
        services.SetSceneNumber(1);
        ResetPattern();
        services.PlayDecisionSound();
        return;
    }
    if (Flying == 0) {
        startEventsAt(X, Y, EventTrigger::EventTouch, EventTrigger::EventTouch, false, false);
    }
    if (services.AutoStartCommonEventActive()) {
        return;
    }
    for (int32_t i = 0; i < m_map->Events.Count(); ++i) {
        if (m_map->Events.ItemAt(i)->StartRequested != 0) {
            return;
        }
    }
    const bool ctrlThrough = services.TestPlay() && services.Pressed(TMultiInput::Ctrl);
    Through = RouteThrough != 0 || ctrlThrough;
    int32_t direction = -1;
    switch (services.InputDirection()) {
    case 2:
        direction = CharacterDirection::Down;
        break;
    case 4:
        direction = CharacterDirection::Left;
        break;
    case 6:
        direction = CharacterDirection::Right;
        break;
    case 8:
        direction = CharacterDirection::Up;
        break;
    default:
        break;
    }
    if (direction >= 0) {
        MoveStep(direction);
    }
    // Ctrl opens the way for this MoveStep() alone, so Through goes back to the route's setting at
    // once.
    Through = RouteThrough;
    // Distance left to walk shows that the step was taken. The encounter is rolled now but merely
    // marked; a later call starts it once the gates above let it through.
    if (RemainingStep > 0) {
        services.PartyStepped();
        if (!ctrlThrough) {
            rollEncounter();
        }
        return;
    }
    // A direction held without a step means the way was blocked, so the hero touches what is in
    // front of him.
    if (direction >= 0) {
        startEventsInFront(true, false, false);
    }
    // Boarding or leaving a vehicle uses up the key. Otherwise touch events in front go first,
    // then action events underfoot, then action events in front, over counters.
    if (services.Triggered(TMultiInput::Decide) && !BoardOrLeave()) {
        startEventsInFront(true, true, false);
        startEventsHere(false, true);
        startEventsInFront(false, true, true);
    }
}

void TLcfgParty::MoveStep(int32_t direction)
{
    const bool wasStanding = RemainingStep == 0;
    TLcfgCharacter::MoveStep(direction);
    // Terrain damage is charged once per step, on the call that turns standing into moving; a
    // blocked step leaves RemainingStep at 0 and costs nothing. Riding the airship is exempt.
    if (!wasStanding || RemainingStep == 0 || m_map == nullptr || (Aboard != 0 && VehicleType == TLcfgShip::kAirship)) {
        return;
    }
    const TLcfGroundItem* terrain =
        m_map->DataBase() != nullptr ? m_map->DataBase()->Ground.Find(TerrainId()) : nullptr;
    if (terrain == nullptr || terrain->Damage == 0) {
        return;
    }
    if (m_map->Services().TerrainDamage(terrain->Damage) && terrain->Damage > 0) {
        m_map->Services().FlashScreen(31, 10, 6, 20, 10);
    }
}

void TLcfgParty::AdvanceStep(int32_t amount)
{
    const bool wasJumping = Jumping != 0;
    // The last step of a forced route ends the route inside the step; it is still the route's.
    const bool routeStep = ForcedRouteActive != 0;
    const int32_t startX = JumpStartX, startY = JumpStartY;
    TLcfgCharacter::AdvanceStep(amount);
    if (m_map != nullptr && CameraFollows != 0) {
        // h and v say how far the hero is past the point where the camera holds him, in 1/16
        // pixel. The map scrolls when he both moves that way and is past that point; until then
        // the camera waits for him.
        const int32_t h = nearest(X * 256 - m_map->ScrollX - PanX, m_map->Width() * 256, m_map->LoopsX());
        const int32_t v = nearest(Y * 256 - m_map->ScrollY - PanY, m_map->Height() * 256, m_map->LoopsY());
        if (wasJumping) {
            const int32_t tilesX = std::abs(X - startX), tilesY = std::abs(Y - startY);
            if (X > startX && h > 0) {
                m_map->ScrollRight(amount * tilesX);
            } else if (X < startX && h < 0) {
                m_map->ScrollLeft(amount * tilesX);
            }
            if (Y > startY && v > 0) {
                m_map->ScrollDown(amount * tilesY);
            } else if (Y < startY && v < 0) {
                m_map->ScrollUp(amount * tilesY);
            }
            if (Jumping == 0) {
                // The jump's per-frame amounts need not add up to whole tiles.
                const int32_t offX = m_map->ScrollX % 256, offY = m_map->ScrollY % 256;
                // Snaps to the nearer tile boundary: an offset of 20 scrolls back by 20, one of
                // 250 goes on by 6.
                if (offX != 0) {
                    offX < 128 ? m_map->ScrollLeft(offX) : m_map->ScrollRight(256 - offX);
                }
                if (offY != 0) {
                    offY < 128 ? m_map->ScrollUp(offY) : m_map->ScrollDown(256 - offY);
                }
            }
        } else {
            const int32_t d = Direction;
            if ((d == 1 || d == 4 || d == 5) && h > 0) {
                m_map->ScrollRight(amount);
            } else if ((d == 3 || d == 6 || d == 7) && h < 0) {
                m_map->ScrollLeft(amount);
            }
            if ((d == 0 || d == 4 || d == 7) && v < 0) {
                m_map->ScrollUp(amount);
            } else if ((d == 2 || d == 5 || d == 6) && v > 0) {
                m_map->ScrollDown(amount);
            }
        }
    }
    if (m_map != nullptr && !routeStep && RemainingStep == 0) {
        startEventsHere(true, false);
    }
}

// ---- encounters ----

void TLcfgParty::rollEncounter()
{
    if (Flying != 0) {
        return;
    }
    const int32_t steps = m_map->EncounterSteps();
    if (steps <= 0) {
        return;
    }
    const TLcfGroundItem* terrain =
        m_map->DataBase() != nullptr ? m_map->DataBase()->Ground.Find(TerrainId()) : nullptr;
    const int32_t rate = terrain != nullptr ? terrain->EncounterRate : 100;
    // The terrain's rate feeds both the counter and the chance, and the factor grows as the
    // counter passes 20, 50, 100 and 200 times the map's steps. With 25 steps and a rate of 100,
    // the first step gives 1/50, so Random(1000) must fall below 20; once the counter reaches 5000
    // the factor is 1.5/25 and the limit 60.
    EncounterCounter += rate;
    const double s = steps;
    double factor = 1.5 / s;
    if (EncounterCounter < 20 * steps) {
        factor = 1 / (2 * s);
    } else if (EncounterCounter < 50 * steps) {
        factor = 1 / (1.5 * s);
    } else if (EncounterCounter < 100 * steps) {
        factor = 1 / (1.2 * s);
    } else if (EncounterCounter < 200 * steps) {
        factor = 1.2 / s;
    }
    if (rate * factor / 100 * 1000 > m_map->Services().Random(1000)) {
        EncounterCounter = 0;
        EncounterPending = 1;
    }
}

void TLcfgParty::startEncounter()
{
    // Cleared before any exit, so a roll that finds no troop is spent.
    EncounterPending = 0;
    if (m_map->Tree() == nullptr || m_map->DataBase() == nullptr) {
        return;
    }
    const int32_t terrainId = TerrainId();
    std::vector<int32_t> candidates;
    for (int32_t troop : m_map->Tree()->EncounterTroops(MapId, X, Y)) {
        const TLcfMonGroupItem* group = m_map->DataBase()->MonGroup.Find(troop);
        if (group != nullptr && group->MeetsOn(terrainId)) {
            candidates.push_back(troop);
        }
    }
    if (candidates.empty()) {
        return;
    }
    MapServices& services = m_map->Services();
    const int32_t troop = candidates[static_cast<size_t>(services.Random(static_cast<int32_t>(candidates.size())))];
    std::string backdrop = services.BattleBackground();
    if (backdrop.empty()) {
        if (const TLcfGroundItem* terrain = m_map->DataBase()->Ground.Find(terrainId)) {
            backdrop = terrain->Backdrop;
        }
    }
    services.StartBattle(troop, backdrop);
}
