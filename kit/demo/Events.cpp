/*
 * Turns short page descriptions into map event records. A Page collects its settings through
 * chained calls that return the same object, and nothing reaches the map until addEvent has
 * applyTo copy them into a newly added page. Where two calls set the same field, the last one
 * wins: sprite and tile share the index, moves and route share the move type and frequency.
 */
#include "kit/demo/Events.h"

#include "kit/demo/Text.h"
#include "kit/demo/Tiles.h"
#include "runtime/database/LD_Map.h"

namespace demo {

Page& Page::sprite(std::string_view sheet, int index, Facing facing)
{
    m_sheet = sheet;
    m_index = index;
    m_facing = facing;
    return *this;
}

Page& Page::tile(int upperTile)
{
    // A page without a character sheet shows an upper chipset tile; such events sit below the
    // characters unless told otherwise, like a chest or a door.
    m_sheet.clear();
    // The same field is the sheet index after sprite and the tile number here; the empty sheet
    // name tells the two apart.
    m_index = upperTile;
    return *this;
}

Page& Page::whenSwitch(int id)
{
    m_switchA = id;
    return *this;
}

Page& Page::whenSwitches(int a, int b)
{
    m_switchA = a;
    m_switchB = b;
    return *this;
}

Page& Page::whenVariable(int id, int atLeast)
{
    m_variable = id;
    m_variableValue = atLeast;
    return *this;
}

Page& Page::whenItem(int id)
{
    m_item = id;
    return *this;
}

Page& Page::trigger(Trigger t)
{
    m_trigger = t;
    return *this;
}

Page& Page::layer(Layer l)
{
    m_layer = l;
    return *this;
}

Page& Page::moves(Moves m, int frequency, int speed)
{
    m_moves = m;
    m_frequency = frequency;
    m_speed = speed;
    return *this;
}

Page& Page::route(std::vector<int> commands, int frequency)
{
    // A later call of moves would change the type again but leave these commands in the page.
    m_moves = Moves::Route;
    m_route = std::move(commands);
    m_frequency = frequency;
    return *this;
}

Page& Page::animation(int type)
{
    m_animation = type;
    return *this;
}

Page& Page::does(const Script& script)
{
    // The script is built at once, so changes made to it after this call do not reach the page.
    m_script = script.build();
    m_hasScript = true;
    return *this;
}

// Expects a fresh page: condition flags are only added and route commands only appended, so
// applying twice to one page would double its route.
void Page::applyTo(TLcfEventPageItem& page) const
{
    TLcfEventCondition& c = page.Condition;
    // A condition counts when it was given, whatever its value: whenVariable(5, 0) still sets the
    // kVariable flag and stores 5 and 0.
    if (m_switchA) {
        c.Flags |= TLcfEventCondition::kSwitchA;
        c.SwitchA = *m_switchA;
    }
    if (m_switchB) {
        c.Flags |= TLcfEventCondition::kSwitchB;
        c.SwitchB = *m_switchB;
    }
    if (m_variable) {
        c.Flags |= TLcfEventCondition::kVariable;
        c.Variable = *m_variable;
        c.VariableValue = m_variableValue;
    }
    if (m_item) {
        c.Flags |= TLcfEventCondition::kItem;
        c.Item = *m_item;
    }
    page.CharSetName = sj(m_sheet);
    page.CharSetIndex = m_index;
    page.Direction = static_cast<uint8_t>(m_facing);
    page.MoveType = static_cast<uint8_t>(m_moves);
    page.MoveFrequency = m_frequency;
    page.MoveSpeed = m_speed;
    page.Trigger = static_cast<uint8_t>(m_trigger);
    page.Layer = static_cast<uint8_t>(m_layer);
    page.AnimationType = static_cast<uint8_t>(m_animation);
    for (int code : m_route) {
        TLcfMoveRouteItem command;
        command.Code = code;
        page.MoveRoute.AddCommand(command);
    }
    if (m_hasScript) {
        page.Script.Assign(m_script);
    }
}

Page saveCrystalPage()
{
    // Branches count from 0 in the order of the answers. Leave has an empty branch, and the one
    // end closes the whole choice.
    return Page()
        .tile(tiles::SaveCrystal)
        .animation(1)
        .does(Script()
                  .message({"A crystal hums softly.", "Record your journey?"})
                  .choices({"Save", "Menu", "Leave"}, 3)
                  .choice(0)
                  .playSound("Save")
                  .saveScreen()
                  .choice(1)
                  .openMenu()
                  .choice(2)
                  .end());
}

void addEvent(TLcfMap& map, std::string_view name, MapSketch::Spot at, const std::vector<Page>& pages)
{
    TLcfEventItem& event = map.Events.Add();
    event.Name = sj(name);
    event.X = at.x;
    event.Y = at.y;
    // Drops any pages a new event may start with, so that the first description becomes page 1.
    event.Pages.Clear();
    for (const Page& description : pages) {
        description.applyTo(event.Pages.Add());
    }
}

} // namespace demo
