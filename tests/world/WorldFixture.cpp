/*
 * Builds a small one-map game in memory from rows of characters and runs it frame by frame against
 * fake services. The constructor fills the chipset, the terrain and the map cells, connects them
 * to the map state and enters the map once. Events and scripts are then written to the map file
 * only, so a test has to add them first and call Enter again before it looks at them or runs
 * frames.
 */
#include "tests/world/WorldFixture.h"

namespace worldtest {

namespace {
// Any character not listed, such as '.', gives plain floor.
int32_t lowerTile(char c)
{
    switch (c) {
    case '~':
        return kWater;
    case '=':
        return kSea;
    case '#':
        return kWall;
    case ',':
        return kPoison;
    default:
        return kFloor;
    }
}

int32_t upperTile(char c)
{
    switch (c) {
    case 'T':
        return kBlock;
    case 'C':
        return kCounter;
    case '^':
        return kAbove;
    case 'v':
        return kOneWay;
    default:
        return kNoUpper;
    }
}

// Index of a plain lower tile (5000 + n) in the chipset's tables.
size_t lowerIndex(int32_t tile)
{
    return static_cast<size_t>(TLcfChipSetItem::IndexOf(tile).Index);
}
} // namespace

// The first lower row sets the width, so there must be at least one row and the others must not be
// shorter. The upper rows may be fewer, but each one given needs the full width.
World::World(const std::vector<std::string>& lower, const std::vector<std::string>& upper, uint8_t wrap)
{
    TLcfChipSetItem& chipSet = database.ChipSet.Item(1);
    using P = TLcfChipSetItem::Passage;
    // Everything passes first and the exceptions follow, so floor and poison stay walkable.
    chipSet.LowerFlags.fill(P::PassAll);
    chipSet.LowerFlags[lowerIndex(kWater)] = 0;
    chipSet.LowerFlags[lowerIndex(kSea)] = 0;
    chipSet.LowerFlags[lowerIndex(kWall)] = 0;
    // The terrain numbers 1 to 4 are the numbers of the ground items set up below.
    chipSet.Terrain.fill(1);
    chipSet.Terrain[lowerIndex(kWater)] = 2;
    chipSet.Terrain[lowerIndex(kSea)] = 3;
    chipSet.Terrain[lowerIndex(kPoison)] = 4;
    chipSet.UpperFlags.fill(P::PassAll | P::Above);
    chipSet.UpperFlags[1] = 0;
    chipSet.UpperFlags[2] = P::Counter;
    chipSet.UpperFlags[3] = P::PassAll | P::Above;
    // Passable only up and down, so walking sideways is blocked here.
    chipSet.UpperFlags[4] = P::PassDown | P::PassUp;

    TLcfGroundItem& grass = database.Ground.Item(1);
    grass.AirshipLands = 1;
    TLcfGroundItem& water = database.Ground.Item(2);
    // The boat passes only this terrain, while the ship also passes terrain 3.
    water.BoatPasses = water.ShipPasses = 1;
    water.AirshipLands = 0;
    TLcfGroundItem& sea = database.Ground.Item(3);
    sea.ShipPasses = 1;
    sea.AirshipLands = 0;
    TLcfGroundItem& poison = database.Ground.Item(4);
    poison.Damage = 3;
    database.System.VehicleSheet = {"Boat", "Ship", "Airship"};

    file.Width = static_cast<int32_t>(lower.front().size());
    file.Height = static_cast<int32_t>(lower.size());
    file.Wrap = wrap;
    file.Lower.Resize(file.Width, file.Height);
    file.Upper.Resize(file.Width, file.Height);
    for (int32_t y = 0; y < file.Height; ++y) {
        for (int32_t x = 0; x < file.Width; ++x) {
            file.Lower.SetCell(x, y,
                               static_cast<int16_t>(lowerTile(lower[static_cast<size_t>(y)][static_cast<size_t>(x)])));
            const char up =
                y < static_cast<int32_t>(upper.size()) ? upper[static_cast<size_t>(y)][static_cast<size_t>(x)] : ' ';
            file.Upper.SetCell(x, y, static_cast<int16_t>(upperTile(up)));
        }
    }
    // The map's number must match the tree entry below and the MapId that Enter sets.
    file.SetNumber(1);
    tree.Item(1).EncounterSteps = 0;

    state.Connect(file, tree, database);
    state.ConnectCharacters(party, boat, ship, airship);
    state.SetServices(&services);
    Enter(0, 0);
}

// Changes the map file only. The returned page can be altered further before the next Enter.
TLcfEventPageItem& World::AddEvent(int32_t id, int32_t x, int32_t y, uint8_t layer, uint8_t trigger)
{
    TLcfEventItem& event = file.Events.Item(id);
    event.X = x;
    event.Y = y;
    TLcfEventPageItem& page = *event.Pages.ItemAt(0);
    page.Layer = layer;
    page.Trigger = trigger;
    page.CharSetName = "Person";
    return page;
}

void World::GiveScript(TLcfEventPageItem& page)
{
    page.Script.Clear();
    TLcfEventScriptLine line;
    line.Code = 10110; // a message line
    line.Text = "hello";
    page.Script.AddLine(line);
    page.Script.AddLine(TLcfEventScriptLine{});
}

void World::Enter(int32_t x, int32_t y)
{
    party.MapId = 1;
    party.X = x;
    party.Y = y;
    // The map and the position are set first, because loading goes by the party's current map.
    state.LoadCurrentMap(true);
}

void World::Frame()
{
    // All marks are cleared before the first update. Clearing them in the loop below could wipe
    // the mark of a character already updated in this frame.
    for (int32_t i = 0; i < state.CharacterCount(); ++i) {
        state.CharacterAt(i)->UpdatedThisFrame = 0;
    }
    for (int32_t i = 0; i < state.CharacterCount(); ++i) {
        state.CharacterAt(i)->Update();
    }
}

} // namespace worldtest
