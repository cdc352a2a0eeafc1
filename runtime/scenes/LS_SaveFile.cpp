/*
 * Runs saving and loading over one list of slot windows. The first Update after Initialize or
 * leave() prepares the windows and picks the starting slot; each Update then shortens any slide in
 * progress, moves the cursor once the list is at rest, and acts on Decide or Cancel. SaveMode
 * selects the prompt, the starting slot, the action of Decide and the scene that follows. Slots
 * count from 1: m_cursor is the chosen one, m_top the first in view, and Draw places the windows
 * from m_top and m_scroll.
 */
#include "runtime/scenes/LS_SaveFile.h"

#include "runtime/database/LD_DataBase.h"
#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/input/MultiInput.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/velin/VelinDraw.h"

#include <algorithm>

namespace {

constexpr int kListTop = 40;
// A row of 64 pixels takes eight updates to slide.
constexpr int kSlideStep = 8;

bool triggered(uint16_t buttons)
{
    return MultiInput != nullptr && (MultiInput->Triggered() & buttons) != 0;
}

bool repeated(uint16_t buttons)
{
    return MultiInput != nullptr && (MultiInput->Repeated() & buttons) != 0;
}

} // namespace

TLcfSaveFileScene::TLcfSaveFileScene(TVelinDraw& draw) : TLcfScene(draw) {}

void TLcfSaveFileScene::Initialize()
{
    TLcfScene::Initialize();
    m_setUp = false;
    m_help.Close();
    for (TLcfSaveFileWindow& window : m_slots) {
        window.Close();
    }
    m_frames = m_scroll = 0;
}

void TLcfSaveFileScene::prepare()
{
    Screen().Clear();
    Display().Present();
    m_setUp = true;
    const TLcfVocabulary& words = TLcfDataBase::Current()->Vocabulary;
    m_help.SetupAndRefresh(0, 0, 320, 32, false);
    m_help.SetText(words.Text(SaveMode ? TLcfVocabulary::SavePrompt : TLcfVocabulary::LoadPrompt));
    for (int slot = 1; slot <= kSlots; ++slot) {
        SlotWindow(slot).Prepare(slot, SaveMode);
    }
    if (SaveMode) {
        // A damaged save could name any slot.
        m_cursor = std::clamp(SceneEnvironment().LastSaveSlot(), 1, kSlots);
    } else {
        m_cursor = 1;
        double newest = 0;
        for (int slot = 1; slot <= kSlots; ++slot) {
            // The latest save wins, equal times keep the lower slot, and with no save at all the
            // cursor stays on slot 1.
            if (SlotWindow(slot).SaveTime() > newest) {
                newest = SlotWindow(slot).SaveTime();
                m_cursor = slot;
            }
        }
    }
    // Puts the cursor on the third row where it can: slot 9 gives top 7, slot 2 gives top 1. Slot
    // 15 gives 13, the last valid top, so no upper limit is needed.
    m_top = std::max(1, m_cursor - 2);
    SlotWindow(m_cursor).SetActive(true);
    m_frames = 0;
    FadeIn(20);
}

// Neither checks the range nor scrolls; Update tests the list's ends before the call and adjusts
// m_top after it.
void TLcfSaveFileScene::moveCursor(int to)
{
    SceneEnvironment().PlaySystemSound(SystemSound::Cursor);
    SlotWindow(m_cursor).SetCursorVisible(false);
    m_cursor = to;
    SlotWindow(m_cursor).SetActive(true);
}

void TLcfSaveFileScene::Update()
{
    if (!m_setUp) {
        prepare();
    }
    m_help.Update();
    for (TLcfSaveFileWindow& window : m_slots) {
        window.Update();
    }
    ++m_frames;
    if (m_scroll > 0) {
        m_scroll = std::max(0, m_scroll - kSlideStep);
    } else if (m_scroll < 0) {
        m_scroll = std::min(0, m_scroll + kSlideStep);
    }
    // Only cursor movement waits for the slide to end; Decide and Cancel work during it.
    if (m_scroll == 0) {
        if (repeated(TMultiInput::Down) && m_cursor < kSlots) {
            moveCursor(m_cursor + 1);
            if (m_cursor - kVisible >= m_top) {
                ++m_top;
                // The offset cancels the jump of m_top. Going from slot 3 to 4 with top 1 makes
                // top 2, and slot 4 is first drawn at 40 + 128 + 64 = 232, just below the view,
                // then slides up to 168.
                m_scroll = -kRowHeight;
            }
        } else if (repeated(TMultiInput::Up) && m_cursor > 1) {
            moveCursor(m_cursor - 1);
            if (m_cursor < m_top) {
                --m_top;
                m_scroll = kRowHeight;
            }
        }
    }
    if (triggered(TMultiInput::Decide)) {
        decide();
    } else if (triggered(TMultiInput::Cancel)) {
        SceneEnvironment().PlaySystemSound(SystemSound::Cancel);
        leave();
        leaveTo(SaveMode ? (OpenedFromMenu ? SceneNumber::Menu : SceneNumber::Field) : SceneNumber::Title);
    }
}

void TLcfSaveFileScene::decide()
{
    TLcfSceneEnvironment& game = SceneEnvironment();
    if (SaveMode) {
        game.PlaySystemSound(SystemSound::Decision);
        // The slot and the save count are updated before SaveSlot, so the state being saved
        // already has them.
        game.SetLastSaveSlot(m_cursor);
        game.CountSave();
        game.SaveSlot(m_cursor);
        leave();
        leaveTo(OpenedFromMenu ? SceneNumber::Menu : SceneNumber::Field);
        return;
    }
    // A time of zero or less marks a slot with nothing to load; the scene stays open.
    if (SlotWindow(m_cursor).SaveTime() <= 0) {
        game.PlaySystemSound(SystemSound::Buzzer);
        return;
    }
    // Copied before the scene is left, so the load does not depend on the scene's state
    // afterwards.
    int slot = m_cursor;
    LeaveForPlay([this] { leave(); });
    game.LoadSlot(slot);
    game.SetSceneNumber(SceneNumber::Field);
    game.RestartCurrentMusic();
    game.RefreshMapPages();
    if (TLcfScene* field = game.SceneObject(SceneNumber::Field)) {
        field->FadeIn(3);
    } else {
        // leave() has faded the screen out, so without a field scene to fade in, the brightness is
        // restored directly.
        Screen().Brightness = 100;
    }
}

void TLcfSaveFileScene::leave()
{
    FadeOut(20);
    Screen().Clear();
    Display().Present();
    // Makes Draw do nothing and the next Update prepare the slots afresh. The mode flags are kept,
    // as the callers still read them to choose the next scene.
    m_setUp = false;
    m_help.Close();
    m_frames = m_scroll = 0;
}

void TLcfSaveFileScene::leaveTo(uint8_t scene)
{
    SceneEnvironment().SetSceneNumber(scene);
}

void TLcfSaveFileScene::Draw(TVelinBoard& board)
{
    if (!m_setUp) {
        return;
    }
    for (int slot = 1; slot <= kSlots; ++slot) {
        TLcfSaveFileWindow& window = SlotWindow(slot);
        window.Top = kListTop + kRowHeight * (slot - m_top) - m_scroll;
        window.Draw(board);
    }
    m_help.Draw(board);
    TLcfSystemGraphic& system = SceneEnvironment().SystemGraphic();
    // Drawn after the slots so that rows sliding past the view, which spans 40 to 232, are covered
    // above and below it.
    board.FillRect(Bounds(0, 32, 320, 8), system.BackgroundColor());
    board.FillRect(Bounds(0, 232, 320, 8), system.BackgroundColor());
    // The arrows blink: shown for counts 0 to 19, hidden for 20 to 39.
    if ((m_frames / 20) % 2 == 1) {
        return;
    }
    if (m_top > 1) {
        system.DrawUpArrow(board, 152, 32);
    }
    if (m_top < kSlots - kVisible + 1) {
        system.DrawDownArrow(board, 152, 232);
    }
}
