#include "runtime/script/ScriptCommands.h"
#include "runtime/script/ScriptMapWorld.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/LGD_Teleport.h"
#include "tests/script/ScriptTestGame.h"
#include "tests/world/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

// The field's side as the commands see it: the world's map state, a system and a teleport list
// of its own, and a log of transfers and transitions. A transfer moves the player character.
class FakeMapWorld : public TLcfScriptMapWorld {
public:
    explicit FakeMapWorld(TLcfgMap& map) : m_map(map) { SetScriptMapWorld(this); }
    ~FakeMapWorld() override { SetScriptMapWorld(nullptr); }

    TLcfgMap* Map() const override { return &m_map; }
    TLcfgSystem* System() const override { return &system; }
    TLcfgTeleport* Teleport() const override { return &teleport; }
    void RequestTransfer(int32_t map, int32_t x, int32_t y) override
    {
        log.push_back("request " + std::to_string(map) + " " + std::to_string(x) + " " + std::to_string(y));
        pending = {map, x, y};
    }
    void PerformTransfer() override
    {
        log.push_back("perform");
        m_map.Party()->MapId = pending[0];
        m_map.Party()->X = pending[1];
        m_map.Party()->Y = pending[2];
    }
    void RequestPartyMove(int32_t map, int32_t x, int32_t y) override
    {
        log.push_back("move " + std::to_string(map) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    bool ScreenVisible() const override { return visible; }
    void EraseScreen(int32_t transition) override { log.push_back("erase " + std::to_string(transition)); }
    void ShowScreen(int32_t transition) override { log.push_back("show " + std::to_string(transition)); }
    void CloseMessage() override { log.push_back("close"); }

    mutable TLcfgSystem system;
    mutable TLcfgTeleport teleport;
    std::vector<std::string> log;
    std::array<int32_t, 3> pending{};
    bool visible = true;

private:
    TLcfgMap& m_map;
};

class MapCommandsTest : public ::testing::Test {
protected:
    MapCommandsTest()
    {
        world.AddEvent(3, 1, 1);
        world.AddEvent(5, 4, 2);
        world.Enter(2, 1);
        world.party.MapId = 1;
        game.map = &world.state;
        scripter.StartScript(5, MakeScript({{0, 0}}));
    }

    void run(int32_t code, std::vector<int32_t> params, std::string text = {})
    {
        TLcfEventScriptLine line;
        line.Code = code;
        line.Parameters.assign(params.begin(), params.end());
        line.Text = std::move(text);
        TLcfScriptHandler handler = ScriptCommands().Find(code);
        ASSERT_NE(handler, nullptr) << code;
        handler(scripter, scripter.CurrentFrame(), line);
    }

    ScriptTestGame game;
    worldtest::World world{{"......", "......", "......"}};
    FakeMapWorld field{world.state};
    TLcfgScripter scripter;
};

} // namespace

TEST_F(MapCommandsTest, ATransferInTheMapInterpreterHappensAtOnceAndForgetsTheEvent)
{
    run(10810, {1, 3, 2});
    EXPECT_EQ(field.log, (std::vector<std::string>{"request 1 3 2", "perform"}));
    EXPECT_EQ(scripter.CurrentEventId(), 5); // the same map: the script still belongs to its event

    run(10810, {7, 0, 0});
    EXPECT_EQ(scripter.CurrentEventId(), 0);
    // An erase-event later in the script finds no event.
    run(12320, {});
    EXPECT_EQ(world.Event(5).Active, 1);
}

TEST_F(MapCommandsTest, AParallelProcessOnlyRequestsTheTransfer)
{
    TLcfgRegularScripter parallel;
    parallel.StartScript(5, MakeScript({{0, 0}}));
    TLcfEventScriptLine line;
    line.Code = 10830;
    line.Parameters = TLcfScriptParams{1, 2, 3};
    game.variables = {{1, 9}, {2, 4}, {3, 0}};
    ScriptCommands().Find(10830)(parallel, parallel.CurrentFrame(), line);
    EXPECT_EQ(field.log, (std::vector<std::string>{"request 9 4 0"}));
}

TEST_F(MapCommandsTest, LocationsOfThePlayerAndEvents)
{
    run(10820, {11, 12, 13});
    EXPECT_EQ(game.variables[11], 1);
    EXPECT_EQ(game.variables[12], 2);
    EXPECT_EQ(game.variables[13], 1);

    game.variables[20] = 5;
    game.variables[21] = 0;
    run(10860, {3, 1, 20, 21});
    EXPECT_EQ(world.Event(3).X, 5);
    EXPECT_EQ(world.Event(3).Y, 0);
    run(10870, {3, 10005});
    EXPECT_EQ(world.Event(3).X, 4);
    EXPECT_EQ(world.Event(5).X, 5);
    EXPECT_EQ(world.Event(5).Y, 0);

    run(10920, {0, 4, 2, 30});
    EXPECT_EQ(game.variables[30], 3);
    run(10910, {0, 0, 0, 31});
    EXPECT_EQ(game.variables[31], world.state.TerrainAt(0, 0));

    run(12320, {});
    EXPECT_EQ(world.Event(5).Active, 0);
    EXPECT_ANY_THROW(run(10860, {44, 0, 1, 1}));
}

TEST_F(MapCommandsTest, MoveRoutesGoToTheRiderAndHaltStopsThemAll)
{
    // Route bytes: two moves up (code 0) and one right (code 1).
    run(11330, {3, 4, 0, 1, 0, 0, 1});
    TLcfgCharacter& event = world.Event(3);
    EXPECT_TRUE(event.ForcedRouteActive);
    EXPECT_EQ(event.ForcedRoute.Count(), 3);
    EXPECT_EQ(event.ForcedRoute.Repeat, 0);
    EXPECT_EQ(event.ForcedRoute.Skip, 1);

    world.party.VehicleType = TLcfgShip::kAirship;
    run(11330, {10004, 4, 1, 0, 2});
    EXPECT_TRUE(world.party.ForcedRouteActive);
    EXPECT_FALSE(world.airship.ForcedRouteActive);

    run(11340, {});
    EXPECT_EQ(scripter.WaitingForRoutes, 1);
    run(11350, {});
    EXPECT_FALSE(event.ForcedRouteActive);
    EXPECT_FALSE(world.party.ForcedRouteActive);
}

TEST_F(MapCommandsTest, HeroVisibilityFlashAndPan)
{
    run(11310, {0});
    EXPECT_EQ(world.party.Hidden, 1);
    run(11310, {1});
    EXPECT_EQ(world.party.Hidden, 0);

    run(11320, {3, 31, 0, 0, 20, 5, 1});
    EXPECT_EQ(world.Event(3).FlashRed, 31);
    EXPECT_EQ(world.Event(3).FlashLevel, 20.0);
    EXPECT_EQ(world.Event(3).FlashFrames, 30);
    EXPECT_EQ(scripter.WaitFrames, 30);

    run(11060, {0});
    EXPECT_EQ(world.party.CameraFollows, 0);
    run(11060, {2, 1, 3, 4, 1});
    EXPECT_EQ(scripter.WaitFrames, world.party.PanFramesLeft());
    EXPECT_GT(scripter.WaitFrames, 0);
}

TEST_F(MapCommandsTest, MapRulesAndTeleports)
{
    run(11740, {25});
    EXPECT_EQ(world.state.EncounterStepsOverride, 25);
    run(11710, {1});
    EXPECT_EQ(world.state.ChipsetOverride, 1);
    run(11750, {0, 3, 7});
    EXPECT_EQ(world.state.LowerSubstitution[3], 7);
    run(11720, {1, 0, 1, -2, 0, 0}, "stars");
    EXPECT_EQ(world.state.PanoramaName, "stars");
    EXPECT_EQ(world.state.PanoramaSpeedX, -2);

    run(11810, {0, 4, 10, 11, 1, 6});
    ASSERT_NE(field.teleport.Find(4), nullptr);
    EXPECT_EQ(field.teleport.Find(4)->DestX, 10);
    run(11810, {1, 4});
    EXPECT_EQ(field.teleport.Find(4), nullptr);
    run(11830, {2, 3, 4, 1, 9});
    EXPECT_EQ(field.teleport.Escape().DestMap, 2);
    EXPECT_EQ(field.teleport.Escape().ArrivalSwitchId, 9);
    run(11820, {0});
    EXPECT_EQ(field.system.TeleportAllowed, 0);
    run(11840, {0});
    EXPECT_EQ(field.system.EscapeAllowed, 0);
}

TEST_F(MapCommandsTest, EraseAndShowScreenWithTheirTransitions)
{
    field.system.SetSystemTransition(TLcfgSystem::Transition::TeleportErase, 7);
    field.system.SetSystemTransition(TLcfgSystem::Transition::TeleportShow, 9);
    run(11010, {-1});
    run(11020, {3});
    field.visible = false;
    run(11010, {2}); // already erased: only the window closes
    run(11020, {-1});
    EXPECT_EQ(field.log, (std::vector<std::string>{"close", "erase 7", "close", "show 3", "close", "close", "show 9"}));
}

TEST_F(MapCommandsTest, VehicleLocationMovesTheRiderAndTheSpriteOverride)
{
    run(10850, {1, 0, 1, 4, 2});
    EXPECT_EQ(world.ship.X, 4);
    EXPECT_EQ(world.ship.Y, 2);
    EXPECT_EQ(world.ship.MapId, 1);

    world.party.VehicleType = TLcfgShip::kBoat;
    run(10850, {0, 0, 1, 5, 1});
    EXPECT_EQ(world.party.X, 5);
    EXPECT_EQ(world.party.Y, 1);

    run(10650, {2, 3}, "balloon");
    EXPECT_EQ(world.airship.SpriteOverrideName, "balloon");
    EXPECT_EQ(world.airship.SpriteOverrideIndex, 3);
}

// Riding a vehicle to another map goes as a transfer does. In the map interpreter the map loads
// at once and the script goes on owned by no event, so an erase-event later in it leaves alone
// the new map's event of the same id; a parallel process asks the field to move the player.
TEST_F(MapCommandsTest, RidingToAnotherMapGoesAsATransferDoes)
{
    world.party.VehicleType = TLcfgShip::kBoat;
    world.party.Aboard = 1;
    TLcfgRegularScripter parallel;
    parallel.StartScript(3, MakeScript({{0, 0}}));
    const auto command = [](TLcfgBaseScripter& interpreter, int32_t code, TLcfScriptParams params) {
        TLcfEventScriptLine line;
        line.Code = code;
        line.Parameters = std::move(params);
        ScriptCommands().Find(code)(interpreter, interpreter.CurrentFrame(), line);
    };

    command(scripter, 10850, {0, 0, 1, 5, 1});
    EXPECT_EQ(world.party.X, 5);
    EXPECT_EQ(scripter.CurrentEventId(), 5); // the same map: the script still belongs to its event

    command(scripter, 10850, {0, 0, 7, 2, 1});
    EXPECT_EQ(world.party.MapId, 7);
    EXPECT_EQ(world.boat.MapId, 7);
    EXPECT_EQ(scripter.CurrentEventId(), 0);
    command(scripter, 12320, {});
    EXPECT_EQ(world.Event(5).Active, 1);

    // A parallel process only asks, as for a transfer: the load would destroy the events, and
    // with them the interpreter of the event that runs it.
    command(parallel, 10850, {0, 0, 8, 3, 0});
    EXPECT_EQ(field.log, (std::vector<std::string>{"move 8 3 0"}));
    EXPECT_EQ(world.party.MapId, 7);
    EXPECT_EQ(parallel.CurrentEventId(), 3);
    // On the same map it moves at once.
    command(parallel, 10850, {0, 0, 7, 4, 0});
    EXPECT_EQ(world.party.X, 4);
    EXPECT_EQ(field.log.size(), 1U);
}

// Placing the player character or a vehicle by the event-location and swap commands keeps them
// on the player character's map; an event carries no map of its own.
TEST_F(MapCommandsTest, EventLocationAndSwapKeepThePlayerAndVehiclesOnThisMap)
{
    world.ship.MapId = 1;
    struct Case {
        const char* what;
        int32_t code;
        std::vector<int32_t> params;
        TLcfgCharacter* moved;
        int32_t mapId, x, y;
    };
    const Case cases[] = {
        {"the player character by event location", 10860, {10001, 0, 4, 1}, &world.party, 1, 4, 1},
        {"the ship by event location", 10860, {10003, 0, 0, 2}, &world.ship, 1, 0, 2},
        {"an event by event location", 10860, {3, 0, 2, 2}, &world.Event(3), 0, 2, 2},
        {"the player character swapped with an event", 10870, {3, 10001}, &world.party, 1, 2, 2},
    };
    for (const Case& c : cases) {
        run(c.code, c.params);
        EXPECT_EQ(c.moved->MapId, c.mapId) << c.what;
        EXPECT_EQ(c.moved->X, c.x) << c.what;
        EXPECT_EQ(c.moved->Y, c.y) << c.what;
    }
    // The swap's other half: the event stands where the player character stood.
    EXPECT_EQ(world.Event(3).X, 4);
    EXPECT_EQ(world.Event(3).Y, 1);
    EXPECT_EQ(world.Event(3).MapId, 0);
}

// Numbers outside what a command knows: a vehicle beyond the airship moves nothing, and the
// terrain off the map is none.
TEST_F(MapCommandsTest, UnknownVehiclesAndPositionsOffTheMap)
{
    const int32_t boatX = world.boat.X, airshipX = world.airship.X;
    run(10850, {3, 0, 1, 4, 2});
    run(10850, {-1, 0, 1, 4, 2});
    EXPECT_EQ(world.boat.X, boatX);
    EXPECT_EQ(world.airship.X, airshipX);

    const struct {
        int32_t x, y, terrain;
    } positions[] = {{0, 0, 1}, {5, 2, 1}, {-1, 0, 0}, {6, 0, 0}, {0, 3, 0}, {0, -5, 0}};
    for (const auto& p : positions) {
        game.variables[40] = -7;
        run(10910, {0, p.x, p.y, 40});
        EXPECT_EQ(game.variables[40], p.terrain) << p.x << "," << p.y;
    }
}

// A pan of any length is held within the pan's range instead of overflowing, and its wait is as
// long as the pan can go.
TEST_F(MapCommandsTest, APanOfAnyLengthStaysInRange)
{
    const struct {
        int32_t direction, tiles;
        int32_t TLcfgParty::*target;
        int32_t expected;
    } cases[] = {
        {0, INT32_MAX, &TLcfgParty::PanTargetY, INT32_MAX}, {2, INT32_MAX, &TLcfgParty::PanTargetY, INT32_MIN},
        {3, INT32_MAX, &TLcfgParty::PanTargetX, INT32_MAX}, {1, INT32_MAX, &TLcfgParty::PanTargetX, INT32_MIN},
        {1, INT32_MIN, &TLcfgParty::PanTargetX, INT32_MAX},
    };
    for (const auto& c : cases) {
        run(11060, {3, 0, 0, 6, 0});
        run(11060, {2, c.direction, c.tiles, 6, 1});
        EXPECT_EQ(world.party.*c.target, c.expected) << c.direction;
        EXPECT_EQ(scripter.WaitFrames, world.party.PanFramesLeft()) << c.direction;
        EXPECT_GT(scripter.WaitFrames, 1 << 20) << c.direction;
    }
}
