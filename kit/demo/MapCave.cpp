/*
 * Builds the cave map from a sketch of characters that gives both the ground and the places of the
 * events. buildCave paints the sketch into a new map, then looks up each marker and adds an event
 * there. The events work together through switches and the timer: the lever starts the timer and
 * turns on Collapse, the watcher acts while that switch is on, and the way out turns it off.
 * GolemDefeated, set by the guardian, decides whether an escape leads to the ending.
 */
#include "kit/demo/Maps.h"

#include "kit/demo/Events.h"
#include "kit/demo/World.h"
#include "runtime/database/LD_Map.h"

namespace demo {

using namespace tiles;

// The Crystal Cave: a chasm open to a starry sky (the panorama shows through the void), spike
// traps in the corridor, a stone guardian before the treasure and a save crystal, a rune stone
// that shows a picture, and a lever that brings the cave down: a timer counts the escape while a
// parallel process watches it (a party still inside when it runs out is buried: game over) and a
// common event keeps the ground shaking.
const MapSketch& caveSketch()
{
    // Built on the first call and shared by later ones. Case matters in the legend: r is rubble, R
    // the rune stone. Each event marker stands once in the grid, so looking it up gives one clear
    // place, and moving the letter moves the event.
    static const MapSketch sketch(
        {
            "##############################",
            "##||t|||||||||||||||||||t|||##",
            "##..s.....:.......b......C..##",
            "##....rrrr.....%%%%.........##",
            "##....rrrr....%%ww%%....L...##",
            "##.R.........K%%%%%%........##",
            "##.........s..........:.....##",
            "##|||||||||||..O..||||||||||##",
            "##          |.....|         ##",
            "##          |.....|         ##",
            "##          |..1..|         ##",
            "##===========..2..==========##",
            "##.*.       |..3..|      .s.##",
            "##...       |.....|      ...##",
            "##..        |..P..|       ..##",
            "##|||       ||...||      |||##",
            "#Z##          |.|          ###",
            "###############E##############",
        },
        {
            {'#', {plain(CaveWall)}},
            {'|', {plain(DungeonWall)}},
            {'t', {plain(DungeonWall), Torch}},
            {'.', {plain(DungeonFloor)}},
            {':', {plain(DungeonCracked)}},
            {' ', {plain(Void)}},
            {'=', {plain(BridgeH)}},
            {'r', {autoGround(Rubble)}},
            {'%', {autoGround(LavaPool)}},
            {'w', {animatedGround(LavaBubbles)}},
            {'*', {animatedGround(Sparkle)}},
            {'s', {plain(DungeonFloor), Stalagmite}},
            {'b', {plain(DungeonFloor), Bones}},
            // Event places.
            {'1', {plain(DungeonFloor)}}, // spike traps
            {'2', {plain(DungeonFloor)}},
            {'3', {plain(DungeonFloor)}},
            {'O', {plain(DungeonFloor)}}, // the stone guardian
            {'C', {plain(DungeonFloor)}}, // the treasure
            {'L', {plain(DungeonFloor)}}, // the lever
            {'R', {plain(DungeonFloor)}}, // the rune stone
            {'K', {plain(DungeonFloor)}}, // a save crystal past the guardian
            {'P', {plain(DungeonFloor)}}, // the collapse watcher (invisible)
            {'Z', {plain(CaveWall)}},     // the entrance scene (invisible)
            {'E', {plain(DungeonFloor)}}, // the way out
        });
    return sketch;
}

std::unique_ptr<TLcfMap> buildCave()
{
    const MapSketch& s = caveSketch();
    // The number given here also decides the name of the file the map is written to.
    auto map = std::make_unique<TLcfMap>(MapId::Cave);
    map->ChipSet = 1;
    s.paintInto(*map);
    // Both directions loop, but only X gets automatic scrolling and a speed, so the sky drifts
    // sideways. The name must match the Panorama picture in demoImages.
    map->PanoramaUsed = 1;
    map->PanoramaName = "StarrySky";
    map->PanoramaLoopX = 1;
    map->PanoramaLoopY = 1;
    map->PanoramaAutoX = 1;
    map->PanoramaSpeedX = 1;
    // Read from the plains sketch rather than written as numbers, so the exit follows when the
    // cave mouth is moved there.
    const MapSketch::Spot mouth = plainsSketch().find('c');

    // Its place inside the rock does not matter, since an Auto page needs no contact. The switch
    // goes on after the message and leads to a page without a script, which keeps the scene from
    // repeating; the way out turns it off, so the scene plays again on the next visit.
    addEvent(*map, "Entrance", s.find('Z'),
             {Page()
                  .trigger(Trigger::Auto)
                  .layer(Layer::Below)
                  .does(Script()
                            .tintScreen(70, 75, 110, 80, 15, true)
                            .face(Sheet::Faces, 1)
                            .message({"The air turns cold and damp...", "Look, the stars shine through",
                                      "the chasm below us!"})
                            .switchOn(Switch::CaveEntered)),
              Page().whenSwitch(Switch::CaveEntered).layer(Layer::Below)});

    // The three traps differ only in their place. They call one common event, so a change to the
    // harm is made there for all of them. Each sits in the middle of a corridor five tiles wide,
    // with two floor tiles on either side.
    for (char trap : {'1', '2', '3'}) {
        addEvent(*map, "Spike trap", s.find(trap),
                 {Page()
                      .tile(Spikes)
                      .trigger(Trigger::Touch)
                      .layer(Layer::Below)
                      .does(Script().callCommon(Common::TrapHurts))});
    }

    // The switch is set inside the victory branch, so only a won fight brings up the empty second
    // page. System sound 6 is changed before the battle and set again after the branch has closed,
    // so that this step does not depend on victory.
    addEvent(*map, "Stone guardian", s.find('O'),
             {Page()
                  .sprite(Sheet::Creatures, 6)
                  .does(Script()
                            .shakeScreen(5, 5, 10, true)
                            .message({"The stone guardian awakens!"})
                            .systemSound(6, "EnemyAttack", 100, 70)
                            .transition(2, 4)
                            .battle(Troop::Golem, Script::Escape::Forbidden, false)
                            .onVictory()
                            .message({"The guardian crumbles to dust."})
                            // Its creatures go with it: nothing else stops the party in the
                            // cave, least of all while it falls.
                            .message({"The cave falls silent. Nothing", "else stirs in the dark."})
                            .encounterSteps(0)
                            .switchOn(Switch::GolemDefeated)
                            .end()
                            .systemSound(6, "EnemyAttack")),
              Page().whenSwitch(Switch::GolemDefeated).layer(Layer::Below)});

    // The reward and the switch belong to the same script run, and the page bound to the switch
    // gives nothing, so the chest pays out once.
    addEvent(*map, "Cave chest", s.find('C'),
             {Page()
                  .tile(ChestClosed)
                  .does(Script()
                            .playSound("Chest")
                            .message({"Found an Elixir and 300 gold!"})
                            .item(Item::Elixir, 1)
                            .gold(300)
                            .switchOn(Switch::CaveChest)),
              Page().tile(ChestOpen).whenSwitch(Switch::CaveChest).does(Script().message({"The chest is empty."}))});

    // The timer must be set and started before Collapse goes on: the watcher tests for a timer of
    // at most 0, and an unset timer could end the game at once. Saving and the menu are barred
    // first as well, so the escape cannot be saved halfway. LeverPulled brings up the page that
    // only shows a message, so the countdown cannot be started again.
    addEvent(
        *map, "Lever", s.find('L'),
        {Page().tile(Lever).does(Script()
                                     .message({"A rusty old lever. Pull it?"})
                                     .choices({"Pull it", "Leave it"}, 2)
                                     .choice(0)
                                     .playSound("Door")
                                     .switchOn(Switch::LeverPulled)
                                     .shakeScreen(7, 7, 20, true)
                                     .flashScreen(31, 31, 31, 20, 4, false)
                                     .timerSet(60)
                                     .timerStart(true)
                                     .allowSaving(false)
                                     .allowMenu(false)
                                     .switchOn(Switch::Collapse)
                                     .message({"The ground roars! The cave is", "collapsing - get out, quickly!"})
                                     .choice(1)
                                     .end()),
         Page().tile(LeverOn).whenSwitch(Switch::LeverPulled).does(Script().message({"The lever is stuck fast."}))});

    // The menu cannot save in the cave; the crystal can, before the lever is tried.
    addEvent(*map, "Save crystal", s.find('K'), {saveCrystalPage()});

    // The steps all use picture number 1, so the moves act on the picture just shown and the erase
    // removes it before the last message. RuneCircle must match a Picture name in demoImages. No
    // switch is set, so the stone can be read again.
    addEvent(*map, "Rune stone", s.find('R'),
             {Page().tile(Grave).does(
                 Script()
                     .message({"Ancient runes glow on the stone..."})
                     .showPicture(1, "RuneCircle", 160, 100, 60, 100, 1, 4)
                     .movePicture(1, 160, 100, 140, 20, 15, true)
                     .flashScreen(20, 10, 31, 16, 6, true)
                     .wait(5)
                     .movePicture(1, 160, 100, 200, 100, 10, true)
                     .erasePicture(1)
                     .message({"\"Only those who face the guardian", "may claim what it protects.\""}))});

    // There is no page without a condition, so nothing runs here until the lever turns Collapse
    // on. The parallel script then repeats: with 59 left on the timer the test fails and only the
    // wait runs, at 0 the block up to end does. The wait stands outside that block so that each
    // idle pass pauses before the next test.
    addEvent(*map, "Collapse watcher", s.find('P'),
             {Page()
                  .whenSwitch(Switch::Collapse)
                  .trigger(Trigger::Parallel)
                  .layer(Layer::Below)
                  .does(Script()
                            .ifTimerAtMost(0)
                            .timerStop()
                            .flashScreen(31, 31, 31, 31, 10, true)
                            .message({"Rocks rain down... and everything", "goes dark."})
                            // Last: this page stands on the switch, and without its page the
                            // watcher's script would stop where it is.
                            .switchOff(Switch::Collapse)
                            .gameOver()
                            .end()
                            .wait(2))});

    // The first end closes the GolemDefeated test and the second the Collapse test; the last three
    // steps run on every exit. With the lever untouched the party just leaves, even if the
    // guardian is beaten. During a collapse the timer stops and the switch goes off before the
    // message, so the watcher cannot end the game while it is read, and Ending is called only if
    // the guardian fell. The party lands at mouth.y + 1, beside the cave mouth and not on it: a
    // mouth at (10, 5) gives (10, 6).
    addEvent(*map, "Way out", s.find('E'),
             {Page()
                  .trigger(Trigger::Touch)
                  .layer(Layer::Below)
                  .does(Script()
                            .ifSwitch(Switch::Collapse)
                            .timerStop()
                            .allowSaving(true)
                            .allowMenu(true)
                            .switchOff(Switch::Collapse)
                            .message({"We made it out just in time!"})
                            .ifSwitch(Switch::GolemDefeated)
                            .callCommon(Common::Ending)
                            .end()
                            .end()
                            .tintScreen(100, 100, 100, 100, 0, false)
                            .switchOff(Switch::CaveEntered)
                            .transfer(MapId::Plains, mouth.x, mouth.y + 1))});
    return map;
}

} // namespace demo
