// The big blocky words of the demo's pictures: every letter stands on its strokes where the
// letter has them, so GAME OVER reads as such.

#include "kit/demo/Art.h"
#include "kit/demo/Canvas.h"
#include "kit/demo/Colours.h"

#include <gtest/gtest.h>

namespace {

// The game-over picture writes GAME at (100, 28) and OVER at (100, 72), five pixels a dot, six
// dots from one letter to the next, each row of dots in its own shade of stone.
constexpr int kLeft = 100, kScale = 5, kAdvance = 6 * kScale;

bool dotLit(const demo::Canvas& c, int wordTop, int letter, int column, int row)
{
    const int x = kLeft + letter * kAdvance + column * kScale + kScale / 2;
    const int y = wordTop + row * kScale + kScale / 2;
    return c.at(x, y) == demo::tone(demo::Ramp::Stone, row < 3 ? 7 : row < 5 ? 6 : 5);
}

TEST(DemoArt, GameOverLettersHaveTheirUprightStrokes)
{
    struct Stroke {
        const char* what;
        int wordTop, letter, column, firstRow, lastRow;
    };
    const Stroke strokes[] = {
        {"A left", 28, 1, 0, 1, 6},  {"A right", 28, 1, 4, 1, 6}, {"M left", 28, 2, 0, 0, 6},
        {"M right", 28, 2, 4, 0, 6}, {"E left", 28, 3, 0, 0, 6},  {"O left", 72, 0, 0, 1, 5},
        {"O right", 72, 0, 4, 1, 5}, {"R left", 72, 3, 0, 0, 6},
    };
    const demo::Canvas c = demo::paintGameOver();
    for (const Stroke& s : strokes) {
        for (int row = s.firstRow; row <= s.lastRow; ++row) {
            EXPECT_TRUE(dotLit(c, s.wordTop, s.letter, s.column, row)) << s.what << ", row " << row;
        }
    }
    // The middle of the M: the point where its two diagonals meet, and nothing under it.
    EXPECT_TRUE(dotLit(c, 28, 2, 2, 2));
    EXPECT_FALSE(dotLit(c, 28, 2, 2, 4));
}

} // namespace
