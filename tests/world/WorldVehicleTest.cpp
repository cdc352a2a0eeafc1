// Boarding and leaving the vehicles, the airship, terrain damage and random encounters.
#include <gtest/gtest.h>

#include "runtime/input/MultiInput.h"
#include "tests/world/WorldFixture.h"

using namespace worldtest;
using namespace CharacterDirection;

namespace {
// Runs frames until the player character stands (at most 100).
void settle(World& world)
{
    // Both conditions are needed: a vehicle transition, such as the airship's descent, can go on
    // when no step is left. The cap ends the loop if a move gets stuck, so the test goes on to its
    // expectations instead of hanging.
    for (int i = 0; i < 100 && (world.party.RemainingStep > 0 || world.party.InVehicleTransition()); ++i) {
        world.Frame();
    }
}

// The button counts as triggered for a single frame. It is cleared afterwards because the frames
// run by settle would otherwise see it again and could leave the vehicle just boarded.
void press(World& world, uint16_t button)
{
    world.services.triggered = button;
    world.Frame();
    world.services.triggered = 0;
}

// The direction is held for one frame, enough to start a step, and released before settle, so one
// call moves at most one tile. Here 6 is right and 4 is left; a blocked way leaves the position as
// it was.
void walk(World& world, int direction)
{
    world.services.direction = direction;
    world.Frame();
    world.services.direction = 0;
    settle(world);
}

// The 1 is the map id, the same map whose tree entry the encounter tests fill in.
void place(TLcfgShip& vehicle, int32_t x, int32_t y)
{
    vehicle.SetPosition(1, x, y);
}
} // namespace

TEST(WorldVehicle, BoatBoardsFromLandSailsShallowWaterAndLeavesOntoLand)
{
    // Columns 0 and 1 are land, 2 and 3 shallow water, 4 deep sea, 5 and 6 land again.
    World world({"..~~=.."});
    world.Enter(1, 0);
    place(world.boat, 2, 0);
    world.party.Direction = world.party.Facing = Right;
    press(world, TMultiInput::Decide);
    // The party already counts as being on the boat's tile in the frame of the key press, while
    // Aboard is set once the boarding step has ended.
    EXPECT_EQ(world.party.Boarding, 1);
    EXPECT_EQ(world.party.X, 2);
    EXPECT_EQ(world.services.log.back(), "vehicle music 1");
    settle(world);
    EXPECT_EQ(world.party.Aboard, 1);
    EXPECT_EQ(world.party.VehicleType, 1);
    // Boarding turns the party left, although it stepped in facing right.
    EXPECT_EQ(world.party.Facing, Left);

    walk(world, 6);
    EXPECT_EQ(world.party.X, 3);
    EXPECT_EQ(world.boat.X, 3);
    walk(world, 6); // deep sea: the boat cannot go there
    EXPECT_EQ(world.party.X, 3);

    // Back to column 2, the one water tile with land on its left, so that leaving has somewhere to
    // go.
    walk(world, 4);
    EXPECT_EQ(world.party.X, 2);
    world.party.Direction = world.party.Facing = Left;
    press(world, TMultiInput::Decide);
    EXPECT_EQ(world.party.Leaving, 1);
    // Unlike boarding, leaving clears the riding state at once, before the step onto land is done.
    EXPECT_EQ(world.party.Aboard, 0);
    EXPECT_EQ(world.party.VehicleType, 0);
    EXPECT_EQ(world.services.log.back(), "music");
    settle(world);
    EXPECT_EQ(world.party.X, 1);
    // The boat stays at column 2 while the party steps to column 1.
    EXPECT_EQ(world.boat.X, 2);
    EXPECT_EQ(world.party.MoveSpeed, 4);
}

TEST(WorldVehicle, ShipSailsTheDeepSeaButCannotBeLeftOntoWater)
{
    // Column 1 is shallow, 2 and 3 are deep, 4 is land: the ship starts in shallow water and
    // crosses both deep tiles.
    World world({".~==."});
    world.Enter(0, 0);
    place(world.ship, 1, 0);
    world.party.Direction = world.party.Facing = Right;
    press(world, TMultiInput::Decide);
    settle(world);
    EXPECT_EQ(world.party.VehicleType, 2);
    walk(world, 6);
    walk(world, 6);
    EXPECT_EQ(world.party.X, 3);
    // From column 3 the left neighbour is deep water, so the call refuses and must leave the ride
    // intact; the right neighbour is land, so the next call succeeds.
    world.party.Direction = world.party.Facing = Left;
    EXPECT_FALSE(world.party.BoardOrLeave());
    world.party.Direction = world.party.Facing = Right;
    EXPECT_TRUE(world.party.BoardOrLeave());
    settle(world);
    EXPECT_EQ(world.party.X, 4);
}

TEST(WorldVehicle, NothingToBoardIsNothingDone)
{
    // The party faces the water at column 2, but no vehicle has been put there, so no step may
    // start.
    World world({"..~"});
    world.Enter(1, 0);
    world.party.Direction = world.party.Facing = Right;
    EXPECT_FALSE(world.party.BoardOrLeave());
    EXPECT_EQ(world.party.RemainingStep, 0);
}

TEST(WorldVehicle, AirshipRisesFliesOverWallsAndLandsOnlyWhereItMay)
{
    World world({"..#~."});
    world.Enter(1, 0);
    // The airship shares the party's tile: it is boarded from where the party stands, not from the
    // tile it faces.
    place(world.airship, 1, 0);
    press(world, TMultiInput::Decide);
    EXPECT_EQ(world.party.VehicleType, 3);
    EXPECT_EQ(world.party.Flying, 1);
    EXPECT_EQ(world.airship.Ascent, 256);
    int frames = 0;
    // Ascent is the height still to climb: it runs from 256 to 0 in 32 frames, which is 8 a frame.
    while (world.airship.Ascent > 0 && frames < 100) {
        world.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 32);
    // The first step crosses the wall at column 2, the second ends over the water at column 3.
    walk(world, 6);
    walk(world, 6);
    EXPECT_EQ(world.party.X, 3);
    EXPECT_EQ(world.airship.X, 3);

    press(world, TMultiInput::Decide); // over water: down, then up again
    settle(world);
    EXPECT_EQ(world.party.Flying, 1);
    EXPECT_EQ(world.airship.Ascent, 0);

    // Column 4 is land, so the same key now ends the flight.
    walk(world, 6);
    press(world, TMultiInput::Decide);
    settle(world);
    EXPECT_EQ(world.party.Flying, 0);
    EXPECT_EQ(world.party.Aboard, 0);
    EXPECT_EQ(world.party.VehicleType, 0);
    EXPECT_EQ(world.party.Facing, Down);
    EXPECT_EQ(world.airship.X, 4);
    EXPECT_EQ(world.airship.Flying, 0);
}

TEST(WorldVehicle, ForceLeaveSetsThePartyDownWhereItStands)
{
    World world({"..~.."});
    world.Enter(1, 0);
    place(world.boat, 2, 0);
    world.party.Direction = world.party.Facing = Right;
    press(world, TMultiInput::Decide);
    settle(world);
    // No frame runs after this call, so everything below has to be changed by the call itself,
    // without a leaving step.
    world.party.ForceLeave();
    EXPECT_EQ(world.party.Aboard, 0);
    EXPECT_EQ(world.party.VehicleType, 0);
    EXPECT_EQ(world.party.MoveSpeed, 4);
    EXPECT_EQ(world.boat.Facing, Left);
}

TEST(WorldVehicle, TerrainDamageHurtsOnFootAndFlashes)
{
    // The comma is the damaging terrain, at column 1.
    World world({".,."});
    world.Enter(0, 0);
    walk(world, 6);
    EXPECT_EQ(world.services.damage, 3);
    EXPECT_EQ(world.services.log.back(), "flash");
    EXPECT_EQ(world.services.steps, 1);
}

TEST(WorldEncounter, RolledOnAStepAndStartedAtTheNextIdleFrame)
{
    World world({"....."});
    world.tree.Item(1).EncounterSteps = 10;
    world.tree.Item(1).Encounters.Item(1).Troop = 3;
    // The result is dropped; the call is there for the entry of troop 3, the one the map's
    // encounter names.
    world.database.MonGroup.Item(3);
    world.Enter(0, 0);
    // A draw of 0 is below the chance of every counter, so this roll is sure to meet.
    world.services.randomValue = 0;
    walk(world, 6);
    EXPECT_EQ(world.party.EncounterPending, 1);
    EXPECT_TRUE(world.services.battles.empty());
    world.Frame();
    EXPECT_EQ(world.party.EncounterPending, 0);
    ASSERT_EQ(world.services.battles.size(), 1u);
    EXPECT_EQ(world.services.battles[0], 3);
    EXPECT_EQ(world.party.EncounterCounter, 0);
}

TEST(WorldEncounter, NoRollWithoutStepsWhileFlyingOrWithCtrlInTestPlay)
{
    struct {
        int32_t steps;
        bool flying, ctrl;
    } cases[] = {{0, false, false}, {10, true, false}, {10, false, true}};
    // Each row has one reason for no encounter: no step rate, flying, or Ctrl held in test play.
    for (auto c : cases) {
        World world({"....."});
        world.tree.Item(1).EncounterSteps = c.steps;
        world.tree.Item(1).Encounters.Item(1).Troop = 1;
        world.Enter(0, 0);
        // The flag is set directly, without an airship, so nothing else about a flight plays a
        // part.
        world.party.Flying = c.flying;
        world.services.testPlay = c.ctrl;
        world.services.pressed = c.ctrl ? TMultiInput::Ctrl : 0;
        walk(world, 6);
        walk(world, 6);
        EXPECT_TRUE(world.services.battles.empty()) << c.steps << c.flying << c.ctrl;
        EXPECT_EQ(world.party.EncounterPending, 0);
    }
}

TEST(WorldEncounter, TheChanceGrowsWithTheCounter)
{
    // S = 10 and the normal rate 100: the step adds 100 to the counter, and a draw below
    // 1000 · factor meets (factor 1/2S, 1/1.5S, 1/1.2S, 1.2/S, 1.5/S as the counter grows).
    struct {
        int32_t counter;
        int32_t draw;
        bool meets;
    } cases[] = {{0, 49, true},    {0, 50, false},    {250, 66, true},    {250, 67, false},  {400, 83, true},
                 {400, 84, false}, {1000, 119, true}, {1000, 120, false}, {2000, 149, true}, {2000, 150, false}};
    // The rows come in pairs around a limit. With counter 250 the factor is 1/15 and the limit
    // 66.7, so 66 meets and 67 does not; with counter 1000 it is 1.2/10 and exactly 120, and a
    // draw of 120 misses.
    for (auto c : cases) {
        World world({"....."});
        world.tree.Item(1).EncounterSteps = 10;
        world.Enter(0, 0);
        world.party.EncounterCounter = c.counter;
        world.services.randomValue = c.draw;
        world.services.direction = 6;
        // One frame is enough, as the roll is made when the step starts. The map has no troop set
        // here: the pending flag depends on the roll alone.
        world.Frame();
        EXPECT_EQ(world.party.EncounterPending, c.meets ? 1 : 0) << c.counter << " " << c.draw;
    }
}

TEST(WorldPan, PanMovesTowardItsTargetAndStopsAtTheMapEdge)
{
    // At 40 by 30 tiles the map is larger than the picture, so there is room to scroll around the
    // middle.
    World world(std::vector<std::string>(30, std::string(40, '.')));
    world.Enter(20, 15);
    const int32_t scroll = world.state.ScrollX;
    world.party.StartPan(1, 2, 4); // two tiles right at speed 4
    // Two tiles are 512 units, covered at 32 a frame in 16 frames.
    EXPECT_EQ(world.party.PanFramesLeft(), 16);
    world.Frames(16);
    // PanX rests at 2304 and falls as the view moves right, while ScrollX grows by the same 512.
    EXPECT_EQ(world.party.PanX, 2304 - 512);
    EXPECT_EQ(world.state.ScrollX, scroll + 512);
    // At the left edge the scroll cannot follow, so the pan stays.
    world.Enter(0, 0);
    world.party.StartPan(3, 2, 4);
    // More frames than the 16 the pan needs, so a pan that had moved at all would show.
    world.Frames(20);
    EXPECT_EQ(world.party.PanX, 2304);
    EXPECT_EQ(world.party.PanFramesLeft(), 16);
}
