/*
 * Paints the enemy pictures and the battle animation sheets from simple shapes on canvases of
 * their own. Each monster is layered from back to front, then outline() rings whatever has been
 * painted, so that call has to come last. The animation sheets take another path: one cell painter
 * runs ten times with a rising step and draws a later moment of the same effect each time. Index 0
 * counts as unpainted throughout.
 */
#include "kit/demo/Art.h"

#include "kit/demo/Colours.h"

#include <cstdlib>

namespace demo {

namespace {

// Outlines every painted shape of a picture in a dark colour, as the enemy pictures expect to
// stand out against any backdrop.
void outline(Canvas& c, std::uint8_t ink)
{
    // The tests read an untouched copy. On the canvas itself a freshly inked pixel would count as
    // painted for its right and lower neighbours, and the ink would spread across the empty area.
    const Canvas copy = c;
    for (int j = 0; j < c.height(); ++j) {
        for (int i = 0; i < c.width(); ++i) {
            // Just the four direct neighbours count, so the line is one pixel thick and leaves
            // diagonal corners open. At the borders this asks for positions one pixel outside the
            // picture, which at() has to accept.
            if (copy.at(i, j) == 0 &&
                (copy.at(i - 1, j) || copy.at(i + 1, j) || copy.at(i, j - 1) || copy.at(i, j + 1))) {
                c.set(i, j, ink);
            }
        }
    }
}

void eyes(Canvas& c, int x1, int x2, int y, int r, std::uint8_t iris)
{
    for (int x : {x1, x2}) {
        c.fillCircle(x, y, r, grey(15));
        // The iris has half the radius, rounded down (4 gives 2, 3 gives 1), and sits one pixel
        // low, which leaves more white above it.
        c.fillCircle(x, y + 1, r / 2, iris);
    }
}

Canvas slime()
{
    Canvas c(64, 48, masterPalette());
    c.fillEllipse(4, 10, 56, 38, tone(Ramp::Slime, 3));
    c.fillEllipse(8, 12, 44, 28, tone(Ramp::Slime, 4));
    c.fillEllipse(14, 14, 14, 8, tone(Ramp::Slime, 7));
    eyes(c, 24, 40, 28, 4, grey(1));
    c.hline(28, 38, 8, tone(Ramp::Slime, 1));
    outline(c, tone(Ramp::Slime, 0));
    return c;
}

Canvas bat()
{
    // The bat is mirrored about column 40: the x values of a left and right pair add up to 80, as
    // in 2 and 78 or 35 and 45. Move both sides together to keep it even.
    Canvas c(80, 48, masterPalette());
    c.fillTriangle(2, 8, 36, 16, 30, 40, tone(Ramp::ClothPurple, 2));
    c.fillTriangle(78, 8, 44, 16, 50, 40, tone(Ramp::ClothPurple, 2));
    for (int k = 0; k < 3; ++k) {
        c.line(6 + k * 9, 10 + k * 2, 30, 36, tone(Ramp::ClothPurple, 4));
        c.line(74 - k * 9, 10 + k * 2, 50, 36, tone(Ramp::ClothPurple, 4));
    }
    // The body follows the wings so that it hides their inner ends.
    c.fillEllipse(28, 12, 24, 28, tone(Ramp::ClothPurple, 3));
    c.fillTriangle(30, 14, 32, 4, 36, 14, tone(Ramp::ClothPurple, 3));
    c.fillTriangle(44, 14, 48, 4, 50, 14, tone(Ramp::ClothPurple, 3));
    eyes(c, 35, 45, 22, 3, tone(Ramp::ClothRed, 5));
    c.set(37, 31, grey(15));
    c.set(43, 31, grey(15));
    outline(c, grey(1));
    return c;
}

Canvas wolf()
{
    Canvas c(96, 64, masterPalette());
    c.fillEllipse(20, 20, 60, 30, tone(Ramp::Stone, 3));
    c.fillEllipse(24, 22, 44, 14, tone(Ramp::Stone, 5));
    for (int x : {26, 38, 60, 70}) {
        c.fillRect(x, 40, 7, 22, tone(Ramp::Stone, 3));
        // The paws are one pixel wider than the legs and so stick out at the right.
        c.fillRect(x, 58, 8, 4, tone(Ramp::Stone, 1));
    }
    c.fillTriangle(76, 26, 94, 10, 88, 30, tone(Ramp::Stone, 4)); // tail
    // The head overlaps the front of the body and has to come after it; muzzle, ears and eye then
    // build on the head.
    c.fillEllipse(2, 10, 30, 24, tone(Ramp::Stone, 4));
    c.fillTriangle(0, 24, 6, 18, 14, 30, tone(Ramp::Stone, 4));
    c.fillTriangle(12, 12, 16, 0, 22, 12, tone(Ramp::Stone, 3));
    c.fillTriangle(20, 12, 26, 1, 30, 14, tone(Ramp::Stone, 3));
    c.fillCircle(12, 18, 2, tone(Ramp::Gold, 6));
    c.set(12, 18, grey(1));
    c.line(2, 28, 10, 30, grey(15));
    outline(c, grey(1));
    return c;
}

Canvas ghost()
{
    Canvas c(64, 80, masterPalette());
    c.fillEllipse(8, 4, 48, 50, tone(Ramp::Ice, 6));
    c.fillRect(8, 28, 48, 36, tone(Ramp::Ice, 6));
    for (int k = 0; k < 4; ++k) {
        // Four points of 12 columns each fill the 48 columns of the robe exactly. The notches
        // between them stay unpainted, so the outline follows the ragged hem.
        c.fillTriangle(8 + k * 12, 64, 14 + k * 12, 76, 20 + k * 12, 64, tone(Ramp::Ice, 6));
    }
    c.fillEllipse(14, 8, 18, 20, grey(15));
    c.fillEllipse(20, 24, 8, 12, tone(Ramp::Deep, 1));
    c.fillEllipse(36, 24, 8, 12, tone(Ramp::Deep, 1));
    c.fillEllipse(26, 42, 12, 10, tone(Ramp::Deep, 2));
    c.fillTriangle(0, 36, 10, 30, 10, 44, tone(Ramp::Ice, 5));
    c.fillTriangle(64, 36, 54, 30, 54, 44, tone(Ramp::Ice, 5));
    outline(c, tone(Ramp::Ice, 2));
    return c;
}

Canvas golem()
{
    Canvas c(96, 112, masterPalette());
    c.fillRect(28, 30, 40, 44, tone(Ramp::Stone, 4));
    c.fillRect(32, 34, 18, 16, tone(Ramp::Stone, 6));
    c.fillRect(34, 8, 28, 24, tone(Ramp::Stone, 3));
    c.fillRect(40, 16, 5, 4, tone(Ramp::Crystal, 6));
    c.fillRect(52, 16, 5, 4, tone(Ramp::Crystal, 6));
    // The left arm ends at column 25 and the trunk starts at 28. The outline later inks both
    // columns of that gap, which gives a dark seam at the shoulder; the right arm leaves the same
    // gap at 68 and 69.
    c.fillRect(8, 32, 18, 44, tone(Ramp::Stone, 3));
    c.fillRect(70, 32, 18, 44, tone(Ramp::Stone, 3));
    c.fillRect(6, 72, 22, 14, tone(Ramp::Stone, 2));
    c.fillRect(68, 72, 22, 14, tone(Ramp::Stone, 2));
    c.fillRect(30, 74, 14, 30, tone(Ramp::Stone, 3));
    c.fillRect(52, 74, 14, 30, tone(Ramp::Stone, 3));
    c.fillRect(26, 100, 20, 10, tone(Ramp::Stone, 2));
    c.fillRect(50, 100, 20, 10, tone(Ramp::Stone, 2));
    c.line(30, 40, 60, 60, tone(Ramp::Stone, 1));
    c.line(60, 36, 46, 70, tone(Ramp::Stone, 1));
    c.fillCircle(48, 52, 5, tone(Ramp::Crystal, 5));
    outline(c, grey(1));
    return c;
}

Canvas dragon()
{
    Canvas c(160, 128, masterPalette());
    c.fillTriangle(60, 40, 140, 0, 120, 60, tone(Ramp::ClothRed, 2)); // wing
    c.fillTriangle(50, 44, 10, 0, 30, 60, tone(Ramp::ClothRed, 2));
    // The body covers the roots of the wings, which is why those are painted first.
    c.fillEllipse(40, 50, 80, 56, tone(Ramp::ClothRed, 4));
    c.fillEllipse(54, 64, 44, 34, tone(Ramp::Gold, 5)); // belly
    for (int k = 0; k < 4; ++k) {
        c.hline(58, 70 + k * 7, 36, tone(Ramp::Gold, 3));
    }
    c.fillTriangle(110, 90, 158, 120, 112, 104, tone(Ramp::ClothRed, 3)); // tail
    c.fillRect(50, 96, 16, 24, tone(Ramp::ClothRed, 3));
    c.fillRect(90, 96, 16, 24, tone(Ramp::ClothRed, 3));
    c.fillEllipse(56, 14, 40, 32, tone(Ramp::ClothRed, 4)); // head
    c.fillEllipse(44, 26, 24, 16, tone(Ramp::ClothRed, 5));
    c.fillTriangle(62, 16, 58, 0, 70, 14, tone(Ramp::Gold, 6));
    c.fillTriangle(84, 14, 90, 0, 92, 18, tone(Ramp::Gold, 6));
    c.fillCircle(70, 26, 3, tone(Ramp::Gold, 7));
    c.set(70, 26, grey(1));
    c.hline(46, 38, 16, tone(Ramp::ClothRed, 1));
    // The teeth hang from the mouth line at row 38, so their top edge must move with it.
    c.fillTriangle(48, 38, 50, 44, 52, 38, grey(15));
    c.fillTriangle(56, 38, 58, 44, 60, 38, grey(15));
    outline(c, grey(1));
    return c;
}

// Battle animation patterns of 96 x 96, five to a row.
void slashCell(Canvas& c, int ox, int oy, int step)
{
    // A bright blade stroke that grows across the cell, then a second one crossing it.
    auto stroke = [&](int x0, int y0, int x1, int y1) {
        // Seven parallel lines, shifted sideways by -3 to 3, make the blade. The ink depends on
        // the distance from the middle one: white at the centre, then paler and darker blues
        // outwards.
        for (int t = -3; t <= 3; ++t) {
            const int a = t < 0 ? -t : t;
            const std::uint8_t ink = a == 0   ? grey(15)
                                     : a == 1 ? tone(Ramp::Ice, 7)
                                     : a == 2 ? tone(Ramp::Ice, 6)
                                              : tone(Ramp::Sky, 5);
            c.line(x0 + t, y0, x1 + t, y1, ink);
        }
    };
    // The length grows by 8 a step, from 10 at step 0 to 74 at step 8. Step 9 would give 82 and is
    // held at 80, so the stroke ends at 88 in its cell.
    const int len = 10 + step * 8;
    stroke(ox + 8, oy + 8, ox + 8 + (len > 80 ? 80 : len), oy + 8 + (len > 80 ? 80 : len));
    if (step > 4) {
        // The second stroke starts at step 5 with 16 pixels and reaches the full 80 at step 9,
        // just as the animation ends.
        const int back = (step - 4) * 16;
        stroke(ox + 88, oy + 8, ox + 88 - back, oy + 8 + back);
    }
}

void fireCell(Canvas& c, int ox, int oy, int step)
{
    const int h = 20 + step * 7;
    for (int f = 0; f < 5; ++f) {
        const int x = ox + 18 + f * 14 + (noise(f, step, 3) / 64) - 2;
        // The middle flame is the tallest and each place further out costs 10 rows. At step 0 the
        // outer two have 20 - 20 = 0 rows plus a little noise, so they may be skipped below as too
        // small to draw.
        const int hh = h - std::abs(f - 2) * 10 + noise(f, step, 4) / 32;
        if (hh <= 4) {
            continue;
        }
        c.fillEllipse(x - 8, oy + 92 - hh, 16, hh, tone(Ramp::Lava, 4));
        // The inner flames are two thirds and one third as high but stand on the same base, row 92
        // of the cell.
        c.fillEllipse(x - 5, oy + 92 - hh * 2 / 3, 10, hh * 2 / 3, tone(Ramp::Gold, 6));
        c.fillEllipse(x - 2, oy + 92 - hh / 3, 4, hh / 3, tone(Ramp::Gold, 7));
    }
}

void sparkleCell(Canvas& c, int ox, int oy, int step)
{
    for (int s = 0; s < 6; ++s) {
        const int r = 6 + step * 4;
        static constexpr int kDir[6][2] = {{0, -10}, {9, -5}, {9, 5}, {0, 10}, {-9, 5}, {-9, -5}};
        // Multiplying before dividing keeps the small steps: at step 0 the radius is 6 and a 10
        // becomes 5 pixels, at step 9 it is 42 and a 10 becomes 35.
        const int x = ox + 48 + kDir[s][0] * r / 12, y = oy + 48 + kDir[s][1] * r / 12;
        // The arms are longest, 5 pixels, at steps 3 to 5 and shrink to 3 at both ends.
        const int size = 5 - std::abs(step - 4) / 2;
        c.hline(x - size, y, size * 2 + 1, tone(Ramp::Crystal, 7));
        c.vline(x, y - size, size * 2 + 1, tone(Ramp::Crystal, 7));
        c.set(x, y, grey(15));
    }
    // The core swells and fades: its radius runs 0, 2, 4, 6, 8 and then 8, 6, 4, 2, 0.
    c.fillCircle(ox + 48, oy + 48, step < 5 ? step * 2 : 18 - step * 2, tone(Ramp::Ice, 7));
}

} // namespace

Canvas paintMonster(int kind)
{
    switch (kind) {
    case 0:
        return slime();
    case 1:
        return bat();
    case 2:
        return wolf();
    case 3:
        return ghost();
    case 4:
        return golem();
    // Any kind outside 0 to 4 gives the dragon, so a wrong number still yields a picture.
    default:
        return dragon();
    }
}

Canvas paintBattleSheet(int kind)
{
    Canvas c(480, 192, masterPalette());
    for (int p = 0; p < 10; ++p) {
        // Five cells to a row: pattern 7 lands at x 192, y 96. The cell painters do not clip to
        // their cell, so their shapes have to fit into 96 x 96.
        const int x = 96 * (p % 5), y = 96 * (p / 5);
        switch (kind) {
        case 0:
            slashCell(c, x, y, p);
            break;
        case 1:
            fireCell(c, x, y, p);
            break;
        default:
            sparkleCell(c, x, y, p);
            break;
        }
    }
    return c;
}

} // namespace demo
