/*
 * Draws the open country around the town and fills it with the ways into town and cave, the people
 * and a shrine. buildPlains() paints the sketch, fetches the arrival points from the town's and
 * the cave's sketches, then adds the events at the spots find() gives for their markers. The
 * hopping boy is the exception: his place, 14, 12, is written out as numbers, so he stays behind
 * when rows or columns of the drawing are shifted. Kira's recruitment is remembered in a switch
 * that picks which of her pages is shown.
 */
#include "kit/demo/Maps.h"

#include "kit/demo/Events.h"
#include "kit/demo/World.h"
#include "runtime/database/LD_Map.h"

namespace demo {

using namespace tiles;

// The Windy Plains: the island's open country around Norvale, with forests, hills, tall grass
// and a mountain ridge hiding the cave. Monsters roam everywhere (the map tree gives the
// troops), more of them in the western forest. The boat waits on the south shore, the ship
// on the south-east beach and the airship in the meadow.
const MapSketch& plainsSketch()
{
    // An event marker also paints ground, so its legend entry has to suit the cells around it. 'c'
    // at 35, 7 is Path and therefore joins the path cell below it; with mountain on its other
    // three sides it gets border pattern 42. 'b' and 's' are water for the same reason and leave
    // the shallows unbroken. buildPlains() puts no event on 'a', 'b' or 's'; here they are just
    // painted.
    static const MapSketch sketch(
        {
            "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@", "@@@@@@@~~~~~~~@@@@@@@@@@@@@@@@@@@~~~@@@@",
            "@@@@@~~______~~~@@@@@@@@@@@@@@~~~__~~@@@", "@@@~~__......___~~~@@@@@@@~~~~__...__~@@",
            "@@~~_....FFFF....__~~~~~~~___.....MM_~@@", "@@~_...FFFFFFFF.....______.......MMMM_~@",
            "@~~_..FFFFFFFFFF................MMMMMM_~", "@~_...FFFFFFFFFF.......,,,,....MMMMcMMM_",
            "@~_....FFFFFFFF.k.....,,,,,,....MMM=MM_~", "@~_.....FFFFFF..........,,,.......==.._~",
            "@~~_.......P.............==========._~@@", "@@~_........=======t======..........__~@",
            "@@~~_.......=...........................", "@@@~_.......=.......hhh.........FFFF..._",
            "@@@~~_......=......hhhhh.......FFFFFF.._", "@@@@~_......=.......hhh.......FFFFFFFF._",
            "@@@@~_......=..................FFFFFF.._", "@@@@~~_.....=.a..................FFFF.._",
            "@@@@@~_.....=.........................._", "@@@@@~_.....=........,,,,.............__",
            "@@@@~~_.....=........,,,,,..........__~~", "@@@~~_......=.........,,,.........__~~@@",
            "@@@~_..MMM..=....................__~@@@@", "@@~~_.MMMMM.=.........x.........__~@@@@@",
            "@@~_..MMMMM.===================__~~@@@@@", "@@~_...MMM......................_s@@@@@@",
            "@@~~_.........................__~~@@@@@@", "@@@~~b~______....._________~~~~@@@@@@@@@",
            "@@@@@~~~~~~~~~~~~~~~~~~~~~~~~@@@@@@@@@@@", "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@",
        },
        {
            {'.', {plain(Grass)}},
            {'h', {plain(Hill)}},
            {'@', {waterGround(Sea)}},
            {'~', {waterGround(Shallow)}},
            {'_', {autoGround(Beach)}},
            {'=', {autoGround(Path)}},
            {'F', {autoGround(Forest)}},
            {'M', {autoGround(Mountain)}},
            {',', {autoGround(TallGrass)}},
            // Event and vehicle places.
            {'t', {plain(Grass)}},         // the way into Norvale
            {'c', {autoGround(Path)}},     // the cave mouth
            {'P', {plain(Grass)}},         // a traveller
            {'k', {plain(Grass)}},         // Kira the ranger
            {'x', {plain(Grass)}},         // the sun shrine
            {'a', {plain(Grass)}},         // where the airship rests
            {'b', {waterGround(Shallow)}}, // where the boat is moored
            {'s', {waterGround(Shallow)}}, // where the ship lies at anchor
        });
    return sketch;
}

std::unique_ptr<TLcfMap> buildPlains()
{
    const MapSketch& s = plainsSketch();
    auto map = std::make_unique<TLcfMap>(MapId::Plains);
    map->ChipSet = 1;
    s.paintInto(*map);
    // The town's gate is two cells wide, 'A' at 11, 21 and 'E' at 12, 21. The arrival point is the
    // cell above 'A', 11, 20, which is open path. The cell above 'E' belongs to the gate guard, so
    // the two markers are not interchangeable here.
    const MapSketch::Spot townGate = townSketch().find('A');
    // The party arrives one cell above 'E', not on it, so 'E' in the cave's sketch needs a free
    // cell over it.
    const MapSketch::Spot caveMouth = caveSketch().find('E');

    // The layer is Below so that the party can step onto the icon, and Touch starts the transfer
    // without the action key. The cave mouth works the same way.
    addEvent(*map, "Norvale", s.find('t'),
             {Page()
                  .tile(TownIcon)
                  .trigger(Trigger::Touch)
                  .layer(Layer::Below)
                  .does(Script().transfer(MapId::Town, townGate.x, townGate.y - 1))});

    addEvent(*map, "Cave mouth", s.find('c'),
             {Page()
                  .tile(CaveIcon)
                  .trigger(Trigger::Touch)
                  .layer(Layer::Below)
                  .does(Script().playSound("Door").transfer(MapId::Cave, caveMouth.x, caveMouth.y - 1))});

    addEvent(*map, "Traveller", s.find('P'),
             {Page()
                  .sprite(Sheet::Townsfolk, 6)
                  .moves(Moves::Random, 3, 2)
                  .does(Script()
                            .face(Sheet::Faces, 10)
                            .message({"Lovely day for a walk, isn't it?"})
                            .message({"If you find the airship, press", "the action key on it to board,",
                                      "and again to land on open grass."}))});

    // A boy who hops over the grass: a route of jumps (begin jump, a step, end jump) and waits.
    addEvent(*map, "Hopping boy", MapSketch::Spot{14, 12},
             {Page()
                  .sprite(Sheet::Townsfolk, 7)
                  .route({24, 1, 25, 23, 23, 24, 3, 25, 23, 23}, 3)
                  .does(Script().message({"Hop! Hop! Can you jump like me?"}))});

    // Joining takes two steps that belong together: addMember() puts Kira in the party, and
    // KiraJoined switches to the second page, which has no sprite and no script, so she is gone
    // from the map. Without the switch she would still stand here and offer to join again.
    // noFace() comes before the joining line because that is narration and not Kira speaking.
    addEvent(*map, "Kira", s.find('k'),
             {Page()
                  .sprite(Sheet::Heroes, 3, FaceLeft)
                  .does(Script()
                            .face(Sheet::Faces, 3)
                            .message({"I'm Kira, a ranger. The forest", "behind me is crawling with wolves."})
                            .message({"You look like you could use a", "good shot. Shall I come along?"})
                            .choices({"Come with us", "Good luck"}, 2)
                            .choice(0)
                            .noFace()
                            .message({"Kira joined the party!"})
                            .playSound("Decide")
                            .addMember(Actor::Kira)
                            .switchOn(Switch::KiraJoined)
                            .choice(1)
                            .face(Sheet::Faces, 3)
                            .message({"Suit yourself. Watch the trees."})
                            .end()),
              Page().whenSwitch(Switch::KiraJoined).layer(Layer::Below)});

    // The picture is shown, moved twice and erased within the "Pray" branch, so "Leave" has
    // nothing to clean up. All these calls use picture 1 and the position 160, 90, which keeps the
    // sun in place while its other values change. The party is healed before the message that says
    // so.
    addEvent(*map, "Sun shrine", s.find('x'),
             {Page().tile(Shrine).does(Script()
                                           .message({"A small shrine to the sun.", "Pray here?"})
                                           .choices({"Pray", "Leave"}, 2)
                                           .choice(0)
                                           .showPicture(1, "Sun", 160, 90, 50, 30, 1, 8)
                                           .movePicture(1, 160, 90, 120, 0, 10, true)
                                           .playSound("Heal")
                                           .flashScreen(31, 28, 16, 24, 8, true)
                                           .recoverAll()
                                           .message({"A warm light fills the party.", "HP and SP fully restored!"})
                                           .movePicture(1, 160, 90, 150, 100, 8, true)
                                           .erasePicture(1)
                                           .choice(1)
                                           .end())});
    return map;
}

} // namespace demo
