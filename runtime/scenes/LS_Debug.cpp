/*
 * Drives a screen with three levels of focus: the block list on the left, the block's entries on
 * the right, and a number entry above them. Update lets the windows move their own cursors, then
 * passes the buttons to the handler of the deepest active level; Decide goes one level in and
 * Cancel one level back. Both lists are drawn from position(), the remembered place of the current
 * mode, so a handler that changes it must also refresh the windows. Setup waits for the first
 * Update after Initialize.
 */
#include "runtime/scenes/LS_Debug.h"

#include "runtime/app/MainLoop.h"
#include "runtime/battle/Monster.h"
#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/input/MultiInput.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"

namespace {

void play(SystemSound sound)
{
    SceneEnvironment().PlaySystemSound(sound);
}

TLcfgSystem& systemState()
{
    return TLcfgSaveData::Current()->System();
}

} // namespace

TLcfDebugScene::TLcfDebugScene(TVelinDraw& draw) : TLcfScene(draw) {}

void TLcfDebugScene::Initialize()
{
    TLcfScene::Initialize();
    m_left.Close();
    m_right.Close();
    m_value.Close();
    // The next Update builds the windows again from the remembered mode, position and row, which
    // stay untouched here.
    m_setUp = false;
}

int TLcfDebugScene::lastPage() const
{
    const int32_t count = DebugEntryCount(m_mode);
    // Pages count from 0: 100 entries give page 0, 101 give page 1, and an empty list still has
    // page 0.
    return count > 0 ? (count - 1) / 100 : 0;
}

void TLcfDebugScene::refreshWindows()
{
    // Position 23 is page 2, block row 3: the left window shows page 2 and the right one ids 231
    // to 240.
    m_left.SetPage(m_mode, position() / 10);
    m_right.SetBlock(m_mode, position());
}

void TLcfDebugScene::setUp()
{
    m_setUp = true;
    m_left.Setup(0, 32, 96, 176, false);
    m_right.Setup(96, 32, 224, 176, false);
    m_left.Cursor = position() % 10;
    m_right.Cursor = m_rightRow;
    // Activating shows the cursor, and it comes before the refresh because SetPage draws the
    // cursor's cell only while the cursor is visible.
    m_left.SetActive(true);
    refreshWindows();
}

void TLcfDebugScene::Update()
{
    if (!m_setUp) {
        setUp();
    }
    m_left.Update();
    m_right.Update();
    m_value.Update();
    const uint16_t triggered = MultiInput != nullptr ? MultiInput->Triggered() : 0;
    const uint16_t repeated = MultiInput != nullptr ? MultiInput->Repeated() : 0;
    // One handler runs per frame, so the press that opens a level is not handled again by that
    // level in the same frame.
    if (m_value.Active) {
        updateValue(triggered);
    } else if (m_right.Active) {
        updateRight(triggered);
    } else {
        updateLeft(triggered, repeated);
    }
}

void TLcfDebugScene::updateLeft(uint16_t triggered, uint16_t repeated)
{
    const int page = position() / 10;
    // The window's own Update has already moved the cursor; position follows here, before paging
    // uses it. With position 23 and the cursor now on row 4, it becomes 24.
    if (m_left.Cursor != position() % 10) {
        position() = page * 10 + m_left.Cursor;
        m_right.SetBlock(m_mode, position());
    }
    const int row = position() % 10;
    if (repeated & TMultiInput::Right) {
        play(SystemSound::Cursor);
        if (page < lastPage()) {
            position() += 10;
        } else {
            // Past the last page the other mode begins at its page 0. The mode changes first
            // because position() then names the other mode's entry; the block row is carried over.
            m_mode = m_mode == DebugMode::Switches ? DebugMode::Variables : DebugMode::Switches;
            position() = row;
        }
        refreshWindows();
    } else if (repeated & TMultiInput::Left) {
        play(SystemSound::Cursor);
        if (page > 0) {
            position() -= 10;
        } else {
            m_mode = m_mode == DebugMode::Switches ? DebugMode::Variables : DebugMode::Switches;
            // lastPage() must be asked after the mode change: with 250 entries in the new mode and
            // row 3, the position becomes 23.
            position() = lastPage() * 10 + row;
        }
        refreshWindows();
    }
    if (triggered & TMultiInput::Decide) {
        play(SystemSound::Decision);
        m_left.SetActive(false);
        // The cursor stays visible without taking input, marking the block whose entries are being
        // edited.
        m_left.SetCursorVisible(true);
        m_right.SetActive(true);
    } else if (triggered & TMultiInput::Cancel) {
        play(SystemSound::Cancel);
        leave();
    }
}

void TLcfDebugScene::updateRight(uint16_t triggered)
{
    const int32_t id = m_right.IdAt(m_right.Cursor);
    if (triggered & TMultiInput::Decide) {
        // A row past the last entry has id 0 and ignores Decide without a sound.
        if (id == 0) {
            return;
        }
        play(SystemSound::Decision);
        if (m_mode == DebugMode::Switches) {
            systemState().SetSwitch(id, systemState().GetSwitch(id) != 0 ? 0 : 1);
            m_right.SetBlock(m_mode, position());
        } else {
            m_right.SetActive(false);
            m_right.SetCursorVisible(true);
            // Setup comes before Open, which draws the digits into the window.
            m_value.Setup(120, 104, 94, 32, false);
            m_value.Open(systemState().GetVariable(id));
        }
    } else if (triggered & TMultiInput::Cancel) {
        play(SystemSound::Cancel);
        m_right.SetCursorVisible(false);
        m_left.SetActive(true);
    }
}

void TLcfDebugScene::updateValue(uint16_t triggered)
{
    if (triggered & TMultiInput::Decide) {
        play(SystemSound::Decision);
        m_value.Close();
        // Sign and digits are members apart from the sheets, so the value can still be read after
        // Close. The right cursor still names the variable being edited.
        systemState().SetVariable(m_right.IdAt(m_right.Cursor), m_value.Value());
        m_right.SetBlock(m_mode, position());
        m_right.SetActive(true);
    } else if (triggered & TMultiInput::Cancel) {
        play(SystemSound::Cancel);
        m_value.Close();
        m_right.SetActive(true);
    }
}

void TLcfDebugScene::leave()
{
    // Saved before Initialize closes the windows, for setUp to put back.
    m_rightRow = m_right.Cursor;
    Initialize();
    const bool inBattle = TLcfgSaveData::Current()->Monster().Count() > 0;
    SceneEnvironment().SetSceneNumber(inBattle ? SceneNumber::Battle : SceneNumber::Field);
    SceneEnvironment().RefreshMapPages();
}

void TLcfDebugScene::Draw(TVelinBoard& board)
{
    // The windows cover only y 32 to 208, so the whole board is filled first. The value window is
    // drawn last because it overlaps the right one.
    board.FillRect(board.GetBounds(), SceneEnvironment().SystemGraphic().BackgroundColor());
    m_left.Draw(board);
    m_right.Draw(board);
    m_value.Draw(board);
}
