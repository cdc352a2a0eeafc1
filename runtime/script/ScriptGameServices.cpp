/*
 * Forwards the script interpreter's requests to the live game objects, with little logic beyond
 * turning bools into 0/1 fields or enum values. No game state is cached here, so a query reads
 * what the save data holds at that moment. The message window, message pool, input and field scene
 * are reached through pointers that may be null: queries then give false, 0 or an empty string,
 * and commands do nothing. Actor requests meet in actorOf, and map requests go through the save
 * data's map and party. For events, TakeStartedEvent hands out the script to run, and
 * EventScriptEnded releases the event afterwards.
 */
#include "runtime/script/ScriptGameServices.h"

#include "runtime/audio/Tonvex.h"
#include "runtime/battle/Player.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/graphics/GR_ScreenMapTargets.h"
#include "runtime/input/MultiInput.h"
#include "runtime/platform/KeyState.h"
#include "runtime/platform/VirtualKeys.h"
#include "runtime/scenes/LS_Field.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/state/LGD_CommonEvent.h"
#include "runtime/state/LGD_Event.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_Ship.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"

// ---- system state ----

bool GameScriptServices::Switch(int32_t id) const
{
    // The store answers with an integer, and any non-zero value counts as on.
    return m_saveData.System().GetSwitch(id) != 0;
}

void GameScriptServices::SetSwitch(int32_t id, bool on)
{
    m_saveData.System().SetSwitch(id, on ? 1 : 0);
}

int32_t GameScriptServices::Variable(int32_t id) const
{
    return m_saveData.System().GetVariable(id);
}

void GameScriptServices::SetVariable(int32_t id, int32_t value)
{
    m_saveData.System().SetVariable(id, value);
}

// Scene 0 is the value MapInterpreterUnhindered requires before it lets the map's interpreter run.
uint8_t GameScriptServices::SceneNumber() const
{
    return m_saveData.System().Scene;
}

// This is the system state's own count, separate from the map file's and the database's counts
// that SavedInterpreterMatches and SavedCommonEventsMatch compare.
int32_t GameScriptServices::SaveCount() const
{
    return m_saveData.System().SaveCount;
}

// The flag is only raised; no method of this class lowers it again.
void GameScriptServices::MarkMessageShown()
{
    m_saveData.System().EventMessageShown = 1;
}

void GameScriptServices::SetMessageOptions(int32_t transparent, int32_t position, bool avoid, bool keepMoving)
{
    // transparent and position are stored as given, while the two flags are narrowed to 0 or 1.
    TLcfgSystem& system = m_saveData.System();
    system.MessageTransparent = transparent;
    system.MessagePosition = position;
    system.MessageAvoidsParty = avoid ? 1 : 0;
    system.MessageEventsMove = keepMoving ? 1 : 0;
}

void GameScriptServices::SetFace(const std::string& name, int32_t index, bool right, bool mirrored)
{
    TLcfgSystem& system = m_saveData.System();
    system.FaceName = name;
    system.FaceIndex = index;
    system.FaceRight = right ? 1 : 0;
    system.FaceMirrored = mirrored ? 1 : 0;
    // LoadFace takes no arguments, so the name and index have to be in the system state before it
    // is called.
    system.LoadFace();
}

bool GameScriptServices::StopKeyHeld() const
{
    // Only the key's held state is read; whether test play is on is not looked at here.
    return m_keys.isDown(vk::F10);
}

// ---- the party ----

int32_t GameScriptServices::Gold() const
{
    return m_saveData.PartyInfo().Gold;
}

void GameScriptServices::AddGold(int32_t amount)
{
    m_saveData.PartyInfo().AddGold(amount);
}

void GameScriptServices::RemoveGold(int32_t amount)
{
    m_saveData.PartyInfo().RemoveGold(amount);
}

int32_t GameScriptServices::ItemQuantity(int32_t item) const
{
    return m_saveData.PartyInfo().Quantity(item);
}

int32_t GameScriptServices::ItemEquippedCount(int32_t item) const
{
    return m_saveData.PartyInfo().EquippedCount(item);
}

void GameScriptServices::AddItems(int32_t item, int32_t count)
{
    m_saveData.PartyInfo().AddItems(item, count);
}

void GameScriptServices::RemoveItems(int32_t item, int32_t count)
{
    m_saveData.PartyInfo().RemoveItems(item, count);
}

int32_t GameScriptServices::TimerSeconds() const
{
    return m_saveData.PartyInfo().TimerSeconds();
}

void GameScriptServices::SetTimer(int32_t seconds)
{
    m_saveData.PartyInfo().SetTimer(seconds);
}

void GameScriptServices::StartTimer(bool visible, bool inBattle)
{
    m_saveData.PartyInfo().StartTimer(visible, inBattle);
}

void GameScriptServices::StopTimer()
{
    m_saveData.PartyInfo().StopTimer();
}

int32_t GameScriptServices::PartySize() const
{
    return m_saveData.PartyInfo().Size();
}

// position is a place in the party and the result is an actor id, whereas HasMember, AddMember and
// RemoveMember take the actor id itself.
int32_t GameScriptServices::PartyMember(int32_t position) const
{
    return m_saveData.PartyInfo().MemberId(position);
}

bool GameScriptServices::HasMember(int32_t actor) const
{
    return m_saveData.PartyInfo().HasMember(actor);
}

void GameScriptServices::AddMember(int32_t actor)
{
    // An actor the game does not have raises the actors' message, as every actor command does
    // (actor 0, which a selector other than constant or variable names, is left to the party).
    if (actor >= 1) {
        // The returned actor is not used: the call is made for its lookup alone, and it comes
        // before the party is changed.
        m_saveData.Player().Get(actor);
    }
    m_saveData.PartyInfo().AddMember(actor);
}

void GameScriptServices::RemoveMember(int32_t actor)
{
    m_saveData.PartyInfo().RemoveMember(actor);
}

int32_t GameScriptServices::PartyCounter(Counter counter) const
{
    const TLcfgPartyInfo& party = m_saveData.PartyInfo();
    // There is no default label, so a compiler that checks enum switches can point out a counter
    // added later without a case. Until it has one, such a counter reads as 0.
    switch (counter) {
    case Counter::Battles:
        return party.Battles;
    case Counter::Victories:
        return party.Victories;
    case Counter::Defeats:
        return party.Defeats;
    case Counter::Escapes:
        return party.Escapes;
    }
    return 0;
}

void GameScriptServices::ReloadPartyFaces()
{
    m_saveData.PartyInfo().LoadFaces();
}

// ---- actors ----

namespace {
// Gives a reference to the actor in the save data, not a copy, so the setters below change the
// saved actor in place. The const queries can call it too, because m_saveData is a reference
// member and a const method does not make the object behind it const.
TLcfgPlayerItem& actorOf(TLcfgSaveData& data, int32_t actor)
{
    return data.Player().Get(actor);
}

TLcfgPlayerItem::ShowMessages show(bool on)
{
    return on ? TLcfgPlayerItem::ShowMessages::Yes : TLcfgPlayerItem::ShowMessages::No;
}
} // namespace

int32_t GameScriptServices::Actor(int32_t actor, ActorValue value) const
{
    // Level, experience, HP and SP are read from stored fields, while the maximums and the four
    // battle values are computed by the actor on each call. Mind is answered by
    // EffectiveIntelligence.
    const TLcfgPlayerItem& a = actorOf(m_saveData, actor);
    switch (value) {
    case ActorValue::Level:
        return a.Level;
    case ActorValue::Experience:
        return a.Experience;
    case ActorValue::Hp:
        return a.Hp;
    case ActorValue::Sp:
        return a.Sp;
    case ActorValue::MaxHp:
        return a.MaxHp();
    case ActorValue::MaxSp:
        return a.MaxSp();
    case ActorValue::Attack:
        return a.EffectiveAttack();
    case ActorValue::Defence:
        return a.EffectiveDefence();
    case ActorValue::Mind:
        return a.EffectiveIntelligence();
    case ActorValue::Agility:
        return a.EffectiveAgility();
    }
    return 0;
}

int32_t GameScriptServices::ActorEquipment(int32_t actor, int32_t slot) const
{
    return actorOf(m_saveData, actor).Equipped(slot);
}

std::string GameScriptServices::ActorName(int32_t actor) const
{
    return actorOf(m_saveData, actor).Name();
}

bool GameScriptServices::ActorKnowsSkill(int32_t actor, int32_t skill) const
{
    return actorOf(m_saveData, actor).KnowsSkill(skill);
}

bool GameScriptServices::ActorHasCondition(int32_t actor, int32_t condition) const
{
    return actorOf(m_saveData, actor).HasCondition(condition);
}

void GameScriptServices::GainExperience(int32_t actor, int32_t amount, bool showMessages)
{
    actorOf(m_saveData, actor).GainExperience(amount, show(showMessages));
}

void GameScriptServices::LoseExperience(int32_t actor, int32_t amount)
{
    actorOf(m_saveData, actor).LoseExperience(amount);
}

void GameScriptServices::GainLevels(int32_t actor, int32_t levels, bool showMessages)
{
    actorOf(m_saveData, actor).GainLevels(levels, show(showMessages));
}

void GameScriptServices::LoseLevels(int32_t actor, int32_t levels)
{
    actorOf(m_saveData, actor).LoseLevels(levels);
}

void GameScriptServices::ChangeBonus(int32_t actor, int32_t parameter, int32_t amount)
{
    // Valid parameters are 0 to 5. Any other number, such as 6 or -1, is dropped before actorOf
    // runs, so the actor id is not looked up in that case.
    if (parameter >= 0 && parameter < 6) {
        actorOf(m_saveData, actor).ChangeBonus(parameter, amount);
    }
}

void GameScriptServices::LearnSkill(int32_t actor, int32_t skill)
{
    actorOf(m_saveData, actor).LearnSkill(skill);
}

void GameScriptServices::ForgetSkill(int32_t actor, int32_t skill)
{
    actorOf(m_saveData, actor).ForgetSkill(skill);
}

void GameScriptServices::Equip(int32_t actor, int32_t slot, int32_t item)
{
    actorOf(m_saveData, actor).Equip(slot, item);
}

void GameScriptServices::HealHp(int32_t actor, int32_t amount)
{
    actorOf(m_saveData, actor).HealHp(amount);
}

void GameScriptServices::DamageHp(int32_t actor, int32_t amount, bool mayKill)
{
    // Spells the bool out as the Kill enum that DamageHp expects; the limit on HP when killing is
    // not allowed is applied by the actor.
    actorOf(m_saveData, actor)
        .DamageHp(amount, mayKill ? TLcfgUnitItem::Kill::Allowed : TLcfgUnitItem::Kill::NotAllowed);
}

void GameScriptServices::GainSp(int32_t actor, int32_t amount)
{
    actorOf(m_saveData, actor).GainSp(amount);
}

void GameScriptServices::LoseSp(int32_t actor, int32_t amount)
{
    actorOf(m_saveData, actor).LoseSp(amount);
}

void GameScriptServices::AddCondition(int32_t actor, int32_t condition)
{
    actorOf(m_saveData, actor).AddCondition(condition);
}

void GameScriptServices::RemoveCondition(int32_t actor, int32_t condition)
{
    actorOf(m_saveData, actor).RemoveCondition(condition);
}

void GameScriptServices::FullRecovery(int32_t actor)
{
    actorOf(m_saveData, actor).FullRecovery();
}

void GameScriptServices::SetActorName(int32_t actor, const std::string& name)
{
    actorOf(m_saveData, actor).SetName(name);
}

void GameScriptServices::SetActorTitle(int32_t actor, const std::string& title)
{
    actorOf(m_saveData, actor).SetTitle(title);
}

void GameScriptServices::SetActorSprite(int32_t actor, const std::string& file, int32_t index, bool transparent)
{
    // The actor keeps transparency as 0 or 3 (the sprite's blend level).
    actorOf(m_saveData, actor).SetCharacter(file, index, transparent ? 3 : 0);
}

void GameScriptServices::SetActorFace(int32_t actor, const std::string& file, int32_t index)
{
    actorOf(m_saveData, actor).SetFace(file, index);
}

// SetActorSprite and the member methods do not call this themselves, so a caller that wants the
// player character on the map to follow such a change has to call it afterwards.
void GameScriptServices::RefreshPlayerSprite()
{
    m_saveData.Party().RefreshSprite();
}

void GameScriptServices::CheckPartyDefeat()
{
    // The field scene is null until SetFieldScene is called, and the check is skipped while it is.
    if (m_field != nullptr) {
        m_field->CheckPartyDefeat();
    }
}

// ---- the map ----

void GameScriptServices::RefreshPages()
{
    m_saveData.Map().RefreshPages();
}

// The result is the live character, or null. Loading another map makes its events anew, so a
// pointer to an event must not be kept across a transfer.
TLcfgCharacter* GameScriptServices::Character(int32_t id) const
{
    // Id 0 is "this event" of a frame that belongs to no event.
    return id != 0 ? MapCharacter(m_saveData.Map(), id) : nullptr;
}

// Takes a snapshot of the character. When it returns false, facts is left untouched, so the caller
// must test the result before reading it. The screen coordinates are computed at the moment of the
// call and go stale once the character or the view moves.
bool GameScriptServices::Facts(int32_t id, CharacterFacts& facts) const
{
    const TLcfgCharacter* c = Character(id);
    if (c == nullptr) {
        return false;
    }
    facts.MapId = c->MapId;
    facts.X = c->X;
    facts.Y = c->Y;
    facts.Facing = c->Facing;
    facts.ScreenX = c->ScreenX();
    facts.ScreenY = c->ScreenY();
    return true;
}

bool GameScriptServices::RidesVehicle(int32_t vehicle) const
{
    const TLcfgShip* ridden = m_saveData.Party().RiddenVehicle();
    // Scripts number vehicles from 0, while VehicleKind starts at kBoat. Vehicle 0 is thus
    // compared with kBoat and vehicle 2 with kBoat + 2. On foot there is no ridden vehicle, and
    // the answer is false for every number.
    return ridden != nullptr && ridden->VehicleKind == vehicle + TLcfgShip::kBoat;
}

bool GameScriptServices::VehicleTransition() const
{
    return m_saveData.Party().InVehicleTransition();
}

void GameScriptServices::EndPlayerForcedRoute()
{
    m_saveData.Party().EndForcedRoute();
}

bool GameScriptServices::ForcedRoutesRunning() const
{
    const TLcfgMap& map = m_saveData.Map();
    for (int32_t i = 0; i < map.CharacterCount(); ++i) {
        const TLcfgCharacter* c = map.CharacterAt(i);
        // A route counts as running only while it is active and not yet done; a finished one whose
        // active flag is still set does not hold a waiting script. The first running route settles
        // the answer.
        if (c != nullptr && c->ForcedRouteActive && !c->ForcedRouteDone) {
            return true;
        }
    }
    return false;
}

bool GameScriptServices::EventActive(int32_t eventId) const
{
    const TLcfgEventItem* event = m_saveData.Map().Events.Find(eventId);
    // An id the map does not have gives false, and so does an erased event, since the erase
    // command sets Active to 0.
    return event != nullptr && event->Active != 0;
}

void GameScriptServices::EventScriptEnded(int32_t eventId)
{
    // The event is looked up again by id because the map may have changed while its script ran; an
    // id with no event is skipped. Facing is updated before the pause is lifted.
    if (TLcfgEventItem* event = m_saveData.Map().Events.Find(eventId)) {
        event->UpdateFacing();
        event->Paused = 0;
    }
}

// Hands out at most one event per call, in list order, so the caller repeats it until it returns
// false. If events 3, 5 and 9 are listed in that order, all have requests and 3 is erased, the
// first call drops 3 and returns 5, the second returns 9 and the third returns false. started is
// written only on success.
bool GameScriptServices::TakeStartedEvent(StartedEvent& started)
{
    TLcfgEvent& events = m_saveData.Map().Events;
    for (int32_t i = 0; i < events.Count(); ++i) {
        TLcfgEventItem& event = *events.ItemAt(i);
        if (!event.StartRequested) {
            continue;
        }
        // Cleared before the event is tested, so a request from an inactive or pageless event is
        // used up instead of being found again on each call.
        event.StartRequested = 0;
        if (event.Active && event.Page() != nullptr) {
            started.EventId = event.Number;
            started.ByAction = event.StartedByAction != 0;
            // Points into the page itself without copying, so it must not be used once the page is
            // gone.
            started.Script = &event.Page()->Script;
            return true;
        }
    }
    return false;
}

const TLcfEventScriptList& GameScriptServices::EventPageScript(int32_t eventId, int32_t page) const
{
    // Reads the map file rather than the live events, so the page asked for need not be the one
    // the event is showing now. With no file loaded, the base class answers.
    const TLcfMap* file = m_saveData.Map().File();
    if (file == nullptr) {
        return TLcfScriptServices::EventPageScript(eventId, page);
    }
    return file->Events.Get(eventId).Pages.Get(page).Script;
}

bool GameScriptServices::SavedInterpreterMatches() const
{
    const TLcfMap* file = m_saveData.Map().File();
    // The count kept with the party must equal the file's own: 12 against 13 gives false. Without
    // a map file there is nothing to compare, and the answer is true.
    return file == nullptr || m_saveData.Party().MapSaveCount == file->SaveCount;
}

bool GameScriptServices::SavedCommonEventsMatch() const
{
    const TLcfDataBase* database = TLcfDataBase::Current();
    // Same rule as for the map, with the database's count; no current database also counts as a
    // match.
    return database == nullptr || m_saveData.Party().DatabaseSaveCount == database->System.SaveCount;
}

TLcfgCommonEvent* GameScriptServices::CommonEvents() const
{
    return &m_saveData.CommonEvent();
}

// ---- message window and pool ----

bool GameScriptServices::MapInterpreterUnhindered() const
{
    // All four conditions must hold: no pooled messages, no created window, scene 0, and no
    // vehicle being boarded or left. A null pool or window does not block, and testing for null
    // first keeps Count and IsCreated from being called through a null pointer.
    return (MessagePool == nullptr || MessagePool->Count() == 0) &&
           (MessageWindow == nullptr || !MessageWindow->IsCreated()) && m_saveData.System().Scene == 0 &&
           !m_saveData.Party().InVehicleTransition();
}

bool GameScriptServices::MessageVisible() const
{
    // ClosingState plays no part here: a window counts as visible for as long as it reports itself
    // created.
    return MessageWindow != nullptr && MessageWindow->IsCreated();
}

int32_t GameScriptServices::MessageClosingState() const
{
    // 0 is also the answer when there is no window, so it does not prove that one exists.
    return MessageWindow != nullptr ? MessageWindow->ClosingState : 0;
}

bool GameScriptServices::MessageOpenedBefore() const
{
    return MessageWindow != nullptr && MessageWindow->OpenedBefore;
}

void GameScriptServices::MessageStart()
{
    if (MessageWindow != nullptr) {
        MessageWindow->Start();
    }
}

void GameScriptServices::MessageStartClose()
{
    if (MessageWindow != nullptr) {
        MessageWindow->StartClose();
    }
}

int32_t GameScriptServices::MessageLineCount() const
{
    return MessageWindow != nullptr ? MessageWindow->LineCount() : 0;
}

void GameScriptServices::MessageAddLine(const std::string& text)
{
    if (MessageWindow != nullptr) {
        MessageWindow->AddLine(text);
    }
}

void GameScriptServices::MessageAddChoice(const std::string& text)
{
    if (MessageWindow != nullptr) {
        MessageWindow->AddChoice(text);
    }
}

void GameScriptServices::MessageSetCancel(int32_t value)
{
    if (MessageWindow != nullptr) {
        MessageWindow->SetCancelValue(value);
    }
}

void GameScriptServices::MessageSetChoiceTarget(std::function<void(int32_t)> target)
{
    if (MessageWindow != nullptr) {
        // target arrives by value and is moved on, which spares a second copy of the callable.
        // With no window it is destroyed without being called, so a caller must not count on an
        // answer.
        MessageWindow->SetChoiceTarget(std::move(target));
    }
}

void GameScriptServices::MessageSetNumberInput(int32_t digits, int32_t variable)
{
    if (MessageWindow != nullptr) {
        MessageWindow->SetNumberInput(digits, variable);
    }
}

int32_t GameScriptServices::PoolCount() const
{
    return MessagePool != nullptr ? MessagePool->Count() : 0;
}

std::string GameScriptServices::PoolTake()
{
    // An empty string stands for a missing pool, so ask PoolCount first to tell that from a
    // message.
    return MessagePool != nullptr ? MessagePool->Take() : std::string();
}

void GameScriptServices::SetInnQuestion(int32_t price)
{
    // A price of 50 asks the window for a gold check of 50. A price of 0 or less sets no check,
    // and it does not clear one set earlier.
    if (MessageWindow != nullptr && price > 0) {
        MessageWindow->SetGoldCheck(price);
    }
}

void GameScriptServices::RunInnRest()
{
    if (m_field != nullptr) {
        m_field->InnRest();
    }
}

// ---- input and audio ----

uint16_t GameScriptServices::Triggered() const
{
    return MultiInput != nullptr ? MultiInput->Triggered() : 0;
}

uint16_t GameScriptServices::Pressed() const
{
    return MultiInput != nullptr ? MultiInput->Pressed() : 0;
}

int32_t GameScriptServices::Direction() const
{
    return MultiInput != nullptr ? MultiInput->Direction() : 0;
}

// Triggered, Pressed and Direction only read the input object and do not call Update, so this call
// is the one here that asks for fresh input.
void GameScriptServices::UpdateInput()
{
    if (MultiInput != nullptr) {
        MultiInput->Update();
    }
}

void GameScriptServices::FlushInput()
{
    if (MultiInput != nullptr) {
        MultiInput->Flush();
    }
}

int32_t GameScriptServices::MidiTick() const
{
    return TonvexGetMidiTick();
}

bool GameScriptServices::MusicLooped() const
{
    // The audio library answers with an integer; non-zero is taken as looped.
    return TonvexGetMusicLooping() != 0;
}
