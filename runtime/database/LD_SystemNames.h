#pragma once

#include "runtime/database/LD_System.h"

#include <array>

// The names the data dumps give the system's music, sound and transition settings, by their
// index (TLcfSystem::Music, Sound, Transition). The database's settings and the save data's
// overrides of them share these names.
inline constexpr std::array<const char*, TLcfSystem::kMusicCount> kSystemMusicNames{
    "titleMusic", "battleMusic", "victoryMusic", "innMusic", "boatMusic", "shipMusic", "airshipMusic", "gameOverMusic"};
inline constexpr std::array<const char*, TLcfSystem::kSoundCount> kSystemSoundNames{
    "cursorSound",      "decisionSound",     "cancelSound",       "buzzerSound",  "battleStartSound",   "escapeSound",
    "enemyAttackSound", "enemyDamagedSound", "actorDamagedSound", "evasionSound", "enemyDefeatedSound", "itemUseSound"};
inline constexpr std::array<const char*, TLcfSystem::kTransitionCount> kSystemTransitionNames{
    "teleportErase", "teleportShow", "battleStartErase", "battleStartShow", "battleEndErase", "battleEndShow"};
