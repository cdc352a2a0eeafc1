#pragma once

#include <cstdint>

inline constexpr int32_t kMaxExperience = 999999;
// Levels are computed no higher than this: a database may ask for any maximum level, and each
// requirement takes a step per level.
inline constexpr int32_t kLevelLimit = 9999;

// The total experience an actor needs for a level, from the actor record's curve: base value,
// extra (percent of growth) and the correction added per level. 0 for levels up to 1; capped:
// a total above 999999 comes out as 1000000, a level no actor can reach.
int32_t ExperienceForLevel(int32_t level, int32_t base, int32_t extra, int32_t correction);
