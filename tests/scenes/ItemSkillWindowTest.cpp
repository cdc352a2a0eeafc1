/*
 * Checks the item and skill list windows against a fake battler world and a small database built
 * by hand: the rows they list, the greyed ones, their place in the menu and in battle, and the
 * help text. ListRig installs the world before a window opens and removes it in its destructor, so
 * a test builds the rig first and its windows after it. Placement is steered through the
 * environment's scene, while the world goes on reporting battle.
 */
#include "runtime/scenes/LS_ItemWindow.h"
#include "runtime/scenes/LS_SkillWindow.h"

#include "runtime/app/MainLoop.h"
#include "runtime/battle/BattlerWorld.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_DataBase.h"
#include "tests/scenes/SceneRig.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The party's inventory and item rule for the windows.
class FakeWorld : public TBattlerWorld {
public:
    uint8_t SceneNumber() const override { return scene; }
    // The map gives the ids in ascending order, which fixes the row of each item; an entry with a
    // count of 0 would be listed too.
    std::vector<int32_t> InventoryItems() const override
    {
        std::vector<int32_t> ids;
        for (auto [id, count] : inventory) {
            ids.push_back(id);
        }
        return ids;
    }
    int32_t ItemCount(int32_t item) const override
    {
        auto it = inventory.find(item);
        return it == inventory.end() ? 0 : it->second;
    }
    // Item 1 alone is usable, so the potion is drawn in the normal colour and the sword in the
    // grey one.
    bool PartyCanUseItem(int32_t item) const override { return item == 1; }

    // The lookup before :: passes over functions, so the method of the same name does not hide
    // SceneNumber here.
    uint8_t scene = SceneNumber::Battle;
    std::map<int32_t, int32_t> inventory;
};

struct ListRig {
    EnvironmentScope scope;
    TLcfDataBase database;
    FakeWorld world;

    ListRig()
    {
        SetBattlerWorld(&world);
        // Only the records below, numbered from 1.
        database.Item.Clear();
        database.Skill.Clear();
        database.Player.Clear();
        auto item = [&](const char* name, const char* description) {
            TLcfItemItem& it = database.Item.Add();
            it.Name = name;
            it.Description = description;
        };
        item("Potion", "Heals a little");
        item("Sword", "Sharp");
        item("Stone", "");
        auto skill = [&](const char* name, int cost) {
            TLcfSkillItem& s = database.Skill.Add();
            s.Name = name;
            s.SpCost = cost;
            s.Description = name;
        };
        // The costs lie on both sides of the 10 SP that the skill test gives its actor: 5 can be
        // paid, 999 cannot.
        skill("Fire", 5);
        skill("Quake", 999);
        database.Player.Add().Name = "Aki";
        world.inventory = {{1, 3}, {2, 1}, {3, 12}};
    }
    ~ListRig() { SetBattlerWorld(nullptr); }

    // Whether a contents rectangle holds ink of the colour (palette 40 + colour in the rig).
    bool hasColour(TLcfWindow& window, const TRect& r, int colour)
    {
        for (int y = r.Top; y < r.Bottom; ++y) {
            for (int x = r.Left; x < r.Right; ++x) {
                if (window.Contents().Row(y)[x] == 40 + colour) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST(ItemWindow, ListsTheInventoryWithGreyedItemsAndHelp)
{
    ListRig rig;
    TLcfItemWindow window;
    window.Open(nullptr);
    EXPECT_EQ(window.Columns, 2);
    EXPECT_EQ(window.ItemCount, 3);
    EXPECT_EQ(window.Top, 160);
    EXPECT_EQ(window.Height, 80);
    EXPECT_EQ(window.HelpWindow().Top, 0);
    EXPECT_EQ(window.ItemAt(1), 2);
    // Spaces of the help text become half spaces.
    EXPECT_EQ(window.HelpWindow().Text(), "Heals\x01"
                                          "a\x01"
                                          "little");
    TRect potion = window.GetItemRect(0), sword = window.GetItemRect(1);
    EXPECT_TRUE(rig.hasColour(window, potion, 0));
    EXPECT_FALSE(rig.hasColour(window, potion, 3));
    EXPECT_TRUE(rig.hasColour(window, sword, 3));

    rig.scope.environment.scene = SceneNumber::Menu;
    TLcfItemWindow menu;
    menu.Open(nullptr);
    // Top and height add up to 240 in both scenes: 160 + 80 in battle, 32 + 208 in the menu.
    EXPECT_EQ(menu.Top, 32);
    EXPECT_EQ(menu.Height, 208);
}

TEST(ItemWindow, HelpFollowsTheCursorAndIsEmptyPastTheEnd)
{
    ListRig rig;
    InputRig input;
    TLcfItemWindow window;
    window.Open(nullptr);
    // Input is read before the window updates, and the release gets a frame of its own so that the
    // next tap of the same key is a new press.
    auto tap = [&](int key) {
        input.keys.setDown(key, true);
        input.frame();
        window.Update();
        input.keys.setDown(key, false);
        input.frame();
        window.Update();
    };
    tap(vk::Right);
    EXPECT_EQ(window.HelpWindow().Text(), "Sharp");
    tap(vk::Right);
    EXPECT_EQ(window.HelpWindow().Text(), "");
}

TEST(SkillWindow, SkillsWithCostsStatusLineAndSelection)
{
    ListRig rig;
    TLcfgPlayerItem actor(1);
    actor.LearnSkill(1);
    actor.LearnSkill(2);
    actor.Sp = 10;
    rig.scope.environment.scene = SceneNumber::Menu;
    TLcfSkillWindow window;
    window.Open(actor);
    EXPECT_EQ(window.ItemCount, 2);
    // The list runs from 64 to 64 + 176 = 240, which leaves the band from 32 to 64 for the status
    // line.
    EXPECT_EQ(window.Top, 64);
    EXPECT_EQ(window.Height, 176);
    EXPECT_TRUE(window.StatusLine().IsCreated());
    EXPECT_EQ(window.StatusLine().Top, 32);
    EXPECT_TRUE(rig.hasColour(window, window.GetItemRect(0), 0));
    EXPECT_TRUE(rig.hasColour(window, window.GetItemRect(1), 3));
    EXPECT_EQ(window.HelpWindow().Text(), "Fire");
    // SelectSkill takes a skill number, not a row: skill 2 is in row 1.
    window.SelectSkill(2);
    EXPECT_EQ(window.Cursor, 1);

    rig.scope.environment.scene = SceneNumber::Battle;
    TLcfSkillWindow battle;
    battle.Open(actor);
    EXPECT_EQ(battle.Top, 160);
    EXPECT_FALSE(battle.StatusLine().IsCreated());
}

} // namespace
