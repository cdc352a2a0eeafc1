#include "runtime/battle/BattleSimulation.h"

#include <algorithm>
#include <memory>

#include "runtime/app/MainLoop.h"
#include "runtime/battle/BattleControl.h"
#include "runtime/battle/BattleCourse.h"
#include "runtime/battle/BattleRandom.h"
#include "runtime/battle/BattleTestParty.h"
#include "runtime/battle/BattlerWorld.h"
#include "runtime/battle/Monster.h"
#include "runtime/battle/Player.h"
#include "runtime/platform/CodePage.h"
#include "runtime/platform/KeyState.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/script/ScriptGameServices.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"

namespace {

// Frames the battle events may run in all; beyond them (a page waiting for a key that never
// comes) the simulation gives up with the battle aborted.
constexpr int64_t kFrameLimit = 1'000'000;

// Game text as UTF-8.
std::string utf8(const std::string& text)
{
    return ToUtf8(text, GameCodePage());
}

// A line of the game as UTF-8, the code-1 gaps as spaces.
std::string readable(const std::string& text)
{
    std::string line = utf8(text);
    std::replace(line.begin(), line.end(), '\x01', ' ');
    return "  " + line;
}

// A message line as its reader sees it in the window: names and variables put in, the codes
// that only change the typing left out.
std::string messageText(TLcfgSaveData& data, const std::string& line)
{
    std::string expanded = ExpandMessageLine(
        line,
        [&](int actor) {
            if (actor == 0) {
                TLcfgPlayerItem* leader = data.PartyInfo().MemberAt(0);
                return leader ? leader->Name() : std::string();
            }
            return data.Player().Get(actor).Name();
        },
        [&](int variable) { return data.System().GetVariable(variable); });
    return readable(PlainMessageText(expanded));
}

// The game's services with a message window that the player dismisses at once: each line is
// written down as it is shown, a choice takes its first answer, a number entry enters 0.
class SimulationScriptServices : public GameScriptServices {
public:
    SimulationScriptServices(TLcfgSaveData& data, const KeyState& keys, std::vector<std::string>& log)
        : GameScriptServices(data, keys), m_data(data), m_log(log)
    {
    }

    bool MessageVisible() const override { return false; }
    int32_t MessageClosingState() const override { return 0; }
    bool MessageOpenedBefore() const override { return false; }
    void MessageStart() override { m_lines = 0; }
    void MessageStartClose() override {}
    int32_t MessageLineCount() const override { return m_lines; }
    void MessageAddLine(const std::string& text) override
    {
        ++m_lines;
        m_log.push_back(messageText(m_data, text));
    }
    void MessageAddChoice(const std::string& text) override
    {
        ++m_lines;
        m_log.push_back("  " + messageText(m_data, text));
    }
    void MessageSetCancel(int32_t) override {}
    void MessageSetChoiceTarget(std::function<void(int32_t)> target) override
    {
        if (target) {
            target(0);
        }
    }
    void MessageSetNumberInput(int32_t digits, int32_t variable) override
    {
        if (digits > 0) {
            SetVariable(variable, 0);
        }
    }

private:
    TLcfgSaveData& m_data;
    std::vector<std::string>& m_log;
    int32_t m_lines = 0;
};

// Writes each line as it is shown; waits take no time and the actions' animations are left out
// (they change nothing but the picture).
// The victory and defeat texts go through the message pool, as in the game.
class SimulationStage : public TBattleStage {
public:
    SimulationStage(TLcfgSaveData& data, std::vector<std::string>& log) : m_data(data), m_log(log) {}
    void ResetMessages() override {}
    void SetLine(int, const std::string& text) override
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
            MessagePool->Add(line);
        }
        while (MessagePool->Count() > 0) {
            std::string line = MessagePool->Take();
            if (!line.empty()) {
                m_log.push_back(messageText(m_data, line));
            }
        }
    }

private:
    TLcfgSaveData& m_data;
    std::vector<std::string>& m_log;
};

// Runs the battle's frames without drawing them and ends it by recording the result.
class SimulationHost : public TBattleHost, public TBattleControl {
public:
    SimulationHost(TLcfgSaveData& data, std::vector<std::string>& log) : m_data(data), m_log(log) {}

    void RunFrame() override
    {
        if (++m_frames > kFrameLimit) {
            m_log.push_back("the battle events did not end");
            EndBattle(BattleResult::Aborted);
        }
        m_data.Monster().UpdateFrame();
        m_data.BattleScripter().RunBattleFrame();
        if (Course) {
            Course->TickTimer();
        }
    }
    void PlayEndMusic(BattleResult) override {}
    [[noreturn]] void EndBattle(BattleResult result) override
    {
        Result = result;
        TLcfgPlayer& actors = m_data.Player();
        for (int32_t i = 0; i < actors.Count(); ++i) {
            actors.ItemAt(i)->EndOfBattleCleanup();
        }
        throw ELcfBattleEnd();
    }
    void ChangeBackdrop(const std::string& name) override { m_log.push_back("  (backdrop " + utf8(name) + ")"); }
    [[noreturn]] void AbortBattle() override { SimulationHost::EndBattle(BattleResult::Aborted); }

    TBattleCourse* Course = nullptr;
    BattleResult Result = BattleResult::Aborted;

private:
    TLcfgSaveData& m_data;
    std::vector<std::string>& m_log;
    int64_t m_frames = 0;
};

// No pictures while the simulation runs: nothing is drawn, and it may run without the game's
// files.
class NoPictures {
public:
    NoPictures() : m_enemies(TLcfgMonsterItem::LoadPictures), m_system(TLcfgSystem::LoadPictures)
    {
        TLcfgMonsterItem::LoadPictures = false;
        TLcfgSystem::LoadPictures = false;
    }
    ~NoPictures()
    {
        TLcfgSystem::LoadPictures = m_system;
        TLcfgMonsterItem::LoadPictures = m_enemies;
    }
    NoPictures(const NoPictures&) = delete;
    NoPictures& operator=(const NoPictures&) = delete;

private:
    bool m_enemies;
    bool m_system;
};

// Puts back what the simulation changed of the process-wide settings.
class SimulationScope {
public:
    SimulationScope(TLcfScriptServices& services, TBattleControl& control)
        : m_pool(MessagePool), m_services(&ScriptServices()), m_control(BattleControl()), m_world(&BattlerWorld())
    {
        MessagePool = &m_ownPool;
        SetScriptServices(&services);
        SetBattleControl(&control);
        // The game's own world, over the simulation's save data.
        SetBattlerWorld(nullptr);
    }
    ~SimulationScope()
    {
        SetBattlerWorld(m_world);
        SetBattleControl(m_control);
        SetScriptServices(m_services);
        MessagePool = m_pool;
    }
    SimulationScope(const SimulationScope&) = delete;
    SimulationScope& operator=(const SimulationScope&) = delete;

private:
    TLcfMessagePool* m_pool;
    TLcfMessagePool m_ownPool;
    TLcfScriptServices* m_services;
    TBattleControl* m_control;
    TBattlerWorld* m_world;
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
    NoPictures noPictures;
    // A fresh game state of its own, the current one while the battle runs.
    TLcfgSaveData data;
    KeyState keys;
    SimulationScriptServices services(data, keys, log);
    SimulationHost host(data, log);
    SimulationScope scope(services, host);
    TSeededBattleRandom random(seed);
    TScopedBattleRandom randomScope(random);

    data.System().Scene = SceneNumber::Battle;
    JoinBattleTestParty(data.PartyInfo(), data.Player());
    for (TLcfgUnitItem* member : BattlerWorld().PartyBattlers()) {
        auto& actor = dynamic_cast<TLcfgPlayerItem&>(*member);
        log.push_back(utf8(actor.Name()) + " Lv " + std::to_string(actor.Level) + " HP " + std::to_string(actor.Hp) +
                      "/" + std::to_string(actor.MaxHp()));
    }

    SimulationStage stage(data, log);
    TBattleCourse course(stage, host, data.Monster(), data.BattleScripter());
    host.Course = &course;
    try {
        course.SetUp(troopId, false);
        // The battle scene's course, the auto command given at every party command.
        for (;;) {
            course.EventAndEndCheck();
            if (simulation.Turns >= maxTurns) {
                host.EndBattle(BattleResult::Aborted);
            }
            ++simulation.Turns;
            log.push_back("turn " + std::to_string(simulation.Turns));
            if (course.PartyTakesCommands()) {
                course.AutoCommand();
            } else {
                for (TLcfgUnitItem* member : BattlerWorld().PartyBattlers()) {
                    TBattleCourse::GiveNoCommand(*member);
                }
                course.StartTurn();
            }
            while (course.ExecuteNext()) {
            }
        }
    } catch (const ELcfBattleEnd&) {
        // The battle is over; the host holds its result.
    }
    simulation.Result = host.Result;
    log.push_back(std::string("result ") + resultName(simulation.Result) + " after " +
                  std::to_string(simulation.Turns) + " turns");
    // How much the party has left, for balancing.
    for (TLcfgUnitItem* member : BattlerWorld().PartyBattlers()) {
        auto& actor = dynamic_cast<TLcfgPlayerItem&>(*member);
        log.push_back(utf8(actor.Name()) + " HP " + std::to_string(actor.Hp) + "/" + std::to_string(actor.MaxHp()));
    }
    return simulation;
}
