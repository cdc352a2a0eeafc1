/*
 * Draws the harbour town and scripts its people, doors, chest and opening scene. buildTown()
 * paints the sketch, fetches arrival points from the plains' and the house's sketches, then adds
 * the events at their markers. Progress is kept in switches that choose between an event's pages:
 * the elder's talk turns on GateOpen, which changes both his own lines and the storehouse door,
 * and the opening, Borin and the chest each have a switch of their own. An event whose script
 * hands something over once has to turn on its switch in that same script.
 */
#include "kit/demo/Maps.h"

#include "kit/demo/Events.h"
#include "kit/demo/World.h"
#include "runtime/database/LD_Map.h"

namespace demo {

using namespace tiles;

// Norvale, the harbour town where the journey begins: a market with a shop keeper behind the
// counter, the inn keeper, the elder, a girl who plays a guessing game, the knight Borin, a
// walled storehouse whose door opens once the elder hands over its key, and the south gate to
// the plains.
const MapSketch& townSketch()
{
    // The markers are case sensitive and stand close to letters used for scenery: 's' is the sign
    // and 'S' a path cell, 'b' a roof and 'B' another. A character looked up with find() must
    // occur once in the drawing, so it can't be reused as decoration. The people's markers take
    // the ground around them, such as Plaza for '1' and '9' in the market and Path for 'K', which
    // joins the path above it.
    static const MapSketch sketch(
        {
            "^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^", "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTT", "T^..rRRRq...........bBBBBd..^T",
            "TT..wlHlw.....s.....wlWWlw..TT", "T.....=...........3.....=2i..T", "T..,..==========#######==..,.T",
            "T.L.....,.....#ppppppp#.....LT", "T.............#pp1pp9p#......T", "T.:.~~~~......#pcccppp#..:...T",
            "T..~~~~~~.....#ppppppp#......T", "T..~~~~~~~....####=####..,...T", "T...~~~~~.........=..........T",
            "T....f,.......4...=.....XXXXXT", "T.*****...........S.....X.8.XT", "T.*****....,......=.....X...XT",
            "T.............6...=.....XX7XXT", "T.o.x...L.........=.......=..T", "T..........================..T",
            "T..u.......=......K..........T", "T^Z........=...........^...,^T", "TT.........=5..........T...TTT",
            "TTTTTTTTTTTAETTTTTTTTTTTTTTTTT",
        },
        {
            {'.', {plain(Grass)}},
            {',', {plain(GrassTufts)}},
            {':', {plain(GrassFlowers)}},
            {'=', {autoGround(Path)}},
            {'#', {autoGround(Road)}},
            {'p', {plain(Plaza)}},
            {'~', {waterGround(Pond)}},
            {'*', {autoGround(FlowerBed)}},
            {'X', {plain(BrickWall)}},
            {'^', {plain(Grass), TreeTop}},
            {'T', {plain(Grass), TreeTrunk}},
            {'r', {plain(Grass), RoofLeft}},
            {'R', {plain(Grass), RoofMid}},
            {'q', {plain(Grass), RoofRight}},
            {'b', {plain(Grass), BlueRoofLeft}},
            {'B', {plain(Grass), BlueRoofMid}},
            {'d', {plain(Grass), BlueRoofRight}},
            {'w', {plain(Grass), WallWindow}},
            {'W', {plain(Grass), WallPlain}},
            {'l', {plain(Grass), WindowLit}},
            {'c', {plain(Plaza), Counter}},
            {'L', {plain(Grass), LampPost}},
            {'i', {plain(Grass), InnSign}},
            {'o', {plain(Grass), Barrel}},
            {'x', {plain(Grass), Crate}},
            {'u', {plain(Grass), Well}},
            // Event places.
            {'1', {plain(Plaza)}},     // shop keeper
            {'2', {plain(Grass)}},     // inn keeper
            {'3', {plain(Grass)}},     // the elder
            {'4', {plain(Grass)}},     // the girl
            {'5', {plain(Grass)}},     // the gate guard
            {'6', {plain(Grass)}},     // Borin the knight
            {'7', {plain(Plaza)}},     // storehouse door
            {'8', {plain(Plaza)}},     // storehouse chest
            {'9', {plain(Plaza)}},     // save crystal
            {'s', {plain(Grass)}},     // town sign
            {'H', {plain(Grass)}},     // elder's house door
            {'f', {plain(Grass)}},     // the fisher
            {'K', {autoGround(Path)}}, // a running child
            {'S', {autoGround(Path)}}, // where a new game starts
            {'Z', {plain(Grass)}},     // the opening scene
            {'A', {autoGround(Path)}}, // south gate, two cells
            {'E', {autoGround(Path)}},
        });
    return sketch;
}

std::unique_ptr<TLcfMap> buildTown()
{
    const MapSketch& s = townSketch();
    auto map = std::make_unique<TLcfMap>(MapId::Town);
    map->ChipSet = 1;
    s.paintInto(*map);
    // 't' is at 19, 11 on the plains, and the gate below adds one to y, so the party comes out at
    // 19, 12, just under the town's icon. Landing on 't' itself would put it on the event that
    // leads back into town.
    const MapSketch::Spot plainsGate = plainsSketch().find('t');
    // The house door is at 6, 9, so the elder's door leads to 6, 8, the floor cell just inside.
    const MapSketch::Spot houseDoor = houseSketch().find('d');

    // An Auto page starts by itself and would start again after its last command, so IntroSeen has
    // to be turned on at the end; it brings in the empty second page. The tint is changed twice,
    // the second call setting its four colour values to 100 so that the town is not left dimmed.
    // nameInput() must come before the line with \\N[1], which shows the name just chosen. The
    // message style is changed again after the first text, so the dialogue does not keep the look
    // of the narration.
    addEvent(*map, "Opening", s.find('Z'),
             {Page()
                  .trigger(Trigger::Auto)
                  .layer(Layer::Below)
                  .does(Script()
                            .playMovie("Opening", 0, 0, 320, 240)
                            .systemGraphic("Window")
                            .systemMusic(1, "Victory", 90)
                            .tintScreen(60, 60, 90, 100, 0, false)
                            .tintScreen(100, 100, 100, 100, 20, true)
                            .messageStyle(1, 1, false)
                            .message({"Norvale, a small harbour town", "at the edge of the known world."})
                            .messageStyle(0, 2)
                            .face(Sheet::Faces, 0)
                            .message({"Today I finally set out to see", "what lies beyond the plains!"})
                            .face(Sheet::Faces, 1, true)
                            .message({"Wait - what name will you", "travel under?"})
                            .nameInput(Actor::Aren)
                            .face(Sheet::Faces, 1, true)
                            .message({"\\N[1]? Good. Don't forget to", "see the elder before we leave."})
                            .switchOn(Switch::IntroSeen)),
              Page().whenSwitch(Switch::IntroSeen).layer(Layer::Below)});

    // He stands at 17, 7 with the counter right below him at 17, 8, so the party talks to him
    // across it. onDeal() and onNoDeal() split the script by whether something was traded, and
    // end() closes both branches.
    addEvent(*map, "Shop keeper", s.find('1'),
             {Page()
                  .sprite(Sheet::Townsfolk, 0)
                  .does(Script()
                            .face(Sheet::Faces, 4)
                            .message({"This is the Norvale market:", "potions, blades and sturdy armour."})
                            .shop({Item::Potion, Item::Ether, Item::Antidote, Item::BronzeSword, Item::IronSword,
                                   Item::WoodenShield, Item::LeatherArmour, Item::Cap, Item::OakStaff, Item::HunterBow})
                            .onDeal()
                            .face(Sheet::Faces, 4)
                            .message({"Thank you kindly! Safe travels."})
                            .onNoDeal()
                            .face(Sheet::Faces, 4)
                            .message({"Just looking? Come back any time."})
                            .end())});

    // The price is given twice, in the spoken text and in inn(), and the two must be changed
    // together.
    addEvent(*map, "Inn keeper", s.find('2'),
             {Page()
                  .sprite(Sheet::Townsfolk, 1)
                  .does(Script()
                            .face(Sheet::Faces, 5)
                            .message({"The Seagull Inn! A soft bed and a", "warm meal for 20 gold."})
                            .inn(0, 20)
                            .onRested()
                            .face(Sheet::Faces, 5)
                            .message({"Good morning! You look rested."})
                            .onNotRested()
                            .face(Sheet::Faces, 5)
                            .message({"Maybe another night, then."})
                            .end())});

    // GateOpen does three jobs: it stops the elder from handing out a second key, moves him on to
    // his advice about the cave, and opens the storehouse. The door looks at this switch and not
    // at the Gate Key item, so giving the key somewhere else would not open it.
    addEvent(*map, "Elder", s.find('3'),
             {Page()
                  .sprite(Sheet::Townsfolk, 2)
                  .does(Script()
                            .face(Sheet::Faces, 6)
                            .message({"Ah, young \\N[1]. So the day", "has come for you to leave."})
                            .message({"Your father left supplies in the", "old storehouse by the east wall.",
                                      "Here is its key."})
                            .playSound("Chest")
                            .item(Item::GateKey, 1)
                            .noFace()
                            .message({"Received the Gate Key!"})
                            .switchOn(Switch::GateOpen)),
              Page()
                  .sprite(Sheet::Townsfolk, 2)
                  .whenSwitch(Switch::GateOpen)
                  .does(Script()
                            .face(Sheet::Faces, 6)
                            .message({"A stone guardian sleeps in the", "cave beyond the north-east hills."})
                            .message({"「急がば回れ」 - as we say here:", "haste makes waste. Go safely."}))});

    // The secret is drawn from 0 to 9 to match numberInput(1, ...), which takes a single digit.
    // With a secret of 7, guessing 7 earns 10 gold, while guessing 3 gets the line that reveals
    // the 7. That line reads the secret as \\V[2], by number, so it has to follow if the variables
    // are renumbered. The first end() closes the comparison and the last one the choices, so Talks
    // goes up after a win or a loss but not when the party declines.
    addEvent(*map, "Girl", s.find('4'),
             {Page()
                  .sprite(Sheet::Townsfolk, 3)
                  .moves(Moves::Random, 2, 2)
                  .does(Script()
                            .face(Sheet::Faces, 7)
                            .message({"Hi! Do you want to play a game?"})
                            .choices({"Sure!", "Not now"}, 2)
                            .choice(0)
                            .variableRandom(Variable::Secret, 0, 9)
                            .face(Sheet::Faces, 7)
                            .message({"I'm thinking of a number from", "0 to 9. What is your guess?"})
                            .numberInput(1, Variable::Guess)
                            .ifVariables(Variable::Guess, Script::Compare::Equal, Variable::Secret)
                            .face(Sheet::Faces, 7)
                            .message({"Wow, you got it! Here, take", "these 10 gold coins."})
                            .gold(10)
                            .otherwise()
                            .face(Sheet::Faces, 7)
                            .message({"Nope! It was \\V[2]. Try again", "some time!"})
                            .end()
                            .variable(Variable::Talks, Script::Op::Add, 1)
                            .choice(1)
                            .face(Sheet::Faces, 7)
                            .message({"Aww. Maybe later, then!"})
                            .end())});

    // His hints describe places drawn in the sketches of both maps, so moving Borin, Kira or the
    // vehicles means checking these lines as well.
    addEvent(*map, "Gate guard", s.find('5'),
             {Page()
                  .sprite(Sheet::Townsfolk, 4, FaceUp)
                  .does(Script()
                            .face(Sheet::Faces, 8)
                            .message({"The plains past this gate teem", "with monsters. Keep potions close!"})
                            .message({"Don't go alone: Borin the knight", "waits by the south path, and a",
                                      "ranger camps by the western woods."})
                            .message({"They say a boat waits on the", "south shore, and an airship in",
                                      "the eastern meadow."}))});

    // As with Kira on the plains, the switch must go with addMember(): BorinJoined brings in a
    // page without sprite or script, which takes him off the map. If the party declines, no switch
    // is set and the same offer is made next time.
    addEvent(*map, "Borin", s.find('6'),
             {Page()
                  .sprite(Sheet::Heroes, 2)
                  .moves(Moves::Fixed)
                  .does(Script()
                            .face(Sheet::Faces, 2)
                            .message({"\\N[1]! I heard you're leaving.", "Need a sword arm on the road?"})
                            .choices({"Join us!", "Not yet."}, 2)
                            .choice(0)
                            .face(Sheet::Faces, 2)
                            .message({"Ha! I knew you'd say that."})
                            .noFace()
                            .message({"Borin joined the party!"})
                            .playSound("Decide")
                            .addMember(Actor::Borin)
                            .switchOn(Switch::BorinJoined)
                            .choice(1)
                            .face(Sheet::Faces, 2)
                            .message({"I'll be right here if you", "change your mind."})
                            .end()),
              Page().whenSwitch(Switch::BorinJoined).layer(Layer::Below)});

    // The door fills the one gap in the storehouse's brick wall. Its first page only shows a
    // message; once GateOpen is on, the second page has no script and lies on the Below layer, so
    // the party can walk through to the chest.
    addEvent(*map, "Storehouse door", s.find('7'),
             {Page().tile(DoorClosed).does(Script().message({"The storehouse door is locked tight."})),
              Page().tile(DoorOpen).whenSwitch(Switch::GateOpen).layer(Layer::Below)});

    // The text lists the contents by hand, so it must be kept in step with the item() and gold()
    // calls. TownChest is separate from the house's HouseChest, which lets the two chests be
    // emptied independently.
    addEvent(*map, "Storehouse chest", s.find('8'),
             {Page()
                  .tile(ChestClosed)
                  .does(Script()
                            .playSound("Chest")
                            .message({"Inside the chest: your father's", "Iron Sword, a Potion and 100 gold."})
                            .item(Item::IronSword, 1)
                            .item(Item::Potion, 1)
                            .gold(100)
                            .switchOn(Switch::TownChest)),
              Page().tile(ChestOpen).whenSwitch(Switch::TownChest).does(Script().message({"The chest is empty."}))});

    // The page comes ready made from saveCrystalPage(), so a change to it belongs there.
    addEvent(*map, "Save crystal", s.find('9'), {saveCrystalPage()});

    // The directions follow the drawing: the market in the middle, the inn keeper near the right
    // edge and the gate in the bottom row.
    addEvent(*map, "Town sign", s.find('s'),
             {Page().tile(Sign).does(
                 Script().message({"NORVALE - harbour town", "Market: centre   Inn: east", "Plains: south gate"}))});

    // The page is on Touch, so walking against the door is enough to go in.
    addEvent(*map, "Elder's door", s.find('H'),
             {Page()
                  .tile(DoorClosed)
                  .trigger(Trigger::Touch)
                  .does(Script().playSound("Door").transfer(MapId::ElderHouse, houseDoor.x, houseDoor.y - 1))});

    addEvent(*map, "Fisher", s.find('f'),
             {Page()
                  .sprite(Sheet::Townsfolk, 5, FaceLeft)
                  .does(Script()
                            .face(Sheet::Faces, 9, true)
                            .message({"The fish bite well today.", "The pond never freezes, you know."}))});

    // The route is two legs of three steps, each followed by a wait. Keep both legs the same
    // length when changing it.
    addEvent(*map, "Child", s.find('K'),
             {Page()
                  .sprite(Sheet::Townsfolk, 7)
                  .route({1, 1, 1, 23, 3, 3, 3, 23}, 4)
                  .does(Script().face(Sheet::Faces, 13).message({"Catch me if you can!"}))});

    // The gate is two cells wide, but find() accepts a marker only once, so each half has its own
    // letter and gets its own copy of the event. Both lead to the same cell on the plains. Both
    // are painted as Path, and since cells beyond the map count as the same ground, the path runs
    // off the bottom edge without a border.
    for (char gate : {'A', 'E'}) {
        addEvent(*map, "South gate", s.find(gate),
                 {Page()
                      .trigger(Trigger::Touch)
                      .layer(Layer::Below)
                      .does(Script().transfer(MapId::Plains, plainsGate.x, plainsGate.y + 1))});
    }
    return map;
}

} // namespace demo
