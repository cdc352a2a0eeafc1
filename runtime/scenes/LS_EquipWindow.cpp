/*
 * Changes the equipment of one party member at a time, with this window as the item list and
 * helper windows for description, parameters and slots. Focus moves between the slots and the
 * list. While the list is active, the item under the cursor is written into the actor's real
 * Equipment so that the usual parameter functions compute the preview. The worn equipment is
 * remembered before that and must be restored before an item is really equipped or the choice is
 * cancelled.
 */
#include "runtime/scenes/LS_EquipWindow.h"

#include "runtime/battle/BattlerWorld.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/input/MultiInput.h"
#include "runtime/platform/FixedText.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/scenes/LS_NumberText.h"

namespace {

const TLcfDataBase& database()
{
    return *TLcfDataBase::Current();
}

bool triggered(uint16_t buttons)
{
    return MultiInput != nullptr && (MultiInput->Triggered() & buttons) != 0;
}

// The order must match the vocabulary entries from Attack onwards, because Show pairs labels and
// values by index.
std::array<int, 4> parameters(const TLcfgPlayerItem& actor)
{
    return {actor.EffectiveAttack(), actor.EffectiveDefence(), actor.EffectiveIntelligence(), actor.EffectiveAgility()};
}

// "→" in the game's code page, "->" (as wide) where it has none.
const std::string& arrow()
{
    return FixedText("→", "->");
}

} // namespace

void TLcfEquipSubWindow1::Show(const TLcfgPlayerItem& actor)
{
    const TLcfVocabulary& words = database().Vocabulary;
    Refresh();
    DrawText(8, 8, true, 0, actor.Name());
    // These values are the baseline that Preview compares with, so Show has to run while the actor
    // wears the real equipment.
    m_values = parameters(actor);
    for (int i = 0; i < 4; ++i) {
        int y = 24 + 16 * i;
        DrawText(8, y, true, 1, words.Text(static_cast<TLcfVocabulary::Id>(TLcfVocabulary::Attack + i)));
        DrawText(68, y, true, 0, FormatNumber("%3d", m_values[static_cast<size_t>(i)]));
        // Three digits from x 68 end at 86, and the 12-pixel arrow ends at 98, where Preview
        // writes its column.
        DrawText(86, y, true, 1, arrow());
    }
}

void TLcfEquipSubWindow1::Preview(const TLcfgPlayerItem& actor)
{
    // The old numbers, three digits by four rows, are removed from both the contents and the
    // window sheet; otherwise new digits would be drawn over them.
    Contents().FillRect(Bounds(98, 24, 18, 64), 0);
    WindowSheet().CopyRect(98, 24, FrameSheet(), Bounds(98, 24, 18, 64));
    std::array<int, 4> preview = parameters(actor);
    for (int i = 0; i < 4; ++i) {
        int now = m_values[static_cast<size_t>(i)], then = preview[static_cast<size_t>(i)];
        // Colour 2 marks a higher value, 3 a lower one and 0 no change: 50 becoming 57 is drawn in
        // colour 2.
        DrawText(98, 24 + 16 * i, true, then > now ? 2 : then < now ? 3 : 0, FormatNumber("%3d", then));
    }
}

void TLcfEquipSubWindow2::Show(const TLcfgPlayerItem& actor)
{
    const TLcfVocabulary& words = database().Vocabulary;
    Refresh();
    // For an actor with two weapons the second slot gets the weapon label too; the slot numbers
    // stay the same.
    bool twoWeapons = actor.Record().TwoWeapons != 0;
    const TLcfVocabulary::Id labels[5] = {
        TLcfVocabulary::WeaponSlot, twoWeapons ? TLcfVocabulary::WeaponSlot : TLcfVocabulary::ShieldSlot,
        TLcfVocabulary::ArmourSlot, TLcfVocabulary::HelmetSlot, TLcfVocabulary::AccessorySlot};
    for (int slot = 0; slot < 5; ++slot) {
        DrawText(8, 8 + 16 * slot, true, 1, words.Text(labels[slot]));
        if (const TLcfItemItem* item = database().Item.Find(actor.Equipped(slot))) {
            DrawText(68, 8 + 16 * slot, true, 0, item->Name);
        }
    }
    // Restores the cursor's row last, with the cursor beneath the texts just drawn.
    DrawCell(Cursor, true);
}

void TLcfEquipWindow::Open(const std::vector<TLcfgPlayerItem*>& party, int member, Fade fade)
{
    // The list of pointers is copied but the actors are not, so they must outlive the window's use
    // of them.
    m_party = party;
    m_member = member;
    m_fade = std::move(fade);
    m_slot = 0;
    // The four windows tile the 320 x 240 screen: help in the top 32 rows, parameters and slots
    // side by side down to 128, the list below.
    m_help.Setup(0, 0, 320, 32, false);
    m_parameters.Setup(0, 32, 124, 96, false);
    m_slots.Columns = 1;
    m_slots.Setup(124, 32, 196, 96, false);
    m_slots.ItemCount = kSlots;
    Columns = 2;
    Setup(0, 128, 320, 112, false);
    refreshAll();
    m_slots.SetActive(true);
}

TLcfgPlayerItem* TLcfEquipWindow::Actor() const
{
    return m_member >= 0 && m_member < static_cast<int>(m_party.size()) ? m_party[static_cast<size_t>(m_member)]
                                                                        : nullptr;
}

int TLcfEquipWindow::ItemAt(int index) const
{
    // Returns 0 for a row past the choices, which is how the list's extra row comes to mean an
    // empty slot.
    return index >= 0 && index < static_cast<int>(m_choices.size()) ? m_choices[static_cast<size_t>(index)] : 0;
}

void TLcfEquipWindow::refreshAll()
{
    if (TLcfgPlayerItem* actor = Actor()) {
        m_parameters.Show(*actor);
        m_slots.Show(*actor);
    }
    refreshList();
}

void TLcfEquipWindow::refreshList()
{
    TLcfgPlayerItem* actor = Actor();
    Cursor = TopRow = ScrollOffset = 0;
    m_choices.clear();
    if (actor != nullptr && !actor->Record().EquipFixed) {
        m_choices = actor->EquipmentChoices(m_slot);
        // Three choices make four rows; the fourth, index 3, takes the current item off. An actor
        // with fixed equipment gets no rows at all.
        ItemCount = static_cast<int>(m_choices.size()) + 1;
    } else {
        ItemCount = 0;
    }
    // No cursor has index -1, so the next Update with the list active computes a preview even for
    // row 0.
    m_previewed = -1;
    Refresh();
    updateHelp();
}

void TLcfEquipWindow::DrawItem(int x, int y, int index)
{
    const TLcfItemItem* item = database().Item.Find(ItemAt(index));
    // A row without an item record, such as the one for taking off, stays blank.
    if (item == nullptr) {
        return;
    }
    DrawText(x, y, false, 0, item->Name);
    DrawText(x + 120, y, false, 0, QuantityText(BattlerWorld().ItemCount(item->Number)));
}

void TLcfEquipWindow::updateHelp()
{
    TLcfgPlayerItem* actor = Actor();
    int item = 0;
    // The help follows the focus: the list's item while the list is active, otherwise the item
    // worn in the chosen slot.
    if (Active) {
        item = ItemAt(Cursor);
    } else if (actor != nullptr) {
        item = actor->Equipped(m_slot);
    }
    const TLcfItemItem* record = database().Item.Find(item);
    m_help.SetText(record != nullptr ? record->Description : std::string());
}

void TLcfEquipWindow::rememberEquipment()
{
    if (TLcfgPlayerItem* actor = Actor()) {
        // Every slot is kept, not just the chosen one, because a preview can also empty the other
        // hand.
        for (int slot = 0; slot < kSlots; ++slot) {
            m_remembered[static_cast<size_t>(slot)] = actor->Equipped(slot);
        }
    }
}

void TLcfEquipWindow::restoreEquipment()
{
    // Valid only after rememberEquipment; the list becomes active right after that call, and
    // restoring happens only from the active list.
    if (TLcfgPlayerItem* actor = Actor()) {
        for (int slot = 0; slot < kSlots; ++slot) {
            actor->Equipment[static_cast<size_t>(slot)] = static_cast<int16_t>(m_remembered[static_cast<size_t>(slot)]);
        }
    }
}

void TLcfEquipWindow::place(int slot, int item)
{
    TLcfgPlayerItem* actor = Actor();
    if (actor == nullptr) {
        return;
    }
    // The preview follows equipping's rule for the hands, without the inventory.
    actor->Equipment[static_cast<size_t>(slot)] = static_cast<int16_t>(item);
    // A negative answer means that no other hand is emptied; 0 is itself a slot, so it counts as
    // an answer.
    if (int other = actor->HandToEmpty(slot); other >= 0) {
        actor->Equipment[static_cast<size_t>(other)] = 0;
    }
}

void TLcfEquipWindow::Update()
{
    TLcfWindow::Update();
    updateHelp();
    m_slots.Update();
    m_help.Update();
    m_parameters.Update();
    // The base Update can end a closing animation and release the sheets, after which there is
    // nothing to preview or handle.
    if (!IsCreated()) {
        return;
    }
    if (Active && Cursor != m_previewed) {
        m_previewed = Cursor;
        // Each preview starts from the worn equipment. Without this, a hand emptied by the
        // previous item would stay empty for the next one.
        restoreEquipment();
        place(m_slot, ItemAt(Cursor));
        if (TLcfgPlayerItem* actor = Actor()) {
            m_parameters.Preview(*actor);
        }
    }
    if (m_slots.Active) {
        updateSlots();
    } else if (Active) {
        updateList();
    }
}

void TLcfEquipWindow::updateSlots()
{
    TLcfSceneEnvironment& game = SceneEnvironment();
    // The list follows the slot cursor before the buttons are handled, so Decide opens the choices
    // of the slot now marked.
    if (m_slots.Cursor != m_slot) {
        m_slot = m_slots.Cursor;
        refreshList();
    }
    TLcfgPlayerItem* actor = Actor();
    if (triggered(TMultiInput::Decide)) {
        if (actor == nullptr || actor->Record().EquipFixed) {
            game.PlaySystemSound(SystemSound::Buzzer);
            return;
        }
        game.PlaySystemSound(SystemSound::Decision);
        // Must happen before the list becomes active, since the next Update overwrites Equipment
        // with the preview.
        rememberEquipment();
        m_slots.SetActive(false);
        SetActive(true);
        m_previewed = -1;
    } else if (triggered(TMultiInput::Cancel)) {
        game.PlaySystemSound(SystemSound::Cancel);
        Close();
    } else if (triggered(TMultiInput::Left | TMultiInput::Right) && m_party.size() >= 2) {
        game.PlaySystemSound(SystemSound::Cursor);
        int step = triggered(TMultiInput::Right) ? 1 : -1;
        int count = static_cast<int>(m_party.size());
        // The change of member is a callable so that m_fade can run it when one was given;
        // otherwise it runs at once.
        auto next = [this, step, count] {
            // Adding count keeps the remainder from going negative: member 0 of 4 stepping left
            // gives (0 - 1 + 4) % 4 = 3.
            m_member = (m_member + step + count) % count;
            refreshAll();
        };
        if (m_fade) {
            m_fade(next);
        } else {
            next();
        }
    }
}

void TLcfEquipWindow::updateList()
{
    TLcfSceneEnvironment& game = SceneEnvironment();
    if (triggered(TMultiInput::Decide)) {
        game.PlaySystemSound(SystemSound::Decision);
        // Read before refreshAll, which rebuilds the choices and puts the cursor back to 0.
        int item = ItemAt(Cursor);
        // Hiding the cursor also deactivates the list, so the help refreshed below describes the
        // slot's item.
        SetCursorVisible(false);
        m_slots.SetActive(true);
        // Equip has to see what is really worn; with the preview still in place it would take the
        // chosen item for the old one.
        restoreEquipment();
        if (TLcfgPlayerItem* actor = Actor()) {
            actor->Equip(m_slot, item);
        }
        // Parameters, slot names and item counts can all have changed, so everything is redrawn.
        refreshAll();
    } else if (triggered(TMultiInput::Cancel)) {
        game.PlaySystemSound(SystemSound::Cancel);
        SetCursorVisible(false);
        m_slots.SetActive(true);
        // Restored before the refresh and Show, which both read the actor's equipment. The slots
        // window needs no redraw, as previews are not drawn there.
        restoreEquipment();
        refreshList();
        if (TLcfgPlayerItem* actor = Actor()) {
            m_parameters.Show(*actor);
        }
    }
}

void TLcfEquipWindow::Draw(TVelinBoard& board)
{
    m_help.Draw(board);
    m_parameters.Draw(board);
    m_slots.Draw(board);
    TLcfWindow::Draw(board);
}

void TLcfEquipWindow::Close()
{
    // The helper windows belong to this one and close with it.
    TLcfWindow::Close();
    m_help.Close();
    m_parameters.Close();
    m_slots.Close();
}
