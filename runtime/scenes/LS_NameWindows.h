#pragma once

#include "runtime/scenes/GameWindows.h"

#include <string>

// The name being typed: six slots of one double-byte character each, a line where the name is
// shorter, and the cursor after the last character.
class TLcfNameViewWindow : public TLcfWindow {
public:
    static constexpr size_t kMaxBytes = 12;

    // Keeps only the leading double-byte characters (at most six): the name is cut at the first
    // character that is not one.
    void SetName(const std::string& name);
    const std::string& Name() const { return m_name; }

    TRect GetCursorRect(int index) const override;
    TRect GetItemRect(int index) const override { return GetCursorRect(index); }
    void Refresh() override;

private:
    std::string m_name;
};

// The kana grid: ten columns by nine rows of hiragana (page 0) or katakana (page 1), with the
// page switch and the finish entry on the last row.
class TLcfNameInputWindow : public TLcfWindow {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 9;
    static constexpr int kPageCell = 8 * kColumns + 6;
    static constexpr int kFinishCell = 8 * kColumns + 8;

    TLcfNameInputWindow() { Columns = kColumns; }

    // The text of a cell on a page (Shift-JIS; empty for an empty cell).
    static const std::string& CellText(int page, int cell);

    void SetPage(int page);
    int Page() const { return m_page; }
    const std::string& CurrentText() const { return CellText(m_page, Cursor); }

    TRect GetCursorRect(int index) const override;
    TRect GetItemRect(int index) const override { return GetCursorRect(index); }
    void DrawItem(int x, int y, int index) override;
    // Rows and columns wrap around; empty cells are stepped over.
    void HandleInput() override;

private:
    int m_page = 0;
};
