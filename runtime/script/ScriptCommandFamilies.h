#pragma once

#include "runtime/script/ScriptCommands.h"

// The registration function of every command family (see ScriptCommands.h). A new family
// declares its function here and adds its call to RegisterAllScriptCommands.

// End of script, branches and their block headers, labels, loops, calls, comments, waits.
void RegisterFlowCommands(TLcfScriptCommandTable& table);
// Messages, message options, face, choices, number input, key input.
void RegisterMessageCommands(TLcfScriptCommandTable& table);
// Switches, variables, timer, gold, items, party members.
void RegisterStateCommands(TLcfScriptCommandTable& table);
// Experience, levels, parameters, skills, equipment, HP, SP, conditions, recovery, damage,
// name, title, sprite, face.
void RegisterActorCommands(TLcfScriptCommandTable& table);
// System music, sounds, graphic and transitions; music, sounds and movies; permissions; save
// screen, menu, game over, return to title.
void RegisterSceneCommands(TLcfScriptCommandTable& table);
// Battle, shop, inn and name input.
void RegisterSceneEventCommands(TLcfScriptCommandTable& table);

// Transfers and positions, movement and move routes, the map's rules, teleports, and the
// screen's erase, show and pan.
void RegisterMapCommands(TLcfScriptCommandTable& table);
// Tint, flash, shake, weather, pictures and battle animations on the map.
void RegisterScreenCommands(TLcfScriptCommandTable& table);

// Enemy HP, SP and conditions, hidden enemies, backdrop, battle animation, the battle branch
// and the end of a battle (battle pages).
void RegisterBattleCommands(TLcfScriptCommandTable& table);

// Every family into one table.
void RegisterAllScriptCommands(TLcfScriptCommandTable& table);
