/*
 * Drives the menu scene with key taps through its commands, lists, targets, equipment, teleport
 * and quit question, and checks both the state it reaches and what it did to the party. The menu
 * acts on the fake world through the TBattlerWorld methods and on the fake environment through its
 * scene, sounds and log, and the tests read the results there. A test builds the rig, sets up
 * skills, equipment and inventory, calls open, and only then sends keys.
 */
#include "runtime/scenes/LS_Menu.h"

#include "runtime/app/MainLoop.h"
#include "runtime/battle/BattlerWorld.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/scenes/LS_SaveFile.h"
#include "tests/scenes/SceneRig.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A party of actors and an inventory that using an item counts down.
class PartyWorld : public TBattlerWorld {
public:
    uint8_t SceneNumber() const override { return SceneNumber::Menu; }
    std::vector<int32_t> InventoryItems() const override
    {
        std::vector<int32_t> ids;
        for (auto [id, count] : inventory) {
            // Using or taking the last piece leaves an entry with count 0 in the map; this check
            // keeps it out of the item list.
            if (count > 0) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    int32_t ItemCount(int32_t item) const override
    {
        auto it = inventory.find(item);
        return it == inventory.end() ? 0 : it->second;
    }
    // The index operator makes a missing entry first, so using an item the party lacks gives -1,
    // which InventoryItems hides and ItemCount reports.
    void UseItem(int32_t item) override { --inventory[item]; }
    void TakeItem(int32_t item) override { --inventory[item]; }
    void ReturnItem(int32_t item) override
    {
        // Number 0 is an empty equipment slot, as Equipped returns it. Without the check, taking
        // off nothing would add an item 0 with count 1 to the list.
        if (item != 0) {
            ++inventory[item];
        }
    }
    bool PartyCanUseItem(int32_t item) const override { return true; }
    bool TeleportAllowedFromMenu() const override { return true; }
    bool EscapeAllowedFromMenu() const override { return true; }
    void SetSwitch(int32_t number, bool on) override { switches[number] = on; }
    std::vector<TLcfgUnitItem*> PartyBattlers() const override
    {
        std::vector<TLcfgUnitItem*> units;
        for (const auto& actor : party) {
            units.push_back(actor.get());
        }
        return units;
    }

    std::map<int32_t, int32_t> inventory;
    std::map<int32_t, bool> switches;
    // The pointers keep each actor at one address while the vector grows, so PartyBattlers can
    // hand out plain pointers and the tests can hold references.
    std::vector<std::unique_ptr<TLcfgPlayerItem>> party;
};

// A complete menu with its save screen, party and database. The order of the members matters: both
// scenes take display.draw, so the display is built before them and destroyed after them, and env
// refers into scope, which comes first.
struct MenuRig {
    EnvironmentScope scope;
    DisplayRig display;
    InputRig input;
    TLcfDataBase database;
    PartyWorld world;
    TLcfMenuScene menu{display.draw};
    TLcfSaveFileScene saveFile{display.draw};
    FakeEnvironment& env = scope.environment;

    // With 0 members the party is empty; 3 is the most, as there are three player records.
    explicit MenuRig(int members = 2)
    {
        SetBattlerWorld(&world);
        database.Item.Clear();
        database.Skill.Clear();
        database.Player.Clear();
        for (const char* name : {"Aki", "Bo", "Cy"}) {
            database.Player.Add().Name = name;
        }
        // The order of the Add calls gives the numbers the tests use: items 1 Potion, 2 Lever, 3
        // Sword; skills 1 Heal all, 2 Teleport, 3 Escape.
        TLcfItemItem& potion = database.Item.Add();
        potion.Name = "Potion";
        potion.ItemType = TLcfItemItem::Medicine;
        potion.HpPoints = 30;
        TLcfItemItem& lever = database.Item.Add();
        lever.Name = "Lever";
        lever.ItemType = TLcfItemItem::SwitchItem;
        lever.SwitchNumber = 9;
        TLcfItemItem& sword = database.Item.Add();
        sword.Name = "Sword";
        sword.ItemType = TLcfItemItem::Weapon;
        sword.Bonus[0] = 5;
        TLcfSkillItem& heal = database.Skill.Add();
        heal.Name = "Heal all";
        heal.SkillScope = TLcfSkillItem::AllAllies;
        heal.SpCost = 4;
        heal.BasePower = 20;
        heal.Affects[0] = 1;
        TLcfSkillItem& teleport = database.Skill.Add();
        teleport.Name = "Teleport";
        teleport.SkillKind = TLcfSkillItem::Teleport;
        TLcfSkillItem& escape = database.Skill.Add();
        escape.Name = "Escape";
        escape.SkillKind = TLcfSkillItem::Escape;
        for (int i = 1; i <= members; ++i) {
            auto actor = std::make_unique<TLcfgPlayerItem>(i);
            world.party.push_back(std::move(actor));
        }
        // Two potions and one lever; the sword has a record but is not owned, so the item list has
        // two rows.
        world.inventory = {{1, 2}, {2, 1}};
        env.scene = SceneNumber::Menu;
        env.scenes[SceneNumber::SaveFile] = &saveFile;
        menu.Initialize();
    }
    ~MenuRig() { SetBattlerWorld(nullptr); }

    // The main loop runs the menu only while it is the current scene.
    void frame()
    {
        input.frame();
        // A press that leaves the menu is followed by the release frame of tap; the check keeps
        // that frame from updating a menu that is no longer current.
        if (env.scene == SceneNumber::Menu) {
            menu.Update();
        }
    }
    void tap(int key)
    {
        input.keys.setDown(key, true);
        frame();
        input.keys.setDown(key, false);
        frame();
    }
    void open()
    {
        frame();
        frame();
    }
};

TEST(MenuScene, CommandsAndTheirRefusals)
{
    {
        MenuRig rig(0);
        rig.env.saveAllowed = false;
        rig.open();
        EXPECT_EQ(rig.menu.CommandWindow().Width, 88);
        EXPECT_EQ(rig.menu.CommandWindow().Height, 96);
        for (int row : {0, 1, 2, 3}) {
            rig.menu.CommandWindow().SetCursor(row);
            // Cleared before each tap so that the comparison below demands exactly one sound, the
            // buzzer, with no decide sound ahead of it.
            rig.env.sounds.clear();
            rig.tap('Z');
            EXPECT_EQ(rig.env.sounds, std::vector<SystemSound>{SystemSound::Buzzer}) << row;
            EXPECT_EQ(rig.menu.MenuState(), TLcfMenuScene::Commands);
        }
    }
    {
        // The first rig ended with its block, so its destructor has cleared the world pointer
        // before this rig sets its own.
        MenuRig rig;
        rig.open();
        rig.tap('X');
        EXPECT_EQ(rig.env.scene, SceneNumber::Field);
    }
}

TEST(MenuScene, SaveOpensTheSaveScreenAndReturnsToTheSaveCommand)
{
    MenuRig rig;
    rig.open();
    rig.menu.CommandWindow().SetCursor(TLcfMenuScene::SaveCommand);
    rig.tap('Z');
    EXPECT_EQ(rig.env.scene, SceneNumber::SaveFile);
    EXPECT_TRUE(rig.saveFile.SaveMode);
    EXPECT_TRUE(rig.saveFile.OpenedFromMenu);
    // The save screen cancelled: back in the menu, on the save command.
    rig.env.scene = SceneNumber::Menu;
    // The menu set OpenedFromMenu when it opened the save screen; one update after the return must
    // place the cursor and clear the flag.
    rig.frame();
    EXPECT_EQ(rig.menu.CommandWindow().Cursor, TLcfMenuScene::SaveCommand);
    EXPECT_FALSE(rig.saveFile.OpenedFromMenu);
}

TEST(MenuScene, APotionHealsAndIsUsedUpButNotOnAFullMember)
{
    MenuRig rig;
    TLcfgPlayerItem& bo = *rig.world.party[1];
    rig.open();
    rig.tap('Z'); // items
    ASSERT_EQ(rig.menu.MenuState(), TLcfMenuScene::ItemList);
    EXPECT_EQ(rig.menu.ItemWindow().ItemCount, 2);
    rig.tap('Z'); // the potion
    ASSERT_EQ(rig.menu.MenuState(), TLcfMenuScene::ItemTarget);
    // Aki is at full HP: the buzzer, nothing used.
    rig.env.sounds.clear();
    rig.tap('Z');
    EXPECT_EQ(rig.env.sounds.back(), SystemSound::Buzzer);
    EXPECT_EQ(rig.world.inventory[1], 2);
    // Bo is hurt.
    bo.Hp = std::max(1, bo.MaxHp() - 50);
    // Kept because the clamps can bite. With 200 maximum HP Bo goes from 150 to 180; with 40 he
    // starts at 1 and ends at 31; with 20 he stops at 20.
    int before = bo.Hp;
    rig.tap(vk::Down);
    rig.tap('Z');
    EXPECT_EQ(rig.env.sounds.back(), SystemSound::ItemUse);
    EXPECT_EQ(bo.Hp, std::min(bo.MaxHp(), before + 30));
    EXPECT_EQ(rig.world.inventory[1], 1);
    // Cancel goes back to the item list.
    rig.tap('X');
    EXPECT_EQ(rig.menu.MenuState(), TLcfMenuScene::ItemList);
}

TEST(MenuScene, ASwitchItemSetsItsSwitchAndLeaves)
{
    MenuRig rig;
    rig.open();
    rig.tap('Z');
    // The list has two columns, so Right moves from the potion to the lever, which is used at once
    // without asking for a target.
    rig.tap(vk::Right);
    rig.tap('Z');
    EXPECT_TRUE(rig.world.switches[9]);
    EXPECT_EQ(rig.world.inventory[2], 0);
    EXPECT_EQ(rig.env.scene, SceneNumber::Field);
    EXPECT_NE(rig.env.log.find("refresh-pages"), std::string::npos);
}

TEST(MenuScene, AWholePartySkillCoversEveryMember)
{
    MenuRig rig(3);
    TLcfgPlayerItem& aki = *rig.world.party[0];
    aki.LearnSkill(1);
    aki.Sp = aki.MaxSp();
    rig.open();
    rig.menu.CommandWindow().SetCursor(TLcfMenuScene::SkillsCommand);
    rig.tap('Z'); // choose a member
    rig.tap('Z'); // Aki
    ASSERT_EQ(rig.menu.MenuState(), TLcfMenuScene::SkillList);
    rig.tap('Z'); // Heal all
    ASSERT_EQ(rig.menu.MenuState(), TLcfMenuScene::SkillTarget);
    EXPECT_TRUE(rig.menu.TargetWindow().WholeParty());
    // One cursor spans all three rows of 58 pixels, less the 10 pixels after the last one: 164.
    EXPECT_EQ(rig.menu.TargetWindow().GetCursorRect(0).Height(), 58 * 3 - 10);
}

TEST(MenuScene, QuitAsksAndYesResetsTheRuntime)
{
    MenuRig rig;
    rig.open();
    rig.menu.CommandWindow().SetCursor(TLcfMenuScene::QuitCommand);
    rig.tap('Z');
    ASSERT_EQ(rig.menu.MenuState(), TLcfMenuScene::Quit);
    rig.tap(vk::Down);
    rig.tap('Z'); // no
    EXPECT_EQ(rig.menu.MenuState(), TLcfMenuScene::Commands);
    // The command cursor is still on Quit, and the question starts on yes again, so the next
    // Decide needs no cursor key.
    rig.tap('Z');
    ASSERT_EQ(rig.menu.MenuState(), TLcfMenuScene::Quit);
    // The key is set by hand because the exception leaves the frame early; tap would never get to
    // its release.
    rig.input.keys.setDown('Z', true);
    EXPECT_THROW(rig.frame(), EVelinDrawReset);
    EXPECT_NE(rig.env.log.find("fade-music 400"), std::string::npos);
}

TEST(MenuScene, EquipmentPreviewsWithoutTouchingTheInventoryThenEquips)
{
    MenuRig rig;
    rig.world.inventory = {{3, 1}};
    TLcfgPlayerItem& aki = *rig.world.party[0];
    int attack = aki.EffectiveAttack();
    rig.open();
    rig.menu.CommandWindow().SetCursor(TLcfMenuScene::EquipCommand);
    rig.tap('Z'); // choose a member
    rig.tap('Z'); // Aki
    ASSERT_EQ(rig.menu.MenuState(), TLcfMenuScene::Equipment);
    TLcfEquipWindow& equip = rig.menu.EquipWindow();
    EXPECT_EQ(equip.ItemCount, 2); // the sword and the empty row
    rig.tap('Z');                  // into the list: the sword is previewed
    EXPECT_TRUE(equip.Active);
    // The preview puts the sword on the actor himself, so his attack already counts its bonus of 5
    // while the inventory still holds it.
    EXPECT_EQ(aki.EffectiveAttack(), attack + 5);
    EXPECT_EQ(rig.world.inventory[3], 1);
    // The higher attack is shown in colour 2 (index 42 in the test graphic).
    bool higher = false;
    TVelinSheet& contents = equip.Parameters().Contents();
    for (int y = 24; y < 40; ++y) {
        for (int x = 98; x < 116; ++x) {
            higher = higher || contents.Row(y)[x] == 42;
        }
    }
    EXPECT_TRUE(higher);
    rig.tap('X'); // cancel: the old equipment is back
    EXPECT_EQ(aki.Equipped(0), 0);
    EXPECT_EQ(aki.EffectiveAttack(), attack);
    // The first tap enters the list and previews again, the second confirms, and only then does
    // the sword leave the inventory.
    rig.tap('Z');
    rig.tap('Z'); // equip the sword for real
    EXPECT_EQ(aki.Equipped(0), 3);
    EXPECT_EQ(rig.world.inventory[3], 0);
    // Confirming went back to the slots, so a single Cancel is enough to reach the commands.
    rig.tap('X'); // leave the equipment
    EXPECT_EQ(rig.menu.MenuState(), TLcfMenuScene::Commands);
}

TEST(MenuScene, ATwoHandedWeaponPreviewsAndEquipsWithoutTheShield)
{
    MenuRig rig;
    TLcfItemItem& shield = rig.database.Item.Add(); // 4
    shield.Name = "Shield";
    shield.ItemType = TLcfItemItem::Shield;
    shield.Bonus[1] = 4;
    TLcfItemItem& axe = rig.database.Item.Add(); // 5
    axe.Name = "Axe";
    axe.ItemType = TLcfItemItem::Weapon;
    axe.TwoHanded = 1;
    rig.world.inventory = {{5, 1}};
    TLcfgPlayerItem& aki = *rig.world.party[0];
    // Written straight into slot 1, past the world, so the inventory has no shield until the axe
    // pushes this one out.
    aki.Equipment[1] = 4;
    const int defence = aki.EffectiveDefence();
    rig.open();
    rig.menu.CommandWindow().SetCursor(TLcfMenuScene::EquipCommand);
    rig.tap('Z');
    rig.tap('Z');
    ASSERT_EQ(rig.menu.MenuState(), TLcfMenuScene::Equipment);
    rig.tap('Z'); // the axe previewed: the shield's defence is gone, nothing left the inventory
    EXPECT_EQ(aki.Equipped(0), 5);
    EXPECT_EQ(aki.Equipped(1), 0);
    EXPECT_EQ(aki.EffectiveDefence(), defence - 4);
    EXPECT_EQ(rig.world.inventory[5], 1);
    EXPECT_EQ(rig.world.inventory[4], 0);
    rig.tap('Z'); // equipped: the shield goes back to the party
    EXPECT_EQ(aki.Equipped(0), 5);
    EXPECT_EQ(aki.Equipped(1), 0);
    EXPECT_EQ(rig.world.inventory[5], 0);
    EXPECT_EQ(rig.world.inventory[4], 1);
}

TEST(MenuScene, TeleportAndEscapeSkillsMoveTheParty)
{
    struct Case {
        int skill;
        int rights;
        const char* log;
    };
    // Town and Cave are numbered from 1: one Right picks Cave, logged as 2. Escape shows no list
    // and logs 0. The space that ends each search text keeps 2 from matching 20.
    for (Case c : {Case{2, 1, "teleport 2 "}, Case{3, 0, "teleport 0 "}}) {
        MenuRig rig;
        rig.env.destinations = {"Town", "Cave"};
        rig.world.party[0]->LearnSkill(c.skill);
        rig.open();
        rig.menu.CommandWindow().SetCursor(TLcfMenuScene::SkillsCommand);
        rig.tap('Z');
        rig.tap('Z');
        rig.tap('Z'); // the skill
        if (c.skill == 2) {
            ASSERT_EQ(rig.menu.MenuState(), TLcfMenuScene::Teleport);
            EXPECT_EQ(rig.menu.TeleportWindow().ItemCount, 2);
            for (int i = 0; i < c.rights; ++i) {
                rig.tap(vk::Right);
            }
            rig.tap('Z');
        }
        EXPECT_NE(rig.env.log.find(c.log), std::string::npos) << rig.env.log;
        EXPECT_EQ(rig.env.scene, SceneNumber::Field);
    }
}

} // namespace
