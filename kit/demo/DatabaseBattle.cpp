/*
 * Writes the records that battles draw on, from short tables and helper lambdas held in the code.
 * fillBattleTables runs one filler per database table; each filler clears its table and then sets
 * records by number. Records point to one another by those numbers alone, such as a monster to its
 * skill or a troop to its monsters, so the constants tie the tables together and a renumbering has
 * to reach every list that is indexed by position. Common fields are set in a loop or lambda, and
 * whatever is special to one record is added afterwards through a reference, which is finished
 * with before the same table gets another record.
 */
#include "kit/demo/Database.h"

#include "kit/demo/Script.h"
#include "kit/demo/Text.h"
#include "kit/demo/World.h"
#include "runtime/database/LD_DataBase.h"

#include <initializer_list>

namespace demo {

namespace {

// A stat that grows from its level-1 value to its level-50 value, a little faster late on.
void curve(TLcfPlayerItem& actor, int stat, int first, int last)
{
    // The weight (49t + t²) / 4802 is 0 at level 1 and exactly 1 at t = 49, so both end values are
    // met. For 48 to 720 at level 25, t is 24 and the weight 1752 / 4802, which gives 48 + 245 =
    // 293, where a straight line would give 377. The product has to come before the division, or
    // integer division would leave the weight at 0 until the last level. The 49 is tied to a span
    // of fifty levels. The curves lie one after another in StatCurves, each kLevelCount entries
    // long.
    for (int level = 1; level <= TLcfPlayerItem::kLevelCount; ++level) {
        const int t = level - 1;
        const int value = first + (last - first) * (t * 49 + t * t) / (49 * 49 + 49 * 49);
        actor.StatCurves[static_cast<std::size_t>(stat * TLcfPlayerItem::kLevelCount + t)] =
            static_cast<int16_t>(value);
    }
}

// One row of the actor table below. The initializer lists only refer to arrays that live as long
// as the table they are written in, so a look must not be copied out and kept after fillActors
// returns.
struct ActorLook {
    int number;
    const char* name;
    const char* title;
    int sprite;
    std::initializer_list<int> stats;                  // level 1 and level 50 for each of the six stats
    std::initializer_list<std::pair<int, int>> learns; // level, skill
    // One item per slot in the order weapon, shield, armour, helmet, accessory; 0 leaves a slot
    // empty, which keeps later items in their places.
    std::initializer_list<int> equipment;
};

// Builds each actor from one row; sprite serves as the index in both the walking sheet and the
// face sheet, so the two sheets must keep the same order.
void fillActors(TLcfDataBase& db)
{
    const ActorLook actors[] = {
        {Actor::Aren,
         "Aren",
         "Wanderer",
         0,
         {48, 720, 10, 260, 14, 110, 12, 100, 10, 90, 12, 110},
         {{1, Skill::PowerStrike}, {5, Skill::Rally}},
         {Item::BronzeSword, Item::WoodenShield, Item::LeatherArmour, 0, 0}},
        {Actor::Lysa,
         "Lysa",
         "Mage",
         1,
         {34, 480, 24, 420, 8, 70, 8, 70, 18, 160, 11, 100},
         {{1, Skill::Heal}, {1, Skill::Fire}, {4, Skill::Spark}, {8, Skill::Flee}},
         {Item::OakStaff, 0, 0, Item::Cap, 0}},
        {Actor::Borin,
         "Borin",
         "Knight",
         2,
         {60, 900, 6, 120, 16, 130, 16, 130, 6, 60, 8, 80},
         {{1, Skill::PowerStrike}},
         {Item::IronSword, Item::WoodenShield, Item::LeatherArmour, Item::Cap, 0}},
        {Actor::Kira,
         "Kira",
         "Ranger",
         3,
         {42, 620, 14, 220, 13, 110, 10, 90, 12, 100, 16, 150},
         {{1, Skill::Spark}},
         {Item::HunterBow, 0, Item::LeatherArmour, 0, Item::LuckyRing}},
    };
    db.Player.Clear();
    for (const ActorLook& look : actors) {
        TLcfPlayerItem& a = db.Player.Item(look.number);
        a.Name = sj(look.name);
        a.Title = sj(look.title);
        a.CharSet = Sheet::Heroes;
        a.CharIndex = look.sprite;
        a.FaceSet = Sheet::Faces;
        a.FaceIndex = look.sprite;
        a.MaxLevel = 50;
        // An initializer_list has no index operator, hence the copy. It must hold twelve numbers:
        // stat 0 reads entries 0 and 1, stat 5 reads entries 10 and 11.
        const std::vector<int> s(look.stats);
        for (int stat = 0; stat < 6; ++stat) {
            curve(a, stat, s[static_cast<std::size_t>(2 * stat)], s[static_cast<std::size_t>(2 * stat + 1)]);
        }
        a.ExpBase = 20;
        a.ExpIncrease = 25;
        a.UnarmedAnimation = Animation::Slash;
        // Counts through the row's five entries; a longer list would run on past the slots meant
        // here.
        int slot = 0;
        for (int item : look.equipment) {
            a.InitialEquipment[static_cast<std::size_t>(slot++)] = static_cast<int16_t>(item);
        }
        // One learning record per pair, in the order written, so an actor may have several skills
        // at the same level, as Lysa has at level 1.
        for (auto [level, skill] : look.learns) {
            TLcfPlayerLearningItem& l = a.Learning.Add();
            l.Level = level;
            l.Skill = skill;
        }
    }
    // Traits of single actors come after the loop, which treats all rows alike.
    db.Player.Item(Actor::Borin).StrongDefence = 1;
    db.Player.Item(Actor::Kira).UseSkillCommandName = 1;
    db.Player.Item(Actor::Kira).SkillCommandName = sj("Tricks");
}

// The lambda fills the fields the ordinary skills share and returns the record, so that a skill
// can add its own settings. BasePower serves healing and damage alike; the scope tells which side
// it lands on.
void fillSkills(TLcfDataBase& db)
{
    using S = TLcfSkillItem;
    db.Skill.Clear();
    auto skill = [&](int number, const char* name, const char* help, const char* use, int sp, uint8_t scope, int power,
                     int animation) -> TLcfSkillItem& {
        TLcfSkillItem& s = db.Skill.Item(number);
        s.Name = sj(name);
        s.Description = sj(help);
        s.UseMessage1 = sj(use);
        s.SpCost = sp;
        s.SkillScope = scope;
        s.BasePower = power;
        s.Animation = animation;
        // The first entry is switched on for every skill made here, the healing ones included.
        s.Affects[0] = 1;
        return s;
    };
    skill(Skill::Heal, "Heal", "Restores the HP of one ally.", " casts Heal!", 4, S::OneAlly, 40, Animation::Sparkle);
    TLcfSkillItem& fire =
        skill(Skill::Fire, "Fire", "Burns one enemy.", " casts Fire!", 5, S::OneEnemy, 30, Animation::Flame);
    // Attributes are flagged by position: entry 0 is Sword, 1 is Fire and 2 is Holy, as
    // fillAttributes names them. {0, 1, 0} therefore marks Fire, and the count has to agree with
    // the length of the list.
    fire.AttributeCount = 3;
    fire.Attributes = {0, 1, 0};
    skill(Skill::Spark, "Spark", "Strikes every enemy with light.", " calls down sparks!", 8, S::AllEnemies, 20,
          Animation::Sparkle);
    TLcfSkillItem& strike = skill(Skill::PowerStrike, "Power Strike", "A heavy blow to one enemy.", " swings hard!", 3,
                                  S::OneEnemy, 10, Animation::Slash);
    // Makes the blow depend on the user's attack and not on intelligence, so a fighter gets more
    // from it than a mage.
    strike.AttackInfluence = 20;
    strike.IntelligenceInfluence = 0;
    strike.FailureMessage = 3;
    TLcfSkillItem& rally = skill(Skill::Rally, "Rally", "Restores a little HP to all allies.", " rallies the party!", 6,
                                 S::AllAllies, 20, Animation::Sparkle);
    rally.Variance = 2;
    // Filled by hand because the lambda would also give it a scope, a power and an animation,
    // which an escape skill has no use for. It gets its own kind and a sound instead.
    TLcfSkillItem& flee = db.Skill.Item(Skill::Flee);
    flee.Name = sj("Flee");
    flee.Description = sj("Escape from a dungeon.");
    flee.SkillKind = S::Escape;
    flee.SpCost = 6;
    flee.Sound.Name = "Escape";
}

// As with the skills, the lambda sets what every item has, and the caller writes the effect into
// the returned record. An item with a single effect does so on the same line.
void fillItems(TLcfDataBase& db)
{
    using I = TLcfItemItem;
    db.Item.Clear();
    auto item = [&](int number, const char* name, const char* help, uint8_t type, int price) -> TLcfItemItem& {
        TLcfItemItem& i = db.Item.Item(number);
        i.Name = sj(name);
        i.Description = sj(help);
        i.ItemType = type;
        i.Price = price;
        return i;
    };
    item(Item::Potion, "Potion", "Restores 50 HP.", I::Medicine, 20).HpPoints = 50;
    item(Item::Ether, "Ether", "Restores 20 SP.", I::Medicine, 60).SpPoints = 20;
    TLcfItemItem& antidote = item(Item::Antidote, "Antidote", "Cures poison.", I::Medicine, 15);
    // Conditions are flagged by position like attributes. The second place is poison's, so the
    // antidote works only while poison keeps that number.
    antidote.ConditionCount = 2;
    antidote.Conditions = {0, 1};
    TLcfItemItem& bronze = item(Item::BronzeSword, "Bronze Sword", "A plain but honest blade.", I::Weapon, 80);
    // The four bonuses are attack, defence, intelligence and agility in that order: swords fill
    // the first, shields the second, the staff also the third and the bow also the fourth.
    bronze.Bonus = {8, 0, 0, 0};
    bronze.Animation = Animation::Slash;
    // One flag is enough here, since Sword is the first attribute.
    bronze.AttributeCount = 1;
    bronze.Attributes = {1};
    TLcfItemItem& iron = item(Item::IronSword, "Iron Sword", "Heavier, sharper, better.", I::Weapon, 240);
    iron.Bonus = {18, 0, 0, 0};
    iron.Animation = Animation::Slash;
    iron.AttributeCount = 1;
    iron.Attributes = {1};
    item(Item::WoodenShield, "Wooden Shield", "Blocks the odd claw.", I::Shield, 60).Bonus = {0, 5, 0, 0};
    item(Item::LeatherArmour, "Leather Armour", "Light and supple.", I::Armour, 90).Bonus = {0, 8, 0, 0};
    item(Item::Cap, "Cap", "Better than nothing.", I::Helmet, 30).Bonus = {0, 3, 0, 0};
    TLcfItemItem& ring = item(Item::LuckyRing, "Lucky Ring", "Raises evasion.", I::Accessory, 400);
    ring.RaisesEvasion = 1;
    ring.Bonus = {0, 0, 0, 5};
    TLcfItemItem& key = item(Item::GateKey, "Gate Key", "Opens the old storehouse.", I::Ordinary, 0);
    key.Uses = 0;
    TLcfItemItem& staff = item(Item::OakStaff, "Oak Staff", "A mage's walking stick.", I::Weapon, 70);
    staff.Bonus = {4, 0, 6, 0};
    staff.Animation = Animation::Slash;
    TLcfItemItem& bow = item(Item::HunterBow, "Hunter Bow", "Strikes before the enemy moves.", I::Weapon, 180);
    bow.Bonus = {12, 0, 0, 3};
    bow.AttacksFirst = 1;
    bow.Animation = Animation::Slash;
    TLcfItemItem& elixir = item(Item::Elixir, "Elixir", "Fully restores the whole party.", I::Medicine, 500);
    elixir.WholeParty = 1;
    // Percentages, not points, so that 100 refills each member whatever their maximum; the
    // potion's fixed 50 would fall short at higher levels.
    elixir.HpPercent = 100;
    elixir.SpPercent = 100;
    TLcfItemItem& seed = item(Item::PowerSeed, "Power Seed", "Permanently raises attack.", I::Seed, 300);
    // Six entries here, not the four of Bonus: attack is the third, after HP and SP.
    seed.SeedBonus = {0, 0, 3, 0, 0, 0};
}

// Sets up every monster with a plain attack first, then gives some of them further actions. The
// order matters, because the loop clears the action list and would wipe out anything added
// earlier.
void fillEnemies(TLcfDataBase& db)
{
    struct EnemyLook {
        int number;
        const char* name;
        const char* picture;
        int hue;
        std::array<int32_t, 6> stats;
        // The drop is an item number, or 0 for a monster that leaves nothing, like the bat.
        int exp, money, drop;
    };
    const EnemyLook enemies[] = {
        {Enemy::Slime, "Slime", "Slime", 0, {30, 0, 12, 6, 4, 8}, 4, 6, Item::Potion},
        {Enemy::Bat, "Cave Bat", "Bat", 0, {24, 0, 14, 4, 4, 20}, 5, 5, 0},
        {Enemy::Wolf, "Grey Wolf", "Wolf", 0, {55, 0, 20, 10, 4, 18}, 9, 12, Item::Antidote},
        {Enemy::Ghost, "Ghost", "Ghost", 0, {40, 20, 14, 8, 20, 12}, 10, 15, Item::Ether},
        {Enemy::Golem, "Stone Guardian", "Golem", 0, {160, 30, 30, 16, 10, 8}, 120, 200, Item::IronSword},
        {Enemy::Dragon, "Red Dragon", "Dragon", 0, {260, 100, 32, 20, 20, 14}, 400, 800, Item::Elixir},
    };
    db.Monster.Clear();
    for (const EnemyLook& look : enemies) {
        TLcfMonsterItem& m = db.Monster.Item(look.number);
        m.Name = sj(look.name);
        m.Picture = look.picture;
        m.Hue = look.hue;
        m.Stats = look.stats;
        m.Exp = look.exp;
        m.Money = look.money;
        m.DropItem = look.drop;
        m.DropChance = 25;
        // Cleared first so that the list holds exactly the one action added next, whatever a new
        // record starts with.
        m.Actions.Clear();
        m.Actions.Add(); // a plain attack, always
    }
    TLcfMonsterItem& ghost = db.Monster.Item(Enemy::Ghost);
    ghost.Transparent = 1;
    TLcfMonsterActItem& fire = ghost.Actions.Add();
    // The kind has to be switched to Skill for SkillNumber to count. Actions that set only
    // BasicAction leave the kind at its default.
    fire.ActKind = TLcfMonsterActItem::Skill;
    fire.SkillNumber = Skill::Fire;
    fire.Rating = 30;
    TLcfMonsterItem& golem = db.Monster.Item(Enemy::Golem);
    TLcfMonsterActItem& smash = golem.Actions.Add();
    smash.BasicAction = TLcfMonsterActItem::DoubleAttack;
    smash.ConditionKind = TLcfMonsterActItem::Turn;
    smash.ConditionA = 3;
    smash.ConditionB = 2;
    smash.Rating = 80;
    TLcfMonsterActItem& guard = golem.Actions.Add();
    guard.BasicAction = TLcfMonsterActItem::Charge;
    // A and B bound the monster's own HP in percent, so this action is open to the golem from 40
    // percent downwards. The dragon's breath uses the same condition with 50.
    guard.ConditionKind = TLcfMonsterActItem::OwnHp;
    guard.ConditionA = 0;
    guard.ConditionB = 40;
    guard.Rating = 60;
    golem.AttributeCount = 2;
    // A rank picks one of the five rates in fillAttributes, counted from 0: Sword at rank 2 takes
    // 100 percent and Fire at rank 1 takes 150.
    golem.AttributeRanks = {2, 1}; // fire cracks the stone
    // Wounded to half its HP, the dragon breathes fire now and then.
    TLcfMonsterActItem& breath = db.Monster.Item(Enemy::Dragon).Actions.Add();
    breath.ActKind = TLcfMonsterActItem::Skill;
    breath.SkillNumber = Skill::Fire;
    breath.ConditionKind = TLcfMonsterActItem::OwnHp;
    breath.ConditionA = 0;
    breath.ConditionB = 50;
    breath.Rating = 45;
    TLcfMonsterActItem& flee = db.Monster.Item(Enemy::Bat).Actions.Add();
    flee.BasicAction = TLcfMonsterActItem::Escape;
    flee.Rating = 10;
}

// Adds a page with the finished script to a troop and hands it back, because the caller still has
// to set the trigger that decides when the page runs.
TLcfBattleEventPageItem& battlePage(TLcfMonGroupItem& troop, const Script& script)
{
    TLcfBattleEventPageItem& page = troop.Pages.Add();
    page.Script.Assign(script.build());
    return page;
}

void fillTroops(TLcfDataBase& db)
{
    struct Member {
        int enemy, x, y;
    };
    // Adds the members in the order given, and later code refers to them by that order. X and Y
    // are positions on the battle screen. The pages are cleared so that a troop has only those
    // added after this call.
    auto troop = [&](int number, const char* name, std::initializer_list<Member> members) -> TLcfMonGroupItem& {
        TLcfMonGroupItem& t = db.MonGroup.Item(number);
        t.Name = sj(name);
        for (const Member& m : members) {
            TLcfMonGroupMonsterItem& item = t.Members.Add();
            item.Monster = m.enemy;
            item.X = m.x;
            item.Y = m.y;
        }
        t.Pages.Clear();
        return t;
    };
    db.MonGroup.Clear();
    TLcfMonGroupItem& slimes = troop(Troop::Slimes, "Slime x2", {{Enemy::Slime, 120, 100}, {Enemy::Slime, 200, 100}});
    TLcfBattleEventPageItem& wobble = battlePage(slimes, Script().message({"The slimes wobble angrily!"}));
    // Flags says which kind of condition applies, and the fields named after that kind carry its
    // numbers; the two must be set together.
    wobble.Trigger.Flags = TLcfBattleEventTrigger::TurnFlag;
    wobble.Trigger.FirstTurn = 3;
    TLcfMonGroupItem& bats =
        troop(Troop::Bats, "Bats", {{Enemy::Bat, 100, 70}, {Enemy::Bat, 160, 60}, {Enemy::Bat, 220, 70}});
    // Bats live in caves and forests only (terrains 2 and 7).
    bats.TerrainCount = 7;
    // Entry n - 1 stands for terrain n, so the second and seventh entries are set. Renumbering the
    // terrains means moving these flags as well.
    bats.Terrains = {0, 1, 0, 0, 0, 0, 1};
    troop(Troop::WolfPack, "Wolf and Slime", {{Enemy::Wolf, 130, 100}, {Enemy::Slime, 220, 110}});
    TLcfMonGroupItem& ghosts = troop(Troop::Ghosts, "Ghosts", {{Enemy::Ghost, 120, 80}, {Enemy::Ghost, 200, 80}});
    // The builder calls form a branch: the first message belongs to Lysa being able to act, the
    // second to otherwise, and end() closes it.
    TLcfBattleEventPageItem& chill = battlePage(ghosts, Script()
                                                            .ifActorCanAct(Actor::Lysa)
                                                            .message({"Lysa: Ghosts! Aim your spells!"})
                                                            .otherwise()
                                                            .message({"A chill runs down your spine..."})
                                                            .end());
    chill.Trigger.Flags = TLcfBattleEventTrigger::TurnFlag;
    chill.Trigger.FirstTurn = 1;
    TLcfMonGroupItem& golem = troop(Troop::Golem, "Stone Guardian", {{Enemy::Golem, 160, 96}});
    TLcfBattleEventPageItem& wakes = battlePage(golem, Script().message({"The guardian's eyes glow red!"}));
    wakes.Trigger.Flags = TLcfBattleEventTrigger::TurnFlag;
    wakes.Trigger.FirstTurn = 1;
    TLcfBattleEventPageItem& cracks = battlePage(
        golem, Script().message({"Cracks spread over the guardian!"}).raw(13260, "", {Animation::Sparkle, 0, 1}));
    cracks.Trigger.Flags = TLcfBattleEventTrigger::EnemyHp;
    // Counts members from 0, so this is the golem itself, while Members.Item() used for the
    // dragon's troop counts from 1.
    cracks.Trigger.EnemyIndex = 0;
    cracks.Trigger.EnemyHpLow = 0;
    cracks.Trigger.EnemyHpHigh = 50;
    // The backslash is doubled for C++; the message itself carries \N[1], which shows the actor's
    // current name.
    TLcfBattleEventPageItem& resolve = battlePage(
        golem, Script().message({"\\N[1]: I won't give up now!"}).raw(10460, "", {1, Actor::Aren, 0, 0, 60, 0}));
    resolve.Trigger.Flags = TLcfBattleEventTrigger::ActorHp;
    resolve.Trigger.Actor = Actor::Aren;
    resolve.Trigger.ActorHpLow = 0;
    resolve.Trigger.ActorHpHigh = 25;
    TLcfMonGroupItem& dragon = troop(Troop::Dragon, "Red Dragon", {{Enemy::Dragon, 160, 90}, {Enemy::Slime, 60, 120}});
    // The slime is the second member listed and starts out of sight. Swapping the two members
    // would hide the dragon instead.
    dragon.Members.Item(2).Hidden = 1;
    TLcfBattleEventPageItem& call =
        battlePage(dragon, Script().message({"The dragon calls a servant!"}).raw(13150, "", {1}));
    call.Trigger.Flags = TLcfBattleEventTrigger::TurnFlag;
    call.Trigger.FirstTurn = 2;
}

// Sets up the conditions with their restrictions, the ways they end and their messages. The
// messages start with a space, or an apostrophe, because the victim's name is printed right before
// them.
void fillConditions(TLcfDataBase& db)
{
    db.Status.Clear();
    TLcfStatusItem& ko = db.Status.Item(Condition::KnockedOut);
    ko.Name = sj("Down");
    ko.Kind = 1;
    ko.Color = 5;
    // The highest priority given here; sleep has 60 and poison 40, so being down outranks both.
    ko.Priority = 100;
    ko.StatusRestriction = TLcfStatusItem::CannotAct;
    ko.ActorMessage = sj(" falls!");
    ko.EnemyMessage = sj(" is defeated!");
    TLcfStatusItem& poison = db.Status.Item(Condition::Poison);
    poison.Name = sj("Poison");
    poison.Kind = 1;
    poison.Color = 2;
    poison.Priority = 40;
    // Poison works in two places: 5 percent of HP per turn in battle, and 1 HP every 4 steps on
    // the map, so a walk of 40 steps costs 10 HP. No chance to wear off is set, unlike sleep and
    // confusion.
    poison.HpTurnPercent = 5;
    poison.HpStepInterval = 4;
    poison.HpStepPoints = 1;
    poison.ActorMessage = sj(" is poisoned!");
    poison.EnemyMessage = sj(" is poisoned!");
    poison.WearsOffMessage = sj("'s poison fades.");
    TLcfStatusItem& sleep = db.Status.Item(Condition::Sleep);
    sleep.Name = sj("Sleep");
    sleep.Color = 7;
    sleep.Priority = 60;
    sleep.StatusRestriction = TLcfStatusItem::CannotAct;
    // Sleep holds for at least one turn and then has an even chance to end each turn, while a
    // physical hit always wakes the sleeper.
    sleep.MinTurns = 1;
    sleep.WearOffChance = 50;
    sleep.PhysicalCureChance = 100;
    sleep.ActorMessage = sj(" falls asleep.");
    sleep.EnemyMessage = sj(" falls asleep.");
    sleep.LastsMessage = sj(" is fast asleep.");
    sleep.WearsOffMessage = sj(" wakes up.");
    TLcfStatusItem& confusion = db.Status.Item(Condition::Confusion);
    confusion.Name = sj("Confused");
    confusion.Color = 8;
    // The victim still acts but turns on its own side, so the turn is not simply lost as it is
    // with CannotAct.
    confusion.StatusRestriction = TLcfStatusItem::AttacksAllies;
    confusion.MinTurns = 2;
    confusion.WearOffChance = 40;
    confusion.ActorMessage = sj(" is confused!");
    confusion.EnemyMessage = sj(" is confused!");
    confusion.WearsOffMessage = sj(" comes to their senses.");
}

void fillAttributes(TLcfDataBase& db)
{
    db.Attrib.Clear();
    // The order is binding: place n - 1 names attribute n, and the flags of skills and items and
    // the ranks of monsters follow the same order.
    const char* names[] = {"Sword", "Fire", "Holy"};
    for (int n = 1; n <= 3; ++n) {
        TLcfAttribItem& a = db.Attrib.Item(n);
        a.Name = sj(names[n - 1]);
        a.Kind = n == Attribute::Sword ? 0 : 1;
        // Damage in percent for ranks 0 to 4, from double damage down to none.
        a.Rates = {200, 150, 100, 50, 0};
    }
}

// Gives every animation the same ten-frame run and varies only the picture, sound and flash.
void fillAnimations(TLcfDataBase& db)
{
    struct Look {
        int number;
        const char* name;
        const char* picture;
        const char* sound;
        uint8_t flash;
        // The colour channels reach 31 here, not 255.
        int r, g, b;
    };
    const Look looks[] = {
        {Animation::Slash, "Slash", "Slash", "Slash", TLcfAnimationTimingItem::TargetFlash, 31, 31, 31},
        {Animation::Flame, "Flame", "Fire", "Fire", TLcfAnimationTimingItem::ScreenFlash, 31, 12, 4},
        {Animation::Sparkle, "Sparkle", "Sparkle", "Heal", TLcfAnimationTimingItem::TargetFlash, 16, 24, 31},
    };
    db.Animation.Clear();
    for (const Look& look : looks) {
        TLcfAnimationItem& a = db.Animation.Item(look.number);
        a.Name = sj(look.name);
        a.Picture = look.picture;
        a.Anchor = 1;
        a.Frames.Clear();
        // Each frame shows one cell, the next one of the picture, so the picture must hold ten.
        // The zoom grows from 100 to 136, and the last two frames fade at 30 and 60.
        for (int frame = 0; frame < 10; ++frame) {
            TLcfAnimationCellItem& cell = a.Frames.Add().Cells.Add();
            cell.Cell = frame;
            cell.Zoom = 100 + frame * 4;
            cell.Transparency = frame > 7 ? (frame - 7) * 30 : 0;
        }
        // Sound and flash get separate timing records because they fall on different frames.
        TLcfAnimationTimingItem& sound = a.Timings.Add();
        sound.Frame = 1;
        sound.Sound.Name = look.sound;
        TLcfAnimationTimingItem& flash = a.Timings.Add();
        flash.Frame = 4;
        flash.FlashScope = look.flash;
        flash.Red = look.r;
        flash.Green = look.g;
        flash.Blue = look.b;
        flash.Strength = 20;
    }
}

} // namespace

// Every filler writes one table and names records of others only by constant, so the calls do not
// depend on one another's order.
void fillBattleTables(TLcfDataBase& db)
{
    fillActors(db);
    fillSkills(db);
    fillItems(db);
    fillEnemies(db);
    fillTroops(db);
    fillConditions(db);
    fillAttributes(db);
    fillAnimations(db);
}

} // namespace demo
