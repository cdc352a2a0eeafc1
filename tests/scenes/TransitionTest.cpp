/*
 * Runs screen transitions between two synthetic pictures and compares the whole screen with a
 * formula that names the source of each pixel. Rig paints the pictures and starts the screen as a
 * copy of the old one, run takes a TLcfTransition through its steps, and mismatches checks the
 * outcome. The block types are also checked by counting fresh pixels after their first step, and
 * the cross-fade is checked on a single pixel through CrossFadeStep.
 */
#include "runtime/scenes/LS_Transition.h"

#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinTrig.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

constexpr int W = 320, H = 240;

// Two pictures whose every pixel tells where it came from; black is 0 in neither.
std::uint16_t oldValue(int x, int y)
{
    // Old values lie in 1 to 32000 and new ones in 32768 to 64767, so an old pixel can't pass for
    // a new one or for black. The far corner (319, 239) gives 1 + 90492 % 32000 = 26493.
    return static_cast<std::uint16_t>(1 + (x * 211 + y * 97) % 32000);
}
std::uint16_t newValue(int x, int y)
{
    return static_cast<std::uint16_t>(32768 + (x * 131 + y * 71) % 32000);
}

void paint(TVelinBoard& board, std::uint16_t (*value)(int, int))
{
    board.SetSize(W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            board.Row(y)[x] = value(x, y);
        }
    }
}

// Where a screen pixel's value comes from.
struct Source {
    // The coordinates are those in the source picture, not on the screen. For Black they stay 0
    // and are not read.
    enum Kind { Old, New, Black } kind;
    int x = 0, y = 0;
};
Source fromOld(int x, int y)
{
    return {Source::Old, x, y};
}
Source fromNew(int x, int y)
{
    return {Source::New, x, y};
}
constexpr Source black{Source::Black};

struct Rig {
    TVelinBoard oldPicture, newPicture, screen;
    Rig(bool showing)
    {
        paint(oldPicture, oldValue);
        if (showing) {
            paint(newPicture, newValue);
        } else {
            newPicture.SetSize(W, H); // erasing: the new picture is black
        }
        // The screen starts as the old picture, so a pixel that no step touches still counts as
        // old.
        screen.SetSize(W, H);
        screen.CopyBoard(0, 0, oldPicture, oldPicture.GetBounds());
    }

    // Steps 0 ... s for the types that build up, step s alone for the others.
    void run(
        int type, bool showing, int s, TLcfTransition::Random random = [](int) { return 0; },
        TPoint centre = {160, 120})
    {
        // Random gives 0 by default, which makes whatever the transition draws from it repeatable
        // from run to run.
        TLcfTransition t(type, showing, oldPicture, newPicture, centre, random);
        for (int i = TLcfTransition::Accumulates(type) ? 0 : s; i <= s; ++i) {
            t.Step(screen, i);
        }
    }

    // Counts the pixels that differ from the expectation (reports the first).
    int mismatches(const std::function<Source(int, int)>& expected)
    {
        int bad = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                Source s = expected(x, y);
                std::uint16_t want = s.kind == Source::Old   ? oldValue(s.x, s.y)
                                     : s.kind == Source::New ? newValue(s.x, s.y)
                                                             : 0;
                // The count goes up only on a wrong pixel, because && skips bad++ otherwise, and
                // its old value is 0 just once. So all mismatches are counted but one failure is
                // reported.
                if (screen.Row(y)[x] != want && bad++ == 0) {
                    ADD_FAILURE() << "first mismatch at (" << x << ", " << y << ")";
                }
            }
        }
        return bad;
    }
};

struct Case {
    int type;
    bool showing;
    int step;
    std::function<Source(int, int)> expected;
};

TEST(Transition, EveryKindAtItsStepsGivesTheExpectedPixels)
{
    auto rowIn = [](int y, int from, int count) { return y >= from && y < from + count; };
    // The scrolls, types 9 to 12, have moved a quarter of the screen at step 10: 60 of 240 rows or
    // 80 of 320 columns. Type 19 is already all new at step 0, and type 25 is still all old at
    // step 5.
    const Case cases[] = {
        {4, true, 10, [](int x, int y) { return y % 8 >= 5 ? fromNew(x, y) : fromOld(x, y); }},
        {4, false, 10, [](int x, int y) { return y % 8 <= 2 ? black : fromOld(x, y); }},
        {5, true, 2,
         [&](int x, int y) {
             // Bands of three rows close in from both ends and stay: by step 2 they are rows 0, 6
             // and 12 from the top and 237, 231 and 225 from the bottom, each with the two rows
             // after it.
             bool hit = false;
             for (int s = 0; s <= 2; ++s) {
                 hit = hit || rowIn(y, 6 * s, 3) || rowIn(y, 237 - 6 * s, 3);
             }
             return hit ? fromNew(x, y) : fromOld(x, y);
         }},
        {6, false, 1,
         [&](int x, int y) {
             // The same idea in columns of four: step 0 gives 0 ... 3 and 316 ... 319, step 1 adds
             // 8 ... 11 and 308 ... 311.
             bool hit = x < 4 || (x >= 8 && x < 12) || x >= 316 || (x >= 308 && x < 312);
             return hit ? black : fromOld(x, y);
         }},
        {7, true, 1,
         [&](int x, int y) {
             // The frame is uneven at step 1: six rows at the top against three at the bottom, and
             // eight columns on the left against four on the right.
             bool hit = y < 6 || rowIn(y, 237, 3) || x < 8 || (x >= 316);
             return hit ? fromNew(x, y) : fromOld(x, y);
         }},
        {8, true, 5,
         [](int x, int y) {
             // The rectangle grows by 8 columns and 6 rows a step about (160, 120), so step 5
             // makes it 40 x 30.
             bool inside = x >= 140 && x < 180 && y >= 105 && y < 135;
             return inside ? fromNew(x, y) : fromOld(x, y);
         }},
        {9, true, 10, [](int x, int y) { return y < 180 ? fromOld(x, y + 60) : fromNew(x, y - 180); }},
        {10, false, 10, [](int x, int y) { return y < 60 ? black : fromOld(x, y - 60); }},
        {11, true, 10, [](int x, int y) { return x < 240 ? fromOld(x + 80, y) : fromNew(x - 240, y); }},
        {12, true, 10, [](int x, int y) { return x < 80 ? fromNew(x + 240, y) : fromOld(x - 80, y); }},
        {13, true, 10,
         [](int x, int y) { return y < 30    ? fromNew(x, y + 90)
                                   : y < 210 ? fromOld(x, y)
                                             : fromNew(x, y - 90); }},
        {13, false, 10,
         [](int x, int y) { return y < 90    ? fromOld(x, y + 30)
                                   : y < 150 ? black
                                             : fromOld(x, y - 30); }},
        {14, true, 10,
         [](int x, int y) { return x < 40    ? fromNew(x + 120, y)
                                   : x < 280 ? fromOld(x, y)
                                             : fromNew(x - 120, y); }},
        {14, false, 10,
         [](int x, int y) { return x < 120   ? fromOld(x + 40, y)
                                   : x < 200 ? black
                                             : fromOld(x - 40, y); }},
        {15, true, 20,
         [](int x, int y) {
             // Halfway, an 80 x 60 piece of the new picture stands in each corner, taken from next
             // to the picture's centre: screen (0, 0) shows new (80, 60), and (319, 239) shows new
             // (239, 179).
             bool left = x < 80, right = x >= 240, top = y < 60, bottom = y >= 180;
             if ((left || right) && (top || bottom)) {
                 return fromNew(left ? x + 80 : x - 80, top ? y + 60 : y - 60);
             }
             return fromOld(x, y);
         }},
        {15, false, 20,
         [](int x, int y) {
             // Erasing moves the old picture's quarters outwards by the same 80 and 60, and the
             // cross they leave is black.
             bool left = x < 80, right = x >= 240, top = y < 60, bottom = y >= 180;
             if ((left || right) && (top || bottom)) {
                 return fromOld(left ? x + 80 : x - 80, top ? y + 60 : y - 60);
             }
             return black;
         }},
        // Zoom about the centre: a 160 x 120 rectangle at (80, 54) of the new picture.
        {16, true, 20, [](int x, int y) { return fromNew(80 + x / 2, 54 + y / 2); }},
        // Mosaic of 4-pixel blocks with phase 0: sources 4 x ((2 + x) div 4) - 2, clamped.
        {17, true, 37,
         [](int x, int y) {
             // Columns 0 and 1 give -2, which the clamp lifts to 0. Columns 2 ... 5 all read
             // column 2, and column 319 reads 318.
             auto at = [](int v, int high) { return std::clamp(4 * ((2 + v) / 4) - 2, 0, high); };
             return fromNew(at(x, 319), at(y, 239));
         }},
        {18, false, 9,
         [](int x, int y) {
             // The phase wraps at 256, so the wave repeats every 32 rows: rows 12 and 44 both have
             // phase 0. The cast cuts the shift towards zero.
             int c = static_cast<int>(20 * Sin256((160 + 8 * y) % 256));
             int sx = x + c;
             return sx >= 0 && sx < W ? fromOld(sx, y) : black;
         }},
        {19, true, 0, [](int x, int y) { return fromNew(x, y); }},
        {25, true, 5, [](int x, int y) { return fromOld(x, y); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + (c.showing ? " showing" : " erasing") + " step " +
                     std::to_string(c.step));
        // A new rig for each case, since a transition paints over the screen.
        Rig rig(c.showing);
        rig.run(c.type, c.showing, c.step);
        EXPECT_EQ(rig.mismatches(c.expected), 0);
    }
}

TEST(Transition, ZoomOutsideTheCentreFollowsThePlayer)
{
    Rig rig(false);
    // Erasing at step 20 about (40, 40): px = (40 x 40 + 160 x 20) div 60 = 80 and
    // py = (40 x 32 + 120 x 20) div 60 = 61 put the 160 x 120 rectangle of the old picture at
    // (clamp(80 + 80 - 160, 0, 160), clamp(61 - 120 + 60, 0, 120)) = (0, 1).
    rig.run(
        16, false, 20, [](int) { return 0; }, TPoint{40, 40});
    // The 160 x 120 rectangle is doubled in both directions, so screen (319, 239) comes from old
    // (159, 120).
    EXPECT_EQ(rig.mismatches([](int x, int y) { return fromOld(x / 2, 1 + y / 2); }), 0);
}

TEST(Transition, BlocksCoverTheScreenInFortySteps)
{
    for (int type : {1, 2, 3}) {
        SCOPED_TRACE(type);
        Rig first(true);
        first.run(type, true, 0);
        int fresh = 0;
        // These start at the opposite ends so that the first fresh pixel sets both.
        int lowest = H, highest = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                if (first.screen.Row(y)[x] == newValue(x, y)) {
                    ++fresh;
                    lowest = std::min(lowest, y);
                    highest = std::max(highest, y);
                }
            }
        }
        // A step places 120 blocks of 4 x 4 pixels. The screen holds 80 x 60 = 4800 blocks, which
        // takes 40 steps.
        EXPECT_EQ(fresh, 120 * 16);
        if (type == 2) {
            // With random 0 the first 120 places hold blocks 800 ... 919: rows 40 ... 47.
            EXPECT_EQ(lowest, 40);
            EXPECT_EQ(highest, 47);
        }
        if (type == 3) {
            // Type 3 begins with the bottom two rows of blocks when random is 0.
            EXPECT_EQ(lowest, 232);
            EXPECT_EQ(highest, 239);
        }
        Rig all(true);
        // A different random source changes the order of the blocks, but by step 39 none may be
        // left out or placed twice at another's expense.
        all.run(type, true, 39, [](int n) { return n / 3; });
        EXPECT_EQ(all.mismatches([](int x, int y) { return fromNew(x, y); }), 0);
    }
}

} // namespace

namespace {

TEST(Transition, CrossFadeMixesEachField)
{
    TVelinBoard a, b, screen;
    for (TVelinBoard* board : {&a, &b, &screen}) {
        board->SetSize(W, H);
    }
    // The two colours share no field, so each field of the mix comes from one picture alone.
    a.Row(3)[5] = 0xF800; // red 31
    b.Row(3)[5] = 0x07FF; // green 63, blue 31
    struct Case {
        int step;
        std::uint16_t pixel;
    };
    // h = 256 - trunc(6.4 s); red (31 h) div 256, green (63 (257 - h)) div 256, blue likewise.
    for (Case c : {Case{0, 0xF800}, Case{20, 0x7BEF}, Case{40, 0x07FF}, Case{1, 0xF020}}) {
        // At step 1, h is 250: red 31 x 250 / 256 = 30, green 63 x 7 / 256 = 1 and blue 0, hence
        // 0xF020. The 257 lets green and blue reach their full values at step 40, where h is 0.
        CrossFadeStep(screen, a, b, c.step);
        EXPECT_EQ(screen.Row(3)[5], c.pixel) << c.step;
    }
}

} // namespace
