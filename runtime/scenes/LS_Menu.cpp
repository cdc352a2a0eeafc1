/*
 * Runs the main menu as a state machine: Update hands control to the handler of m_state, and Draw
 * paints that state's windows. The first Update after Initialize runs prepare, which opens the
 * command list. From there switchTo fades into the other screens and backToCommands fades back.
 * m_item, m_skill and m_user carry the choice from the lists to the target and teleport screens;
 * m_item above 0 means that an item is being used, so pay takes the item and not SP. The ways out
 * to the field go through leaveToField, which resets the scene.
 */
#include "runtime/scenes/LS_Menu.h"

#include "runtime/battle/BattlerWorld.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/input/MultiInput.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/scenes/LS_NumberText.h"
#include "runtime/scenes/LS_SaveFile.h"
#include "runtime/velin/VelinDraw.h"

#include <algorithm>

namespace {

constexpr double kFade = 20;

// Without an input object no button counts as pressed.
bool triggered(uint16_t buttons)
{
    return MultiInput != nullptr && (MultiInput->Triggered() & buttons) != 0;
}

TLcfSceneEnvironment& game()
{
    return SceneEnvironment();
}

const TLcfDataBase& database()
{
    return *TLcfDataBase::Current();
}

} // namespace

TLcfMenuScene::TLcfMenuScene(TVelinDraw& draw) : TLcfScene(draw) {}

// Closes the windows and clears m_setUp, so the next Update prepares the menu anew. The choice in
// m_item, m_skill and m_user is not cleared here.
void TLcfMenuScene::Initialize()
{
    TLcfScene::Initialize();
    m_commands.Close();
    m_gold.Close();
    m_status.Close();
    m_target.Close();
    m_items.Close();
    m_skills.Close();
    m_end.Close();
    m_equip.Close();
    m_teleport.Close();
    m_setUp = false;
    m_choosingMember = false;
}

void TLcfMenuScene::prepare()
{
    Initialize();
    // Has to follow Initialize, which clears it; otherwise prepare would run again on every
    // Update.
    m_setUp = true;
    Screen().Clear();
    Display().Present();
    m_state = Commands;
    m_itemTop = m_itemCursor = m_skillTop = m_skillCursor = 0;

    const TLcfVocabulary& words = database().Vocabulary;
    // With no members, the item, skill and equip rows are drawn in colour 3 instead of 0.
    // updateCommands makes the same test and answers those rows with the buzzer; the save row
    // depends on SaveAllowed in the same way.
    bool party = !TLcfMenuMemberWindow::Members().empty();
    m_commands.Columns = 1;
    m_commands.Setup(0, 0, 88, 96, false);
    m_commands.DrawText(8, 8, true, party ? 0 : 3, words.Text(TLcfVocabulary::ItemCommand));
    m_commands.DrawText(8, 24, true, party ? 0 : 3, words.Text(TLcfVocabulary::SkillCommand));
    m_commands.DrawText(8, 40, true, party ? 0 : 3, words.Text(TLcfVocabulary::EquipCommand));
    m_commands.DrawText(8, 56, true, game().SaveAllowed() ? 0 : 3, words.Text(TLcfVocabulary::SaveCommand));
    m_commands.DrawText(8, 72, true, 0, words.Text(TLcfVocabulary::EndGameCommand));
    m_gold.SetupAndRefresh(0, 208, 88, 32, false);
    m_status.Open();
    m_commands.SetActive(true);
    // On the way back from the save scene the cursor returns to the save row. The flag is set by
    // updateCommands and used up here, so a later opening from the field is not mistaken for such
    // a return.
    if (auto* save = dynamic_cast<TLcfSaveFileScene*>(game().SceneObject(SceneNumber::SaveFile));
        save != nullptr && save->OpenedFromMenu) {
        m_commands.SetCursor(SaveCommand);
        save->OpenedFromMenu = false;
    }
    FadeIn(kFade);
}

// Changes screens behind a fade. setUp runs after m_state has changed and before the fade-in, so
// it can close the old windows and open the new ones unseen, but it cannot learn from m_state
// where it came from.
void TLcfMenuScene::switchTo(State state, const std::function<void()>& setUp)
{
    FadeOut(kFade);
    Screen().FillRect(Screen().GetBounds(), game().SystemGraphic().BackgroundColor());
    Display().Present();
    m_state = state;
    setUp();
    FadeIn(kFade);
}

// The command, gold and status windows stay created while another state is shown, so they need no
// new setup. The status window is refreshed because items, skills or equipment may have changed
// what it shows.
void TLcfMenuScene::backToCommands()
{
    FadeOut(kFade);
    m_state = Commands;
    m_target.Close();
    m_status.Refresh();
    FadeIn(kFade);
}

// The scene number is set last. A caller that wants another scene than the field must set its own
// number after this call, as the save command does.
void TLcfMenuScene::leaveToField(double step)
{
    FadeOut(step);
    Screen().Clear();
    Display().Present();
    Initialize();
    game().SetSceneNumber(SceneNumber::Field);
}

void TLcfMenuScene::Update()
{
    if (!m_setUp) {
        prepare();
    }
    switch (m_state) {
    case Commands:
        m_commands.Update();
        m_gold.Update();
        m_status.Update();
        // Both windows are updated in this state, but the buttons go either to the member choice
        // or to the command list.
        if (m_choosingMember) {
            updateMemberChoice();
        } else {
            updateCommands();
        }
        break;
    case ItemList:
        updateItemList();
        break;
    case ItemTarget:
        updateItemTarget();
        break;
    case SkillList:
        updateSkillList();
        break;
    case SkillTarget:
        updateSkillTarget();
        break;
    case Quit:
        updateQuit();
        break;
    case Equipment:
        updateEquipment();
        break;
    case Teleport:
        updateTeleport();
        break;
    default:
        break;
    }
}

void TLcfMenuScene::updateEquipment()
{
    m_equip.Update();
    // The equipment window hides itself when the player is done.
    if (!m_equip.IsCreated()) {
        backToCommands();
    }
}

void TLcfMenuScene::updateCommands()
{
    // Buttons are ignored until the command window is open.
    if (!m_commands.IsOpen()) {
        return;
    }
    if (triggered(TMultiInput::Cancel)) {
        game().PlaySystemSound(SystemSound::Cancel);
        leaveToField(kFade);
        return;
    }
    if (!triggered(TMultiInput::Decide)) {
        return;
    }
    bool party = !TLcfMenuMemberWindow::Members().empty();
    switch (m_commands.Cursor) {
    case ItemsCommand:
        if (!party) {
            game().PlaySystemSound(SystemSound::Buzzer);
            return;
        }
        game().PlaySystemSound(SystemSound::Decision);
        // A fresh visit starts at the top. Coming back from the target or teleport screen skips
        // this and so keeps the saved position.
        m_itemTop = m_itemCursor = 0;
        switchTo(ItemList, [this] { openItemList(); });
        break;
    // Both commands need a member first, so the choice is kept in m_memberCommand and the cursor
    // moves to the status window. updateMemberChoice carries on from there.
    case SkillsCommand:
    case EquipCommand:
        if (!party) {
            game().PlaySystemSound(SystemSound::Buzzer);
            return;
        }
        game().PlaySystemSound(SystemSound::Decision);
        m_memberCommand = m_commands.Cursor;
        m_choosingMember = true;
        m_commands.SetActive(false);
        m_status.SetCursor(0);
        m_status.SetActive(true);
        break;
    case SaveCommand:
        if (!game().SaveAllowed()) {
            game().PlaySystemSound(SystemSound::Buzzer);
            return;
        }
        game().PlaySystemSound(SystemSound::Decision);
        leaveToField(kFade);
        game().SetSceneNumber(SceneNumber::SaveFile);
        if (auto* save = dynamic_cast<TLcfSaveFileScene*>(game().SceneObject(SceneNumber::SaveFile))) {
            save->SaveMode = true;
            save->OpenedFromMenu = true;
        }
        break;
    case QuitCommand:
        game().PlaySystemSound(SystemSound::Decision);
        switchTo(Quit, [this] { m_end.Open(); });
        break;
    default:
        break;
    }
}

void TLcfMenuScene::updateMemberChoice()
{
    // Gives the input back to the command list. The status cursor is hidden, not reset, because
    // the equipment window and openTarget still read m_status.Cursor as the chosen row.
    auto done = [this] {
        m_choosingMember = false;
        m_commands.SetActive(true);
        m_status.SetCursorVisible(false);
    };
    if (triggered(TMultiInput::Cancel)) {
        game().PlaySystemSound(SystemSound::Cancel);
        done();
        return;
    }
    if (!triggered(TMultiInput::Decide)) {
        return;
    }
    TLcfgPlayerItem* member = m_status.Member();
    // A member who cannot act is refused for skills only; the equipment screen stays available.
    if (member == nullptr || (m_memberCommand == SkillsCommand && !member->CanAct())) {
        game().PlaySystemSound(SystemSound::Buzzer);
        return;
    }
    game().PlaySystemSound(SystemSound::Decision);
    m_user = member;
    done();
    if (m_memberCommand == EquipCommand) {
        switchTo(Equipment, [this] {
            // The callback lets the equipment window make a change behind a fade, although the
            // fades belong to the scene.
            m_equip.Open(TLcfMenuMemberWindow::Members(), m_status.Cursor, [this](const std::function<void()>& change) {
                FadeOut(kFade);
                change();
                FadeIn(kFade);
            });
        });
        return;
    }
    m_skillTop = m_skillCursor = 0;
    switchTo(SkillList, [this] { openSkillList(); });
}

// Open counts and draws the items, so the saved top row and cursor are put back after it.
void TLcfMenuScene::openItemList()
{
    m_items.Open(nullptr);
    m_items.SetTopRow(m_itemTop);
    m_items.SetCursor(m_itemCursor);
}

// m_user is dereferenced, so it must be set; updateMemberChoice stores it before it switches to
// this list.
void TLcfMenuScene::openSkillList()
{
    m_skills.Open(*m_user);
    m_skills.SetTopRow(m_skillTop);
    m_skills.SetCursor(m_skillCursor);
}

void TLcfMenuScene::updateItemList()
{
    m_items.Update();
    if (triggered(TMultiInput::Cancel)) {
        game().PlaySystemSound(SystemSound::Cancel);
        m_items.Close();
        backToCommands();
        return;
    }
    if (!triggered(TMultiInput::Decide)) {
        return;
    }
    int item = m_items.ItemAt(m_items.Cursor);
    const TLcfItemItem* record = database().Item.Find(item);
    // Tests the party as a whole, which matches the greying of a list opened with null.
    if (record == nullptr || !BattlerWorld().PartyCanUseItem(item)) {
        game().PlaySystemSound(SystemSound::Buzzer);
        return;
    }
    m_item = item;
    game().PlaySystemSound(SystemSound::Decision);
    switch (record->ItemType) {
    case TLcfItemItem::Medicine:
    case TLcfItemItem::Book:
    case TLcfItemItem::Seed:
        // These kinds have no skill scope and pass -1 in its place. Only a medicine with
        // WholeParty equal to 1 is aimed at everyone.
        openTarget(-1, record->ItemType == TLcfItemItem::Medicine && record->WholeParty == 1);
        break;
    case TLcfItemItem::Special: {
        // Stored before the target screen opens, because showSkillUse, useSkill and skillAction
        // look the skill up by this number.
        m_skill = record->Skill;
        const TLcfSkillItem* skill = database().Skill.Find(m_skill);
        if (skill == nullptr) {
            break;
        }
        if (skill->SkillKind == TLcfSkillItem::Normal) {
            openTarget(skill->SkillScope, skill->SkillScope == TLcfSkillItem::AllAllies);
        } else {
            skillAction();
        }
        break;
    }
    case TLcfItemItem::SwitchItem:
        BattlerWorld().UseItem(item);
        // The switch goes on before the refresh, so that the map pages are refreshed with its new
        // value.
        BattlerWorld().SetSwitch(record->SwitchNumber, true);
        game().RefreshMapPages();
        leaveToField(kFade);
        break;
    default:
        break;
    }
}

void TLcfMenuScene::openTarget(int scope, bool wholeParty)
{
    // Read before switchTo, which has already changed m_state by the time the callback runs.
    bool fromItems = m_state == ItemList;
    State next = fromItems ? ItemTarget : SkillTarget;
    switchTo(next, [this, scope, wholeParty, fromItems] {
        // The list position is saved before the list closes, so that Cancel can lead back to the
        // same row.
        if (fromItems) {
            m_itemTop = m_items.TopRow;
            m_itemCursor = m_items.Cursor;
            m_items.Close();
        } else {
            m_skillTop = m_skills.TopRow;
            m_skillCursor = m_skills.Cursor;
            m_skills.Close();
        }
        m_target.SetWholeParty(wholeParty);
        m_target.SetFixed(scope == TLcfSkillItem::User);
        m_target.Open();
        int cursor = 0;
        if (scope == TLcfSkillItem::User) {
            // The user's own row: the member last chosen in the first status window.
            cursor = std::max(0, m_status.Cursor);
        }
        m_target.SetCursor(cursor);
        if (fromItems) {
            showItemUse();
        } else {
            showSkillUse();
        }
        m_target.SetActive(true);
    });
}

void TLcfMenuScene::showItemUse()
{
    const TLcfItemItem* record = database().Item.Find(m_item);
    m_target.ShowUse(record != nullptr ? record->Name : std::string(),
                     database().Vocabulary.Text(TLcfVocabulary::Possessed),
                     FormatNumber("%2d", BattlerWorld().ItemCount(m_item)), 116);
}

void TLcfMenuScene::showSkillUse()
{
    const TLcfSkillItem* skill = database().Skill.Find(m_skill);
    m_target.ShowUse(skill != nullptr ? skill->Name : std::string(), database().Vocabulary.Text(TLcfVocabulary::SpCost),
                     FormatNumber("%3d", skill != nullptr ? skill->SpCost : 0), 110);
}

// The target window stays open after a use, so the item can be given again until its count reaches
// 0 and useItem answers with the buzzer.
void TLcfMenuScene::updateItemTarget()
{
    m_target.Update();
    if (triggered(TMultiInput::Decide)) {
        useItem();
    } else if (triggered(TMultiInput::Cancel)) {
        game().PlaySystemSound(SystemSound::Cancel);
        m_target.Close();
        switchTo(ItemList, [this] { openItemList(); });
    }
}

// Reports whether the member gained anything: HP or SP that really rose, or a condition that was
// removed. On false for everyone it was tried on, useItem keeps the item.
bool TLcfMenuScene::applyMedicine(const TLcfItemItem& item, TLcfgPlayerItem& m)
{
    if (!item.UsableBy(m.Number) || (item.KnockedOutOnly && m.Hp > 0)) {
        return false;
    }
    bool effect = false;
    bool wasDown = m.Hp == 0;
    // The percentage is taken in whole numbers and the points are added: MaxHp 250 with 30 percent
    // and 20 points gives 75 + 20 = 95.
    int heal = m.MaxHp() * item.HpPercent / 100 + item.HpPoints;
    if (item.HpPercent > 0 || item.HpPoints > 0) {
        int before = m.Hp;
        m.HealHp(heal);
        effect = effect || m.Hp > before;
    }
    if (item.SpPercent > 0 || item.SpPoints > 0) {
        int before = m.Sp;
        m.GainSp(m.MaxSp() * item.SpPercent / 100 + item.SpPoints);
        effect = effect || m.Sp > before;
    }
    // Condition numbers start at 1, so the last one equals the size of the list.
    for (int c = 1; c <= static_cast<int>(item.Conditions.size()); ++c) {
        if (item.HasCondition(c) && m.HasCondition(c)) {
            m.RemoveCondition(c);
            effect = true;
        }
    }
    // Has to come after the conditions, since their removal can bring a member up from 0 HP. Such
    // a member is then given heal - 1, so a heal of 95 adds 94 here; the lower bound of 0 keeps a
    // medicine without healing from passing -1.
    if (wasDown && m.Hp > 0) {
        m.HealHp(std::max(0, heal - 1));
    }
    return effect;
}

void TLcfMenuScene::useItem()
{
    const TLcfItemItem* record = database().Item.Find(m_item);
    if (record == nullptr || BattlerWorld().ItemCount(m_item) < 1) {
        game().PlaySystemSound(SystemSound::Buzzer);
        return;
    }
    // useSkill makes its own effect test and takes the item through pay, so nothing below may run
    // as well.
    if (record->ItemType == TLcfItemItem::Special) {
        useSkill();
        return;
    }
    bool used = false;
    TLcfgPlayerItem* member = m_target.Member();
    switch (record->ItemType) {
    case TLcfItemItem::Medicine:
        if (record->WholeParty == 1) {
            for (TLcfgPlayerItem* m : TLcfMenuMemberWindow::Members()) {
                // applyMedicine stands on the left so that it runs for every member. With used
                // first, the || would skip everyone after the first success.
                used = applyMedicine(*record, *m) || used;
            }
        } else if (member != nullptr) {
            used = applyMedicine(*record, *member);
        }
        break;
    case TLcfItemItem::Book:
        // A member who is down or already knows the skill is refused, and the book is not spent.
        if (member != nullptr && record->UsableBy(member->Number) && member->Hp > 0 &&
            !member->KnowsSkill(record->Skill)) {
            member->LearnSkill(record->Skill);
            used = true;
        }
        break;
    case TLcfItemItem::Seed:
        if (member != nullptr && record->UsableBy(member->Number) && member->Hp > 0) {
            // Each of the six bonuses is applied, and the seed counts as used even if they are all
            // 0.
            for (int stat = 0; stat < 6; ++stat) {
                member->ChangeBonus(stat, record->SeedBonus[static_cast<size_t>(stat)]);
            }
            used = true;
        }
        break;
    default:
        break;
    }
    if (!used) {
        game().PlaySystemSound(SystemSound::Buzzer);
        return;
    }
    game().PlaySystemSound(SystemSound::ItemUse);
    // Taken before showItemUse, so that the window prints the reduced count.
    BattlerWorld().UseItem(m_item);
    m_target.Refresh();
    showItemUse();
}

void TLcfMenuScene::updateSkillList()
{
    m_skills.Update();
    if (triggered(TMultiInput::Cancel)) {
        game().PlaySystemSound(SystemSound::Cancel);
        m_skills.Close();
        backToCommands();
        return;
    }
    if (!triggered(TMultiInput::Decide)) {
        return;
    }
    int skill = m_skills.SkillAt(m_skills.Cursor);
    if (m_user == nullptr || !m_user->CanUseSkill(skill)) {
        game().PlaySystemSound(SystemSound::Buzzer);
        return;
    }
    // Marks the skill as a member's own: pay then charges SP to m_user, and cancelling the
    // teleport list leads back to the skills and not to the items.
    m_item = 0;
    m_skill = skill;
    game().PlaySystemSound(SystemSound::Decision);
    skillAction();
}

// Carries out m_skill, whether it came from the skill list or from a special item. A normal skill
// asks for a target first, a switch skill acts at once and returns to the field, a teleport skill
// opens the list of places, and an escape skill goes straight to entry 0 of the teleport list.
void TLcfMenuScene::skillAction()
{
    const TLcfSkillItem* skill = database().Skill.Find(m_skill);
    if (skill == nullptr) {
        return;
    }
    switch (skill->SkillKind) {
    case TLcfSkillItem::Normal:
        openTarget(skill->SkillScope, skill->SkillScope == TLcfSkillItem::AllAllies);
        break;
    case TLcfSkillItem::Switch:
        game().PlaySound(skill->Sound);
        pay();
        BattlerWorld().SetSwitch(skill->SwitchNumber, true);
        game().RefreshMapPages();
        leaveToField(kFade);
        break;
    case TLcfSkillItem::Teleport:
        switchTo(Teleport, [this] {
            // Either list can lead here, so the window that exists is the one whose position is
            // saved.
            if (m_items.IsCreated()) {
                m_itemTop = m_items.TopRow;
                m_itemCursor = m_items.Cursor;
            }
            if (m_skills.IsCreated()) {
                m_skillTop = m_skills.TopRow;
                m_skillCursor = m_skills.Cursor;
            }
            m_items.Close();
            m_skills.Close();
            m_teleport.Open(game().TeleportNames());
            m_teleport.SetActive(true);
        });
        break;
    case TLcfSkillItem::Escape:
        travel(0);
        break;
    default:
        break;
    }
}

// The order matters: the cost is paid, the menu fades out and hands over to the field, the party
// is moved while the screen is dark, and only then does the field fade in.
void TLcfMenuScene::travel(int destination)
{
    if (const TLcfSkillItem* skill = database().Skill.Find(m_skill)) {
        game().PlaySound(skill->Sound);
    }
    pay();
    leaveToField(4);
    game().TeleportParty(destination);
    if (TLcfScene* field = game().SceneObject(SceneNumber::Field)) {
        field->FadeIn(2);
    } else {
        // leaveToField has faded the screen out, so without a field scene to fade it in the
        // brightness is set directly.
        Screen().Brightness = 100;
    }
}

void TLcfMenuScene::updateTeleport()
{
    m_teleport.Update();
    if (triggered(TMultiInput::Decide) && m_teleport.ItemCount > 0) {
        // The names shown begin with entry 1 of the teleport list: row 0 goes to entry 1 and row 2
        // to entry 3.
        travel(m_teleport.Cursor + 1);
    } else if (triggered(TMultiInput::Cancel)) {
        game().PlaySystemSound(SystemSound::Cancel);
        m_teleport.Close();
        if (m_item > 0) {
            switchTo(ItemList, [this] { openItemList(); });
        } else {
            switchTo(SkillList, [this] { openSkillList(); });
        }
    }
}

// Charges one cost only. A skill that comes from an item uses up the item and takes no SP.
void TLcfMenuScene::pay()
{
    if (m_item > 0) {
        BattlerWorld().UseItem(m_item);
        return;
    }
    const TLcfSkillItem* skill = database().Skill.Find(m_skill);
    if (m_user != nullptr && skill != nullptr) {
        m_user->LoseSp(m_user->SkillSpCost(*skill));
    }
}

void TLcfMenuScene::updateSkillTarget()
{
    m_target.Update();
    if (triggered(TMultiInput::Decide)) {
        useSkill();
    } else if (triggered(TMultiInput::Cancel)) {
        game().PlaySystemSound(SystemSound::Cancel);
        m_target.Close();
        switchTo(SkillList, [this] { openSkillList(); });
    }
}

// Picks who uses the skill of an item: the member with the highest Level among those who can use
// the item and can act. On a tie the earlier member stays, so levels 5, 8, 8 give the second. The
// result is null if nobody qualifies, and useSkill then sounds the buzzer.
TLcfgPlayerItem* TLcfMenuScene::itemUser(const TLcfItemItem& item) const
{
    TLcfgPlayerItem* user = nullptr;
    for (TLcfgPlayerItem* m : TLcfMenuMemberWindow::Members()) {
        if (item.UsableBy(m->Number) && m->CanAct() && (user == nullptr || m->Level > user->Level)) {
            user = m;
        }
    }
    return user;
}

bool TLcfMenuScene::applySkill(const TLcfSkillItem& skill, TLcfgPlayerItem& user, TLcfgPlayerItem& target)
{
    // The same value serves for HP and SP. It is worked out before anything on the target changes.
    int v = user.SkillEffectValue(skill, target);
    bool wasDown = target.Hp == 0;
    bool effect = false;
    if (skill.Affects[0]) {
        int before = target.Hp;
        target.HealHp(v);
        effect = effect || target.Hp > before;
    }
    if (skill.Affects[1]) {
        int before = target.Sp;
        target.GainSp(v);
        effect = effect || target.Sp > before;
    }
    for (int c = 1; c <= static_cast<int>(skill.Conditions.size()); ++c) {
        if (skill.ChangesCondition(c) && target.HasCondition(c)) {
            target.RemoveCondition(c);
            effect = true;
        }
    }
    // A target brought up from 0 HP gets v - 1 if the skill affects HP. Otherwise v counts as a
    // percentage of MaxHp: v 30 with MaxHp 200 gives 60 - 1 = 59.
    if (wasDown && target.Hp > 0) {
        target.HealHp(skill.Affects[0] ? v - 1 : v * target.MaxHp() / 100 - 1);
    }
    return effect;
}

// Plays the first timing sound not named "(OFF)" and stops there, so one use makes at most one of
// the animation's sounds.
void TLcfMenuScene::playSkillAnimationSound(const TLcfSkillItem& skill)
{
    const TLcfAnimationItem* animation = database().Animation.Find(skill.Animation);
    if (animation == nullptr) {
        return;
    }
    for (int i = 0; i < animation->Timings.Count(); ++i) {
        const TLcfAnimationTimingItem& timing = animation->Timings.GetAt(i);
        if (timing.Sound.Name != "(OFF)") {
            game().PlaySound(timing.Sound);
            return;
        }
    }
}

void TLcfMenuScene::useSkill()
{
    const TLcfSkillItem* skill = database().Skill.Find(m_skill);
    const TLcfItemItem* item = m_item > 0 ? database().Item.Find(m_item) : nullptr;
    TLcfgPlayerItem* user = item != nullptr ? itemUser(*item) : m_user;
    // CanUseSkill is asked only for a member's own skill; for an item, itemUser has already chosen
    // someone able to use it.
    if (skill == nullptr || user == nullptr || (item == nullptr && !user->CanUseSkill(m_skill))) {
        game().PlaySystemSound(SystemSound::Buzzer);
        return;
    }
    bool effect = false;
    switch (skill->SkillScope) {
    case TLcfSkillItem::User:
        effect = applySkill(*skill, *user, *user);
        break;
    case TLcfSkillItem::OneAlly:
        if (TLcfgPlayerItem* target = m_target.Member()) {
            effect = applySkill(*skill, *user, *target);
        }
        break;
    case TLcfSkillItem::AllAllies:
        for (TLcfgPlayerItem* m : TLcfMenuMemberWindow::Members()) {
            // The call comes first here too, so that one success does not cut the others off.
            effect = applySkill(*skill, *user, *m) || effect;
        }
        break;
    default:
        break;
    }
    // Nothing is paid unless somebody was affected. A scope outside the three cases also ends
    // here.
    if (!effect) {
        game().PlaySystemSound(SystemSound::Buzzer);
        return;
    }
    playSkillAnimationSound(*skill);
    pay();
    m_target.Refresh();
    if (item != nullptr) {
        showItemUse();
    } else {
        showSkillUse();
    }
}

void TLcfMenuScene::updateQuit()
{
    m_end.Update();
    // Looked at before Decide, so Cancel wins if both are triggered at once.
    if (triggered(TMultiInput::Cancel)) {
        game().PlaySystemSound(SystemSound::Cancel);
        m_end.Close();
        backToCommands();
        return;
    }
    if (!triggered(TMultiInput::Decide)) {
        return;
    }
    game().PlaySystemSound(SystemSound::Decision);
    if (m_end.Cursor == 0) {
        game().FadeOutMusic(400);
        leaveToField(4);
        Display().RequestReset();
    }
    m_end.Close();
    backToCommands();
}

// Windows of other states may still exist, such as the command list behind the item list, so the
// choice by m_state is what keeps them off the board.
void TLcfMenuScene::Draw(TVelinBoard& board)
{
    board.FillRect(board.GetBounds(), game().SystemGraphic().BackgroundColor());
    switch (m_state) {
    case ItemList:
        m_items.Draw(board);
        break;
    case ItemTarget:
    case SkillTarget:
        m_target.Draw(board);
        break;
    case SkillList:
        m_skills.Draw(board);
        break;
    case Quit:
        m_end.Draw(board);
        break;
    case Equipment:
        m_equip.Draw(board);
        break;
    case Teleport:
        m_teleport.Draw(board);
        break;
    case Commands:
        m_commands.Draw(board);
        m_gold.Draw(board);
        m_status.Draw(board);
        break;
    default:
        break;
    }
}
