#pragma once

#include "runtime/platform/CodePage.h"
#include "runtime/scenes/GameWindows.h"
#include "runtime/scenes/LS_NameGrid.h"

#include <string>

// The name being typed, at most twelve bytes, each byte eight pixels wide: in a Shift-JIS game six
// slots of one double-byte character each, a full-width line where the name is shorter; in any
// other code page one slot a byte (a half-width character takes one, a double-byte character
// two), a half-width line where the name is shorter. The cursor stands after the last character.
class TLcfNameViewWindow : public TLcfWindow {
public:
    static constexpr size_t kMaxBytes = 12;

    // Keeps the leading whole characters that fit in twelve bytes. A Shift-JIS name keeps only its
    // leading double-byte characters, cut at the first character that is not one, as Shift-JIS
    // games expect of their six full-width slots.
    void SetName(const std::string& name);
    const std::string& Name() const { return m_name; }
    // Takes the last character away.
    void EraseLast();

    TRect GetCursorRect(int index) const override;
    TRect GetItemRect(int index) const override { return GetCursorRect(index); }
    void Refresh() override;

private:
    std::string m_name;
};

// The character grid (in a Shift-JIS game hiragana on page 0 and katakana on page 1; see
// LS_NameGrid.h for the others): ten columns by nine rows, with the page switch and the finish
// entry on the last row.
class TLcfNameInputWindow : public TLcfWindow {
public:
    static constexpr int kColumns = namegrid::kColumns;
    static constexpr int kRows = namegrid::kRows;
    static constexpr int kPageCell = namegrid::kPageCell;
    static constexpr int kFinishCell = namegrid::kFinishCell;

    TLcfNameInputWindow() { Columns = kColumns; }

    // The text of a cell on a page, in the code page's bytes (empty for an empty cell).
    static const std::string& CellText(int page, int cell, CodePage code = GameCodePage());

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
