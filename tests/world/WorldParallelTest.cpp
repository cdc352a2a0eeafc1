// A parallel process whose own line changes the event's page: the page change drops the running
// interpreter's frames while that interpreter is executing.
#include <gtest/gtest.h>

#include "runtime/script/ScriptServices.h"
#include "tests/world/WorldFixture.h"

using namespace worldtest;

namespace {
// The script's switches are the world's, and a switch change selects the pages again, as the
// game's services do.
class WorldScriptServices : public TLcfScriptServices {
public:
    explicit WorldScriptServices(World& world) : m_world(world) {}
    bool Switch(int32_t id) const override { return m_world.services.Switch(id); }
    void SetSwitch(int32_t id, bool on) override { m_world.services.SetSwitch(id, on); }
    void RefreshPages() override { m_world.state.RefreshPages(); }

private:
    World& m_world;
};

struct ServicesScope {
    explicit ServicesScope(TLcfScriptServices& services) { SetScriptServices(&services); }
    ~ServicesScope() { SetScriptServices(nullptr); }
};
} // namespace

TEST(WorldParallel, APageChangeByTheParallelScriptItselfStartsTheNewPageOnTheNextUpdate)
{
    World world({"..."});
    TLcfEventPageItem& first = world.AddEvent(1, 2, 0, 1, EventTrigger::Parallel);
    first.Script.Clear();
    TLcfEventScriptLine switchOn;
    switchOn.Code = 10210;
    switchOn.Parameters = {0, 1, 0, 0};
    first.Script.AddLine(switchOn);
    first.Script.AddLine(switchOn);
    first.Script.AddLine(TLcfEventScriptLine{});
    TLcfEventPageItem& second = world.file.Events.Get(1).Pages.Item(2);
    second.Condition.Flags = TLcfEventCondition::kSwitchA;
    second.Condition.SwitchA = 1;
    second.Trigger = EventTrigger::Parallel;
    TLcfEventScriptLine wait;
    wait.Code = 11410;
    wait.Parameters = {10};
    second.Script.AddLine(wait);
    second.Script.AddLine(TLcfEventScriptLine{});
    world.Enter(0, 0);
    WorldScriptServices services(world);
    ServicesScope scope(services);

    world.Frame();
    EXPECT_TRUE(world.services.Switch(1));
    EXPECT_EQ(world.Event(1).CurrentPageId(), 2);
    world.Frames(3);
    EXPECT_EQ(world.Event(1).CurrentPageId(), 2);
    EXPECT_TRUE(world.Event(1).ParallelInterpreter.IsRunning());
}
