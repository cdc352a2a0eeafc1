/*
 * Holds what the battle windows show and draws it row by row. Each Prepare, and Reset for the
 * messages, stores the content before it calls Setup, sets ItemCount and then Refresh, so a redraw
 * finds the new rows. The DrawItem overrides look rows up by index and draw nothing for one out of
 * range. The status and monster windows keep plain battler pointers and read names and values
 * while drawing, so the battlers must outlive that use.
 */
#include "runtime/battle/BattleWindows.h"

#include <cstdio>

#include "runtime/battle/UnitItem.h"
#include "runtime/database/LD_DataBase.h"

namespace {

std::string formatted(const char* format, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

const std::string& word(TLcfVocabulary::Id id)
{
    return TLcfDataBase::Current()->Vocabulary.Text(id);
}

} // namespace

void TLcfBattleStatusWindow::Prepare(int x, const std::vector<TLcfgUnitItem*>& party)
{
    // Copies the list but not the battlers, so members who join, leave or change order show up
    // only after another Prepare.
    m_party = party;
    Setup(x, 160, 244, 80, false);
    VisibleRows = static_cast<int>(party.size());
    ItemCount = static_cast<int>(party.size());
    Refresh();
}

void TLcfBattleStatusWindow::DrawItem(int x, int y, int index)
{
    if (index < 0 || index >= static_cast<int>(m_party.size())) {
        return;
    }
    const TLcfgUnitItem& member = *m_party[static_cast<size_t>(index)];
    // The rows are placed from the window's own left edge.
    int left = x - LeftMargin;
    DrawText(left + 8, y, false, 0, member.DisplayName());
    DrawText(left + 90, y, false, member.LeadingConditionColor(), member.LeadingConditionName());
    DrawText(left + 146, y, false, 1, word(TLcfVocabulary::HpShort));
    // The format pads to three places, so 7 becomes two spaces and a 7, and the digits line up
    // across rows.
    DrawText(left + 158, y, false, member.HpColor(), formatted("%3d", member.Hp));
    DrawText(left + 176, y, false, 0, formatted("/%3d", member.MaxHp()));
    DrawText(left + 206, y, false, 1, word(TLcfVocabulary::SpShort));
    DrawText(left + 218, y, false, member.SpColor(), formatted("%3d", member.Sp));
}

void TLcfBattleCommandWindow::Prepare(int x, int y, int width, int height, std::vector<Row> rows)
{
    m_rows = std::move(rows);
    Setup(x, y, width, height, false);
    // Counted from m_rows because the parameter has been moved from by now.
    ItemCount = static_cast<int>(m_rows.size());
    Refresh();
}

void TLcfBattleCommandWindow::DrawItem(int x, int y, int index)
{
    if (index >= 0 && index < static_cast<int>(m_rows.size())) {
        const Row& row = m_rows[static_cast<size_t>(index)];
        DrawText(x, y, false, row.Colour, row.Text);
    }
}

void TLcfBattleMonsterWindow::Prepare(const std::vector<TLcfgUnitItem*>& troop)
{
    m_shown.clear();
    m_indices.clear();
    // The two vectors grow together, so a row has the same index in both. If the second of three
    // enemies is dead, m_indices is {0, 2}, and cursor row 1 stands for troop index 2.
    for (size_t i = 0; i < troop.size(); ++i) {
        if (troop[i]->Present && troop[i]->Hp > 0) {
            m_shown.push_back(troop[i]);
            m_indices.push_back(static_cast<int>(i));
        }
    }
    Setup(0, 160, 136, 80, false);
    ItemCount = static_cast<int>(m_shown.size());
    Refresh();
}

void TLcfBattleMonsterWindow::DrawItem(int x, int y, int index)
{
    if (index >= 0 && index < static_cast<int>(m_shown.size())) {
        DrawText(x, y, false, 0, m_shown[static_cast<size_t>(index)]->DisplayName());
    }
}

int TLcfBattleMonsterWindow::ChosenTroopIndex() const
{
    // A cursor outside the rows gives 0, which a caller can't tell from the first enemy of the
    // troop.
    return Cursor >= 0 && Cursor < static_cast<int>(m_indices.size()) ? m_indices[static_cast<size_t>(Cursor)] : 0;
}

void TLcfBattleMessageWindow::Reset()
{
    m_lines = {};
    Setup(0, 160, 320, 80, false);
    ItemCount = kLines;
    Refresh();
}

void TLcfBattleMessageWindow::SetLine(int line, const std::string& text)
{
    if (line < 0 || line >= kLines) {
        return;
    }
    m_lines[static_cast<size_t>(line)] = text;
    Refresh();
}

void TLcfBattleMessageWindow::DrawItem(int x, int y, int index)
{
    if (index >= 0 && index < kLines) {
        DrawText(x, y, false, 0, m_lines[static_cast<size_t>(index)]);
    }
}
