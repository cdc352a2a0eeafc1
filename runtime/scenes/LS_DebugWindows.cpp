/*
 * Supplies the contents of the debug screen's windows: block ranges, the entries of one block, and
 * a number edited digit by digit. SetPage and SetBlock store what to show and redraw, and the base
 * window then calls DrawItem for the rows. Rows turn into ids through IdAt, which both the drawing
 * and the scene use. The value window keeps sign and magnitude in its members and redraws its
 * cells from them after each change.
 */
#include "runtime/scenes/LS_DebugWindows.h"

#include "runtime/database/LD_DataBase.h"
#include "runtime/input/MultiInput.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The code-1 character: a 3-pixel gap.
constexpr char kGap = '\x01';

TLcfgSystem& systemState()
{
    return TLcfgSaveData::Current()->System();
}

std::string entryName(DebugMode mode, int32_t id)
{
    const TLcfDataBase& database = *TLcfDataBase::Current();
    if (mode == DebugMode::Switches) {
        const TLcfSwitchItem* item = database.Switch.Find(id);
        return item != nullptr ? item->Name : std::string();
    }
    const TLcfVariableItem* item = database.Variable.Find(id);
    return item != nullptr ? item->Name : std::string();
}

// The digit of a magnitude at a column (1 ... 6, left to right).
int digitAt(int32_t value, int column)
{
    int32_t magnitude = value;
    // Divides away the digits to the right of the column: for 123456 and column 4 two divisions
    // leave 1234, whose last digit is 4.
    for (int i = column; i < TLcfDebugValueWindow::kColumns - 1; ++i) {
        magnitude /= 10;
    }
    return magnitude % 10;
}

// Exponents here run from 0 to 5, so the result is at most 100000.
int32_t powerOfTen(int exponent)
{
    int32_t p = 1;
    while (exponent-- > 0) {
        p *= 10;
    }
    return p;
}

} // namespace

// The count also serves as the highest valid id in IdAt.
int32_t DebugEntryCount(DebugMode mode)
{
    const TLcfDataBase& database = *TLcfDataBase::Current();
    return mode == DebugMode::Switches ? database.Switch.Count() : database.Variable.Count();
}

void TLcfDebugLeftWindow::SetPage(DebugMode mode, int page)
{
    m_mode = mode;
    m_page = page;
    ItemCount = kRows;
    Refresh();
    // The refresh is followed by the cursor's cell, drawn with the cursor; a hidden cursor stays
    // hidden.
    if (CursorVisible) {
        DrawCell(Cursor, true);
    }
}

void TLcfDebugLeftWindow::DrawItem(int x, int y, int index)
{
    // Page 2, row 3 gives 231 and the text 0231-0240. The range is shown even where the database
    // ends earlier.
    const int first = m_page * 100 + 10 * index + 1;
    char range[32];
    std::snprintf(range, sizeof range, "%.4d-%.4d", first, first + 9);
    std::string text(1, m_mode == DebugMode::Switches ? 'S' : 'V');
    text += kGap;
    text += '[';
    text += kGap;
    text += range;
    text += kGap;
    text += ']';
    DrawText(x, y, false, 0, text);
}

void TLcfDebugRightWindow::SetBlock(DebugMode mode, int position)
{
    m_mode = mode;
    m_position = position;
    ItemCount = kRows;
    Refresh();
    if (CursorVisible) {
        DrawCell(Cursor, true);
    }
}

int32_t TLcfDebugRightWindow::IdAt(int row) const
{
    // Computed in 64 bits so that the comparison with the count comes before any narrowing.
    // Position 23, row 4 gives id 235.
    const int64_t id = int64_t{m_position} * 10 + row + 1;
    return row >= 0 && row < kRows && id <= DebugEntryCount(m_mode) ? static_cast<int32_t>(id) : 0;
}

void TLcfDebugRightWindow::DrawItem(int x, int y, int index)
{
    const int32_t id = IdAt(index);
    if (id == 0) {
        return;
    }
    char label[16];
    std::snprintf(label, sizeof label, "%.4d:", id);
    const int left = x;
    DrawText(left, y, false, 0, label + entryName(m_mode, id));
    if (m_mode == DebugMode::Switches) {
        // At 6 pixels a character and 3 a gap, both states are 36 pixels wide and end 208 pixels
        // from the left, as the eight-character variable value does.
        const std::string off = std::string("[") + kGap + "OFF" + kGap + "]";
        DrawText(left + 172, y, false, 0, systemState().GetSwitch(id) != 0 ? "[ ON ]" : off);
    } else {
        char value[16];
        std::snprintf(value, sizeof value, "%8d", systemState().GetVariable(id));
        DrawText(left + 160, y, false, 0, value);
    }
}

void TLcfDebugValueWindow::Open(int32_t value)
{
    // Clamping comes first, so the magnitude fits six digits and std::abs cannot overflow:
    // -1234567 opens as -999999.
    const int32_t kept = std::clamp(value, -kLimit, kLimit);
    m_negative = kept < 0;
    m_magnitude = std::abs(kept);
    ItemCount = kColumns;
    Cursor = kColumns - 1;
    SetActive(true);
    Refresh();
    // The window must be set up before Open; the sign, digits and cursor are set before this
    // drawing reads them.
    DrawCell(Cursor, true);
}

TRect TLcfDebugValueWindow::GetCursorRect(int index) const
{
    // Cells are 6 pixels wide and 12 apart: the sign is at x 8, the last digit at x 80.
    return Bounds(8 + 12 * index, 8, 6, kRowHeight);
}

// Ignores the place passed in and uses the same spacing as GetCursorRect, so that cursor and digit
// coincide.
void TLcfDebugValueWindow::DrawItem(int, int, int index)
{
    char text[2] = {0, 0};
    text[0] = index == 0 ? (m_negative ? '-' : '+') : static_cast<char>('0' + digitAt(m_magnitude, index));
    DrawText(8 + 12 * index, 8, false, 0, text);
}

void TLcfDebugValueWindow::HandleInput()
{
    if (MultiInput == nullptr) {
        return;
    }
    const uint16_t repeated = MultiInput->Repeated();
    const bool up = (repeated & TMultiInput::Up) != 0;
    const bool down = (repeated & TMultiInput::Down) != 0;
    // Up and down together cancel out.
    if (up != down) {
        if (Cursor == 0) {
            m_negative = !m_negative;
        } else {
            const int digit = digitAt(m_magnitude, Cursor);
            // Adding 9 modulo 10 steps down by one, and nothing carries into the next digit. Up on
            // the last digit of 129 turns 9 into 0 and adds -9, giving 120.
            const int changed = (digit + (up ? 1 : 9)) % 10;
            m_magnitude += (changed - digit) * powerOfTen(kColumns - 1 - Cursor);
        }
        SceneEnvironment().PlaySystemSound(SystemSound::Cursor);
        Refresh();
        DrawCell(Cursor, true);
    }
    if (repeated & TMultiInput::Right) {
        // The cursor stops at either end instead of wrapping.
        Cursor = std::min(Cursor + 1, kColumns - 1);
    }
    if (repeated & TMultiInput::Left) {
        Cursor = std::max(Cursor - 1, 0);
    }
}
