#pragma once

#include <string>

// A joint of the battle's lines ("は", "に", "の", "が", "を"), written for Shift-JIS games, in
// the game's code page: a Shift-JIS game keeps its bytes, and any other leaves the particle out
// (its players do not read Japanese grammar, even where the code page has kana), so that the
// game's own words read on after the name: "は", "の" and "に" become ": " ("Aren: Potion is
// used.", "Slime: 12 damage!"); "が" and "を", which stand before an amount's narrow gap, become
// nothing ("Aren: HP 30 restored!").
const std::string& Joint(const char* utf8);
