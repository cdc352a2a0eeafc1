#pragma once

#include "runtime/database/LD_DataBase.h"

// The database the battle rules read. Battlers exist only while a database does (the main form
// creates the database before the game state); a missing one is a fault of the caller.
TLcfDataBase& BattleDataBase();

// Records by id, null when the database has none: ids from stored games or damaged databases
// read as the defaults of the rules, never as errors.
const TLcfStatusItem* FindCondition(int32_t id);
const TLcfAttribItem* FindAttribute(int32_t id);
const TLcfItemItem* FindItem(int32_t id);
const TLcfSkillItem* FindSkill(int32_t id);

// The record, or a record at its defaults when the database has none.
const TLcfStatusItem& ConditionOrDefault(int32_t id);
const TLcfAttribItem& AttributeOrDefault(int32_t id);

// value within low .. high (low wins when high < low), computed without overflow.
int32_t ClampWide(int64_t value, int32_t low, int32_t high);

// The party's item rule in the battle scene: medicine not kept for the map, switch items usable
// in battle, special items whose skill is a normal one or a switch skill usable in battle.
bool ItemUsableInBattle(const TLcfItemItem& item);
