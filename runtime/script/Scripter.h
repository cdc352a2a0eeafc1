#pragma once

#include <array>
#include <cstdint>

#include "runtime/catalog/Catalog.h"
#include "runtime/script/ScriptData.h"

class TLcfEventScriptList;
class TLcfgCharacter;
class TLcfMonGroupItem;

// The event interpreters: a stack of frames, each a running script (ScriptData.h), run a share of
// their lines every displayed frame through the one command table (ScriptCommands.h).
//
// Four classes, which differ only in how they end a frame and how they run per frame:
//   TLcfgBaseScripter     the base: frames, waits, ExecuteOne, the flow-control helpers;
//   TLcfgScripter         the map interpreter (one, in the save data): triggered map events and
//                         auto-start common events; RunMapFrame, called by the field scene;
//   TLcfgRegularScripter  the parallel interpreter that each parallel-process map event and each
//                         common event owns; it restarts its script when it ends;
//                         RunParallelFrame, called by its owner;
//   TLcfgBattleScripter   the battle interpreter (one): troop battle pages; RunBattleFrame and
//                         CheckBattlePages, called by the battle scene.
// Each runs at most kCommandBudget commands per frame, so a script that never waits cannot
// freeze the game.
//
// How the map events use them (the world's side):
//   - An action, touch or auto-start event sets its StartRequested flag (and StartedByAction);
//     the map interpreter, when idle, takes the first requested event that is still active
//     (ScriptServices().TakeStartedEvent) and runs its page's script. Nothing else is called.
//   - A parallel-process event owns a TLcfgRegularScripter: when it has no frame
//     (!IsRunning()) it calls StartScript(event id, page script), then RunParallelFrame() once
//     per frame from its update; on a page change it calls Clear(). The interpreter is saved
//     inside the event's record (it is a catalog record: Describe/LoadFromStream/SaveToStream).
//   - The map interpreter is reached through the save data (Scripter()); a transfer to another
//     map calls ForgetEvents() on the running interpreter.
// Waits that a command sets (WaitFrames, WaitingForRoutes, ...) are plain fields, so the other
// command families set them directly.
class TLcfgBaseScripter : public TCatalogBaseItem {
public:
    static constexpr int32_t kCommandBudget = 10000;
    // A call made while more than this many frames are on the stack raises an error.
    static constexpr int32_t kMaxFrames = 1000;

    enum class Kind { Map, Parallel, Battle };
    // How ReadKeyCode reads the buttons: pressed-now (Triggered) or held (Direction, Pressed).
    enum class KeyMode { PressedNow, Held };

    explicit TLcfgBaseScripter(Kind kind) : m_kind(kind) {}
    ~TLcfgBaseScripter() override = default;

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 31; }
    // Drops every frame and clears every field.
    void Clear() override;
    // Resets first; reads the saved chunks only when the save belongs to the current map file
    // (ScriptServices().SavedInterpreterMatches()), otherwise the interpreter stays empty.
    void LoadFromStream(TCatalogReader& stream) override;
    // Leaves the top frame (see the classes for the differences).
    virtual void EndFrame();

    Kind ScripterKind() const { return m_kind; }

    // Resets the interpreter and pushes one frame with a copy of the lines.
    void StartScript(int32_t eventId, const TLcfEventScriptList& script, bool actionStart = false);
    // Pushes a frame on top (a call, a battle page); raises "イベントの呼び出しが上限を超えました。"
    // when more than kMaxFrames frames are on the stack already.
    TLcfgScriptData& PushFrame(int32_t eventId, const TLcfEventScriptList& script);
    bool IsRunning() const { return Frames.Count() > 0; }
    // The top frame; only while IsRunning().
    TLcfgScriptData& CurrentFrame() const { return Frames.Top(); }
    // Runs one command of the top frame: false when execution must wait for this frame.
    bool ExecuteOne();
    // After a transfer to another map: no frame belongs to an event any more.
    void ForgetEvents();

    // The character a command names: 10001 the player character, 10002 boat, 10003 ship, 10004
    // airship, 10005 the event of the current frame, otherwise an event of the map. Raises
    // "無効なイベントが指定されました。" when there is none.
    TLcfgCharacter& ResolveCharacter(int32_t reference) const;
    // The id a reference names once "this event" (10005) is replaced by the current frame's
    // event; every other reference names itself. The one place 10005 is read, for characters,
    // facts, animations and event calls alike.
    int32_t ReferencedId(int32_t reference) const;
    // The event id that 10005 stands for (the current frame's, 0 without a frame).
    int32_t CurrentEventId() const { return IsRunning() ? CurrentFrame().EventId : 0; }
    // 0 none, 1 down, 2 left, 3 right, 4 up (when KeyDirections), 5 decision (KeyDecision),
    // 6 cancel (KeyCancel).
    int32_t ReadKeyCode(KeyMode mode) const;

    // ---- for the command handlers ----
    // Moves the frame forward to the next line whose indent is at most `indent` (the next
    // block header or block end of that level). A malformed script without such a line runs
    // to its end.
    static void SkipToIndent(TLcfgScriptData& frame, int32_t indent);
    // A block header at the line's indent: selects its block when the indent's result equals
    // value (the result becomes 255, so no later header of that indent matches), else skips it.
    static void BlockHeader(TLcfgScriptData& frame, const TLcfEventScriptLine& line, int32_t value);
    // WaitFrames = max(1, tenths · 6).
    void WaitTenths(int32_t tenths);

    TLcfgScriptDataList Frames;      // 1
    uint8_t WaitingForMessage = 0;   // 4
    uint8_t BattleResultPending = 0; // 11
    uint8_t WaitingForRoutes = 0;    // 13
    uint8_t WaitingForKey = 0;       // 21
    int32_t KeyVariable = 0;         // 22 (its low byte)
    uint8_t KeyDirections = 0;       // 23
    uint8_t KeyDecision = 0;         // 24
    uint8_t KeyCancel = 0;           // 25
    int32_t WaitFrames = 0;          // 31
    // The inn's question is shown (set by the inn command with its price; not saved): once the
    // window has closed, the answer in the inn command's result byte is taken (0 stay: the
    // price is paid and the field scene's rest sequence runs). It belongs to the interpreter
    // that asked, so no other interpreter reads an answer that is not its own.
    uint8_t InnPending = 0;
    int32_t InnPrice = 0;

protected:
    // The pending waits of ExecuteOne's start; false: wait.
    bool pendingWaitsDone();
    // The map interpreter's common case: commands one after another while nothing waits or
    // holds it back (see RunMapFrame), each counted off the budget. False when a command had to
    // wait or the budget is spent (the frame is over); true when something needs the full steps.
    bool runUnhindered(int32_t& budget);

private:
    bool executeOne();

    Kind m_kind;
};

// The map interpreter.
class TLcfgScripter : public TLcfgBaseScripter {
public:
    TLcfgScripter() : TLcfgBaseScripter(Kind::Map) {}
    // One displayed frame: waits, the test-play stop key, pages from the message pool, starting
    // an auto-start common event or a requested map event when idle, then commands until one
    // waits, the message window opens, the scene changes or the budget is spent.
    void RunMapFrame();

private:
    void showPooledMessages();
    bool startWaitingScript();
};

// The parallel interpreter of a parallel-process map event or a common event.
class TLcfgRegularScripter : public TLcfgBaseScripter {
public:
    TLcfgRegularScripter() : TLcfgBaseScripter(Kind::Parallel) {}
    // The bottom frame restarts its script instead of ending (when it is the only frame).
    void EndFrame() override;
    // Commands until one waits, the event is no longer active, the scene changes, the budget is
    // spent or the script has run through once.
    void RunParallelFrame();
};

// The battle interpreter.
class TLcfgBattleScripter : public TLcfgBaseScripter {
public:
    static constexpr int32_t kPages = 100;

    TLcfgBattleScripter() : TLcfgBaseScripter(Kind::Battle) {}
    // As the base, and every page counts as not done.
    void Clear() override;
    // As the base, then the input is flushed.
    void EndFrame() override;
    void RunBattleFrame();
    // Pushes the first battle page of the troop that is not done and whose conditions hold, and
    // marks it done. The conditions come from the battle (see BattlePageConditions).
    void CheckBattlePages(const TLcfMonGroupItem& troop);

    // Page n (1 ... 100) has run in this battle.
    std::array<uint8_t, kPages> PageDone{};
};

// The battle's answers to the conditions of a battle page; the battle owner installs its own
// (the default holds no condition but the switches and variables).
class TLcfBattlePageConditions {
public:
    virtual ~TLcfBattlePageConditions() = default;
    virtual int32_t TurnCount() const { return 0; }
    // The party's exhaustion value (0 ... 100).
    virtual int32_t PartyExhaustion() const { return 0; }
    // HP of the enemy at a troop position, or of an actor, in percent of the maximum (-1: none).
    virtual int32_t EnemyHpPercent(int32_t position) const { return -1; }
    virtual int32_t ActorHpPercent(int32_t actor) const { return -1; }
};
TLcfBattlePageConditions& BattlePageConditions();
void SetBattlePageConditions(TLcfBattlePageConditions* conditions);
