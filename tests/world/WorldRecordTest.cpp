// The saved records of the world: which chunks a fresh record writes, round trips, load rules.
#include <gtest/gtest.h>

#include "runtime/catalog/CatalogStream.h"
#include "tests/world/WorldFixture.h"

using namespace worldtest;

namespace {
std::vector<uint8_t> saved(TCatalogObject& record)
{
    TCatalogWriter writer;
    record.SaveToStream(writer);
    return writer.Take();
}

// The chunk ids of a saved record, in order.
std::vector<int32_t> chunkIds(const std::vector<uint8_t>& bytes)
{
    std::vector<int32_t> ids;
    TCatalogReader reader(bytes);
    for (;;) {
        const int32_t id = static_cast<int32_t>(reader.ReadNumber());
        if (id == 0) {
            return ids;
        }
        ids.push_back(id);
        reader.Skip(reader.ReadNumber());
    }
}

void load(TCatalogObject& record, const std::vector<uint8_t>& bytes)
{
    TCatalogReader reader(bytes);
    record.LoadFromStream(reader);
}

const std::vector<int32_t> kCharacterAlways = {11, 12, 13, 21, 22, 33, 35, 37, 41};
} // namespace

TEST(WorldRecord, FreshRecordsWriteOnlyTheirAlwaysChunks)
{
    World world({"..."});
    EXPECT_EQ(chunkIds(saved(world.party)), kCharacterAlways);
    std::vector<int32_t> vehicle = kCharacterAlways;
    EXPECT_EQ(chunkIds(saved(world.boat)), vehicle);
    TLcfgMap empty;
    EXPECT_EQ(chunkIds(saved(empty)), (std::vector<int32_t>{11, 21, 22}));
}

TEST(WorldRecord, ResetValues)
{
    World world({"..."});
    EXPECT_EQ(world.party.MoveSpeed, 4);
    EXPECT_EQ(world.party.SavedSpeed, 4);
    EXPECT_EQ(world.party.PanX, 2304);
    EXPECT_EQ(world.party.PanY, 1792);
    EXPECT_EQ(world.party.CameraFollows, 1);
    EXPECT_EQ(world.party.Direction, 2);
    EXPECT_EQ(world.boat.MoveSpeed, 4);
    EXPECT_EQ(world.ship.MoveSpeed, 4);
    EXPECT_EQ(world.airship.MoveSpeed, 5);
    EXPECT_EQ(world.airship.Facing, 3);
    EXPECT_EQ(world.airship.VehicleKind, 3);
    EXPECT_EQ(world.state.EncounterStepsOverride, -1);
    EXPECT_EQ(world.state.LowerSubstitution[143], 143);
    TLcfgCharacter& c = world.party;
    EXPECT_EQ(c.FlashRed, 100);
    EXPECT_EQ(c.AnimFrame, 1);
    EXPECT_EQ(c.MoveFrequency, 2);
    EXPECT_EQ(c.Layer, 1);
}

TEST(WorldRecord, VehicleResetTakesTheTreeStartAndTheDatabaseSprite)
{
    World world({"..."});
    world.tree.StartPosition.ShipMap = 1;
    world.tree.StartPosition.ShipX = 2;
    world.tree.StartPosition.ShipY = 0;
    world.database.System.VehicleIndex[1] = 5;
    world.ship.Clear();
    EXPECT_EQ(world.ship.MapId, 1);
    EXPECT_EQ(world.ship.X, 2);
    EXPECT_EQ(world.ship.SpriteName, "Ship");
    EXPECT_EQ(world.ship.SpriteIndex, 5);
    // An override equal to the database's sprite is no override.
    world.ship.SetVehicleSprite("Ship", 5);
    EXPECT_TRUE(world.ship.SpriteOverrideName.empty());
    world.ship.SetVehicleSprite("Raft", 2);
    EXPECT_EQ(world.ship.SpriteName, "Raft");
    const std::vector<uint8_t> bytes = saved(world.ship);
    world.ship.Clear();
    load(world.ship, bytes);
    EXPECT_EQ(world.ship.SpriteName, "Raft");
    EXPECT_EQ(world.ship.SpriteIndex, 2);
}

TEST(WorldRecord, CharacterRoundTripResavesByteForByte)
{
    World world({"....."});
    TLcfgParty& party = world.party;
    party.X = 3;
    party.Direction = 5;
    party.Facing = 1;
    party.Transparency = 2;
    party.FlashLevel = 12.5;
    party.SpriteName = "Hero";
    party.Boarding = 1;
    party.EncounterCounter = 321;
    TLcfMoveRoute route;
    route.AddCommand(RouteCommand(1));
    route.AddCommand(RouteCommand(23));
    party.ForceMoveRoute(route, 4);
    const std::vector<uint8_t> bytes = saved(party);
    TLcfgParty copy;
    load(copy, bytes);
    EXPECT_EQ(copy.X, 3);
    EXPECT_EQ(copy.Direction, 5);
    EXPECT_EQ(copy.FlashLevel, 12.5);
    EXPECT_EQ(copy.SpriteName, "Hero");
    EXPECT_EQ(copy.EncounterCounter, 321);
    EXPECT_EQ(copy.ForcedRoute.Count(), 2);
    EXPECT_EQ(copy.ForcedRouteActive, 1);
    EXPECT_EQ(saved(copy), bytes);
}

TEST(WorldRecord, PartyLoadReloadsItsMapAndStoresSaveCounts)
{
    World world({"....."});
    world.file.SaveCount = 7;
    world.database.System.SaveCount = 9;
    world.party.X = 4;
    const std::vector<uint8_t> bytes = saved(world.party);
    EXPECT_EQ(world.party.MapSaveCount, 7);
    EXPECT_EQ(world.party.DatabaseSaveCount, 9);
    const int loads = world.services.mapLoads;
    load(world.party, bytes);
    EXPECT_EQ(world.services.mapLoads, loads + 1);
    EXPECT_EQ(world.party.X, 4);
}

TEST(WorldRecord, SavedEventsApplyOnlyToTheSameVersionOfTheMap)
{
    World world({"....."});
    world.AddEvent(1, 0, 0);
    world.Enter(4, 0);
    world.Event(1).X = 3;
    world.Event(1).StartRequested = 1;
    world.party.MapSaveCount = world.file.SaveCount;
    const std::vector<uint8_t> bytes = saved(world.state);

    for (bool sameVersion : {true, false}) {
        world.Enter(4, 0);
        world.party.MapSaveCount = sameVersion ? world.file.SaveCount : world.file.SaveCount + 1;
        world.state.ScrollX = 99;
        load(world.state, bytes);
        EXPECT_EQ(world.Event(1).X, sameVersion ? 3 : 0) << sameVersion;
        EXPECT_EQ(world.Event(1).StartRequested, sameVersion ? 1 : 0) << sameVersion;
        // The rest of the record is read either way.
        EXPECT_EQ(world.state.ScrollX, 0);
        // A loaded event finds its page again.
        EXPECT_EQ(world.Event(1).CurrentPageId(), 1);
    }
}

TEST(WorldRecord, EventRecordCarriesItsParallelInterpreter)
{
    World world({"....."});
    world.AddEvent(1, 2, 0);
    world.Enter(0, 0);
    TLcfgEventItem& event = world.Event(1);
    // The interpreter of a parallel script that waits for its message, as a save holds it.
    TLcfgRegularScripter waiting;
    waiting.WaitingForMessage = 1;
    const std::vector<uint8_t> interpreter = saved(waiting);
    TCatalogBaseItem& record = event;
    std::vector<uint8_t> bytes = saved(record);
    // A fresh event writes its idle interpreter last.
    TLcfgRegularScripter idle;
    const std::vector<uint8_t> idleBytes = saved(idle);
    ASSERT_GE(bytes.size(), idleBytes.size() + 3);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 1 - static_cast<std::ptrdiff_t>(idleBytes.size()), bytes.end() - 1),
              idleBytes);
    bytes.resize(bytes.size() - 2 - idleBytes.size());
    bytes.push_back(static_cast<uint8_t>(interpreter.size()));
    bytes.insert(bytes.end(), interpreter.begin(), interpreter.end());
    bytes.push_back(0);
    load(record, bytes);
    EXPECT_EQ(event.ParallelInterpreter.WaitingForMessage, 1);
    EXPECT_EQ(saved(record), bytes);
}

TEST(WorldRecord, LoadedEventKeepsFieldsSetBackToTheCharacterDefault)
{
    // A move route may set a field to the character default, which the save leaves out; the
    // page's own value must not come back in its place on load.
    struct Case {
        const char* name;
        void (*setPage)(TLcfEventPageItem&);
        void (*setDefault)(TLcfgEventItem&);
        int32_t (*field)(const TLcfgEventItem&);
        int32_t pageValue;
        int32_t defaultValue;
    };
    const Case cases[] = {
        {"move frequency", [](TLcfEventPageItem& page) { page.MoveFrequency = 3; },
         [](TLcfgEventItem& event) { event.MoveFrequency = 2; },
         [](const TLcfgEventItem& event) { return event.MoveFrequency; }, 3, 2},
        {"transparency", [](TLcfEventPageItem& page) { page.Transparent = 1; },
         [](TLcfgEventItem& event) { event.Transparency = 0; },
         [](const TLcfgEventItem& event) { return event.Transparency; }, 3, 0},
        {"overlap forbidden", [](TLcfEventPageItem& page) { page.NoOverlap = 1; },
         [](TLcfgEventItem& event) { event.OverlapForbidden = 0; },
         [](const TLcfgEventItem& event) { return int32_t{event.OverlapForbidden}; }, 1, 0},
        {"facing locked", [](TLcfEventPageItem& page) { page.AnimationType = 2; },
         [](TLcfgEventItem& event) { event.FacingLocked = 0; },
         [](const TLcfgEventItem& event) { return int32_t{event.FacingLocked}; }, 1, 0},
    };
    for (const Case& c : cases) {
        const auto build = [&c](World& world) {
            c.setPage(world.AddEvent(1, 2, 0));
            world.Enter(4, 0);
            world.party.MapSaveCount = world.file.SaveCount;
        };
        World world({"....."});
        build(world);
        ASSERT_EQ(c.field(world.Event(1)), c.pageValue) << c.name;
        c.setDefault(world.Event(1));
        const std::vector<uint8_t> bytes = saved(world.state);

        World fresh({"....."});
        build(fresh);
        load(fresh.state, bytes);
        EXPECT_EQ(fresh.Event(1).CurrentPageId(), 1) << c.name;
        EXPECT_EQ(c.field(fresh.Event(1)), c.defaultValue) << c.name;
        EXPECT_EQ(saved(fresh.state), bytes) << c.name;
    }
}
