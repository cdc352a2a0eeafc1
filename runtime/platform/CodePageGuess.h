#pragma once

#include "runtime/platform/CodePage.h"

#include <string>
#include <vector>

// The code page of a game whose setting names none, from its text (names, descriptions, terms):
// - Shift-JIS when any of it holds kana (every Japanese game; a stray byte that is no Shift-JIS
//   does not change that);
// - Windows-1251 when its letters are mostly Cyrillic small letters, valid there;
// - for text that is no Shift-JIS: 949 when its two-byte characters are nearly all Hangul; 950
//   or 936 when two-byte characters make up much of it (Big5 by its trail bytes below 0x80);
// - Windows-1250 when it holds letters only Central European languages have in that place
//   ("ł", "ą", "ż" after a Latin letter), valid there;
// - Shift-JIS when all of it is valid Shift-JIS and nothing in it looks Western;
// - Windows-1252 when it is valid there (the accented letters of Western languages either break
//   Shift-JIS or pair into two-byte characters standing between Latin letters, as "él" does in
//   "Amélie");
// - else Shift-JIS still.
CodePage GuessCodePage(const std::vector<std::string>& texts);
