#include "runtime/battle/BattleSimulation.h"

#include <algorithm>
#include <map>
#include <memory>

#include "runtime/battle/BattleData.h"
#include "runtime/battle/BattleRandom.h"
#include "runtime/battle/BattleTestParty.h"
#include "runtime/battle/BattlerWorld.h"
#include "runtime/battle/Monster.h"
#include "runtime/battle/Player.h"
#include "runtime/platform/TextCodec.h"

namespace {

constexpr uint8_t kBattleScene = 2;

// A line of the game as UTF-8, the code-1 gaps as spaces.
std::string readable(const std::string& text)
{
    std::string utf8 = Cp932ToUtf8(text);
    std::replace(utf8.begin(), utf8.end(), '\x01', ' ');
    return "  " + utf8;
}

// The battle's surroundings, held here: the party, an inventory, switches, the turn counter.
class SimulationWorld : public TBattlerWorld {
public:
    SimulationWorld(std::vector<std::string>& log, TLcfgMonster& troop) : m_log(log), m_troop(troop) {}

    uint8_t SceneNumber() const override { return kBattleScene; }
    void ReturnItem(int32_t item) override { AddItems(item, 1); }
    void TakeItem(int32_t item) override { UseItem(item); }
    std::vector<int32_t> InventoryItems() const override
    {
        std::vector<int32_t> items;
        for (auto& [item, count] : m_items) {
            items.push_back(item);
        }
        return items;
    }
    int32_t ItemCount(int32_t item) const override
    {
        auto it = m_items.find(item);
        return it == m_items.end() ? 0 : it->second;
    }
    void UseItem(int32_t item) override
    {
        auto it = m_items.find(item);
        if (it != m_items.end() && --it->second <= 0) {
            m_items.erase(it);
        }
    }
    void AddItems(int32_t item, int32_t count) override
    {
        if (item > 0 && count > 0) {
            m_items[item] = std::min(99, ItemCount(item) + count);
        }
    }
    bool PartyCanUseItem(int32_t item) const override
    {
        const TLcfItemItem* record = FindItem(item);
        return record && ItemUsableInBattle(*record);
    }
    bool Switch(int32_t number) const override
    {
        auto it = m_switches.find(number);
        return it != m_switches.end() && it->second;
    }
    void SetSwitch(int32_t number, bool on) override { m_switches[number] = on; }
    int32_t TurnCount() const override { return m_turns; }
    void ResetTurns() override { m_turns = 0; }
    void CountTurn() override { ++m_turns; }
    int32_t PartyAverageLevel() const override
    {
        int64_t sum = 0;
        for (TLcfgPlayerItem* actor : Actors) {
            sum += actor->Level;
        }
        int32_t average = Actors.empty() ? 0 : static_cast<int32_t>(sum / static_cast<int64_t>(Actors.size()));
        return average == 0 ? 1 : average;
    }
    void AddGold(int32_t gold) override { Gold += gold; }
    void AddMessage(const std::string& line) override
    {
        if (!line.empty()) {
            m_log.push_back(readable(line));
        }
    }
    std::vector<TLcfgUnitItem*> PartyBattlers() const override { return {Actors.begin(), Actors.end()}; }
    std::vector<TLcfgUnitItem*> EnemyBattlers() const override { return m_troop.Battlers(); }

    std::vector<TLcfgPlayerItem*> Actors;
    int64_t Gold = 0;

private:
    std::vector<std::string>& m_log;
    TLcfgMonster& m_troop;
    std::map<int32_t, int32_t> m_items;
    std::map<int32_t, bool> m_switches;
    int32_t m_turns = 0;
};

// Writes each line as it is shown; time does not pass and animations end at once.
class SimulationStage : public TBattleStage {
public:
    explicit SimulationStage(std::vector<std::string>& log) : m_log(log) {}
    void ResetMessages() override {}
    void SetLine(int line, const std::string& text) override
    {
        if (!text.empty()) {
            m_log.push_back(readable(text));
        }
    }
    void ClearLines(int) override {}
    void Wait(int, int) override {}
    void PlaySound(BattleSound) override {}
    void PlaySound(const TLcfSound&) override {}
    void PlayAnimation(int32_t, int32_t) override {}
    void WaitForAnimation() override {}
    void ShakeScreen(int, int, int) override {}
    void ShowMessages(const std::vector<std::string>& lines) override
    {
        for (const std::string& line : lines) {
            m_log.push_back(readable(line));
        }
    }

private:
    std::vector<std::string>& m_log;
};

// Restores what the simulation changed of the process-wide settings.
struct SimulationScope {
    explicit SimulationScope(TBattlerWorld& world) : m_pictures(TLcfgMonsterItem::LoadPictures)
    {
        TLcfgMonsterItem::LoadPictures = false;
        SetBattlerWorld(&world);
    }
    ~SimulationScope()
    {
        SetBattlerWorld(nullptr);
        TLcfgMonsterItem::LoadPictures = m_pictures;
    }
    bool m_pictures;
};

const char* resultName(BattleResult result)
{
    switch (result) {
    case BattleResult::Victory:
        return "victory";
    case BattleResult::Escape:
        return "escape";
    case BattleResult::Defeat:
        return "defeat";
    case BattleResult::Aborted:
        break;
    }
    return "aborted";
}

} // namespace

BattleSimulation SimulateBattle(int32_t troopId, uint32_t seed, int32_t maxTurns)
{
    BattleSimulation simulation;
    std::vector<std::string>& log = simulation.Log;
    TLcfgMonster troop;
    SimulationWorld world(log, troop);
    SimulationScope scope(world);
    TSeededBattleRandom random(seed);
    TScopedBattleRandom randomScope(random);

    TLcfgPlayer actors;
    const TLcfTestPlayer& testParty = BattleDataBase().System.BattleTestParty;
    for (int32_t i = 0; i < testParty.Count() && world.Actors.size() < 4; ++i) {
        const TLcfTestPlayerItem& entry = *testParty.ItemAt(i);
        TLcfgPlayerItem* actor = actors.Find(entry.Actor);
        if (!actor || std::find(world.Actors.begin(), world.Actors.end(), actor) != world.Actors.end()) {
            continue;
        }
        world.Actors.push_back(actor);
        PrepareBattleTestActor(*actor, entry);
    }
    for (int32_t item = 1; item <= BattleDataBase().Item.Count(); ++item) {
        if (world.PartyCanUseItem(item)) {
            world.AddItems(item, 99);
        }
    }
    for (TLcfgPlayerItem* actor : world.Actors) {
        log.push_back(Cp932ToUtf8(actor->Name()) + " Lv " + std::to_string(actor->Level) + " HP " +
                      std::to_string(actor->Hp) + "/" + std::to_string(actor->MaxHp()));
    }

    SimulationStage stage(log);
    TBattleFlow flow(stage, troop);
    flow.SetUp(troopId, false);
    std::optional<BattleResult> result = flow.EndCheck();
    while (!result && simulation.Turns < maxTurns) {
        ++simulation.Turns;
        log.push_back("turn " + std::to_string(simulation.Turns));
        for (TLcfgPlayerItem* actor : world.Actors) {
            actor->Action.ActionKind = TLcfgUnitActItem::Automatic;
        }
        flow.StartTurn();
        do {
            result = flow.EndCheck();
        } while (!result && flow.RunNextBattler());
    }
    simulation.Result = result.value_or(BattleResult::Aborted);
    if (simulation.Result == BattleResult::Victory) {
        flow.Victory();
    } else if (simulation.Result == BattleResult::Defeat) {
        flow.Defeat();
    }
    for (TLcfgPlayerItem* actor : world.Actors) {
        actor->EndOfBattleCleanup();
    }
    log.push_back(std::string("result ") + resultName(simulation.Result) + " after " +
                  std::to_string(simulation.Turns) + " turns");
    return simulation;
}
