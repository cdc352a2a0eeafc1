#include "runtime/scenes/LS_NameWindows.h"

#include "runtime/input/MultiInput.h"
#include "runtime/platform/CodePage.h"
#include "runtime/platform/TextCodec.h"

#include <array>
#include <vector>

namespace {

// The grid by rows; "." marks an empty cell, "<...>" an entry of its own.
constexpr std::array<const char*, TLcfNameInputWindow::kRows* 2> kGrid = {
    "あいうえおがぎぐげご",       "かきくけこざじずぜぞ",       "さしすせそだぢづでど", "たちつてとばびぶべぼ",
    "なにぬねのぱぴぷぺぽ",       "はひふへほぁぃぅぇぉ",       "まみむめもっゃゅょゎ", "やゆよわんー～・＝☆",
    "らりるれろヴ<カナ>.<決定>.", "アイウエオガギグゲゴ",       "カキクケコザジズゼゾ", "サシスセソダヂヅデド",
    "タチツテトバビブベボ",       "ナニヌネノパピプペポ",       "ハヒフヘホァィゥェォ", "マミムメモッャュョヮ",
    "ヤユヨワンー～・＝☆",        "ラリルレロヴ<かな>.<決定>.",
};

// Splits a row into its ten cells: a character, a bracketed entry, or an empty cell.
std::vector<std::string> splitRow(const std::string& row)
{
    std::vector<std::string> cells;
    for (size_t i = 0; i < row.size();) {
        size_t end = i + 1;
        if (row[i] == '<') {
            end = row.find('>', i) + 1;
        } else if (row[i] != '.') {
            end = i + 2;
        }
        cells.push_back(row[i] == '.' ? std::string() : row.substr(i, end - i));
        i = end;
    }
    cells.resize(TLcfNameInputWindow::kColumns);
    return cells;
}

const std::vector<std::string>& pageCells(int page)
{
    static const std::array<std::vector<std::string>, 2> pages = [] {
        std::array<std::vector<std::string>, 2> made;
        for (int p = 0; p < 2; ++p) {
            for (int r = 0; r < TLcfNameInputWindow::kRows; ++r) {
                for (std::string& cell :
                     splitRow(Utf8ToCp932(kGrid[static_cast<size_t>(p * TLcfNameInputWindow::kRows + r)]))) {
                    made[static_cast<size_t>(p)].push_back(std::move(cell));
                }
            }
        }
        return made;
    }();
    return pages[static_cast<size_t>(page & 1)];
}

int wrap(int value, int count)
{
    return ((value % count) + count) % count;
}

// The full-width low line of an empty slot.
constexpr const char* kEmptySlot = "\x81\x51";

} // namespace

void TLcfNameViewWindow::SetName(const std::string& name)
{
    size_t end = 0;
    while (end + 1 < name.size() && end < kMaxBytes && CharacterLength(name, end) == 2) {
        end += 2;
    }
    m_name = name.substr(0, end);
    Refresh();
}

TRect TLcfNameViewWindow::GetCursorRect(int) const
{
    return Bounds(48 + 16 * static_cast<int>(m_name.size() / 2), 8, 12, kRowHeight);
}

void TLcfNameViewWindow::Refresh()
{
    TLcfWindow::Refresh();
    for (size_t slot = 0; slot < kMaxBytes / 2; ++slot) {
        const bool typed = 2 * slot + 1 < m_name.size();
        DrawText(48 + 16 * static_cast<int>(slot), 8, false, 0, typed ? m_name.substr(2 * slot, 2) : kEmptySlot);
    }
    Compose();
    if (CursorVisible) {
        DrawCell(0, true);
    }
}

const std::string& TLcfNameInputWindow::CellText(int page, int cell)
{
    static const std::string kNone;
    const std::vector<std::string>& cells = pageCells(page);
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
    const int x = column <= 4 ? 24 * column + 8 : 24 * column + 14;
    const bool entry = CellText(m_page, index).starts_with('<');
    return Bounds(x, 16 * row + 8, entry ? 36 : 12, kRowHeight);
}

void TLcfNameInputWindow::DrawItem(int, int, int index)
{
    const TRect place = GetCursorRect(index);
    DrawText(place.Left, place.Top, false, 0, CellText(m_page, index));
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
        column = wrap(column + step, kColumns);
        if (empty()) {
            column = wrap(column - 1, kColumns);
        }
    }
    Cursor = row * kColumns + column;
}
