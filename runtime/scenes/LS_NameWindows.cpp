/*
 * Keeps the typed name within its byte limit and draws it along a line of slots, and lays out and
 * steers the character grid. Name positions count bytes, so one-byte and two-byte characters both
 * line up with their slots. A grid position is a single index, ten times the row plus the column,
 * from which the rectangle, the text and the movement are worked out.
 */
#include "runtime/scenes/LS_NameWindows.h"

#include "runtime/input/MultiInput.h"
#include "runtime/platform/CodePage.h"

#include <vector>

namespace {

// Adding count makes a negative remainder positive: wrap(-1, 9) gives -1, then 8, so moving up
// from the first row reaches the last.
int wrap(int value, int count)
{
    return ((value % count) + count) % count;
}

// The low line of an empty slot: full width in Shift-JIS, half width elsewhere.
constexpr const char* kFullWidthEmptySlot = "\x81\x51";
constexpr const char* kHalfWidthEmptySlot = "_";
// A byte of the name takes this many pixels.
constexpr int kByteWidth = 8;

int slotX(size_t byte)
{
    return 48 + kByteWidth * static_cast<int>(byte);
}

} // namespace

void TLcfNameViewWindow::SetName(const std::string& name)
{
    const bool shiftJis = GameCodePage() == CodePage::ShiftJis;
    size_t end = 0;
    while (end < name.size()) {
        const size_t length = CharacterLength(name, end);
        // Stops before a character that would not fit whole: after 11 bytes a two-byte character
        // would end at 13, so the name stays at 11.
        if (end + length > kMaxBytes || (shiftJis && length != 2)) {
            break;
        }
        end += length;
    }
    m_name = name.substr(0, end);
    Refresh();
}

void TLcfNameViewWindow::EraseLast()
{
    if (m_name.empty()) {
        return;
    }
    // Walks from the front, since in a double-byte code page a trailing byte can look like a
    // leading one or like a single character when read backwards.
    size_t last = 0;
    for (size_t at = 0; at < m_name.size(); at += CharacterLength(m_name, at)) {
        last = at;
    }
    m_name.resize(last);
    Refresh();
}

TRect TLcfNameViewWindow::GetCursorRect(int) const
{
    const bool shiftJis = GameCodePage() == CodePage::ShiftJis;
    return Bounds(slotX(m_name.size()), 8, shiftJis ? 12 : kByteWidth, kRowHeight);
}

void TLcfNameViewWindow::Refresh()
{
    TLcfWindow::Refresh();
    for (size_t at = 0, length; at < m_name.size(); at += length) {
        length = CharacterLength(m_name, at);
        DrawText(slotX(at), 8, false, 0, m_name.substr(at, length));
    }
    const bool shiftJis = GameCodePage() == CodePage::ShiftJis;
    // SetName leaves a Shift-JIS name with an even length, so steps of two stay on slot borders: a
    // name of 4 bytes gets lines at bytes 4, 6, 8 and 10.
    for (size_t at = m_name.size(); at < kMaxBytes; at += shiftJis ? 2 : 1) {
        DrawText(slotX(at), 8, false, 0, shiftJis ? kFullWidthEmptySlot : kHalfWidthEmptySlot);
    }
    Compose();
    if (CursorVisible) {
        DrawCell(0, true);
    }
}

const std::string& TLcfNameInputWindow::CellText(int page, int cell, CodePage code)
{
    static const std::string kNone;
    const std::vector<std::string>& cells = namegrid::Page(code, page);
    // An index outside the page yields a shared empty string, static so that the returned
    // reference stays valid.
    return cell >= 0 && cell < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(cell)] : kNone;
}

void TLcfNameInputWindow::SetPage(int page)
{
    m_page = page & 1;
    ItemCount = kColumns * kRows;
    Refresh();
    if (CursorVisible) {
        DrawCell(Cursor, true);
    }
}

TRect TLcfNameInputWindow::GetCursorRect(int index) const
{
    const int column = index % kColumns;
    const int row = index / kColumns;
    // Columns 5 to 9 stand 6 pixels further right, which parts the grid into two halves: column 4
    // starts at 104, column 5 at 134.
    const int x = column <= 4 ? 24 * column + 8 : 24 * column + 14;
    const bool entry = CellText(m_page, index).starts_with('<');
    return Bounds(x, 16 * row + 8, entry ? 36 : 12, kRowHeight);
}

void TLcfNameInputWindow::DrawItem(int, int, int index)
{
    const TRect place = GetCursorRect(index);
    const std::string& text = CellText(m_page, index);
    // A half-width character stands in the middle of the cursor, which is as wide as a full-width one.
    DrawText(text.size() == 1 ? place.Left + 3 : place.Left, place.Top, false, 0, text);
}

void TLcfNameInputWindow::HandleInput()
{
    if (MultiInput == nullptr) {
        return;
    }
    const uint16_t repeated = MultiInput->Repeated();
    int column = Cursor % kColumns;
    int row = Cursor / kColumns;
    if (repeated & TMultiInput::Down) {
        row = wrap(row + 1, kRows);
    }
    if (repeated & TMultiInput::Up) {
        row = wrap(row - 1, kRows);
    }
    // Left overrides Right when both are held, while Down and Up cancel out.
    int step = 0;
    if (repeated & TMultiInput::Right) {
        step = 1;
    }
    if (repeated & TMultiInput::Left) {
        step = -1;
    }
    column = wrap(column + step, kColumns);
    auto empty = [&] { return CellText(m_page, row * kColumns + column).empty(); };
    if (empty()) {
        // A sideways move skips on in its own direction: right from column 6 of the last row
        // passes 7 and lands on 8. A vertical move has step 0, so the cell is still empty and the
        // cursor falls back one column, from 7 to the page switch at 6 or from 9 to the finish
        // entry at 8. This relies on no two neighbouring cells of a row being empty.
        column = wrap(column + step, kColumns);
        if (empty()) {
            column = wrap(column - 1, kColumns);
        }
    }
    Cursor = row * kColumns + column;
}
