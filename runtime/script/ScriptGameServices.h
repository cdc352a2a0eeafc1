/*
 * Declares the bridge between the script interpreter and the running game, as one override for
 * each service the base interface asks for. The object holds only two references and one optional
 * pointer, so the state it reports lives elsewhere and must outlive it. Construction supplies the
 * save data and keyboard; the field scene is attached separately and may be absent. Queries are
 * const, yet some hand out pointers or references to live objects that can be changed or go away.
 */
#pragma once

#include "runtime/script/ScriptServices.h"

// Forward declarations are enough, since the class holds these types only by reference or pointer;
// the source file includes the full definitions it needs.
class KeyState;
class TLcfFieldScene;
class TLcfgSaveData;

// The game's own script services: the interpreter's questions answered by the objects of the save
// data (system state, actors, map state with its characters and events), the message pool and
// window, the input, the keyboard (the stop key of test play) and the audio library. The main
// form creates one and installs it with SetScriptServices.
class GameScriptServices : public TLcfScriptServices {
public:
    // Both arguments are kept by reference and not copied, so they must live longer than this
    // object.
    GameScriptServices(TLcfgSaveData& saveData, const KeyState& keys) : m_saveData(saveData), m_keys(keys) {}
    // The field scene, for its defeat check and the inn's rest (null: neither happens).
    void SetFieldScene(TLcfFieldScene* field) { m_field = field; }

    bool Switch(int32_t id) const override;
    void SetSwitch(int32_t id, bool on) override;
    int32_t Variable(int32_t id) const override;
    void SetVariable(int32_t id, int32_t value) override;
    // 0 is the scene in which the map's interpreter may run; see MapInterpreterUnhindered.
    uint8_t SceneNumber() const override;
    int32_t SaveCount() const override;
    void MarkMessageShown() override;
    void SetMessageOptions(int32_t transparent, int32_t position, bool avoid, bool keepMoving) override;
    void SetFace(const std::string& name, int32_t index, bool right, bool mirrored) override;
    bool StopKeyHeld() const override;

    int32_t Gold() const override;
    void AddGold(int32_t amount) override;
    void RemoveGold(int32_t amount) override;
    int32_t ItemQuantity(int32_t item) const override;
    int32_t ItemEquippedCount(int32_t item) const override;
    void AddItems(int32_t item, int32_t count) override;
    void RemoveItems(int32_t item, int32_t count) override;
    int32_t TimerSeconds() const override;
    void SetTimer(int32_t seconds) override;
    void StartTimer(bool visible, bool inBattle) override;
    void StopTimer() override;
    int32_t PartySize() const override;
    int32_t PartyMember(int32_t position) const override;
    bool HasMember(int32_t actor) const override;
    // Ids from 1 up are looked up among the actors before the party is asked to add them; lower
    // ids go straight to the party.
    void AddMember(int32_t actor) override;
    void RemoveMember(int32_t actor) override;
    int32_t PartyCounter(Counter counter) const override;

    int32_t Actor(int32_t actor, ActorValue value) const override;
    int32_t ActorEquipment(int32_t actor, int32_t slot) const override;
    std::string ActorName(int32_t actor) const override;
    bool ActorKnowsSkill(int32_t actor, int32_t skill) const override;
    bool ActorHasCondition(int32_t actor, int32_t condition) const override;
    void GainExperience(int32_t actor, int32_t amount, bool showMessages) override;
    void LoseExperience(int32_t actor, int32_t amount) override;
    void GainLevels(int32_t actor, int32_t levels, bool showMessages) override;
    void LoseLevels(int32_t actor, int32_t levels) override;
    // parameter runs from 0 to 5, and other values are ignored.
    void ChangeBonus(int32_t actor, int32_t parameter, int32_t amount) override;
    void LearnSkill(int32_t actor, int32_t skill) override;
    void ForgetSkill(int32_t actor, int32_t skill) override;
    void Equip(int32_t actor, int32_t slot, int32_t item) override;
    void HealHp(int32_t actor, int32_t amount) override;
    void DamageHp(int32_t actor, int32_t amount, bool mayKill) override;
    void GainSp(int32_t actor, int32_t amount) override;
    void LoseSp(int32_t actor, int32_t amount) override;
    void AddCondition(int32_t actor, int32_t condition) override;
    void RemoveCondition(int32_t actor, int32_t condition) override;
    void FullRecovery(int32_t actor) override;
    void SetActorName(int32_t actor, const std::string& name) override;
    void SetActorTitle(int32_t actor, const std::string& title) override;
    // transparent is turned into the level the actor stores: 3 for true, 0 for false.
    void SetActorSprite(int32_t actor, const std::string& file, int32_t index, bool transparent) override;
    void SetActorFace(int32_t actor, const std::string& file, int32_t index) override;
    void RefreshPlayerSprite() override;
    void ReloadPartyFaces() override;
    void CheckPartyDefeat() override;

    void RefreshPages() override;
    // Null for id 0 and when no character is found. The pointer is borrowed, so do not delete it
    // or keep it across a map load.
    TLcfgCharacter* Character(int32_t id) const override;
    // Fills facts and returns true, or returns false and leaves facts as it was.
    bool Facts(int32_t id, CharacterFacts& facts) const override;
    // vehicle counts from 0, as in the script commands: 0 boat, 1 ship, 2 airship.
    bool RidesVehicle(int32_t vehicle) const override;
    bool VehicleTransition() const override;
    void EndPlayerForcedRoute() override;
    bool ForcedRoutesRunning() const override;
    bool EventActive(int32_t eventId) const override;
    void EventScriptEnded(int32_t eventId) override;
    // Not a plain query: it uses up start requests as it searches, so a second call gives the next
    // event and not the same one.
    bool TakeStartedEvent(StartedEvent& started) override;
    // The reference leads into the loaded map file when there is one, so it is valid no longer
    // than that file.
    const TLcfEventScriptList& EventPageScript(int32_t eventId, int32_t page) const override;
    // True when the stored save count equals that of the loaded file, and also when no file is
    // loaded.
    bool SavedInterpreterMatches() const override;
    bool SavedCommonEventsMatch() const override;
    // Never null here, because it is the address of an object inside the save data.
    TLcfgCommonEvent* CommonEvents() const override;

    bool MapInterpreterUnhindered() const override;
    bool MessageVisible() const override;
    int32_t MessageClosingState() const override;
    bool MessageOpenedBefore() const override;
    void MessageStart() override;
    void MessageStartClose() override;
    int32_t MessageLineCount() const override;
    void MessageAddLine(const std::string& text) override;
    void MessageAddChoice(const std::string& text) override;
    void MessageSetCancel(int32_t value) override;
    // The callback may be called later by the window, so whatever it captures has to live until
    // then.
    void MessageSetChoiceTarget(std::function<void(int32_t)> target) override;
    void MessageSetNumberInput(int32_t digits, int32_t variable) override;
    // 0 both for an empty pool and for none at all.
    int32_t PoolCount() const override;
    std::string PoolTake() override;
    // Only a price above 0 sets a gold check on the window.
    void SetInnQuestion(int32_t price) override;
    void RunInnRest() override;

    uint16_t Triggered() const override;
    uint16_t Pressed() const override;
    int32_t Direction() const override;
    void UpdateInput() override;
    void FlushInput() override;

    int32_t MidiTick() const override;
    bool MusicLooped() const override;

private:
    // Being references, these two members cannot be pointed elsewhere later, which also leaves the
    // class without copy assignment. Const methods can still change the save data through
    // m_saveData, so const on a method here is no promise about the game state.
    TLcfgSaveData& m_saveData;
    const KeyState& m_keys;
    // Borrowed, not owned. If the scene is destroyed first, SetFieldScene(nullptr) has to be
    // called, because the null test cannot detect a dangling pointer.
    TLcfFieldScene* m_field = nullptr;
};
