/*
 * Runs a battle on screen, from the first transition to the handing back of the scene number.
 * Update is a small state machine: party command, each member's command, then execution, with the
 * choices written into each battler's Action and carried out by m_course. The course calls back
 * into the stage methods here for lines, sounds, animations and waits. Those that take time run
 * frame() in loops of their own, so the battle goes on living inside a deep call. EndBattle
 * therefore leaves by throwing ELcfBattleEnd, which Update catches. Initialize brackets a battle
 * on both sides, and clearing m_started makes the next Update set up a new one.
 */
#include "runtime/battle/BattleScene.h"

#include <algorithm>
#include <cmath>

#include "runtime/app/AssetLookup.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/audio/Tonvex.h"
#include "runtime/battle/BattleData.h"
#include "runtime/battle/BattlerWorld.h"
#include "runtime/battle/Monster.h"
#include "runtime/battle/MonsterOrder.h"
#include "runtime/battle/Player.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/input/MultiInput.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/scenes/LS_Field.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"
#include "runtime/velin/VelinDraw.h"

namespace {

const std::string& word(int id)
{
    return BattleDataBase().Vocabulary.Text(static_cast<TLcfVocabulary::Id>(id));
}

// Null while no save data is current. The callers test for it, so a sound is then skipped and a
// transition number falls back to 0.
TLcfgSystem* systemState()
{
    TLcfgSaveData* data = TLcfgSaveData::Current();
    return data ? &data->System() : nullptr;
}

void playSystemSound(TLcfSystem::Sound sound)
{
    if (TLcfgSystem* system = systemState()) {
        system->PlaySystemSound(sound);
    }
}

// Without an input object no key counts as hit, so each key test fails and the command windows
// simply stay as they are.
uint16_t triggered()
{
    return MultiInput ? MultiInput->Triggered() : 0;
}

uint16_t pressed()
{
    return MultiInput ? MultiInput->Pressed() : 0;
}

} // namespace

TLcfBattleScene::TLcfBattleScene(TVelinDraw& draw) : TLcfScene(draw) {}

TLcfBattleScene::~TLcfBattleScene()
{
    // The registration is taken back only if it is still this scene's, so destroying an old scene
    // does not unregister a newer one.
    if (BattleControl() == this) {
        SetBattleControl(nullptr);
    }
}

// Needs current save data, as the pointer is followed untested. Initialize and frameUpdate check
// for it before they call this.
TLcfgMonster& TLcfBattleScene::troop()
{
    return TLcfgSaveData::Current()->Monster();
}

// Initialize, frameUpdate and Draw all walk this list, so a window added here is closed, updated
// and drawn without further code. The array size has to grow with it. MessageWindow is not in the
// list and is handled separately, drawn above these.
std::array<TLcfWindow*, 8> TLcfBattleScene::windows()
{
    // In drawing order: the message lines lie under the command and choice windows.
    return {&m_messages, &m_status, &m_partyCommand, &m_actorCommand, &m_allies, &m_enemies, &m_skills, &m_items};
}

TLcfgBattleScripter& TLcfBattleScene::events()
{
    return TLcfgSaveData::Current()->BattleScripter();
}

std::vector<TLcfgUnitItem*> TLcfBattleScene::party() const
{
    return BattlerWorld().PartyBattlers();
}

void TLcfBattleScene::SetRequest(const TLcfBattleRequest& request)
{
    Troop = request.Troop;
    Backdrop = request.Backdrop;
    EscapeAllowed = request.EscapeAllowed;
    DefeatContinues = request.DefeatContinues;
    FirstStrike = request.FirstStrike;
    std::function<void(int32_t)> result = request.Result;
    // An empty Result has to give an empty ResultCell, because EndBattle tests ResultCell before
    // calling it. Wrapping an empty function would pass that test and then throw when called. The
    // lambda holds its own copy, so it does not depend on the request staying alive, and it widens
    // the byte to the 32-bit value the request takes.
    ResultCell = result ? std::function<void(uint8_t)>([result](uint8_t r) { result(r); }) : nullptr;
    BattleTest = false;
}

// Returns the scene to the state before a battle. It runs at the start of setUp and again in
// EndBattle, after which m_course is null until the next setUp.
void TLcfBattleScene::Initialize()
{
    TLcfScene::Initialize();
    m_started = false;
    m_phase = Phase::PartyCommand;
    m_chooser = Chooser::None;
    m_targetFrom = Chooser::None;
    m_itemTop = 0;
    m_itemCursor = 0;
    m_partyCommandShown = false;
    m_actorIndex = -1;
    m_backdrop.Release();
    for (TLcfWindow* window : windows()) {
        window->Close();
    }
    m_course.reset();
    if (TLcfgSaveData::Current()) {
        troop().Reset();
        events().Clear();
    }
}

// ---- set-up ----

void TLcfBattleScene::setUp()
{
    // A battle test keeps the troop, backdrop and options already set on the scene; any other
    // battle fetches them here, just before they are used.
    if (!BattleTest && RequestSource) {
        SetRequest(RequestSource());
    }
    if (!BattleTest) {
        // The field's battle start looked at the screen before erasing it.
        if (auto* field = dynamic_cast<TLcfFieldScene*>(SceneEnvironment().SceneObject(SceneNumber::Field))) {
            ScreenWasDark = field->BattleScreenWasDark;
        }
    }
    Initialize();
    // Has to follow Initialize, which clears this flag; set earlier, it would be lost and the next
    // Update would set the battle up again.
    m_started = true;
    SetBattleControl(this);
    m_backdrop.SetSize(kScreenWidth, 160);
    m_backdrop.LoadFromFile(ResolveAsset(Backdrop, AssetFolder::Backdrop, PictureExtensions), RaiseErrors::Yes);
    troop().OnAnimationFrame = [this](const TLcfgMonster::Frame& f) { onAnimationFrame(f); };
    TBattleStage& stage = *this;
    TBattleHost& host = *this;
    m_course = std::make_unique<TBattleCourse>(stage, host, troop(), events());
    // The course builds the troop, zeroes the turns, works out the escape chance and shows the
    // opening lines; the scene comes in before them.
    ResetMessages();
    ShowScreen(systemState() ? systemState()->SystemTransition(TLcfSystem::BattleStartShow) : 0);
    m_course->SetUp(Troop, FirstStrike);
    m_messages.Close();
    enterPartyCommand();
}

// ---- frames ----

void TLcfBattleScene::frame()
{
    // One complete frame for the blocking steps: input, update, picture. Update calls frameUpdate
    // alone at its end, without the key poll and the drawing done here.
    if (MultiInput) {
        MultiInput->Update();
    }
    frameUpdate();
    DrawFrame();
}

// The part of a frame shared by Update and the blocking loops. Animations, windows, battle events
// and the timer all advance here, so a loop that waits for one of them has to keep coming through
// this method.
void TLcfBattleScene::frameUpdate()
{
    TLcfgSaveData* data = TLcfgSaveData::Current();
    if (data) {
        data->Screen().Update();
        troop().UpdateFrame();
    }
    for (TLcfWindow* window : windows()) {
        window->Update();
    }
    if (MessageWindow) {
        MessageWindow->Update();
    }
    if (data) {
        events().RunBattleFrame();
        // The course can be missing here: in a battle test EndBattle calls Initialize, which drops
        // it, and then waits 30 more frames.
        if (m_course) {
            m_course->TickTimer();
        }
    }
    if (IsTestPlay && DebugKeyHeld && DebugKeyHeld()) {
        runDebugScene();
    }
}

void TLcfBattleScene::runDebugScene()
{
    TLcfSceneEnvironment& environment = SceneEnvironment();
    TLcfScene* debug = environment.SceneObject(SceneNumber::Debug);
    // With no debug scene there is nothing to show, and the scene number must stay untouched or
    // the loop below would have nothing to run.
    if (debug == nullptr) {
        return;
    }
    // The debug screen runs inside this frame loop, so every blocking step of the battle waits
    // where it stood; leaving sets the scene number back to the battle while enemies exist.
    environment.SetSceneNumber(SceneNumber::Debug);
    // Ends as soon as anything run by the debug scene sets another scene number. The battle's own
    // frameUpdate does not run meanwhile, so its events and timer stand still.
    while (environment.SceneNumber() == SceneNumber::Debug) {
        if (MultiInput) {
            MultiInput->Update();
        }
        debug->Update();
        debug->DrawFrame();
    }
}

void TLcfBattleScene::Update()
{
    try {
        if (!m_started) {
            setUp();
        }
        switch (m_phase) {
        case Phase::PartyCommand:
            // The flag is cleared when a turn has run out, and the command windows are then opened
            // by the following Update. The update of the current frame thus still falls between
            // the two.
            if (!m_partyCommandShown) {
                enterPartyCommand();
            } else {
                partyCommandInput();
            }
            break;
        case Phase::ActorCommand:
            actorCommandInput();
            break;
        case Phase::Execution:
            // Each call carries out one step of the turn; false means that nothing is left to
            // execute and the party chooses again.
            if (!m_course->ExecuteNext()) {
                m_partyCommandShown = false;
                m_phase = Phase::PartyCommand;
            }
            break;
        }
        // Not reached when the battle ended in a step above, since the exception jumps past it to
        // the handler.
        frameUpdate();
    } catch (const ELcfBattleEnd&) {
        // The battle is over; the scene number says where the game goes on.
    }
}

// ---- commands ----

void TLcfBattleScene::enterPartyCommand()
{
    // Set before the calls below because nextActor may move the phase on to ActorCommand or
    // Execution; setting it afterwards would undo that.
    m_phase = Phase::PartyCommand;
    m_partyCommandShown = true;
    m_course->EventAndEndCheck();
    // The party window is skipped here. nextActor starts from -1 and so looks at member 0 first;
    // if no member can be given a command, it starts the turn at once.
    if (!m_course->PartyTakesCommands()) {
        m_actorIndex = -1;
        nextActor();
        return;
    }
    // The commands take the message window's place.
    m_messages.Close();
    // The status window begins at 76, right beside the party command window, which is 76 wide and
    // starts at 0. The escape entry stays in the list even when escaping is not allowed, with
    // another second value; choosing it then gives the buzzer.
    m_status.Prepare(76, party());
    m_partyCommand.Prepare(0, 160, 76, 80,
                           {{word(TLcfVocabulary::FightCommand), 0},
                            {word(TLcfVocabulary::AutoCommand), 0},
                            {word(TLcfVocabulary::EscapeCommand), EscapeAllowed ? 0 : 3}});
    m_partyCommand.SetActive(true);
    m_actorCommand.Close();
}

void TLcfBattleScene::partyCommandInput()
{
    if (!(triggered() & TMultiInput::Decide)) {
        return;
    }
    switch (m_partyCommand.Cursor) {
    case 0:
        SceneEnvironment().PlaySystemSound(SystemSound::Decision);
        m_actorIndex = -1;
        slideWindows(true);
        nextActor();
        break;
    case 1:
        SceneEnvironment().PlaySystemSound(SystemSound::Decision);
        hideCommands();
        // This path does not go through startTurn, so ExecuteNext works on what AutoCommand has
        // left in the course.
        m_course->AutoCommand();
        m_phase = Phase::Execution;
        break;
    case 2:
        if (EscapeAllowed) {
            SceneEnvironment().PlaySystemSound(SystemSound::Decision);
            escapeAttempt();
        } else {
            SceneEnvironment().PlaySystemSound(SystemSound::Buzzer);
        }
        break;
    }
}

// Moves the three windows by 8 pixels a frame for 9 frames. Sliding in, i runs from 1 to 9: the
// party window ends at -76, its full width off the left edge, the status window at 0 and the actor
// window at 244, where giveActorCommand prepares it. Sliding out, i runs from 8 down to 0 and ends
// at 0, 76 and 320, the places enterPartyCommand uses for the first two.
void TLcfBattleScene::slideWindows(bool in)
{
    for (int n = 1; n <= 9; ++n) {
        int i = in ? n : 9 - n;
        m_partyCommand.Left = -8 * i - 4 * (in ? 1 : 0);
        m_status.Left = -8 * i + (in ? 72 : 76);
        m_actorCommand.Left = -8 * i + (in ? 316 : 320);
        frame();
    }
}

// The one way forward after a member's action is complete. It steps past members who cannot act
// normally or who fight automatically, giving each of them no command, and starts the turn behind
// the last one. With three members of whom the second fights automatically, the index goes from -1
// to 0, then through 1 to 2, then to 3, which starts the turn. It changes m_actorIndex, so callers
// finish writing the action first.
void TLcfBattleScene::nextActor()
{
    auto members = party();
    for (;;) {
        ++m_actorIndex;
        if (m_actorIndex >= static_cast<int>(members.size())) {
            startTurn();
            return;
        }
        TLcfgUnitItem* member = members[static_cast<size_t>(m_actorIndex)];
        auto* actor = dynamic_cast<TLcfgPlayerItem*>(member);
        // A battler that is not a TLcfgPlayerItem has no auto-battle setting, so the cast gives
        // null and ActsNormally alone decides.
        if (member->ActsNormally() && !(actor && actor->Record().AutoBattle)) {
            giveActorCommand();
            return;
        }
        TBattleCourse::GiveNoCommand(*member);
    }
}

// Walks back with the same test as nextActor. The members it passes already had their empty
// command on the way forward, so nothing is written for them.
void TLcfBattleScene::previousActor()
{
    SceneEnvironment().PlaySystemSound(SystemSound::Cancel);
    auto members = party();
    for (;;) {
        --m_actorIndex;
        if (m_actorIndex < 0) {
            m_partyCommandShown = false;
            // Slides to the positions at which enterPartyCommand prepares the windows, so they do
            // not jump. That call also repeats the event and end check, so stepping back may
            // itself end the battle.
            slideWindows(false);
            enterPartyCommand();
            return;
        }
        TLcfgUnitItem* member = members[static_cast<size_t>(m_actorIndex)];
        auto* actor = dynamic_cast<TLcfgPlayerItem*>(member);
        if (member->ActsNormally() && !(actor && actor->Record().AutoBattle)) {
            giveActorCommand();
            return;
        }
    }
}

// Expects m_actorIndex to name a party member, which nextActor and previousActor make sure of.
// Clearing m_chooser here makes the keys go to the command window again after a target or list
// choice of the member before.
void TLcfBattleScene::giveActorCommand()
{
    m_partyCommand.SetActive(false);
    m_status.SetCursor(m_actorIndex);
    auto* actor = dynamic_cast<TLcfgPlayerItem*>(party()[static_cast<size_t>(m_actorIndex)]);
    std::string skillName = actor && actor->Record().UseSkillCommandName ? actor->Record().SkillCommandName
                                                                         : word(TLcfVocabulary::SkillCommand);
    m_actorCommand.Prepare(244, 160, 76, 80,
                           {{word(TLcfVocabulary::AttackCommand), 0},
                            {skillName, 0},
                            {word(TLcfVocabulary::DefendCommand), 0},
                            {word(TLcfVocabulary::ItemCommand), 0}});
    m_actorCommand.SetActive(true);
    m_chooser = Chooser::None;
    m_phase = Phase::ActorCommand;
}

// Only opens the choice. The target is written by actorCommandInput on the decide key, and the
// caller must have set m_targetFrom, which tells backFromTarget where cancel leads.
void TLcfBattleScene::chooseEnemy()
{
    m_enemies.Prepare(troop().Battlers());
    m_enemies.SetActive(true);
    m_chooser = Chooser::Enemy;
}

void TLcfBattleScene::chooseAlly()
{
    m_allies.Prepare(0, party());
    m_allies.SetActive(true);
    m_chooser = Chooser::Ally;
}

void TLcfBattleScene::backFromTarget()
{
    m_enemies.Close();
    m_allies.Close();
    // The list that led here was left open but inactive, with its cursor in place, so it only has
    // to be made active again.
    m_chooser = m_targetFrom;
    if (m_chooser == Chooser::Skill) {
        m_skills.SetActive(true);
    } else if (m_chooser == Chooser::Item) {
        m_items.SetActive(true);
    } else {
        m_actorCommand.SetActive(true);
    }
}

// Turns a skill's scope into a target for the action, for a skill chosen directly or one held by
// an item. Scopes that need a choice open a window; the others are complete and go to the next
// member.
void TLcfBattleScene::targetBySkill(const TLcfSkillItem& skill)
{
    TLcfgUnitActItem& action = party()[static_cast<size_t>(m_actorIndex)]->Action;
    if (skill.SkillKind != TLcfSkillItem::Normal) {
        action.TargetKind = TLcfgUnitActItem::NoTarget;
        nextActor();
        return;
    }
    switch (skill.SkillScope) {
    case TLcfSkillItem::OneEnemy:
        chooseEnemy();
        break;
    case TLcfSkillItem::AllEnemies:
        action.TargetKind = TLcfgUnitActItem::WholeTroop;
        nextActor();
        break;
    case TLcfSkillItem::User:
        action.TargetKind = TLcfgUnitActItem::OneMember;
        // Must be stored before nextActor runs, since that moves m_actorIndex away from the user.
        action.TargetIndex = m_actorIndex;
        nextActor();
        break;
    case TLcfSkillItem::OneAlly:
        chooseAlly();
        break;
    default:
        action.TargetKind = TLcfgUnitActItem::WholeParty;
        nextActor();
        break;
    }
}

void TLcfBattleScene::skillInput(uint16_t keys)
{
    auto& actor = dynamic_cast<TLcfgPlayerItem&>(*party()[static_cast<size_t>(m_actorIndex)]);
    if (keys & TMultiInput::Cancel) {
        SceneEnvironment().PlaySystemSound(SystemSound::Cancel);
        m_skills.Close();
        m_chooser = Chooser::None;
        m_actorCommand.SetActive(true);
        return;
    }
    if (!(keys & TMultiInput::Decide)) {
        return;
    }
    int32_t skillId = m_skills.SkillAt(m_skills.Cursor);
    // Remembered even when the skill is then refused, so the list opens at the same place next
    // time. The position lives in the member's own action, so each member has one.
    actor.Action.SkillWindowTop = m_skills.TopRow;
    actor.Action.Skill = skillId;
    const TLcfSkillItem* skill = FindSkill(skillId);
    if (!skill || !actor.CanUseSkill(skillId)) {
        SceneEnvironment().PlaySystemSound(SystemSound::Buzzer);
        return;
    }
    SceneEnvironment().PlaySystemSound(SystemSound::Decision);
    m_skills.SetActive(false);
    m_targetFrom = Chooser::Skill;
    targetBySkill(*skill);
    // The list stays open behind a target window because cancel returns to it. Otherwise the
    // action is complete and nextActor has already run, so the list must go.
    if (m_chooser != Chooser::Enemy && m_chooser != Chooser::Ally) {
        m_skills.Close();
    }
}

void TLcfBattleScene::itemInput(uint16_t keys)
{
    auto& actor = dynamic_cast<TLcfgPlayerItem&>(*party()[static_cast<size_t>(m_actorIndex)]);
    if (keys & TMultiInput::Cancel) {
        SceneEnvironment().PlaySystemSound(SystemSound::Cancel);
        m_itemTop = m_items.TopRow;
        m_itemCursor = m_items.Cursor;
        m_items.Close();
        m_chooser = Chooser::None;
        m_actorCommand.SetActive(true);
        return;
    }
    if (!(keys & TMultiInput::Decide)) {
        return;
    }
    // Unlike the skill position, this one is kept in the scene and shared by all members;
    // Initialize sets it back to the top for each battle.
    m_itemTop = m_items.TopRow;
    m_itemCursor = m_items.Cursor;
    int32_t itemId = m_items.ItemAt(m_items.Cursor);
    actor.Action.Item = itemId;
    const TLcfItemItem* item = FindItem(itemId);
    if (!item || !actor.CanUseItem(itemId)) {
        SceneEnvironment().PlaySystemSound(SystemSound::Buzzer);
        return;
    }
    SceneEnvironment().PlaySystemSound(SystemSound::Decision);
    m_items.SetActive(false);
    m_targetFrom = Chooser::Item;
    // Medicine needs a member or takes the whole party. A special item is targeted like the skill
    // it holds, while the action stays an item use. All other items, and a special one whose skill
    // is not found, need no target.
    if (item->ItemType == TLcfItemItem::Medicine) {
        if (item->WholeParty == 0) {
            chooseAlly();
        } else {
            actor.Action.TargetKind = TLcfgUnitActItem::WholeParty;
            nextActor();
        }
    } else if (const TLcfSkillItem* skill =
                   item->ItemType == TLcfItemItem::Special ? FindSkill(item->Skill) : nullptr) {
        targetBySkill(*skill);
    } else {
        actor.Action.TargetKind = TLcfgUnitActItem::NoTarget;
        nextActor();
    }
    if (m_chooser != Chooser::Enemy && m_chooser != Chooser::Ally) {
        m_items.Close();
    }
}

// Keys are read once and go to a single receiver: the open chooser if there is one, else the
// command window. One press therefore cannot both confirm a list and act on the window behind it.
void TLcfBattleScene::actorCommandInput()
{
    TLcfgUnitItem& actor = *party()[static_cast<size_t>(m_actorIndex)];
    TLcfgUnitActItem& action = actor.Action;
    uint16_t keys = triggered();
    switch (m_chooser) {
    case Chooser::Enemy:
        if (keys & TMultiInput::Decide) {
            SceneEnvironment().PlaySystemSound(SystemSound::Decision);
            action.TargetKind = TLcfgUnitActItem::OneEnemy;
            action.TargetIndex = m_enemies.ChosenTroopIndex();
            m_enemies.Close();
            // Both lists are closed without asking which one led here; after a plain attack
            // neither did.
            m_skills.Close();
            m_items.Close();
            nextActor();
        } else if (keys & TMultiInput::Cancel) {
            SceneEnvironment().PlaySystemSound(SystemSound::Cancel);
            backFromTarget();
        }
        return;
    case Chooser::Ally:
        if (keys & TMultiInput::Decide) {
            SceneEnvironment().PlaySystemSound(SystemSound::Decision);
            action.TargetKind = TLcfgUnitActItem::OneMember;
            // The window was prepared from the whole party in order, so its cursor is the member's
            // index.
            action.TargetIndex = m_allies.Cursor;
            m_allies.Close();
            m_skills.Close();
            m_items.Close();
            nextActor();
        } else if (keys & TMultiInput::Cancel) {
            SceneEnvironment().PlaySystemSound(SystemSound::Cancel);
            backFromTarget();
        }
        return;
    case Chooser::Skill:
        skillInput(keys);
        return;
    case Chooser::Item:
        itemInput(keys);
        return;
    case Chooser::None:
        break;
    }
    if (keys & TMultiInput::Cancel) {
        m_actorCommand.Close();
        previousActor();
        return;
    }
    if (!(keys & TMultiInput::Decide)) {
        return;
    }
    SceneEnvironment().PlaySystemSound(SystemSound::Decision);
    m_actorCommand.SetActive(false);
    // Backing out of an attack's target choice then returns to this command window; the skill and
    // item paths overwrite the value when they pick a target.
    m_targetFrom = Chooser::None;
    switch (m_actorCommand.Cursor) {
    case 0:
        action.ActionKind = TLcfgUnitActItem::Basic;
        action.ActionSubKind = TLcfgUnitActItem::Attack;
        if (actor.AttacksAll()) {
            action.TargetKind = TLcfgUnitActItem::WholeTroop;
            nextActor();
        } else {
            chooseEnemy();
        }
        break;
    case 1: {
        action.ActionKind = TLcfgUnitActItem::UseSkill;
        auto& player = dynamic_cast<TLcfgPlayerItem&>(actor);
        m_skills.Open(player);
        // The skill chosen before in this battle is where the list starts.
        if (action.Skill != 0 && player.KnowsSkill(action.Skill)) {
            m_skills.SetTopRow(action.SkillWindowTop);
            m_skills.SelectSkill(action.Skill);
        }
        m_skills.SetActive(true);
        m_chooser = Chooser::Skill;
        break;
    }
    case 2:
        action.ActionKind = TLcfgUnitActItem::Basic;
        action.ActionSubKind = TLcfgUnitActItem::Defend;
        nextActor();
        break;
    default:
        action.ActionKind = TLcfgUnitActItem::UseItem;
        m_items.Open(dynamic_cast<TLcfgPlayerItem*>(&actor));
        m_items.SetTopRow(m_itemTop);
        m_items.SetCursor(m_itemCursor);
        m_items.SetActive(true);
        m_chooser = Chooser::Item;
        break;
    }
}

void TLcfBattleScene::hideCommands()
{
    m_partyCommand.Close();
    m_actorCommand.Close();
    m_status.Close();
}

void TLcfBattleScene::startTurn()
{
    hideCommands();
    m_course->StartTurn();
    m_phase = Phase::Execution;
}

void TLcfBattleScene::escapeAttempt()
{
    m_partyCommand.Close();
    m_status.Close();
    // EndBattle does not return, so startTurn below is reached only after a failed attempt.
    if (m_course->Flow.TryEscape()) {
        EndBattle(BattleResult::Escape);
    }
    startTurn();
}

// ---- the end ----

void TLcfBattleScene::EndBattle(BattleResult result)
{
    // Reported first, while the battle's state is still intact.
    if (ResultCell) {
        ResultCell(static_cast<uint8_t>(result));
    }
    if (TLcfgSaveData* data = TLcfgSaveData::Current()) {
        TLcfgPlayer& actors = data->Player();
        // Covers all actors of the save data, not just the present party, so one who left during
        // the battle is cleaned up too.
        for (int32_t i = 0; i < actors.Count(); ++i) {
            actors.ItemAt(i)->EndOfBattleCleanup();
        }
    }
    // The screen is erased before Initialize closes the windows and resets the troop, so the
    // battle does not come apart in view.
    EraseScreen(systemState() ? systemState()->SystemTransition(TLcfSystem::BattleEndErase) : 0);
    Initialize();
    if (BattleTest) {
        // With both limits at 30 a held decide key cannot shorten this: the first frame at which
        // it counts is the last one.
        Wait(30, 30);
        if (TLcfgSystem* system = systemState()) {
            system->Scene = SceneNumber::GameOver;
        }
    } else if (result != BattleResult::Defeat || DefeatContinues) {
        if (TLcfgSaveData* data = TLcfgSaveData::Current()) {
            TLcfgPartyInfo& partyInfo = data->PartyInfo();
            // Counts every battle that returns to the field, an aborted one included; that one
            // adds to none of the three result counts, so their sum can be smaller than the battle
            // count.
            partyInfo.CountBattle();
            switch (result) {
            case BattleResult::Victory:
                partyInfo.CountVictory();
                break;
            case BattleResult::Escape:
                partyInfo.CountEscape();
                break;
            case BattleResult::Defeat:
                partyInfo.CountDefeat();
                break;
            case BattleResult::Aborted:
                break;
            }
            data->Map().RefreshPages();
            data->System().Scene = SceneNumber::Field;
            // The music of before the battle, without its fade-in and without forcing a restart.
            TLcfMusic music;
            TLcfgSystem::CopyMusic(music, data->System().BattleReturnMusic);
            // Changed in the copy, so the remembered music keeps its own fade-in.
            music.FadeIn = 0;
            data->System().PlayMusic(music, false);
            // A screen erased before the battle stays erased until the game shows it again.
            if (auto* field = dynamic_cast<TLcfFieldScene*>(SceneEnvironment().SceneObject(SceneNumber::Field))) {
                if (!ScreenWasDark) {
                    field->ShowScreen(data->System().SystemTransition(TLcfSystem::BattleEndShow));
                }
                field->ForceDraw = true;
            }
        }
    } else if (TLcfgSystem* system = systemState()) {
        // A defeat that the event does not handle ends the game, without touching the battle
        // counts.
        system->Scene = SceneNumber::GameOver;
    }
    // Callers rely on this not returning: m_course is already gone, and escapeAttempt, for one,
    // would go on to use it.
    throw ELcfBattleEnd();
}

void TLcfBattleScene::AbortBattle()
{
    // The qualified name calls this class's own version even if a derived class overrides
    // EndBattle. It does not return either.
    TLcfBattleScene::EndBattle(BattleResult::Aborted);
}

// ---- the stage ----

void TLcfBattleScene::ResetMessages()
{
    m_messages.Reset();
}

void TLcfBattleScene::SetLine(int line, const std::string& text)
{
    // The window is closed between the command phase and the lines, so the first line written
    // brings it back.
    if (!m_messages.IsCreated()) {
        m_messages.Reset();
    }
    m_messages.SetLine(line, text);
}

void TLcfBattleScene::ClearLines(int from)
{
    // A negative start clears all lines, and a start at or beyond kLines clears none.
    for (int i = std::max(0, from); i < TLcfBattleMessageWindow::kLines; ++i) {
        m_messages.SetLine(i, "");
    }
}

// Runs at most `most` frames, and from frame `least` on a held decide or shift key ends it.
// Wait(10, 60) with decide held lasts 10 frames, and 60 without a key. The key state is held, not
// newly hit, so keeping it down hurries through successive waits.
void TLcfBattleScene::Wait(int least, int most)
{
    for (int n = 0; n < most; ++n) {
        frame();
        if (n + 1 >= least && (pressed() & (TMultiInput::Decide | TMultiInput::Shift))) {
            break;
        }
    }
    // Holding cancel pauses the battle.
    while (pressed() & TMultiInput::Cancel) {
        // Whole frames still run during this pause, so windows, events and the timer go on; only
        // the caller is held up.
        frame();
    }
    if (MultiInput) {
        MultiInput->Flush();
    }
}

void TLcfBattleScene::PlaySound(BattleSound sound)
{
    switch (sound) {
    case BattleSound::EnemyDamaged:
        playSystemSound(TLcfSystem::EnemyDamagedSound);
        break;
    case BattleSound::ActorDamaged:
        playSystemSound(TLcfSystem::ActorDamagedSound);
        break;
    case BattleSound::Evasion:
        playSystemSound(TLcfSystem::EvasionSound);
        break;
    case BattleSound::EnemyCollapses:
        playSystemSound(TLcfSystem::EnemyDefeatedSound);
        break;
    case BattleSound::ItemUsed:
        playSystemSound(TLcfSystem::ItemUseSound);
        break;
    case BattleSound::Escape:
        playSystemSound(TLcfSystem::EscapeSound);
        break;
    }
}

void TLcfBattleScene::PlaySound(const TLcfSound& sound)
{
    TLcfgSystem::PlaySound(sound);
}

void TLcfBattleScene::PlayAnimation(int32_t animation, int32_t target)
{
    const TLcfAnimationItem* record = animation ? BattleDataBase().Animation.Find(animation) : nullptr;
    // The record must be in place before the troop starts the animation: the troop counts the
    // frames, while onAnimationFrame and Draw look each frame up in m_animation. The number 0 has
    // no record, but it is still started so that its sound is played.
    m_animation.SetAnimation(record);
    troop().PlayAnimation(animation, target);
}

void TLcfBattleScene::WaitForAnimation()
{
    // Ends because frame() reaches the troop's UpdateFrame, which moves the animation on.
    while (troop().AnimationRunning()) {
        frame();
    }
}

void TLcfBattleScene::onAnimationFrame(const TLcfgMonster::Frame& f)
{
    // Animation 0 stands for an attack without a picture: it gives a sound and has no frame data
    // to look up.
    if (f.animation == 0) {
        playSystemSound(TLcfSystem::EnemyAttackSound);
        return;
    }
    TLcfgSaveData* data = TLcfgSaveData::Current();
    TLcfAnimationGraphic::Flash screen = m_animation.ScreenFlash(f.frame);
    if (data && screen.Level > 0) {
        data->Screen().StartFlash(screen.Red, screen.Green, screen.Blue, screen.Level, 1);
    }
    TLcfAnimationGraphic::Flash target = m_animation.TargetFlash(f.frame);
    if (target.Level > 0) {
        for (int32_t i = 0; i < troop().Count(); ++i) {
            // Targets are troop positions counted from 0, or the value for all enemies.
            if (f.target == TLcfgMonster::kAllEnemies || f.target == i) {
                troop().ItemAt(i)->Flash(target.Red, target.Green, target.Blue, target.Level, 1);
            }
        }
    }
    if (f.sounds) {
        m_animation.PlayFrameSounds(f.frame);
    }
}

void TLcfBattleScene::ShakeScreen(int strength, int speed, int frames)
{
    if (TLcfgSaveData* data = TLcfgSaveData::Current()) {
        data->Screen().StartShake(strength, speed, frames);
    }
}

// Shows the lines page by page and returns when the last page is dismissed. An empty line ends a
// page and is used up, so "A", "", "B" gives two pages with one line each. Without a pool or
// window the lines are dropped.
void TLcfBattleScene::ShowMessages(const std::vector<std::string>& lines)
{
    m_messages.Close();
    if (!MessagePool || !MessageWindow) {
        return;
    }
    for (const std::string& line : lines) {
        MessagePool->Add(line);
    }
    while (MessagePool->Count() > 0) {
        MessageWindow->Start();
        for (int i = 0; i < TLcfMessageWindow::kMaxLines && MessagePool->Count() > 0; ++i) {
            std::string line = MessagePool->Take();
            if (line.empty()) {
                break;
            }
            MessageWindow->AddLine(line);
        }
        // frame() updates the message window, which is how the player's key can close it and end
        // this loop.
        while (MessageWindow->IsCreated()) {
            frame();
        }
    }
    MessageWindow->Close();
}

void TLcfBattleScene::ChangeBackdrop(const std::string& name)
{
    Backdrop = name;
    m_backdrop.LoadFromFile(ResolveAsset(Backdrop, AssetFolder::Backdrop, PictureExtensions), RaiseErrors::Yes);
}

// ---- the host of the course ----

void TLcfBattleScene::RunFrame()
{
    frame();
}

void TLcfBattleScene::PlayEndMusic(BattleResult result)
{
    if (TLcfgSystem* system = systemState()) {
        // Only a defeat is told apart; any other result plays the victory music.
        system->PlaySystemMusic(result == BattleResult::Defeat ? TLcfSystem::GameOverMusic : TLcfSystem::VictoryMusic);
    }
}

// ---- drawing ----

void TLcfBattleScene::Draw(TVelinBoard& board)
{
    // Draws from back to front. The black ground shows where a shake moves the backdrop off the
    // edge. The shake applies to backdrop and enemies, while animations, windows and the timer
    // stay still.
    board.FillRect(board.GetBounds(), TVelinRgb{0, 0, 0});
    TLcfgSaveData* data = TLcfgSaveData::Current();
    int shakeX = data ? data->Screen().ShakeX() : 0;
    int shakeY = data ? data->Screen().ShakeY() : 0;
    if (m_backdrop.Width() > 0) {
        board.Draw(shakeX, shakeY, m_backdrop, m_backdrop.GetBounds());
    }
    if (data) {
        TLcfgMonster& enemies = data->Monster();
        for (TLcfgMonsterItem* enemy : DrawingOrder(enemies)) {
            DrawEnemy(board, *enemy, shakeX, shakeY);
        }
        // Animation 0 has no picture, one aimed at the party's side is not drawn, and an unknown
        // number leaves no record to draw from.
        if (enemies.AnimationRunning() && enemies.Animation() != 0 &&
            enemies.AnimationTarget() != TLcfgMonster::kPartySide && m_animation.Animation()) {
            int frameIndex = enemies.AnimationFrame();
            // Scope 1 is drawn once at 160, 80, whatever the target; any other scope is drawn at
            // each enemy it hits.
            if (m_animation.Animation()->Scope == 1) {
                m_animation.DrawAnimationFrame(board, 160, frameIndex, 80);
            } else {
                for (TLcfgMonsterItem* enemy : DrawingOrder(enemies)) {
                    // Enemy numbers count from 1 and targets from 0, so target 2 is the enemy with
                    // Number 3. The loop's own position would not do, as DrawingOrder need not
                    // follow the troop's order.
                    if (enemies.AnimationTarget() == TLcfgMonster::kAllEnemies ||
                        enemies.AnimationTarget() == enemy->Number - 1) {
                        m_animation.DrawAnimationFrame(board, enemy->X, frameIndex,
                                                       AnimationY(*enemy, *m_animation.Animation()));
                    }
                }
            }
        }
    }
    for (TLcfWindow* window : windows()) {
        window->Draw(board);
    }
    if (MessageWindow) {
        MessageWindow->Draw(board);
    }
    if (data && data->PartyInfo().TimerVisible && data->PartyInfo().TimerInBattle && data->PartyInfo().TimerActive) {
        SceneEnvironment().SystemGraphic().DrawTimer(board, 4, 140, data->PartyInfo().TimerFrames);
    }
}
