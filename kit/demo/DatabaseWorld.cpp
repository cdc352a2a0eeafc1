/*
 * Writes the tables the map and the menus use, and holds fillDatabase, the entry point for the
 * whole database. Terrain, names and texts come from local tables that loops copy into records,
 * while the chipset's entries are computed tile by tile with functions from the tiles namespace.
 * Maps and events refer to these records by number, so the order of each list has to follow the
 * constants. The system and vocabulary records are not cleared but written over, so whatever is
 * not set here keeps its default.
 */
#include "kit/demo/Database.h"

#include "kit/demo/Script.h"
#include "kit/demo/Text.h"
#include "kit/demo/Tiles.h"
#include "kit/demo/World.h"
#include "runtime/database/LD_DataBase.h"

namespace demo {

namespace {

// Writes one terrain record per row. The numbers are the tiles constants, the same ones that the
// chipset's terrain table refers to.
void fillTerrain(TLcfDataBase& db)
{
    struct Look {
        int number;
        const char* name;
        const char* backdrop;
        // Relative to 100, the common value: tall grass doubles it, desert lowers it to 80, and 0
        // keeps towns free of random battles.
        int encounterRate;
        // What a vehicle may do here. Shallows carry boat and ship, the open sea only the ship,
        // and the airship needs open ground, so it cannot land on forest, water, mountain, cave
        // floor or lava.
        bool boat, ship, airshipLands;
        int bush;
        // HP lost by walking on it; lava alone has any, with 5.
        int damage;
    };
    const Look looks[] = {
        {tiles::TerrainGrass, "Grass", "Grassland", 100, false, false, true, 0, 0},
        {tiles::TerrainForest, "Forest", "Forest", 150, false, false, false, 1, 0},
        {tiles::TerrainShallows, "Shallows", "Beach", 100, true, true, false, 0, 0},
        {tiles::TerrainSea, "Sea", "Beach", 100, false, true, false, 0, 0},
        {tiles::TerrainMountain, "Mountain", "Grassland", 100, false, false, false, 0, 0},
        {tiles::TerrainTown, "Town", "Grassland", 0, false, false, true, 0, 0},
        {tiles::TerrainDungeon, "Cave", "Cave", 100, false, false, false, 0, 0},
        {tiles::TerrainDesert, "Sand", "Beach", 80, false, false, true, 0, 0},
        {tiles::TerrainLava, "Lava", "LavaCave", 100, false, false, false, 3, 5},
        {tiles::TerrainSnow, "Snow", "Grassland", 100, false, false, true, 1, 0},
        {tiles::TerrainBush, "Tall grass", "Grassland", 200, false, false, true, 2, 0},
    };
    db.Ground.Clear();
    for (const Look& look : looks) {
        TLcfGroundItem& g = db.Ground.Item(look.number);
        g.Name = sj(look.name);
        g.Backdrop = look.backdrop;
        g.EncounterRate = look.encounterRate;
        // The record holds 0 or 1 in place of a bool.
        g.BoatPasses = look.boat ? 1 : 0;
        g.ShipPasses = look.ship ? 1 : 0;
        g.AirshipLands = look.airshipLands ? 1 : 0;
        g.BushDepth = static_cast<uint8_t>(look.bush);
        g.Damage = look.damage;
    }
}

// Builds the one chipset, number 1, whose rules for walking and terrain come from the tiles
// functions. The picture and these functions must agree on the layout, or the party would walk
// through walls that look solid.
void fillChipSet(TLcfDataBase& db)
{
    db.ChipSet.Clear();
    TLcfChipSetItem& c = db.ChipSet.Item(1);
    c.Name = sj("World");
    c.Picture = "World";
    // Terrain and passage are both indexed by the kind of lower tile, so one pass fills the two
    // tables in step.
    for (int kind = 0; kind < TLcfChipSetItem::kLowerTiles; ++kind) {
        c.Terrain[static_cast<std::size_t>(kind)] = static_cast<int16_t>(tiles::lowerTerrain(kind));
        c.LowerFlags[static_cast<std::size_t>(kind)] = tiles::lowerPassage(kind);
    }
    // Upper tiles have passage flags only; the terrain under the party comes from the lower layer.
    for (int tile = 0; tile < TLcfChipSetItem::kUpperTiles; ++tile) {
        c.UpperFlags[static_cast<std::size_t>(tile)] = tiles::upperPassage(tile);
    }
    c.AnimationCycle = 0;
    c.AnimationSpeed = 0;
}

void fillVocabulary(TLcfDataBase& db)
{
    using V = TLcfVocabulary;
    TLcfVocabulary& v = db.Vocabulary;
    // Stores one text under its id, so that every line below goes through the same conversion.
    auto set = [&](V::Id id, const char* text) { v.Texts[id] = sj(text); };
    // The battle's lines put these after fixed parts of their own: "<name>に <n> " before the
    // enemy's damage word, "<name>は <n> " before the actor's, "<name>の<HP>が <n> " before the
    // recovery and the parameter words, "<name>は<level word> <n> " before the level-up word, a
    // name before the failure, condition and command words, a skill name before the learnt word
    // (the gaps are narrow spaces); so each reads on as the end of an English sentence.
    set(V::EnemyAppears, " appears!");
    set(V::FirstStrike, "You strike first!");
    set(V::EscapeSuccess, "The party escaped!");
    set(V::EscapeFailure, "Couldn't get away!");
    set(V::Victory, "Victory!");
    set(V::Defeat, "The party has fallen...");
    set(V::ExpGained, "EXP gained.");
    set(V::MoneyPrefix, "Found");
    set(V::MoneySuffix, "!");
    set(V::ItemFound, " found!");
    set(V::NormalAttack, " attacks!");
    set(V::CriticalOnEnemy, "A critical hit!");
    set(V::CriticalOnActor, "A painful blow!");
    set(V::EnemyDefends, " is on guard.");
    set(V::EnemyObserves, " watches closely.");
    set(V::EnemyCharges, " gathers strength.");
    set(V::EnemySelfDestruct, " explodes!");
    set(V::EnemyEscapes, " ran away.");
    set(V::EnemyTransforms, " changes shape!");
    set(V::EnemyDamaged, "damage!");
    set(V::EnemyUndamaged, " takes no damage.");
    set(V::ActorDamaged, "damage!");
    set(V::ActorUndamaged, " takes no damage.");
    set(V::SkillFailure0, " is unaffected.");
    set(V::SkillFailure1, " was not affected.");
    set(V::SkillFailure2, " was missed!");
    set(V::SkillFailure3, " dodged!");
    set(V::ItemUsed, " is used.");
    set(V::Recovery, "restored!");
    set(V::ParameterRaised, "up!");
    set(V::ParameterLowered, "down!");
    set(V::AbsorbFromEnemy, "drained!");
    set(V::AbsorbFromActor, "drained!");
    set(V::ResistanceRaised, " resistance up.");
    set(V::ResistanceLowered, " resistance down.");
    set(V::LevelUp, "reached!");
    set(V::SkillLearned, " was learned!");
    set(V::Possessed, "Owned");
    set(V::Equipped, "Equipped");
    set(V::MoneyUnit, "G");
    set(V::FightCommand, "Fight");
    set(V::AutoCommand, "Auto");
    set(V::EscapeCommand, "Run");
    set(V::AttackCommand, "Attack");
    set(V::DefendCommand, "Defend");
    set(V::ItemCommand, "Items");
    set(V::SkillCommand, "Skills");
    set(V::EquipCommand, "Equip");
    set(V::SaveCommand, "Save");
    set(V::EndGameCommand, "Quit");
    set(V::NewGame, "New Game");
    set(V::Continue, "Continue");
    set(V::Quit, "Shutdown");
    set(V::LevelLong, "Level");
    set(V::HpLong, "HP");
    set(V::SpLong, "SP");
    set(V::NormalStatus, "Normal");
    set(V::ExpShort, "E");
    set(V::LevelShort, "L");
    set(V::HpShort, "H");
    set(V::SpShort, "S");
    set(V::SpCost, "SP");
    set(V::Attack, "Attack");
    set(V::Defence, "Defence");
    set(V::Intelligence, "Mind");
    set(V::Agility, "Speed");
    set(V::WeaponSlot, "Weapon");
    set(V::ShieldSlot, "Shield");
    set(V::ArmourSlot, "Armour");
    set(V::HelmetSlot, "Helmet");
    set(V::AccessorySlot, "Other");
    set(V::SavePrompt, "Save to which file?");
    set(V::LoadPrompt, "Load which file?");
    set(V::SlotLabel, "File");
    set(V::EndGameQuestion, "End the game?");
    set(V::Yes, "Yes");
    set(V::No, "No");
    // Three sets of shop lines for three kinds of shopkeeper. Each column has the same role in all
    // three, such as greeting, buy, sell or leave, so a line may be reworded but not moved. A row
    // must be full, because an entry left out would be a null pointer passed to sj().
    const char* shop[3][TLcfVocabularyShop::kTextCount] = {
        {"Welcome! What'll it be?", "Anything else?", "Buy", "Sell", "Leave", "What would you like?", "How many?",
         "Thank you!", "What will you sell?", "How many?", "A fine deal!"},
        {"Step right up!", "More?", "Buy", "Sell", "Bye", "Pick something.", "How many?", "Sold!",
         "Show me your goods.", "How many?", "Thanks!"},
        {"Mm. Trade?", "More?", "Buy", "Sell", "Leave", "Which?", "How many?", "Done.", "Which?", "How many?", "Done."},
    };
    // The loop variable hides the set lambda above, so the lambda cannot be called inside this
    // loop.
    for (int set = 0; set < 3; ++set) {
        for (int t = 0; t < TLcfVocabularyShop::kTextCount; ++t) {
            v.Shops[static_cast<std::size_t>(set)].Texts[static_cast<std::size_t>(t)] = sj(shop[set][t]);
        }
    }
    // The first two texts go around the price, as in "A night is 20 for your party.", which is why
    // they carry the spaces on the inner side. The last two are the choices to accept and to
    // decline.
    const char* inn[2][TLcfVocabularyInn::kTextCount] = {
        {"A night is ", " for your party.", "Will you stay?", "Stay", "Leave"},
        {"Rest here for ", "?", "", "Yes", "No"},
    };
    for (int set = 0; set < 2; ++set) {
        for (int t = 0; t < TLcfVocabularyInn::kTextCount; ++t) {
            v.Inns[static_cast<std::size_t>(set)].Texts[static_cast<std::size_t>(t)] = sj(inn[set][t]);
        }
    }
}

// Sets name and volume only; the other fields keep their defaults. The name is the bare file name,
// without folder or extension.
void music(TLcfMusic& m, const char* name, int volume = 100)
{
    m.Name = name;
    m.Volume = volume;
}

// Like music() but a little quieter by default, so that effects do not drown the tune.
void sound(TLcfSound& s, const char* name, int volume = 90)
{
    s.Name = name;
    s.Volume = volume;
}

// Sets the graphics, starting party, standard music and sounds, and the party for battle tests.
// Each sound or tune is stored under its enumerator, so the order of these lines is free.
void fillSystem(TLcfDataBase& db)
{
    using S = TLcfSystem;
    TLcfSystem& s = db.System;
    // All three vehicles share one sheet, and the index picks the boat, the ship or the airship
    // from it.
    s.VehicleSheet = {Sheet::Vehicles, Sheet::Vehicles, Sheet::Vehicles};
    s.VehicleIndex = {0, 1, 2};
    s.TitlePicture = "Title";
    s.GameOverPicture = "GameOver";
    s.SystemGraphic = "Window";
    // Must equal the number of entries in Party on the next line. Borin and Kira are left out
    // because they join during the game.
    s.PartySize = 2;
    s.Party = {static_cast<int16_t>(Actor::Aren), static_cast<int16_t>(Actor::Lysa)};
    music(s.MusicSettings[S::TitleMusic], "Title");
    music(s.MusicSettings[S::BattleMusic], "Battle");
    music(s.MusicSettings[S::VictoryMusic], "Victory");
    music(s.MusicSettings[S::InnMusic], "Inn");
    music(s.MusicSettings[S::BoatMusic], "Boat");
    // The ship shares the boat's tune.
    music(s.MusicSettings[S::ShipMusic], "Boat");
    music(s.MusicSettings[S::AirshipMusic], "Airship");
    music(s.MusicSettings[S::GameOverMusic], "GameOver");
    sound(s.SoundSettings[S::CursorSound], "Cursor");
    sound(s.SoundSettings[S::DecisionSound], "Decide");
    sound(s.SoundSettings[S::CancelSound], "Cancel");
    sound(s.SoundSettings[S::BuzzerSound], "Buzzer");
    sound(s.SoundSettings[S::BattleStartSound], "BattleStart");
    sound(s.SoundSettings[S::EscapeSound], "Escape");
    sound(s.SoundSettings[S::EnemyAttackSound], "EnemyAttack");
    sound(s.SoundSettings[S::EnemyDamagedSound], "EnemyDamage");
    sound(s.SoundSettings[S::ActorDamagedSound], "ActorDamage");
    sound(s.SoundSettings[S::EvasionSound], "Miss");
    sound(s.SoundSettings[S::EnemyDefeatedSound], "EnemyDefeated");
    sound(s.SoundSettings[S::ItemUseSound], "ItemUse");
    // Transitions (numbers of the scene framework): fades for teleports, a shatter into battle.
    s.Transitions = {0, 0, 11, 0, 0, 0};
    // Used for trying out battles and independent of the starting party above, so changing one
    // does not affect the other.
    s.BattleTestBackdrop = "Grassland";
    s.BattleTestParty.Clear();
    // Actor, level and weapon for each member.
    const int party[][3] = {
        {Actor::Aren, 5, Item::BronzeSword}, {Actor::Lysa, 5, Item::OakStaff}, {Actor::Borin, 5, Item::IronSword}};
    for (const auto& member : party) {
        TLcfTestPlayerItem& t = s.BattleTestParty.Add();
        t.Actor = member[0];
        t.Level = member[1];
        // Slot 0 is the weapon. The other slots are not set, so the test party fights without the
        // shields and armour the actors start the game with.
        t.Equip[0] = static_cast<int16_t>(member[2]);
    }
}

// Names the switches and variables for whoever edits the data; the events themselves use the
// numbers.
void fillNames(TLcfDataBase& db)
{
    // Place n - 1 names switch n, so the list must follow the Switch constants. With kCount as the
    // size, one name too many will not compile, but one too few leaves a null pointer for the loop
    // to pass on.
    const char* switches[Switch::kCount] = {"Gate key given", "Town chest opened", "Cave chest opened",
                                            "Lever pulled",   "Guardian defeated", "Opening seen",
                                            "Cave entered",   "Cave collapsing",   "House chest opened",
                                            "Borin joined",   "Kira joined"};
    db.Switch.Clear();
    for (int n = 1; n <= Switch::kCount; ++n) {
        db.Switch.Item(n).Name = sj(switches[n - 1]);
    }
    // Ordered by the Variable constants, under the same rule as the switches.
    const char* variables[Variable::kCount] = {"Guess", "Secret number", "Games played", "Rumbles"};
    db.Variable.Clear();
    for (int n = 1; n <= Variable::kCount; ++n) {
        db.Variable.Item(n).Name = sj(variables[n - 1]);
    }
}

// Creates the scripts that several maps can share. Two of them run only when another event calls
// them; the third runs by itself while its switch is on.
void fillCommonEvents(TLcfDataBase& db)
{
    db.CommonEvent.Clear();
    TLcfCommonEventItem& trap = db.CommonEvent.Item(Common::TrapHurts);
    trap.Name = sj("Spike trap");
    trap.StartTrigger = TLcfCommonEventItem::CallOnly;
    // The sound, flash and shake come before the damage and the message. The message states the
    // loss in words, so the 8 in damageParty() and the 8 in the text must change together.
    trap.Script.Assign(Script()
                           .playSound("Trap")
                           .flashScreen(31, 4, 4, 24, 3, false)
                           .shakeScreen(4, 8, 3, false)
                           .damageParty(8)
                           .message({"Spikes shoot up from the floor!", "Every member loses 8 HP."})
                           .build());
    // The guardian beaten and the cave escaped: home by sea, in the opening movie's style, a few
    // words over the picture of the ship coming home, and back to the title.
    TLcfCommonEventItem& ending = db.CommonEvent.Item(Common::Ending);
    ending.Name = sj("Ending");
    ending.StartTrigger = TLcfCommonEventItem::CallOnly;
    // The screen is erased before the picture is put up and the movie played, so showScreen()
    // reveals the ship and not the cave. The face is removed and the message style changed for the
    // closing words, and the style is set back before the title returns.
    ending.Script.Assign(Script()
                             .face(Sheet::Faces, 1)
                             .message({"The guardian is gone and the cave", "is sealed. Let's go home, \\N[1]."})
                             .fadeOutMusic(1500)
                             .eraseScreen()
                             .showPicture(1, "Homecoming", 160, 120)
                             .playMovie("Opening", 0, 0, 320, 240)
                             .playMusic("Victory", 90)
                             .showScreen()
                             .noFace()
                             .messageStyle(1, 2, false)
                             .message({"And so the party sailed home", "to Norvale with the dawn."})
                             .message({"THE END", "", "Thank you for playing!"})
                             .fadeOutMusic(2000)
                             // The whole screen fades, not the picture alone: under the picture
                             // is the cave the party has just sailed away from.
                             .eraseScreen()
                             .erasePicture(1)
                             .messageStyle(0, 2)
                             .returnToTitle()
                             .build());
    TLcfCommonEventItem& rumble = db.CommonEvent.Item(Common::CaveRumble);
    rumble.Name = sj("Cave rumble");
    rumble.StartTrigger = TLcfCommonEventItem::Parallel;
    // The switch number below counts only with this set; without it the rumbling would not wait
    // for the cave to collapse.
    rumble.HasSwitchCondition = 1;
    rumble.ConditionSwitch = Switch::Collapse;
    // A parallel event starts over when it reaches its end, so this repeats until the switch goes
    // off. The wait spaces out the rumbles, and each round adds 1 to the variable, which thus
    // counts how many there have been.
    rumble.Script.Assign(Script()
                             .shakeScreen(3, 7, 10, false)
                             .playSound("Thunder", 60)
                             .variable(Variable::Rumbles, Script::Op::Add, 1)
                             .wait(30)
                             .build());
}

} // namespace

void fillWorldTables(TLcfDataBase& db)
{
    fillTerrain(db);
    fillChipSet(db);
    fillVocabulary(db);
    fillSystem(db);
    fillNames(db);
    fillCommonEvents(db);
}

// The defaults have to come first, because the fillers set only the fields that matter to the demo
// and rely on the rest being in place. The two groups after it write different tables, so either
// could go first.
void fillDatabase(TLcfDataBase& db)
{
    db.SetDefaults();
    fillBattleTables(db);
    fillWorldTables(db);
}

} // namespace demo
