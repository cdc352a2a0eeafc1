/*
 * Fills a database with a few distinctive values per table, so that loading and saving have
 * something to carry in each of them. Entries are reached through Item(number), and nested lists
 * such as troop pages, animation frames and shop texts are filled the same way down to their
 * innermost values. Nothing is cleared first, so the result is predictable only for a newly made
 * database.
 */
#pragma once

#include "runtime/database/LD_DataBase.h"

// A small database with values in every table, built through the classes (the database tests'
// fixture; the catalog benchmark measures loading it).
inline void FillSmallDataBase(TLcfDataBase& db)
{
    TLcfPlayerItem& actor = db.Player.Item(1);
    actor.Name = "\x83\x41\x83\x8B"; // Shift-JIS "アル"
    actor.InitialLevel = 3;
    actor.StatCurves[0] = 99;
    actor.InitialEquipment[0] = 2;
    actor.Learning.Item(1).Skill = 2;
    // The count is a field of its own and is set to match the three ranks below.
    actor.ConditionCount = 3;
    actor.ConditionRanks = {0, 2, 2}; // trailing defaults are dropped on save
    db.Player.Item(2).Name = "B";

    db.Skill.Item(2).SpCost = 5;
    db.Skill.Item(2).Sound.Name = "Heal";
    db.Skill.Item(2).Affects[0] = 1;

    db.Item.Item(1).ItemType = TLcfItemItem::Weapon;
    db.Item.Item(1).Bonus[0] = 7;
    db.Item.Item(1).ActorCount = 2;
    db.Item.Item(1).Actors = {1, 0};

    db.Monster.Item(1).Stats[0] = 250;
    db.Monster.Item(1).Actions.Item(2).Rating = 10;

    TLcfMonGroupItem& troop = db.MonGroup.Item(1);
    troop.Members.Item(1).X = 160;
    troop.Pages.Item(1).Trigger.Flags = TLcfBattleEventTrigger::TurnFlag;
    TLcfEventScriptLine line;
    line.Code = 10110;
    line.Text = "Hi";
    line.Parameters = {-1};
    // A new page has one end line; it is removed so that the message comes first, and a new one is
    // added after it.
    troop.Pages.Item(1).Script.Clear();
    troop.Pages.Item(1).Script.AddLine(line);
    troop.Pages.Item(1).Script.AddLine();

    // Negative, so the sign has to survive the file.
    db.Ground.Item(1).Damage = -2;
    db.Attrib.Item(1).Rates[0] = 250;
    db.Status.Item(1).Name = "KO";
    db.Status.Item(2).Color = 6;
    db.Animation.Item(1).Timings.Item(1).Frame = 3;
    db.Animation.Item(1).Frames.Item(1).Cells.Item(1).Transparency = 50;
    db.ChipSet.Item(1).Terrain[5] = 2;
    db.ChipSet.Item(1).Picture = "World";
    db.Vocabulary.Texts[TLcfVocabulary::MoneyUnit] = "G";
    db.Vocabulary.Shops[2].Texts[0] = "Welcome";
    db.Vocabulary.Inns[1].Texts[4] = "Rest";
    db.System.PartySize = 2;
    db.System.Party = {1, 2};
    db.System.MusicSettings[TLcfSystem::TitleMusic].Name = "Title";
    db.System.SoundSettings[TLcfSystem::CursorSound].Volume = 80;
    db.System.Transitions[TLcfSystem::BattleEndShow] = 20;
    db.System.BattleTestParty.Item(1).Equip[0] = 1;
    db.System.SaveCount = 17;
    db.Switch.Item(2).Name = "door";
    db.Variable.Item(1).Name = "gold";
    db.CommonEvent.Item(1).StartTrigger = TLcfCommonEventItem::Parallel;
    // Here the script's existing end line is turned into a command instead of being cleared, so
    // another end line has to follow.
    db.CommonEvent.Item(1).Script.EditLine(0).Code = 12010;
    db.CommonEvent.Item(1).Script.AddLine();
}
