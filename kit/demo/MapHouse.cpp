/*
 * Draws the elder's house as a character sketch and turns it into a map with its events.
 * buildHouse() paints the sketch into a new map first, then looks up the markers with find() and
 * hangs an event on each spot, so moving a marker in the drawing moves its event too. The way out
 * needs a position from the town's sketch, while the town's builder reads one from here. Both go
 * through the sketch functions and not through each other's finished maps, so neither map has to
 * be built before the other.
 */
#include "kit/demo/Maps.h"

#include "kit/demo/Events.h"
#include "kit/demo/World.h"
#include "runtime/database/LD_Map.h"

namespace demo {

using namespace tiles;

// The elder's house: a cosy room with a carpet, a bed, a bookshelf of old books, a map of the
// island on the table and a chest the elder's wife lets the party open.
const MapSketch& houseSketch()
{
    // Built on the first call and then shared, so the returned reference stays valid for the other
    // map builders. 'b' and 'o' are furniture and event markers at once: a second bed or pot in
    // the drawing would make find() throw.
    static const MapSketch sketch(
        {
            "#############",
            "#WkkWWWWWWkW#",
            "#....:::....#",
            "#.B..:::.m..#",
            "#.b..:::....#",
            "#...........#",
            "#.o.......8.#",
            "#.....M.....#",
            "######.######",
            "######d######",
        },
        {
            {'#', {plain(WallTop)}},
            {'W', {plain(WoodWall)}},
            {'k', {plain(WoodWall), Bookshelf}},
            {'.', {plain(WoodFloor)}},
            {':', {autoGround(Carpet)}},
            {'B', {plain(WoodFloor), BedTop}},
            {'b', {plain(WoodFloor), BedBottom}},
            {'o', {plain(WoodFloor), Pot}},
            // Event places.
            {'m', {plain(WoodFloor)}}, // the map on the table
            {'8', {plain(WoodFloor)}}, // a chest
            {'M', {plain(WoodFloor)}}, // the elder's wife
            {'d', {plain(WoodFloor)}}, // the door out
        });
    return sketch;
}

std::unique_ptr<TLcfMap> buildHouse()
{
    const MapSketch& s = houseSketch();
    auto map = std::make_unique<TLcfMap>(MapId::ElderHouse);
    map->ChipSet = 1;
    s.paintInto(*map);
    // 'H' is at 6, 3 in the town, so leaving puts the party at 6, 4, one cell below the elder's
    // door and clear of its touch trigger.
    const MapSketch::Spot door = townSketch().find('H');

    addEvent(*map, "Door", s.find('d'),
             {Page()
                  .trigger(Trigger::Touch)
                  .layer(Layer::Below)
                  .does(Script().playSound("Door").transfer(MapId::Town, door.x, door.y + 1))});

    addEvent(*map, "Island map", s.find('m'),
             {Page().tile(Table).does(Script()
                                          .showPicture(1, "IslandMap", 160, 100)
                                          .message({"An old map of the island.", "The cave lies past the hills."})
                                          .erasePicture(1))});

    // The first page has no condition, so it is HouseChest that brings in the page with the open
    // chest. Without the switch the Power Seed could be taken again and again.
    addEvent(*map, "Chest", s.find('8'),
             {Page()
                  .tile(ChestClosed)
                  .does(Script()
                            .playSound("Chest")
                            .message({"Found a Power Seed!"})
                            .item(Item::PowerSeed, 1)
                            .switchOn(Switch::HouseChest)),
              Page().tile(ChestOpen).whenSwitch(Switch::HouseChest).does(Script().message({"The chest is empty."}))});

    addEvent(
        *map, "Elder's wife", s.find('M'),
        {Page()
             .sprite(Sheet::Townsfolk, 5)
             .moves(Moves::Random, 2, 2)
             .does(Script()
                       .face(Sheet::Faces, 12)
                       .message({"Oh, visitors! Take whatever is", "in that chest, dear. Be safe."})
                       .message({"古い本がたくさん並んでいるでしょう?", "(The shelves are full of old books.)"}))});
    // memorizeMusic() has to come before playMusic(), or the tune to go back to would already be
    // "Inn". The page sets no tile of its own, since the sketch paints the pot.
    addEvent(*map, "Music box", s.find('o'),
             {Page().does(Script()
                              .message({"A little music box sits on the pot."})
                              .choices({"Wind it up", "Leave it"}, 2)
                              .choice(0)
                              .memorizeMusic()
                              .playMusic("Inn", 70)
                              .wait(40)
                              .playSound("Chest")
                              .playMemorizedMusic()
                              .choice(1)
                              .end())});

    // "Not now" is an empty branch, so declining just closes the talk.
    addEvent(*map, "Bed", s.find('b'),
             {Page().does(Script()
                              .message({"A soft bed. Take a long nap?", "(The story starts over.)"})
                              .choices({"Sleep", "Not now"}, 2)
                              .choice(0)
                              .fadeOutMusic(1000)
                              .eraseScreen()
                              .returnToTitle()
                              .choice(1)
                              .end())});
    return map;
}

} // namespace demo
