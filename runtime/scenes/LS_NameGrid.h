#pragma once

#include "runtime/platform/CodePage.h"

#include <string>
#include <vector>

// The cells of the name-entry grid, in the game's code page: two pages of ten columns by nine
// rows, every cell a character except the page switch at column 6 and the finish entry at
// column 8 of the last row (entries begin with "<") and the two empty cells beside them.
//
// A Shift-JIS game gets hiragana and katakana. A game in a single-byte code page gets that code
// page's capital letters on the first page and its small letters on the second, in the same
// cells, as half-width characters; a game in a two-byte code page (Korean, Chinese) gets the
// Latin letters, half-width on the first page and full-width on the second, because a grid
// cannot offer the thousands of Hangul syllables or Chinese characters. Digits and marks fill
// each page up to the last row, so that only the two cells beside the entries are empty, as the
// cursor's movement expects.
namespace namegrid {

constexpr int kColumns = 10;
constexpr int kRows = 9;
constexpr int kCells = kColumns * kRows;
constexpr int kPageCell = 8 * kColumns + 6;
constexpr int kFinishCell = 8 * kColumns + 8;

// The page's cells (page 0 or 1) in the code page's bytes; an empty string is an empty cell.
const std::vector<std::string>& Page(CodePage code, int page);

} // namespace namegrid
