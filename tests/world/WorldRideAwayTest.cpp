// An event's script takes the player character, riding the boat, to another map by the vehicle
// location command, run through the field's update. The new map's load makes the events anew,
// and with them the parallel interpreters they own.
#include <gtest/gtest.h>

#include "runtime/scenes/LS_Field.h"
#include "runtime/scenes/LS_FieldScriptWorld.h"
#include "runtime/script/Scripter.h"
#include "tests/scenes/SceneRig.h"
#include "tests/script/ScriptTestGame.h"
#include "tests/world/WorldFixture.h"

using namespace worldtest;

namespace {

struct MapWorldScope {
    explicit MapWorldScope(TLcfScriptMapWorld& world) { SetScriptMapWorld(&world); }
    ~MapWorldScope() { SetScriptMapWorld(nullptr); }
};

TLcfEventScriptLine line(int32_t code, TLcfScriptParams params)
{
    TLcfEventScriptLine l;
    l.Code = code;
    l.Parameters = std::move(params);
    return l;
}

} // namespace

// The map interpreter runs its script after the events' update and moves at once; an event's own
// parallel process would be destroyed by the load while it runs, so its move waits for the end
// of the update. Either way the player arrives within the frame, with no transfer's transitions,
// and the map interpreter's script no longer belongs to an event of the old map.
TEST(WorldRideAway, AnEventsScriptRidesTheBoatToAnotherMapWithinTheFieldFrame)
{
    struct Case {
        const char* what;
        uint8_t trigger;   // of event 1, whose page rides away
        bool mapRidesAway; // the map interpreter runs that page (else it waits in a script of event 1)
    };
    const Case cases[] = {
        {"the map interpreter", EventTrigger::Action, true},
        {"the event's own parallel process", EventTrigger::Parallel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world({"......", "......"});
        TLcfEventPageItem& page = world.AddEvent(1, 2, 0, 1, c.trigger);
        page.Script.Clear();
        page.Script.AddLine(line(10850, {0, 0, 7, 1, 1}));
        page.Script.AddLine(line(11410, {10}));
        page.Script.AddLine(TLcfEventScriptLine{});
        TLcfEventScriptList wait;
        wait.AddLine(line(11410, {10}));
        wait.AddLine(TLcfEventScriptLine{});
        world.Enter(0, 0);
        world.party.VehicleType = TLcfgShip::kBoat;
        world.party.Aboard = 1;
        ScriptTestGame game;
        game.map = &world.state;
        DisplayRig display;
        TLcfgScripter scripter;
        scripter.StartScript(1, c.mapRidesAway ? page.Script : wait);
        TLcfFieldScene field(display.draw, TLcfFieldParts{.Map = &world.state, .Scripter = &scripter});
        field.FadedIn = true;
        TLcfFieldScriptWorld fieldWorld(field);
        MapWorldScope scope(fieldWorld);
        const int loads = world.services.mapLoads;

        field.UpdateField();
        EXPECT_EQ(world.party.MapId, 7);
        EXPECT_EQ(world.party.X, 1);
        EXPECT_EQ(world.party.Y, 1);
        EXPECT_EQ(world.boat.MapId, 7);
        EXPECT_EQ(world.services.mapLoads, loads + 1);
        EXPECT_EQ(display.draw.Board().Brightness, 100);
        ASSERT_TRUE(scripter.IsRunning());
        EXPECT_EQ(scripter.CurrentEventId(), 0);
    }
}
