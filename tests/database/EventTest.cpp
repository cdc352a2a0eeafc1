/*
 * Pins down how events, their pages, conditions and routes are saved, loaded and looked up.
 * Records pass through a catalog writer or reader as byte vectors: chunks of id, length and
 * payload, closed by a 0. A table test compares whole records with exact bytes, building on the
 * default condition, route and page. The other tests cover what loading does with absent or broken
 * chunks, route equality and block replacement, and the messages for failed lookups.
 */
#include "runtime/database/LD_Event.h"

#include <functional>

#include <gtest/gtest.h>

#include "runtime/platform/Exception.h"
#include "tests/database/EventFixtures.h"

namespace {

std::vector<uint8_t> saved(TCatalogObject& object)
{
    TCatalogWriter writer;
    object.SaveToStream(writer);
    return writer.Take();
}

// A template, so that it takes the event list as well as single records. It does not clear the
// object first, so what happens to old contents is up to LoadFromStream, and a read error passes
// through to the caller.
template <class T> void loadInto(T& object, const std::vector<uint8_t>& bytes)
{
    TCatalogReader reader(bytes);
    object.LoadFromStream(reader);
}

// The condition record as Clear leaves it: the flags byte is always written, and the actor
// (cleared to 1, written default 0) too.
const std::vector<uint8_t> kDefaultCondition = {1, 1, 0, 7, 1, 1, 0};
// The empty route: the block chunk is always written, the repeat flag holds its default.
const std::vector<uint8_t> kDefaultRoute = {12, 0, 0};

std::vector<uint8_t> defaultPageBytes()
{
    // Chunk 2 holds the condition, and 7 is the size of kDefaultCondition. The length is a
    // literal, so it must change along with that record; the same goes for the 3 after 41 below,
    // which covers the bytes of kDefaultRoute.
    std::vector<uint8_t> out = {2, 7};
    out.insert(out.end(), kDefaultCondition.begin(), kDefaultCondition.end());
    const std::vector<uint8_t> rest = {
        23, 1, 2,                                                                    // facing down
        25, 1, 0, 31, 1, 0, 33, 1, 0, 34, 1, 0, 35, 1, 0, 36, 1, 0, 41, 3, 12, 0, 0, // the route
        51, 1, 4,                                                                    // script length
        52, 4, 0, 0,  0, 0,                                                          // one end line
        0,
    };
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// Holds a factory instead of an object because the test needs two separate records of the same
// type, one to save and one to load into.
struct RecordCase {
    const char* name;
    std::function<std::unique_ptr<TCatalogBaseItem>()> make;
    std::vector<uint8_t> bytes;
};

class EventRecordEncoding : public testing::TestWithParam<RecordCase> {};

TEST_P(EventRecordEncoding, WritesExactlyAndReadsBack)
{
    const RecordCase& c = GetParam();
    std::unique_ptr<TCatalogBaseItem> record = c.make();
    EXPECT_EQ(saved(*record), c.bytes);

    // The factory also sets the case's values, so they are cleared before loading. Otherwise a
    // chunk that the loader ignored would go unnoticed, as the preset value would be saved again.
    std::unique_ptr<TCatalogBaseItem> loaded = c.make();
    loaded->Clear();
    loadInto(*loaded, c.bytes);
    EXPECT_EQ(saved(*loaded), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EventRecordEncoding,
    testing::Values(RecordCase{"DefaultCondition", [] { return std::make_unique<TLcfEventCondition>(); },
                               kDefaultCondition},
                    RecordCase{"DefaultRoute", [] { return std::make_unique<TLcfMoveRoute>(); }, kDefaultRoute},
                    RecordCase{"RouteWithFlagsAndCommands",
                               [] {
                                   auto route = std::make_unique<TLcfMoveRoute>();
                                   // Repeat is 1 by default, so 0 is what makes chunk 21 appear in
                                   // the bytes. Chunk 11 gives the block length, 3 for the block
                                   // 32, 5, 1, and is left out for an empty route.
                                   route->Repeat = 0;
                                   route->Skip = 1;
                                   route->AddCommand(switchCommand(32, 5));
                                   route->AddCommand(routeCommand(1));
                                   return route;
                               },
                               {11, 1, 3, 12, 3, 32, 5, 1, 21, 1, 0, 22, 1, 1, 0}},
                    RecordCase{"ConditionWithEveryFlag",
                               [] {
                                   auto condition = std::make_unique<TLcfEventCondition>();
                                   // All six low bits are set, yet chunks 3, 4 and 6 stay absent:
                                   // a field is written according to its own value, not its flag.
                                   // Timer 200 takes two bytes, so its chunk length is 2.
                                   condition->Flags = 0x3F;
                                   condition->SwitchA = 2;
                                   condition->VariableValue = -1;
                                   condition->Actor = 3;
                                   condition->Timer = 200;
                                   return condition;
                               },
                               {1, 1, 0x3F, 2, 1, 2, 5, 5, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 7, 1, 3, 8, 2, 0x81, 0x48, 0}},
                    RecordCase{"DefaultPageHasOneEndLine", [] { return std::make_unique<TLcfEventPageItem>(1); },
                               defaultPageBytes()},
                    RecordCase{"PageWithNegativeParameter",
                               [] {
                                   auto page = std::make_unique<TLcfEventPageItem>(1);
                                   // A new page already holds an end line. Without this Clear the
                                   // script would start with it and have three lines.
                                   page->Script.Clear();
                                   page->Script.AddLine(scriptLine(10110, "", {-1}));
                                   page->Script.AddLine();
                                   return page;
                               },
                               [] {
                                   std::vector<uint8_t> bytes = defaultPageBytes();
                                   // The script chunks: 10110 = 0xCE 0x7E, then -1 as five bytes.
                                   const std::vector<uint8_t> script = {51,   1, 14, 52,   14,   0xCE, 0x7E,
                                                                        0,    0, 1,  0x8F, 0xFF, 0xFF, 0xFF,
                                                                        0x7F, 0, 0,  0,    0,    0};
                                   // The last ten bytes of the default page are chunk 51 (3
                                   // bytes), chunk 52 (6) and the closing 0. The new script length
                                   // is 14: ten bytes for the command (code 2, indent 1, text
                                   // length 1, parameter count 1, parameter 5) and four for the
                                   // end line.
                                   bytes.erase(bytes.end() - 10, bytes.end());
                                   bytes.insert(bytes.end(), script.begin(), script.end());
                                   return bytes;
                               }()}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(EventPage, WithoutScriptChunksHoldsExactlyOneEndLine)
{
    TLcfEventPageItem page(1);
    // Gives the page a second line, so the count of 1 below shows that loading drops the old
    // script even when the record has no chunks at all.
    page.Script.AddLine(scriptLine(10110));
    loadInto(page, {0});
    ASSERT_EQ(page.Script.Count(), 1);
    EXPECT_EQ(page.Script.Line(0), TLcfEventScriptLine{});
    // Reading a parameter past the end gives 0 instead of an error.
    EXPECT_EQ(page.Script.Line(0).Param(3), 0);
    EXPECT_EQ(page.Direction, 2);
    EXPECT_EQ(page.MoveRoute.Repeat, 1);
}

// Zero equals the written default, so chunk 7 is left out, and a reader that finds no chunk 7
// keeps the cleared value 1. An actor of 0 therefore does not survive a save and load.
TEST(EventCondition, ActorWrittenAsZeroReadsBackAsOne)
{
    TLcfEventCondition condition;
    condition.Actor = 0;
    const std::vector<uint8_t> bytes = saved(condition);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 1, 0, 0}));
    TLcfEventCondition loaded;
    loadInto(loaded, bytes);
    EXPECT_EQ(loaded.Actor, 1);
}

TEST(EventPage, BrokenScriptOrRouteBlockIsAReadError)
{
    // A script line cut after its code and indent.
    TLcfEventPageItem page(1);
    EXPECT_THROW(loadInto(page, {52, 2, 0x0A, 0x00, 0}), EReadError);
    // A route command 34 whose sheet name runs past the block.
    TLcfEventPageItem routed(1);
    EXPECT_THROW(loadInto(routed, {41, 5, 12, 3, 34, 9, 'a', 0}), EReadError);
}

// Switch number, Repeat and Skip all differ between a and b, and they still compare equal. Don't
// use == to find out whether a route's parameters or flags have changed.
TEST(MoveRoute, EqualityComparesTheCodesOnly)
{
    TLcfMoveRoute a;
    a.AddCommand(switchCommand(32, 5));
    a.AddCommand(routeCommand(1));
    TLcfMoveRoute b;
    b.AddCommand(switchCommand(32, 9));
    b.AddCommand(routeCommand(1));
    b.Repeat = 0;
    b.Skip = 1;
    EXPECT_TRUE(a == b);

    TLcfMoveRoute longer;
    // Decodes to the codes 32, 1, 2, since 5 is the switch number; a has 32, 1.
    longer.SetBlock(std::vector<uint8_t>{32, 5, 1, 2});
    EXPECT_FALSE(a == longer);
    TLcfMoveRoute other;
    other.SetBlock(std::vector<uint8_t>{33, 5, 1});
    EXPECT_FALSE(a == other);
    EXPECT_TRUE(TLcfMoveRoute() == TLcfMoveRoute());
}

TEST(MoveRoute, SetBlockReplacesTheCommandsOrChangesNothing)
{
    TLcfMoveRoute route;
    // The first command takes seven bytes (code, length, four letters, index) and the last byte is
    // command 1, hence a BlockLength of 8.
    route.SetBlock(std::vector<uint8_t>{34, 4, 'H', 'e', 'r', 'o', 2, 1});
    ASSERT_EQ(route.Count(), 2);
    EXPECT_EQ(route.Command(0).CharSetName, "Hero");
    EXPECT_EQ(route.Command(0).CharSetIndex, 2);
    EXPECT_EQ(route.Command(1).Code, 1);
    // An index past the end gives a command with code 0, not an exception.
    EXPECT_EQ(route.Command(2).Code, 0);
    EXPECT_EQ(route.BlockLength, 8);

    // The sound name is cut short. The old commands and length must survive, so decoding has to
    // succeed before anything is replaced.
    EXPECT_THROW(route.SetBlock(std::vector<uint8_t>{35, 2, 's'}), EReadError);
    EXPECT_EQ(route.Count(), 2);
    EXPECT_EQ(route.BlockLength, 8);
}

TEST(Event, NewEventHasPageOne)
{
    TLcfEventItem event(4);
    ASSERT_EQ(event.Pages.Count(), 1);
    EXPECT_EQ(event.Pages.ItemAt(0)->Number, 1);
    // Loading an event without a page chunk keeps that page.
    loadInto(event, {1, 3, 'S', 'i', 'g', 2, 1, 7, 0});
    EXPECT_EQ(event.Name, "Sig");
    EXPECT_EQ(event.X, 7);
    EXPECT_EQ(event.Pages.Count(), 1);

    // So does an event loaded as part of a list, with or without a page list of its own.
    TLcfEvent events;
    // Two events: number 4 with X = 7, then number 5 whose chunk 5 holds one page, number 3. The
    // stored page list replaces the initial page 1, so event 5 ends up with page 3 alone.
    loadInto(events, {2, 4, 2, 1, 7, 0, 5, 5, 3, 1, 3, 0, 0});
    ASSERT_EQ(events.Count(), 2);
    ASSERT_EQ(events.Get(4).Pages.Count(), 1);
    EXPECT_EQ(events.Get(4).Pages.ItemAt(0)->Number, 1);
    ASSERT_EQ(events.Get(5).Pages.Count(), 1);
    EXPECT_EQ(events.Get(5).Pages.ItemAt(0)->Number, 3);
}

TEST(Event, AbsentEventsAndPagesRaiseTheirMessages)
{
    TLcfEvent events;
    // Item adds an entry that is absent, so this makes event 3 and its page 2 beside the page 1 it
    // starts with. Get looks up by number and GetAt by position from 0, and both raise an
    // exception when nothing is there.
    events.Item(3).Pages.Item(2);
    EXPECT_EQ(events.Get(3).Number, 3);
    EXPECT_EQ(events.GetAt(0).Number, 3);

    // Returns a fixed text if the lookup succeeds, so a missing exception shows up as a failed
    // comparison. The return type is deduced, so each return must yield a std::string.
    auto messageOf = [](auto&& lookup) {
        try {
            lookup();
        } catch (const Exception& e) {
            return e.Message();
        }
        return std::string("no error");
    };
    // The texts say that an invalid event, or an invalid event page, was specified.
    const std::string noEvent = "無効なイベントが指定されました。";
    const std::string noPage = "無効なイベントページが指定されました。";
    EXPECT_EQ(messageOf([&] { events.Get(1); }), noEvent);
    EXPECT_EQ(messageOf([&] { events.Get(4); }), noEvent);
    EXPECT_EQ(messageOf([&] { events.GetAt(1); }), noEvent);
    EXPECT_EQ(messageOf([&] { events.GetAt(-1); }), noEvent);

    const TLcfEventPage& pages = events.Get(3).Pages;
    EXPECT_EQ(pages.Get(2).Number, 2);
    EXPECT_EQ(messageOf([&] { pages.Get(3); }), noPage);
    EXPECT_EQ(messageOf([&] { pages.Get(0); }), noPage);
    EXPECT_EQ(messageOf([&] { pages.GetAt(2); }), noPage);
}

} // namespace
