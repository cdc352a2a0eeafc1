// Page selection and the triggers of map events.
#include <gtest/gtest.h>

#include "runtime/input/MultiInput.h"
#include "tests/world/WorldFixture.h"

using namespace worldtest;
using namespace CharacterDirection;
using Flag = TLcfEventCondition::Flag;

namespace {
// One row of the page table. The name also becomes part of the test's name, so two rows must still
// differ once spaces and signs have turned into underscores.
struct PageCase {
    const char* name;
    uint8_t flag;
    // Sets the game state so that the condition holds (or not).
    void (*arrange)(FakeServices&, TLcfEventCondition&, bool holds);
};

const PageCase kPageCases[] = {
    {"switch A", Flag::kSwitchA,
     [](FakeServices& s, TLcfEventCondition& c, bool holds) {
         c.SwitchA = 4;
         s.switches[4] = holds;
     }},
    {"switch B", Flag::kSwitchB,
     [](FakeServices& s, TLcfEventCondition& c, bool holds) {
         c.SwitchB = 6;
         s.switches[6] = holds;
     }},
    {"variable at least", Flag::kVariable,
     [](FakeServices& s, TLcfEventCondition& c, bool holds) {
         c.Variable = 2;
         c.VariableValue = 5;
         // The condition asks for 5, so exactly 5 must hold and 4 must just miss; a strict
         // comparison would fail the first of them.
         s.variables[2] = holds ? 5 : 4;
     }},
    {"item", Flag::kItem,
     [](FakeServices& s, TLcfEventCondition& c, bool holds) {
         c.Item = 3;
         // The failing case writes nothing and relies on the World being new for each pass, so no
         // item is left over from the other one.
         if (holds) {
             s.items[3] = true;
         }
     }},
    {"actor", Flag::kActor,
     [](FakeServices& s, TLcfEventCondition& c, bool holds) {
         c.Actor = 2;
         if (holds) {
             s.actors[2] = true;
         }
     }},
    {"timer at most", Flag::kTimer,
     [](FakeServices& s, TLcfEventCondition& c, bool holds) {
         c.Timer = 10;
         // The timer compares the other way round from the variable: 10 against a limit of 10
         // holds and 11 just misses.
         s.timer = holds ? 10 : 11;
     }},
};

class PageTable : public testing::TestWithParam<PageCase> {};
} // namespace

// The first page gets no condition and so serves as the fallback, while the second carries the
// flag under test. With the condition met both pages apply and the higher number must win; without
// it the choice falls back to page 1.
TEST_P(PageTable, TheLastPageWhoseConditionsHoldIsChosen)
{
    for (bool holds : {false, true}) {
        World world({"..."});
        TLcfEventPageItem& first = world.AddEvent(1, 1, 0);
        TLcfEventItem& definition = world.file.Events.Get(1);
        TLcfEventPageItem& second = definition.Pages.Item(2);
        second.CharSetName = "Second";
        second.Condition.Flags = GetParam().flag;
        GetParam().arrange(world.services, second.Condition, holds);
        first.CharSetName = "First";
        // Entering loads the map and picks the pages, so the conditions, the sprite names and the
        // game state must be in place before this call.
        world.Enter(0, 0);
        EXPECT_EQ(world.Event(1).CurrentPageId(), holds ? 2 : 1) << holds;
        EXPECT_EQ(world.Event(1).SpriteName, holds ? "Second" : "First");
    }
}

INSTANTIATE_TEST_SUITE_P(World, PageTable, testing::ValuesIn(kPageCases),
                         [](const testing::TestParamInfo<PageCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // GoogleTest takes only letters, digits and underscores in these
                                 // names, so "switch A" becomes "switch_A". The cast is needed
                                 // because isalnum is undefined for negative char values.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST(WorldEvent, WithoutAPageTheEventIsThroughAndDrawsNothing)
{
    World world({"..."});
    TLcfEventPageItem& page = world.AddEvent(1, 1, 0);
    // The only page waits for switch 1, which is still off, so the event is left on page 0.
    page.Condition.Flags = Flag::kSwitchA;
    page.Condition.SwitchA = 1;
    world.Enter(0, 0);
    EXPECT_EQ(world.Event(1).CurrentPageId(), 0);
    EXPECT_EQ(world.Event(1).Through, 1);
    EXPECT_EQ(world.Event(1).Trigger(), EventTrigger::None);
    // The event stands on (1, 0), on the hero's way. Reaching X 1 proves that an event without a
    // page doesn't block, although its page is set to layer 1.
    world.party.MoveStep(Right);
    EXPECT_EQ(world.party.X, 1);
    // The switch turns on: the page applies and takes its settings.
    world.services.switches[1] = true;
    // These settings change after the map was entered, so the checks below pass only if the page
    // is read when it is taken and not copied at entry. Animation type 2 is what locks the facing,
    // here to the left.
    page.MoveSpeed = 5;
    page.AnimationType = 2;
    page.Direction = Left;
    world.state.RefreshPages();
    EXPECT_EQ(world.Event(1).CurrentPageId(), 1);
    EXPECT_EQ(world.Event(1).Through, 0);
    EXPECT_EQ(world.Event(1).MoveSpeed, 5);
    EXPECT_EQ(world.Event(1).FacingLocked, 1);
    EXPECT_EQ(world.Event(1).Facing, Left);
}

TEST(WorldEvent, AnEmptyScriptNeverStarts)
{
    World world({"..."});
    // No GiveScript here, so the page keeps the script it was created with. The trigger alone
    // would start it, which makes the missing script the only reason for StartRequested to stay 0.
    world.AddEvent(1, 2, 0, 1, EventTrigger::AutoStart);
    world.Enter(0, 0);
    world.Frames(3);
    EXPECT_EQ(world.Event(1).StartRequested, 0);
}

TEST(WorldEvent, AutoStartStartsWhileStanding)
{
    World world({"..."});
    // The event is two tiles from the hero and no key is given, so neither touch nor the action
    // key can explain the start.
    World::GiveScript(world.AddEvent(1, 2, 0, 1, EventTrigger::AutoStart));
    world.Enter(0, 0);
    world.Frame();
    EXPECT_EQ(world.Event(1).StartRequested, 1);
    EXPECT_EQ(world.Event(1).StartedByAction, 0);
    EXPECT_EQ(world.Event(1).Paused, 1);
}

TEST(WorldEvent, ParallelProcessRunsInItsOwnInterpreterAndAPageChangeDropsIt)
{
    World world({"..."});
    TLcfEventPageItem& page = world.AddEvent(1, 2, 0, 1, EventTrigger::Parallel);
    TLcfEventScriptLine wait;
    wait.Code = 11410; // wait, in tenths of a second
    // Ten tenths make one second, so the script is still waiting after the single frame below and
    // IsRunning can be checked.
    wait.Parameters = {10};
    page.Script.Clear();
    page.Script.AddLine(wait);
    page.Script.AddLine(TLcfEventScriptLine{});
    // No switch number is set for page 2, so the test counts on the default being switch 1, the
    // one turned on further down.
    world.file.Events.Get(1).Pages.Item(2).Condition.Flags = Flag::kSwitchA;
    world.Enter(0, 0);
    world.Frame();
    EXPECT_TRUE(world.Event(1).ParallelInterpreter.IsRunning());
    // A parallel script runs inside the event itself and doesn't go through the start request that
    // the other triggers use.
    EXPECT_EQ(world.Event(1).StartRequested, 0);
    world.services.switches[1] = true;
    world.state.RefreshPages();
    EXPECT_EQ(world.Event(1).CurrentPageId(), 2);
    EXPECT_FALSE(world.Event(1).ParallelInterpreter.IsRunning());
}

namespace {
// One row of the trigger table. Layer 1 is the hero's own level and layer 0 lies below, where the
// hero can step onto the event. The frame count is an upper limit, since the test stops at the
// first start; only the row that has to finish a step first needs as many as 9.
struct TriggerCase {
    const char* name;
    uint8_t trigger;
    uint8_t layer;
    int32_t eventX, eventY;
    int input;          // the direction held (0 none)
    uint16_t triggered; // buttons newly pressed
    int frames;
    bool starts;
    bool byAction;
};

// The player character stands at (1, 1) facing right on a 5 x 3 floor.
const TriggerCase kTriggerCases[] = {
    {"action key, in front, same layer", EventTrigger::Action, 1, 2, 1, 0, TMultiInput::Decide, 1, true, true},
    {"action key, own tile, below", EventTrigger::Action, 0, 1, 1, 0, TMultiInput::Decide, 1, true, true},
    {"action key, in front but below", EventTrigger::Action, 0, 2, 1, 0, TMultiInput::Decide, 1, false, false},
    {"action key, behind the hero", EventTrigger::Action, 1, 0, 1, 0, TMultiInput::Decide, 1, false, false},
    {"action key without the key", EventTrigger::Action, 1, 2, 1, 0, 0, 1, false, false},
    {"hero touch, walking into it", EventTrigger::HeroTouch, 1, 2, 1, 6, 0, 1, true, false},
    {"hero touch, by the action key", EventTrigger::HeroTouch, 1, 2, 1, 0, TMultiInput::Decide, 1, true, true},
    {"hero touch, stepping onto it", EventTrigger::HeroTouch, 0, 2, 1, 6, 0, 9, true, false},
    {"hero touch, standing by", EventTrigger::HeroTouch, 1, 2, 1, 0, 0, 5, false, false},
    {"event touch, on the hero's tile", EventTrigger::EventTouch, 0, 1, 1, 0, 0, 1, true, false},
    {"event touch, walking into it", EventTrigger::EventTouch, 1, 2, 1, 6, 0, 1, true, false},
};

class TriggerTable : public testing::TestWithParam<TriggerCase> {};
} // namespace

TEST_P(TriggerTable, StartsAsItsTriggerSays)
{
    const TriggerCase& c = GetParam();
    World world({".....", ".....", "....."});
    World::GiveScript(world.AddEvent(1, c.eventX, c.eventY, c.layer, c.trigger));
    world.Enter(1, 1);
    // Both are set, so the rows in front of and behind the hero don't depend on how the party
    // faces after entering.
    world.party.Direction = world.party.Facing = Right;
    world.services.direction = c.input;
    world.services.triggered = c.triggered;
    // Stopping at the first start keeps the values to be checked as they were at that moment.
    for (int i = 0; i < c.frames && world.Event(1).StartRequested == 0; ++i) {
        world.Frame();
        // A newly pressed button counts for one frame only, so the key can't start the event later
        // on.
        world.services.triggered = 0;
        // Letting go once the step is under way makes the hero walk one tile, from (1, 1) to (2,
        // 1), and stop on the event. If the event blocks the way, no step begins and the direction
        // stays held.
        if (world.party.RemainingStep > 0) {
            world.services.direction = 0;
        }
    }
    EXPECT_EQ(world.Event(1).StartRequested, c.starts ? 1 : 0);
    EXPECT_EQ(world.Event(1).StartedByAction, c.byAction ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(World, TriggerTable, testing::ValuesIn(kTriggerCases),
                         [](const testing::TestParamInfo<TriggerCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // A comma and the space after it each give an underscore, so
                                 // "hero touch, standing by" becomes "hero_touch__standing_by".
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST(WorldEvent, ActionKeyReachesOverACounter)
{
    // The counter lies on (2, 0), between the hero on (1, 0) and the event on (3, 0). The key
    // therefore has to reach two tiles, which it does only across a counter.
    World world({".....", "....."}, {"  C  ", "     "});
    World::GiveScript(world.AddEvent(1, 3, 0, 1, EventTrigger::Action));
    world.Enter(1, 0);
    world.party.Direction = world.party.Facing = Right;
    world.services.triggered = TMultiInput::Decide;
    world.Frame();
    EXPECT_EQ(world.Event(1).StartRequested, 1);
    EXPECT_EQ(world.Event(1).StartedByAction, 1);
    // A started event turns toward the hero; its direction stays.
    EXPECT_EQ(world.Event(1).Facing, Left);
}

TEST(WorldEvent, AnEventThatBumpsIntoTheHeroStartsByTouch)
{
    World world({"....."});
    TLcfEventPageItem& page = world.AddEvent(1, 3, 0, 1, EventTrigger::EventTouch);
    World::GiveScript(page);
    // Type 6 follows the page's own route, whose single command leads left into the hero on (2,
    // 0).
    page.MoveType = 6;
    page.MoveFrequency = 8;
    page.MoveRoute.AddCommand(RouteCommand(Left));
    world.Enter(2, 0);
    world.Frames(2);
    EXPECT_EQ(world.Event(1).StartRequested, 1);
    // The hero blocks the step, so the event has started without leaving its tile.
    EXPECT_EQ(world.Event(1).X, 3);
}

TEST(WorldEvent, TouchEventsDoNotFireDuringAForcedRoute)
{
    World world({"....."});
    // Layer 0 lets the hero walk onto the event; on layer 1 it would block the route before its
    // end.
    World::GiveScript(world.AddEvent(1, 2, 0, 0, EventTrigger::HeroTouch));
    world.Enter(0, 0);
    TLcfMoveRoute route;
    // Without repeat the route ends after its two steps, so ForcedRouteActive can return to 0.
    route.Repeat = 0;
    route.AddCommand(RouteCommand(Right));
    route.AddCommand(RouteCommand(Right));
    world.party.ForceMoveRoute(route, 8);
    world.Frames(40);
    EXPECT_EQ(world.party.X, 2);
    EXPECT_EQ(world.party.ForcedRouteActive, 0);
    // This counts only together with the two checks above: the hero did arrive on the event's
    // tile, and still nothing started.
    EXPECT_EQ(world.Event(1).StartRequested, 0);
}

TEST(WorldEvent, NothingStartsFromTheHerosSideWhileFlying)
{
    World world({"....."});
    World::GiveScript(world.AddEvent(1, 2, 0, 1, EventTrigger::Action));
    world.Enter(1, 0);
    // On foot the same position, layer and key do start the event, as the first row of the trigger
    // table shows, so flying is the only difference.
    world.party.Flying = 1;
    world.party.Direction = world.party.Facing = Right;
    world.services.triggered = TMultiInput::Decide;
    world.Frame();
    EXPECT_EQ(world.Event(1).StartRequested, 0);
}

TEST(WorldEvent, RandomMovementStandsStillOnTwoOfTenDecisions)
{
    struct {
        int32_t random;
        bool steps;
    } cases[] = {{0, true}, {5, true}, {7, true}, {8, false}, {9, false}};
    for (auto c : cases) {
        World world({".....", ".....", "....."});
        // All four tiles around (2, 1) are free floor and the hero is far off, so a missing step
        // can only come from the decision and not from an obstacle.
        TLcfEventPageItem& page = world.AddEvent(1, 2, 1, 1);
        page.MoveType = 1;
        page.MoveFrequency = 8;
        world.Enter(0, 0);
        world.services.randomValue = c.random;
        // With the stop count well over its limit the event is due to move at once, and calling
        // UpdateIdle directly gives exactly one decision. The values 7 and 8 sit on either side of
        // the border between stepping and standing.
        world.Event(1).StopCount = 100;
        world.Event(1).MaxStopCount = 0;
        world.Event(1).UpdateIdle();
        EXPECT_EQ(world.Event(1).RemainingStep > 0, c.steps) << c.random;
    }
}

TEST(WorldEvent, CancelOrAPadsMenuButtonAsksForTheMenu)
{
    struct Case {
        const char* name;
        uint16_t triggered;
        bool message, interpreter;
        bool menu;
    } cases[] = {
        {"cancel", TMultiInput::Cancel, false, false, true},
        {"menu button", TMultiInput::Menu, false, false, true},
        {"decide", TMultiInput::Decide, false, false, false},
        {"menu button under a message", TMultiInput::Menu, true, false, false},
        {"menu button while a script runs", TMultiInput::Menu, false, true, false},
    };
    for (const Case& c : cases) {
        World world({"..."});
        world.Enter(1, 0);
        world.services.triggered = c.triggered;
        world.services.messageVisible = c.message;
        // A visible message and a running script are set apart from each other, so each has to
        // hold back the menu on its own.
        world.services.running = c.interpreter;
        world.Frame();
        EXPECT_EQ(world.party.MenuRequested, c.menu ? 1 : 0) << c.name;
    }
}
