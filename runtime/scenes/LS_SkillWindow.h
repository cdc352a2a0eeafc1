#pragma once

#include "runtime/scenes/GameWindows.h"
#include "runtime/scenes/LS_HelpWindow.h"

class TLcfgPlayerItem;

// An actor's skills in two columns with their SP costs, a help line with the description of the
// skill under the cursor and, in the menu, a status line of the actor. Skills the actor cannot
// use now are greyed.
class TLcfSkillWindow : public TLcfWindow {
public:
    void Open(TLcfgPlayerItem& actor);
    // The skill id at a list index (0 outside).
    int SkillAt(int index) const;
    // Puts the cursor on that skill (nothing when the actor does not know it).
    void SelectSkill(int skill);

    void DrawItem(int x, int y, int index) override;
    void Update() override;
    void Draw(TVelinBoard& board) override;
    void Close() override;

    TLcfHelpWindow& HelpWindow() { return m_help; }
    TLcfWindow& StatusLine() { return m_status; }

private:
    void drawStatus();
    void updateHelp();

    TLcfHelpWindow m_help;
    TLcfWindow m_status;
    TLcfgPlayerItem* m_actor = nullptr;
};
