#pragma once

#include "runtime/scenes/GameWindows.h"
#include "runtime/scenes/LS_HelpWindow.h"

#include <array>
#include <functional>
#include <vector>

class TLcfgPlayerItem;

// The parameters of the actor being equipped: the current values and, while an item is
// highlighted in the list, the values with it (higher in colour 2, lower in 3).
class TLcfEquipSubWindow1 : public TLcfWindow {
public:
    void Show(const TLcfgPlayerItem& actor);
    void Preview(const TLcfgPlayerItem& actor);

private:
    std::array<int, 4> m_values{};
};

// The five slots with what they hold; its cursor chooses the slot.
class TLcfEquipSubWindow2 : public TLcfWindow {
public:
    void Show(const TLcfgPlayerItem& actor);
};

// The equipment of one actor: the slots, the parameters, and the list of inventory items that
// fit the current slot (with one empty row to take the piece off). Moving through the list
// previews the item on the actor without touching the inventory.
class TLcfEquipWindow : public TLcfWindow {
public:
    static constexpr int kSlots = 5;

    // Runs a change of actor between a fade out and a fade in of the scene.
    using Fade = std::function<void(const std::function<void()>&)>;

    void Open(const std::vector<TLcfgPlayerItem*>& party, int member, Fade fade);
    TLcfgPlayerItem* Actor() const;
    int Slot() const { return m_slot; }
    // The item of a list row (0 for the empty row).
    int ItemAt(int index) const;

    void DrawItem(int x, int y, int index) override;
    void Update() override;
    void Draw(TVelinBoard& board) override;
    void Close() override;

    TLcfEquipSubWindow1& Parameters() { return m_parameters; }
    TLcfEquipSubWindow2& Slots() { return m_slots; }
    TLcfHelpWindow& HelpWindow() { return m_help; }

private:
    void refreshAll();
    void refreshList();
    void updateHelp();
    void rememberEquipment();
    void restoreEquipment();
    // Puts an item into a slot without the inventory, keeping the two-handed rule.
    void place(int slot, int item);
    void updateSlots();
    void updateList();

    TLcfHelpWindow m_help;
    TLcfEquipSubWindow1 m_parameters;
    TLcfEquipSubWindow2 m_slots;
    std::vector<TLcfgPlayerItem*> m_party;
    int m_member = 0;
    int m_slot = 0;
    std::array<int, kSlots> m_remembered{};
    std::vector<int> m_choices;
    int m_previewed = -1;
    Fade m_fade;
};
