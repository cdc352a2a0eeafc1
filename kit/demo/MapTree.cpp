/*
 * Rebuilds the whole tree from constants: it clears the old contents, fetches nodes by map number
 * through one helper that sets name and parent, and then fills in what differs per map. The tree
 * order and the starting places come last. Starting coordinates are not typed in but looked up as
 * marker letters in the map sketches, so redrawing a sketch moves them.
 */
#include "kit/demo/MapTree.h"

#include "kit/demo/Maps.h"
#include "kit/demo/Text.h"
#include "kit/demo/World.h"
#include "runtime/database/LD_MapTree.h"

#include <initializer_list>

namespace demo {

namespace {

using Node = TLcfMapTreeItem;

Node& node(TLcfMapTree& tree, int number, const char* name, int parent)
{
    // Callers finish with one returned reference before asking for the next node, so none is held
    // while the tree grows.
    Node& n = tree.Item(number);
    n.Name = sj(name);
    n.Parent = parent;
    return n;
}

void playMusic(Node& n, const char* name)
{
    n.MusicMode = Node::kMusicPlay;
    n.Music.Name = name;
}

void encounters(Node& n, std::initializer_list<int> troops, int steps)
{
    for (int troop : troops) {
        n.Encounters.Add().Troop = troop;
    }
    n.EncounterSteps = steps;
}

} // namespace

void fillMapTree(TLcfMapTree& tree)
{
    tree.Clear();
    // Node 0 is the root and names itself as parent; the top-level maps also use parent 0.
    Node& root = node(tree, 0, "Norvale", 0);
    root.Teleport = Node::kAllowed;
    root.Escape = Node::kAllowed;
    root.Save = Node::kAllowed;
    root.BackdropMode = Node::kBackdropTerrain;

    Node& town = node(tree, MapId::Town, "Norvale Town", 0);
    playMusic(town, "Town");

    Node& house = node(tree, MapId::ElderHouse, "Elder's House", MapId::Town);
    house.MusicMode = Node::kMusicKeep;

    Node& plains = node(tree, MapId::Plains, "Windy Plains", 0);
    playMusic(plains, "Field");
    encounters(plains, {Troop::Slimes, Troop::WolfPack, Troop::Bats}, 30);

    // The western forest: an area of the plains where wolves and bats gather.
    Node& forest = node(tree, MapId::ForestArea, "Western Forest", MapId::Plains);
    forest.Type = Node::kAreaType;
    forest.AreaRect = {5, 3, 17, 11};
    encounters(forest, {Troop::WolfPack, Troop::Bats}, 20);

    Node& cave = node(tree, MapId::Cave, "Crystal Cave", MapId::Plains);
    playMusic(cave, "Dungeon");
    cave.BackdropMode = Node::kBackdropNamed;
    cave.BackdropName = "Cave";
    cave.Save = Node::kForbidden;
    cave.Teleport = Node::kForbidden;
    encounters(cave, {Troop::Bats, Troop::Ghosts}, 22);

    // A node added above must be listed here too. A parent comes before its children, as Plains
    // does before ForestArea and Cave.
    tree.TreeOrder = {0, MapId::Town, MapId::ElderHouse, MapId::Plains, MapId::ForestArea, MapId::Cave};

    const MapSketch::Spot start = townSketch().find('S');
    const MapSketch::Spot boat = plainsSketch().find('b');
    const MapSketch::Spot ship = plainsSketch().find('s');
    const MapSketch::Spot airship = plainsSketch().find('a');
    TLcfMapStartPosition& p = tree.StartPosition;
    p.PartyMap = MapId::Town;
    p.PartyX = start.x;
    p.PartyY = start.y;
    p.BoatMap = MapId::Plains;
    p.BoatX = boat.x;
    p.BoatY = boat.y;
    p.ShipMap = MapId::Plains;
    p.ShipX = ship.x;
    p.ShipY = ship.y;
    p.AirshipMap = MapId::Plains;
    p.AirshipX = airship.x;
    p.AirshipY = airship.y;
}

} // namespace demo
