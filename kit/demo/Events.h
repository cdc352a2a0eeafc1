#pragma once

#include "kit/demo/MapSketch.h"
#include "kit/demo/Script.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TLcfMap;
class TLcfEventPageItem;

namespace demo {

enum Facing : int { FaceUp = 0, FaceRight = 1, FaceDown = 2, FaceLeft = 3 };
enum class Trigger : int { Action = 0, Touch = 1, Bump = 2, Auto = 3, Parallel = 4 };
enum class Layer : int { Below = 0, Same = 1, Above = 2 };
enum class Moves : int { Fixed = 0, Random = 1, UpDown = 2, LeftRight = 3, Toward = 4, Away = 5, Route = 6 };

// One page of a map event, described by what it looks like, what starts it and what it does.
class Page {
public:
    Page& sprite(std::string_view sheet, int index, Facing facing = FaceDown);
    Page& tile(int upperTile);
    Page& whenSwitch(int id);
    Page& whenSwitches(int a, int b);
    Page& whenVariable(int id, int atLeast);
    Page& whenItem(int id);
    Page& trigger(Trigger t);
    Page& layer(Layer l);
    Page& moves(Moves m, int frequency = 3, int speed = 3);
    // A custom route of move commands (move type "route").
    Page& route(std::vector<int> commands, int frequency = 3);
    Page& animation(int type);
    Page& does(const Script& script);

    void applyTo(TLcfEventPageItem& page) const;

private:
    std::string m_sheet;
    int m_index = 0;
    int m_facing = FaceDown;
    std::optional<int> m_switchA, m_switchB, m_variable, m_item;
    int m_variableValue = 0;
    Trigger m_trigger = Trigger::Action;
    Layer m_layer = Layer::Same;
    Moves m_moves = Moves::Fixed;
    int m_frequency = 3;
    int m_speed = 3;
    std::vector<int> m_route;
    int m_animation = 0;
    TLcfEventScriptList m_script;
    bool m_hasScript = false;
};

// A save crystal: the player records the journey or opens the menu there, also on maps where the
// menu's save command is forbidden.
Page saveCrystalPage();

// Adds an event with its pages (numbered from 1) at a place of the map.
void addEvent(TLcfMap& map, std::string_view name, MapSketch::Spot at, const std::vector<Page>& pages);

} // namespace demo
