/*
 * Keeps all the state an interpreter can ask for in public members: a test fills them before a
 * frame and reads them afterwards, while the interpreter reaches them through the overridden
 * service calls. Calls with a result to model change that state, and the others just count how
 * often they came. A test turns rows into a script with MakeScript, starts it and runs frames;
 * between frames it plays the player by calling the stored choice target and hiding the window.
 * Nothing advances by itself, neither the timer nor a closing window. The object must exist before
 * a script runs and outlive it.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_EventScript.h"
#include "runtime/graphics/GR_ScreenMapTargets.h"
#include "runtime/script/ScriptServices.h"
#include "runtime/script/Scripter.h"

// A small game in memory for the interpreter's tests: switches, variables, a party, a message
// window that records what it was given, a few map events. It installs itself as the script
// services for its lifetime, with a fresh database that holds what a test puts into it. A test
// that needs real characters points `map` at a map state; the facts come from `characters`.
class ScriptTestGame : public TLcfScriptServices {
public:
    ScriptTestGame() { SetScriptServices(this); }
    // Clears the services whichever object was installed last, so only one game should be alive at
    // a time.
    ~ScriptTestGame() override { SetScriptServices(nullptr); }

    // ---- system ----
    bool Switch(int32_t id) const override { return id >= 1 && switches.count(id) && switches.at(id); }
    // Ids below 1 are dropped here and read as off, so a script that uses id 0 leaves no trace in
    // the map.
    void SetSwitch(int32_t id, bool on) override
    {
        if (id >= 1) {
            switches[id] = on;
        }
    }
    // A variable that was never set reads as 0, and reading it adds no entry.
    int32_t Variable(int32_t id) const override { return id >= 1 && variables.count(id) ? variables.at(id) : 0; }
    void SetVariable(int32_t id, int32_t value) override
    {
        if (id >= 1) {
            variables[id] = value;
        }
    }
    uint8_t SceneNumber() const override { return scene; }
    int32_t SaveCount() const override { return saves; }
    void MarkMessageShown() override { ++messageMarks; }
    void SetMessageOptions(int32_t transparent, int32_t position, bool avoid, bool keepMoving) override
    {
        // The two flags are stored as 1 or 0. The list stays empty until the first call, which
        // shows whether options were set at all.
        messageOptions = {transparent, position, avoid, keepMoving};
    }
    void SetFace(const std::string& name, int32_t index, bool right, bool mirrored) override
    {
        face = name;
        faceIndex = index;
        faceRight = right;
        faceMirrored = mirrored;
        ++faceChanges;
    }
    bool StopKeyHeld() const override { return stopKey; }

    // ---- party ----
    int32_t Gold() const override { return gold; }
    // The sum is made in 64 bits so that a large amount cannot overflow before the cap: 999990
    // plus 20 gives 999999.
    void AddGold(int32_t n) override { gold = std::min<int64_t>(999999, int64_t{gold} + n); }
    // Stops at 0 instead of going into debt: 10 minus 30 leaves 0.
    void RemoveGold(int32_t n) override { gold = std::max<int64_t>(0, int64_t{gold} - n); }
    int32_t ItemQuantity(int32_t item) const override { return items.count(item) ? items.at(item) : 0; }
    int32_t ItemEquippedCount(int32_t item) const override { return equipped.count(item) ? equipped.at(item) : 0; }
    void AddItems(int32_t item, int32_t n) override
    {
        // Item 0 and amounts below 1 change nothing. The stack is capped at 99, so 95 plus 10
        // gives 99.
        if (item != 0 && n > 0) {
            items[item] = std::min(99, ItemQuantity(item) + n);
        }
    }
    void RemoveItems(int32_t item, int32_t n) override
    {
        if (n > 0) {
            items[item] = std::max(0, ItemQuantity(item) - n);
            // An item that runs out loses its entry, so `items` does not fill up with zeros, even
            // when something not owned is removed.
            if (items[item] == 0) {
                items.erase(item);
            }
        }
    }
    int32_t TimerSeconds() const override { return timerFrames / 60; }
    void SetTimer(int32_t seconds) override
    {
        // The extra 59 frames make TimerSeconds return the number just set for a full second: 10
        // becomes 659 frames, which divides down to 10. The result is held between 0 and 359999
        // frames, or 5999 seconds.
        timerFrames = static_cast<int32_t>(std::clamp<int64_t>(int64_t{seconds} * 60 + 59, 0, 359999));
    }
    void StartTimer(bool visible, bool inBattle) override
    {
        timerActive = true;
        timerVisible = visible;
        timerInBattle = inBattle;
    }
    // Clears the three flags but keeps the remaining frames, which can still be read.
    void StopTimer() override { timerActive = timerVisible = timerInBattle = false; }
    int32_t PartySize() const override { return static_cast<int32_t>(party.size()); }
    int32_t PartyMember(int32_t position) const override
    {
        // Positions outside the party give 0 instead of failing.
        return position >= 0 && position < PartySize() ? party[static_cast<size_t>(position)] : 0;
    }
    bool HasMember(int32_t actor) const override { return std::find(party.begin(), party.end(), actor) != party.end(); }
    void AddMember(int32_t actor) override
    {
        // A fifth member or one already present is ignored without any sign to the caller.
        if (party.size() < 4 && !HasMember(actor)) {
            party.push_back(actor);
        }
    }
    void RemoveMember(int32_t actor) override { std::erase(party, actor); }
    // The enum value is used directly as an index into the four counters.
    int32_t PartyCounter(Counter counter) const override { return counters[static_cast<size_t>(counter)]; }
    void RefreshPlayerSprite() override { ++spriteRefreshes; }
    void CheckPartyDefeat() override { ++defeatChecks; }

    // ---- map ----
    void RefreshPages() override { ++pageRefreshes; }
    TLcfgCharacter* Character(int32_t id) const override
    {
        // Null without a map and for id 0; otherwise the lookup is left to MapCharacter.
        return map != nullptr && id != 0 ? MapCharacter(*map, id) : nullptr;
    }
    bool Facts(int32_t id, CharacterFacts& facts) const override
    {
        auto it = characters.find(id);
        if (it == characters.end()) {
            // `facts` is left as the caller passed it, so the return value has to be checked
            // first.
            return false;
        }
        facts = it->second;
        return true;
    }
    // Events count as active unless a test lists them as inactive.
    bool EventActive(int32_t eventId) const override { return !inactiveEvents.count(eventId); }
    void EventScriptEnded(int32_t eventId) override { endedEvents.push_back(eventId); }
    bool TakeStartedEvent(StartedEvent& started) override
    {
        if (startRequests.empty()) {
            return false;
        }
        const int32_t id = startRequests.front();
        startRequests.pop_front();
        started.EventId = id;
        started.ByAction = true;
        // Page 1 must be present in `eventPages`, as at() throws otherwise. The pointer leads into
        // the map and stays valid while that entry exists, even if others are added.
        started.Script = &eventPages.at({id, 1});
        return true;
    }
    const TLcfEventScriptList& EventPageScript(int32_t eventId, int32_t page) const override
    {
        auto it = eventPages.find({eventId, page});
        if (it == eventPages.end()) {
            // A page the test did not supply is left to the base class.
            return TLcfScriptServices::EventPageScript(eventId, page);
        }
        return it->second;
    }
    bool SavedInterpreterMatches() const override { return saveMatches; }
    bool SavedCommonEventsMatch() const override { return saveMatches; }

    // ---- message window ----
    bool MessageVisible() const override { return windowVisible; }
    int32_t MessageClosingState() const override { return closingState; }
    bool MessageOpenedBefore() const override { return openedBefore; }
    void MessageStart() override
    {
        windowVisible = true;
        closingState = 0;
        openedBefore = true;
        // Each start adds a page, so the number of pages is the number of windows opened. The
        // cancel value and number input begin anew, but `choices` and the choice target are kept
        // from earlier windows.
        pages.emplace_back();
        cancelValue = 0;
        digits = 0;
        numberVariable = 0;
    }
    void MessageStartClose() override
    {
        ++closes;
        if (windowVisible) {
            // Only begins the closing: the window still counts as visible until the test hides it.
            // The call is counted even when no window is open.
            closingState = 1;
        }
    }
    int32_t MessageLineCount() const override { return pages.empty() ? 0 : static_cast<int32_t>(pages.back().size()); }
    void MessageAddLine(const std::string& text) override
    {
        // A page takes four lines and further ones are dropped. Without a started window the text
        // is lost.
        if (!pages.empty() && pages.back().size() < 4) {
            pages.back().push_back(text);
        }
    }
    void MessageAddChoice(const std::string& text) override
    {
        if (!pages.empty()) {
            // On the page a choice is indented by two spaces, while `choices` keeps the bare text.
            // The four-line limit does not apply here.
            pages.back().push_back("  " + text);
        }
        choices.push_back(text);
    }
    void MessageSetCancel(int32_t value) override { cancelValue = value; }
    void MessageSetChoiceTarget(std::function<void(int32_t)> target) override { choiceTarget = std::move(target); }
    void MessageSetNumberInput(int32_t d, int32_t variable) override
    {
        digits = d;
        numberVariable = variable;
    }
    int32_t PoolCount() const override { return static_cast<int32_t>(pool.size()); }
    std::string PoolTake() override
    {
        // front() on an empty deque is undefined, so PoolCount must be checked before a line is
        // taken.
        std::string line = pool.front();
        pool.pop_front();
        return line;
    }
    // The player dismisses the window: it is hidden at once.
    void CloseWindow()
    {
        windowVisible = false;
        closingState = 0;
        openedBefore = false;
    }

    // ---- input ----
    uint16_t Triggered() const override { return triggered; }
    uint16_t Pressed() const override { return pressed; }
    int32_t Direction() const override { return direction; }
    void UpdateInput() override { ++inputUpdates; }
    void FlushInput() override { ++inputFlushes; }

    int32_t MidiTick() const override { return midiTick; }
    bool MusicLooped() const override { return musicLooped; }
    int32_t Random(int32_t n) override
    {
        // Returns before the queue is touched, so such a call uses up no prepared value.
        if (n <= 0) {
            return 0;
        }
        const int32_t value = randomValues.empty() ? 0 : randomValues.front();
        if (!randomValues.empty()) {
            randomValues.pop_front();
        }
        // The second modulo brings negative values into 0 to n - 1: with n = 6, a prepared -1
        // becomes 5. An empty queue gives 0.
        return ((value % n) + n) % n;
    }

    TLcfDataBase database;
    std::map<int32_t, bool> switches;
    std::map<int32_t, int32_t> variables;
    uint8_t scene = 0;
    int32_t saves = 0;
    int messageMarks = 0;
    std::vector<int32_t> messageOptions;
    std::string face;
    int32_t faceIndex = 0;
    bool faceRight = false, faceMirrored = false;
    int faceChanges = 0;
    bool stopKey = false;

    int32_t gold = 0;
    std::map<int32_t, int32_t> items, equipped;
    int32_t timerFrames = 0;
    bool timerActive = false, timerVisible = false, timerInBattle = false;
    std::vector<int32_t> party;
    std::array<int32_t, 4> counters{};
    int spriteRefreshes = 0, defeatChecks = 0;

    int pageRefreshes = 0;
    // Not owned: the test keeps the map alive for as long as this points to it.
    TLcfgMap* map = nullptr;
    std::map<int32_t, CharacterFacts> characters;
    std::set<int32_t> inactiveEvents;
    std::vector<int32_t> endedEvents;
    std::deque<int32_t> startRequests;
    // The key is the event id followed by the page number.
    std::map<std::pair<int32_t, int32_t>, TLcfEventScriptList> eventPages;
    bool saveMatches = true;

    bool windowVisible = false;
    int32_t closingState = 0;
    bool openedBefore = false;
    std::vector<std::vector<std::string>> pages;
    std::vector<std::string> choices;
    int32_t cancelValue = 0;
    std::function<void(int32_t)> choiceTarget;
    int32_t digits = 0, numberVariable = 0;
    int closes = 0;
    std::deque<std::string> pool;

    uint16_t triggered = 0, pressed = 0;
    int32_t direction = 0;
    int inputUpdates = 0, inputFlushes = 0;
    int32_t midiTick = 0;
    bool musicLooped = false;
    std::deque<int32_t> randomValues;
};

// A script from lines of (code, indent, parameters) and an optional text.
struct ScriptLineRow {
    // Not explicit, and with defaults for the last two, so that tests can write rows as plain
    // braced lists and leave out the text.
    ScriptLineRow(int32_t c, int32_t i, std::vector<int32_t> p = {}, std::string t = {})
        : code(c), indent(i), params(std::move(p)), text(std::move(t))
    {
    }
    int32_t code;
    int32_t indent;
    std::vector<int32_t> params;
    std::string text;
};
// Keeps the rows in their order with codes and indents unchanged. Nothing is checked or added, so
// a block needs its own closing lines.
inline TLcfEventScriptList MakeScript(const std::vector<ScriptLineRow>& rows)
{
    TLcfEventScriptList script;
    for (const ScriptLineRow& row : rows) {
        TLcfEventScriptLine line;
        line.Code = row.code;
        line.Indent = row.indent;
        line.Text = row.text;
        line.Parameters.assign(row.params.begin(), row.params.end());
        script.AddLine(std::move(line));
    }
    return script;
}
