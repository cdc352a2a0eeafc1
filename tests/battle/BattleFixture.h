#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/battle/BattleRandom.h"
#include "runtime/battle/BattlerWorld.h"
#include "runtime/database/LD_DataBase.h"

// The party's side of the world as the battlers see it: an inventory, the scene number, the
// message pool and the two sides of a battle, all plain values a test sets.
class FakeBattlerWorld : public TBattlerWorld {
public:
    uint8_t Scene = 0;
    std::vector<std::pair<int32_t, int32_t>> Inventory; // item, count, in inventory order
    std::vector<std::string> Messages;
    std::vector<TLcfgUnitItem*> Party;
    std::vector<TLcfgUnitItem*> Enemies;
    int32_t Steps = 0;
    int Flashes = 0;
    bool CanUse = true;

    FakeBattlerWorld() { SetBattlerWorld(this); }
    ~FakeBattlerWorld() override { SetBattlerWorld(nullptr); }

    int32_t Count(int32_t item) const
    {
        for (auto& [id, n] : Inventory) {
            if (id == item) {
                return n;
            }
        }
        return 0;
    }

    uint8_t SceneNumber() const override { return Scene; }
    void ReturnItem(int32_t item) override
    {
        if (item == 0) {
            return;
        }
        for (auto& [id, n] : Inventory) {
            if (id == item) {
                n = std::min(99, n + 1);
                return;
            }
        }
        Inventory.emplace_back(item, 1);
    }
    void TakeItem(int32_t item) override
    {
        for (auto it = Inventory.begin(); it != Inventory.end(); ++it) {
            if (it->first == item && --it->second == 0) {
                Inventory.erase(it);
                return;
            }
        }
    }
    std::vector<int32_t> InventoryItems() const override
    {
        std::vector<int32_t> items;
        for (auto& entry : Inventory) {
            items.push_back(entry.first);
        }
        return items;
    }
    bool PartyCanUseItem(int32_t) const override { return CanUse; }
    int32_t PartySteps() const override { return Steps; }
    void FlashWalkingDamage() override { ++Flashes; }
    void AddMessage(const std::string& line) override { Messages.push_back(line); }
    std::vector<TLcfgUnitItem*> PartyBattlers() const override { return Party; }
    std::vector<TLcfgUnitItem*> EnemyBattlers() const override { return Enemies; }
};

// random(n) answering from a list (then 0), recording every n asked for.
class ScriptedRandom : public TBattleRandomSource {
public:
    explicit ScriptedRandom(std::deque<int32_t> answers = {}) : Answers(std::move(answers)) {}
    int32_t Next(int32_t n) override
    {
        Asked.push_back(n);
        if (Answers.empty()) {
            return 0;
        }
        int32_t value = Answers.front();
        Answers.pop_front();
        return value;
    }
    std::deque<int32_t> Answers;
    std::vector<int32_t> Asked;
};

// Flat stat curves: stat s is base[s] + level at every level, so values are easy to check.
inline void SetFlatCurves(TLcfPlayerItem& actor, std::array<int, 6> base)
{
    for (int stat = 0; stat < 6; ++stat) {
        for (int level = 1; level <= 50; ++level) {
            actor.StatCurves[static_cast<size_t>(stat * 50 + level - 1)] =
                static_cast<int16_t>(base[static_cast<size_t>(stat)] + level);
        }
    }
}

// Items of the equipment tests.
enum TestItem : int32_t {
    kSword = 1,       // weapon: attack +5, hit 80, critical +5, animation 7
    kShield = 2,      // shield: defence +3, attribute 1
    kGreatAxe = 3,    // two-handed weapon: attack +20, hit 95, animation 9, SP 2 per attack
    kDagger = 4,      // weapon for actor 2 only: critical +10, first strike
    kMail = 5,        // armour: defence +10, halves SP cost, prevents criticals
    kPotion = 6,      // medicine
    kRing = 7,        // accessory: wards condition 2 off 40 %
    kPoisonBlade = 8, // weapon: inflicts condition 2 at 30 %, attribute 2
};

// Conditions of the tests: 1 knock-out (priority 100), 2 poison (90), 3 sleep (91, cannot act,
// wears off), 4 rage (50, berserk), 5 weakness (50, halves attack), 6 silence (50, seals
// skills with intelligence influence 3 and above).
// Actor 1 "Aldo": levels from 1, curves base 100/20/10/10/10/10, learns skill 1 at 1, skill 2 at
// 3, skill 3 at 4; starts with sword and shield. Actor 2 "Bea": level 5, two weapons, starts with
// a dagger in each hand.
inline void FillBattleDataBase(TLcfDataBase& db)
{
    db.Vocabulary.Texts[TLcfVocabulary::LevelLong] = "Lv";
    db.Vocabulary.Texts[TLcfVocabulary::LevelUp] = " up!";
    db.Vocabulary.Texts[TLcfVocabulary::SkillLearned] = " learnt!";
    db.Vocabulary.Texts[TLcfVocabulary::NormalStatus] = "Normal";

    TLcfPlayerItem& aldo = db.Player.Item(1);
    aldo.Name = "Aldo";
    aldo.Title = "Knight";
    aldo.CharSet = "Hero";
    aldo.CharIndex = 2;
    aldo.FaceSet = "Faces";
    aldo.FaceIndex = 1;
    SetFlatCurves(aldo, {100, 20, 10, 10, 10, 10});
    aldo.InitialEquipment = {kSword, kShield, 0, 0, 0};
    aldo.Learning.Item(1).Level = 1;
    aldo.Learning.Item(1).Skill = 1;
    aldo.Learning.Item(2).Level = 4;
    aldo.Learning.Item(2).Skill = 3;
    aldo.Learning.Item(3).Level = 3;
    aldo.Learning.Item(3).Skill = 2;

    TLcfPlayerItem& bea = db.Player.Item(2);
    bea.Name = "Bea";
    bea.InitialLevel = 5;
    bea.TwoWeapons = 1;
    bea.CriticalChance = 20;
    bea.UnarmedAnimation = 4;
    SetFlatCurves(bea, {50, 30, 20, 20, 20, 20});
    bea.InitialEquipment = {kDagger, kDagger, 0, 0, 0};

    for (int32_t n = 1; n <= 8; ++n) {
        db.Item.Item(n);
    }
    TLcfItemItem& sword = db.Item.Get(kSword);
    sword.ItemType = TLcfItemItem::Weapon;
    sword.Bonus = {5, 0, 0, 0};
    sword.HitRate = 80;
    sword.CriticalBonus = 5;
    sword.Animation = 7;
    TLcfItemItem& shield = db.Item.Get(kShield);
    shield.ItemType = TLcfItemItem::Shield;
    shield.Bonus = {0, 3, 0, 0};
    shield.AttributeCount = 1;
    shield.Attributes = {1};
    TLcfItemItem& axe = db.Item.Get(kGreatAxe);
    axe.ItemType = TLcfItemItem::Weapon;
    axe.TwoHanded = 1;
    axe.Bonus = {20, 0, 0, 0};
    axe.HitRate = 95;
    axe.Animation = 9;
    axe.SpPerAttack = 2;
    TLcfItemItem& dagger = db.Item.Get(kDagger);
    dagger.ItemType = TLcfItemItem::Weapon;
    dagger.CriticalBonus = 10;
    dagger.HitRate = 70;
    dagger.AttacksFirst = 1;
    dagger.Animation = 3;
    dagger.ActorCount = 2;
    dagger.Actors = {0, 1};
    TLcfItemItem& mail = db.Item.Get(kMail);
    mail.ItemType = TLcfItemItem::Armour;
    mail.Bonus = {0, 10, 0, 0};
    mail.HalvesSpCost = 1;
    mail.PreventsCritical = 1;
    db.Item.Get(kPotion).ItemType = TLcfItemItem::Medicine;
    TLcfItemItem& ring = db.Item.Get(kRing);
    ring.ItemType = TLcfItemItem::Accessory;
    ring.ConditionCount = 2;
    ring.Conditions = {0, 1};
    ring.ConditionChance = 40;
    TLcfItemItem& blade = db.Item.Get(kPoisonBlade);
    blade.ItemType = TLcfItemItem::Weapon;
    blade.ConditionCount = 2;
    blade.Conditions = {0, 1};
    blade.ConditionChance = 30;
    blade.AttributeCount = 2;
    blade.Attributes = {0, 1};

    for (int32_t n = 1; n <= 6; ++n) {
        db.Status.Item(n);
    }
    db.Status.Get(1).Name = "Down";
    db.Status.Get(2).Name = "Poison";
    db.Status.Get(2).Priority = 90;
    db.Status.Get(2).Kind = 1;
    db.Status.Get(2).Color = 3;
    db.Status.Get(2).HpStepInterval = 2;
    db.Status.Get(2).HpStepPoints = 500;
    TLcfStatusItem& sleep = db.Status.Get(3);
    sleep.Name = "Sleep";
    sleep.Priority = 91;
    sleep.StatusRestriction = TLcfStatusItem::CannotAct;
    sleep.WearOffChance = 50;
    db.Status.Get(4).Name = "Rage";
    db.Status.Get(4).StatusRestriction = TLcfStatusItem::AttacksEnemies;
    db.Status.Get(5).Name = "Weak";
    db.Status.Get(5).Halves = {1, 0, 0, 0};
    db.Status.Get(5).HitRate = 60;
    db.Status.Get(6).Name = "Silence";
    db.Status.Get(6).LimitsByIntelligence = 1;
    db.Status.Get(6).IntelligenceLimit = 3;

    db.Attrib.Item(1).Kind = 0;
    db.Attrib.Item(2).Kind = 1;

    for (int32_t n = 1; n <= 3; ++n) {
        db.Skill.Item(n);
    }
    db.Skill.Get(1).Name = "Heal";
    db.Skill.Get(1).SkillScope = TLcfSkillItem::OneAlly;
    db.Skill.Get(1).Affects[0] = 1;
    db.Skill.Get(1).SpCost = 5;
    db.Skill.Get(2).Name = "Fire";
    db.Skill.Get(2).SpCost = 3;
    db.Skill.Get(2).Affects[0] = 1;
    db.Skill.Get(3).Name = "Bolt";
    db.Skill.Get(3).SpCost = 7;
    db.Skill.Get(3).Affects[0] = 1;
}

#include <gtest/gtest.h>

// A test with the battle database current and a fake world installed.
class BattleTest : public ::testing::Test {
protected:
    BattleTest() { FillBattleDataBase(db); }
    TLcfDataBase db;
    FakeBattlerWorld world;
};

#include "runtime/battle/UnitItem.h"

// A battler with parameters set by the test (the enemy side of the battler rules).
class DummyBattler : public TLcfgUnitItem {
public:
    explicit DummyBattler(int32_t hp = 100, std::array<int32_t, 4> parameters = {50, 50, 50, 50})
        : TLcfgUnitItem(1), MaxHpValue(hp), Parameters(parameters)
    {
        Hp = hp;
    }
    std::string DisplayName() const override { return "Dummy"; }
    int32_t MaxHp() const override { return MaxHpValue; }
    int32_t MaxSp() const override { return MaxSpValue; }
    int32_t BaseParameter(int p) const override { return Parameters[static_cast<size_t>(p)]; }
    int32_t AttributeRank(int32_t attribute) const override { return Rank; }
    int32_t ConditionRank(int32_t) const override { return 1; }
    double CriticalChance() const override { return Critical; }
    int32_t HitRate() const override { return 90; }
    bool SameSideAs(const TLcfgUnitItem& other) const override { return other.IsEnemy(); }
    bool IsActor() const override { return false; }
    bool IsEnemy() const override { return true; }
    void ChooseActionAutomatically() override { Action.ActionKind = TLcfgUnitActItem::Nothing; }

    int32_t MaxHpValue;
    int32_t MaxSpValue = 0;
    std::array<int32_t, 4> Parameters;
    int32_t Rank = 2;
    double Critical = 0;
};
