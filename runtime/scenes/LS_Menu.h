#pragma once

#include "runtime/scenes/GameWindows.h"
#include "runtime/scenes/LS_EndWindow.h"
#include "runtime/scenes/LS_EquipWindow.h"
#include "runtime/scenes/LS_GoldWindow.h"
#include "runtime/scenes/LS_ItemWindow.h"
#include "runtime/scenes/LS_MenuStatusWindow.h"
#include "runtime/scenes/LS_SkillWindow.h"
#include "runtime/scenes/LS_TeleportWindow.h"

#include <functional>

class TLcfItemItem;
class TLcfSkillItem;
class TLcfgPlayerItem;

// Scene 1, the main menu: the party's status and the commands items, skills, equipment, save and
// quit. Items and skills are used on party members from here.
class TLcfMenuScene : public TLcfScene {
public:
    // The menu's states.
    enum State : uint8_t { Commands, ItemList, ItemTarget, SkillList, SkillTarget, Teleport, Equipment, Quit };
    // The command rows.
    enum Command { ItemsCommand, SkillsCommand, EquipCommand, SaveCommand, QuitCommand };

    explicit TLcfMenuScene(TVelinDraw& draw);

    void Initialize() override;
    void Update() override;
    void Draw(TVelinBoard& board) override;

    State MenuState() const { return m_state; }
    TLcfWindow& CommandWindow() { return m_commands; }
    TLcfMenuStatusWindow1& StatusWindow() { return m_status; }
    TLcfMenuStatusWindow2& TargetWindow() { return m_target; }
    TLcfItemWindow& ItemWindow() { return m_items; }
    TLcfSkillWindow& SkillWindow() { return m_skills; }
    TLcfEndWindow& EndWindow() { return m_end; }
    TLcfEquipWindow& EquipWindow() { return m_equip; }
    TLcfTeleportWindow& TeleportWindow() { return m_teleport; }

private:
    void prepare();
    void switchTo(State state, const std::function<void()>& setUp);
    void backToCommands();
    void leaveToField(double step);

    void updateCommands();
    void updateMemberChoice();
    void updateItemList();
    void updateItemTarget();
    void updateSkillList();
    void updateSkillTarget();
    void updateQuit();
    void updateEquipment();
    void updateTeleport();
    // Pays for the skill, leaves to the field and puts the party at a destination.
    void travel(int destination);

    void openItemList();
    void openSkillList();
    void openTarget(int scope, bool wholeParty);
    void showItemUse();
    void showSkillUse();
    void useItem();
    void useSkill();
    void skillAction();
    void pay();
    void playSkillAnimationSound(const TLcfSkillItem& skill);
    bool applyMedicine(const TLcfItemItem& item, TLcfgPlayerItem& member);
    bool applySkill(const TLcfSkillItem& skill, TLcfgPlayerItem& user, TLcfgPlayerItem& target);
    TLcfgPlayerItem* itemUser(const TLcfItemItem& item) const;

    TLcfWindow m_commands;
    TLcfGoldWindow m_gold;
    TLcfMenuStatusWindow1 m_status;
    TLcfMenuStatusWindow2 m_target;
    TLcfItemWindow m_items;
    TLcfSkillWindow m_skills;
    TLcfEndWindow m_end;
    TLcfEquipWindow m_equip;
    TLcfTeleportWindow m_teleport;

    bool m_setUp = false;
    State m_state = Commands;
    // The member choice of the first status window, and for which command.
    bool m_choosingMember = false;
    int m_memberCommand = 0;
    TLcfgPlayerItem* m_user = nullptr;
    int m_itemTop = 0, m_itemCursor = 0, m_skillTop = 0, m_skillCursor = 0;
    int m_item = 0;
    int m_skill = 0;
};
