#pragma once

#include <array>
#include <string>
#include <vector>

#include "runtime/scenes/GameWindows.h"

class TLcfgUnitItem;

// The party's rows in battle: name, leading condition, HP / max HP and SP.
class TLcfBattleStatusWindow : public TLcfWindow {
public:
    // Placed at x (76, or 0 for choosing an ally) with one row per member.
    void Prepare(int x, const std::vector<TLcfgUnitItem*>& party);
    void DrawItem(int x, int y, int index) override;

private:
    std::vector<TLcfgUnitItem*> m_party;
};

// A column of command texts, each in its colour.
class TLcfBattleCommandWindow : public TLcfWindow {
public:
    struct Row {
        std::string Text;
        int Colour = 0;
    };
    void Prepare(int x, int y, int width, int height, std::vector<Row> rows);
    void DrawItem(int x, int y, int index) override;

private:
    std::vector<Row> m_rows;
};

// The living present enemies by name, for choosing one.
class TLcfBattleMonsterWindow : public TLcfWindow {
public:
    void Prepare(const std::vector<TLcfgUnitItem*>& troop);
    void DrawItem(int x, int y, int index) override;
    // The troop index of the enemy under the cursor (0 without any).
    int ChosenTroopIndex() const;

private:
    std::vector<TLcfgUnitItem*> m_shown;
    std::vector<int> m_indices;
};

// The four message lines of the battle.
class TLcfBattleMessageWindow : public TLcfWindow {
public:
    static constexpr int kLines = 4;
    // Places the window and empties the lines.
    void Reset();
    void SetLine(int line, const std::string& text);
    const std::string& Line(int line) const { return m_lines[static_cast<size_t>(line)]; }
    void DrawItem(int x, int y, int index) override;

private:
    std::array<std::string, kLines> m_lines;
};
