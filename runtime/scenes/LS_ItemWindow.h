#pragma once

#include "runtime/scenes/GameWindows.h"
#include "runtime/scenes/LS_HelpWindow.h"

class TLcfgPlayerItem;

// The party's items in two columns with their quantities, and a help line with the description
// of the item under the cursor. Items the actor (or, without one, the party) cannot use now are
// greyed.
class TLcfItemWindow : public TLcfWindow {
public:
    // Opens the list for an actor (null: for the party) in the menu's or the battle's place.
    void Open(const TLcfgPlayerItem* actor);
    // The item id at a list index (0 outside).
    int ItemAt(int index) const;
    bool Usable(int item) const;

    void DrawItem(int x, int y, int index) override;
    void Update() override;
    void Draw(TVelinBoard& board) override;
    void Close() override;

    TLcfHelpWindow& HelpWindow() { return m_help; }

private:
    void updateHelp();

    TLcfHelpWindow m_help;
    const TLcfgPlayerItem* m_actor = nullptr;
};
