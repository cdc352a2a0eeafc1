#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TLcfEventScriptList;
class TLcfgCharacter;
class TLcfgCommonEvent;

// What the interpreter asks of the rest of the game: the system state (switches, variables,
// message options, face, scene), the party (gold, items, timer, members), the actors, the map
// and its characters, the message window and pool, the input and the audio library.
//
// The interpreter reaches the game only through this one interface, so that every command can be
// run on a small game in memory (the tests' own services) and so that the script folder does not
// include half the game. The game's own services (ScriptGameServices.cpp) forward to the objects
// that the save data owns. Every operation has a default that does nothing: nothing is held, no
// window is shown, no key is pressed.
//
// Invalid actor, item and event ids raise the table's own message from the game's services, as
// the tables do ("無効な主人公が指定されました。", ...); the interpreter does not catch them.
class TLcfScriptServices {
public:
    virtual ~TLcfScriptServices() = default;

    // ---- system state ----
    virtual bool Switch(int32_t id) const { return false; }
    virtual void SetSwitch(int32_t id, bool on) {}
    virtual int32_t Variable(int32_t id) const { return 0; }
    virtual void SetVariable(int32_t id, int32_t value) {}
    virtual uint8_t SceneNumber() const { return 0; }
    virtual int32_t SaveCount() const { return 0; }
    // The message-shown mark (the face is drawn only while it is set).
    virtual void MarkMessageShown() {}
    // Window style 0 normal / 1 transparent, position 0 top / 1 middle / 2 bottom, avoid the
    // player character, events keep moving.
    virtual void SetMessageOptions(int32_t transparent, int32_t position, bool avoid, bool keepMoving) {}
    // The face file ("" for none), its index, right side, mirrored; the face is reloaded.
    virtual void SetFace(const std::string& name, int32_t index, bool right, bool mirrored) {}
    void ClearFace() { SetFace({}, 0, false, false); }

    // ---- test play (IsTestPlay of the start-up settings) ----
    // The key that stops the running event (F10) is held now.
    virtual bool StopKeyHeld() const { return false; }

    // ---- party ----
    virtual int32_t Gold() const { return 0; }
    virtual void AddGold(int32_t amount) {}
    virtual void RemoveGold(int32_t amount) {}
    virtual int32_t ItemQuantity(int32_t item) const { return 0; }
    virtual int32_t ItemEquippedCount(int32_t item) const { return 0; }
    virtual void AddItems(int32_t item, int32_t count) {}
    virtual void RemoveItems(int32_t item, int32_t count) {}
    virtual int32_t TimerSeconds() const { return 0; }
    virtual void SetTimer(int32_t seconds) {}
    virtual void StartTimer(bool visible, bool inBattle) {}
    virtual void StopTimer() {}
    virtual int32_t PartySize() const { return 0; }
    // The actor id at a party position (0 outside the party).
    virtual int32_t PartyMember(int32_t position) const { return 0; }
    virtual bool HasMember(int32_t actor) const { return false; }
    virtual void AddMember(int32_t actor) {}
    virtual void RemoveMember(int32_t actor) {}
    // Battles, victories, defeats, escapes (the party's counters).
    enum class Counter { Battles, Victories, Defeats, Escapes };
    virtual int32_t PartyCounter(Counter counter) const { return 0; }

    // ---- actors (all raise the actor table's message for an id that names no actor) ----
    enum class ActorValue {
        Level,
        Experience,
        Hp,
        Sp,
        MaxHp,
        MaxSp,
        Attack, // the four effective values
        Defence,
        Mind,
        Agility,
    };
    virtual int32_t Actor(int32_t actor, ActorValue value) const { return 0; }
    // The item in equipment slot 0 ... 4.
    virtual int32_t ActorEquipment(int32_t actor, int32_t slot) const { return 0; }
    virtual std::string ActorName(int32_t actor) const { return {}; }
    virtual bool ActorKnowsSkill(int32_t actor, int32_t skill) const { return false; }
    virtual bool ActorHasCondition(int32_t actor, int32_t condition) const { return false; }
    virtual void GainExperience(int32_t actor, int32_t amount, bool showMessages) {}
    virtual void LoseExperience(int32_t actor, int32_t amount) {}
    virtual void GainLevels(int32_t actor, int32_t levels, bool showMessages) {}
    virtual void LoseLevels(int32_t actor, int32_t levels) {}
    // Parameter 0 max HP, 1 max SP, 2 attack, 3 defence, 4 mind, 5 agility.
    virtual void ChangeBonus(int32_t actor, int32_t parameter, int32_t amount) {}
    virtual void LearnSkill(int32_t actor, int32_t skill) {}
    virtual void ForgetSkill(int32_t actor, int32_t skill) {}
    // The actor's equip operation: the replaced item goes back to the inventory, the new one is
    // taken from it (item 0 unequips).
    virtual void Equip(int32_t actor, int32_t slot, int32_t item) {}
    virtual void HealHp(int32_t actor, int32_t amount) {}
    virtual void DamageHp(int32_t actor, int32_t amount, bool mayKill) {}
    virtual void GainSp(int32_t actor, int32_t amount) {}
    virtual void LoseSp(int32_t actor, int32_t amount) {}
    virtual void AddCondition(int32_t actor, int32_t condition) {}
    virtual void RemoveCondition(int32_t actor, int32_t condition) {}
    virtual void FullRecovery(int32_t actor) {}
    virtual void SetActorName(int32_t actor, const std::string& name) {}
    virtual void SetActorTitle(int32_t actor, const std::string& title) {}
    virtual void SetActorSprite(int32_t actor, const std::string& file, int32_t index, bool transparent) {}
    virtual void SetActorFace(int32_t actor, const std::string& file, int32_t index) {}
    // The player character takes the leader's sprite again.
    virtual void RefreshPlayerSprite() {}
    // The party's face pictures are reloaded (after a face change of one actor).
    virtual void ReloadPartyFaces() {}
    // The field scene's check whether the whole party is down (game over).
    virtual void CheckPartyDefeat() {}

    // ---- enemies of the battle (troop position, as in the battle's enemy list) ----
    enum class EnemyValue { Hp, Sp, MaxHp, MaxSp, Attack, Defence, Mind, Agility };
    virtual int32_t Enemy(int32_t position, EnemyValue value) const { return 0; }

    // ---- the map, its events and the characters ----
    // Every map event selects its page again.
    virtual void RefreshPages() {}
    // A character by id (10001 player, 10002 boat, 10003 ship, 10004 airship, otherwise an event
    // id; the interpreter has already put the frame's event in place of 10005); null when there is
    // none.
    virtual TLcfgCharacter* Character(int32_t id) const { return nullptr; }
    struct CharacterFacts {
        int32_t MapId = 0;
        int32_t X = 0;
        int32_t Y = 0;
        int32_t Facing = 2; // 0 up, 1 right, 2 down, 3 left
        int32_t ScreenX = 0;
        int32_t ScreenY = 0;
    };
    // The facts of the character of an id as Character() takes it; false when there is none.
    virtual bool Facts(int32_t id, CharacterFacts& facts) const { return false; }
    // The player character rides vehicle 0 boat, 1 ship, 2 airship.
    virtual bool RidesVehicle(int32_t vehicle) const { return false; }
    // The player character is boarding or leaving a vehicle, or the airship is rising or landing.
    virtual bool VehicleTransition() const { return false; }
    virtual void EndPlayerForcedRoute() {}
    // Some character has a forced route that has not run through once.
    virtual bool ForcedRoutesRunning() const { return false; }
    // Whether the map event exists and is active.
    virtual bool EventActive(int32_t eventId) const { return false; }
    // The last frame of an event's script ended: its facing returns and it is no longer paused.
    virtual void EventScriptEnded(int32_t eventId) {}
    // The map event that asked to start (in list order; the flags of events before it are
    // cleared, and the first that is still active is taken). False when none.
    struct StartedEvent {
        int32_t EventId = 0;
        bool ByAction = false;
        const TLcfEventScriptList* Script = nullptr;
    };
    virtual bool TakeStartedEvent(StartedEvent& started) { return false; }
    // The script of page `page` of map event `eventId` of the current map; raises the event's or
    // the page's message when there is none.
    virtual const TLcfEventScriptList& EventPageScript(int32_t eventId, int32_t page) const;
    // Whether the saved interpreter belongs to the current map file (save counts agree).
    virtual bool SavedInterpreterMatches() const { return true; }
    // Whether saved common-event states belong to the current database (save counts agree).
    virtual bool SavedCommonEventsMatch() const { return true; }
    // The common events' runtime state (for tools and the field scene), or null.
    virtual TLcfgCommonEvent* CommonEvents() const { return nullptr; }

    // Nothing holds the map interpreter back: the pool is empty, the message window is hidden,
    // no vehicle is being boarded or left, the scene is the field. One question instead of four
    // between two commands (the map interpreter asks it up to 10000 times a frame); the game's
    // services answer it from the objects directly.
    virtual bool MapInterpreterUnhindered() const
    {
        return PoolCount() == 0 && !MessageVisible() && !VehicleTransition() && SceneNumber() == 0;
    }

    // ---- message window and pool ----
    virtual bool MessageVisible() const { return false; }
    // 0 not closing, 1 ... 7 while closing.
    virtual int32_t MessageClosingState() const { return 0; }
    virtual bool MessageOpenedBefore() const { return false; }
    virtual void MessageStart() {}
    virtual void MessageStartClose() {}
    virtual int32_t MessageLineCount() const { return 0; }
    virtual void MessageAddLine(const std::string& text) {}
    virtual void MessageAddChoice(const std::string& text) {}
    // 0 cancelling not allowed; n > 0: Cancel answers n - 1.
    virtual void MessageSetCancel(int32_t value) {}
    // Where the chosen index goes when the player decides.
    virtual void MessageSetChoiceTarget(std::function<void(int32_t)> target) {}
    virtual void MessageSetNumberInput(int32_t digits, int32_t variable) {}
    virtual int32_t PoolCount() const { return 0; }
    // The first pool line, removed.
    virtual std::string PoolTake() { return {}; }
    // The inn command asks its question with that price: the window's stay choice checks the
    // money against it. (Whether the question is pending is the asking interpreter's InnPending.)
    virtual void SetInnQuestion(int32_t price) {}
    // The inn's rest sequence of the field scene (after the player chose to stay).
    virtual void RunInnRest() {}

    // ---- input (TMultiInput's button bits) ----
    virtual uint16_t Triggered() const { return 0; }
    virtual uint16_t Pressed() const { return 0; }
    // 0 none, 2 down, 4 left, 6 right, 8 up.
    virtual int32_t Direction() const { return 0; }
    virtual void UpdateInput() {}
    virtual void FlushInput() {}

    // ---- audio library ----
    virtual int32_t MidiTick() const { return 0; }
    virtual bool MusicLooped() const { return false; }

    // Random integers 0 ... n - 1 (0 when n <= 0).
    virtual int32_t Random(int32_t n);
};

// Installs services (null goes back to the do-nothing instance); the caller keeps ownership.
void SetScriptServices(TLcfScriptServices* services);

namespace scriptServicesDetail {
// Never null: the do-nothing instance until services are installed. (Read on every command, so
// the accessor below is inline.)
extern TLcfScriptServices* installed;
} // namespace scriptServicesDetail

// The installed services.
inline TLcfScriptServices& ScriptServices()
{
    return *scriptServicesDetail::installed;
}
