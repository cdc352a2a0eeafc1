/*
 * Paints the demo game's character sets from short figure descriptions. Each public function lists
 * up to eight figures, and paintCharSet gives each a block of 72 x 128. paintFigure fills the
 * block with twelve cells of 24 x 32, a row for each direction and a column for each frame, and
 * calls the painter for the figure's kind. A cell is painted on a small canvas of its own,
 * mirrored where needed, outlined and then copied to the sheet. Frame 1 is the middle pose, with
 * frames 0 and 2 to either side of it.
 */
#include "kit/demo/Art.h"

#include "kit/demo/Colours.h"

#include <vector>

namespace demo {

namespace {

// One walking figure of a character set: what it is and its colours.
struct Figure {
    // Boat, Ship and Airship have no case of their own in paintFigure but reach paintBoat through
    // its default, where the last branch draws the airship. A new kind without a case would
    // therefore come out as an airship.
    enum class Kind { Person, Slime, Ghost, Bat, Boat, Ship, Airship, Chest };
    Kind kind = Kind::Person;
    Ramp hair = Ramp::HairBrown;
    // Also colours the hat, and is the body colour of a slime. Ghosts, bats and vehicles have
    // fixed colours and ignore it.
    Ramp top = Ramp::ClothBlue;
    Ramp legs = Ramp::Wood;
    bool hat = false;      // a pointed hat (mages, the old sage)
    bool helmet = false;   // a metal helmet (the knight, the guard)
    bool apron = false;    // a white apron (shop and inn keepers)
    bool longHair = false; // hair to the shoulders
};

constexpr int kCellW = 24, kCellH = 32;
// The values are the row numbers on the sheet: Up starts at y 0 of the block, Right at 32, Down at
// 64 and Left at 96.
enum Dir { Up = 0, Right = 1, Down = 2, Left = 3 };

// Draws a person facing down, up or right; left is the mirror of right.
void paintPerson(Canvas& c, int ox, int oy, const Figure& f, int dir, int frame)
{
    // Frames 0, 1 and 2 give steps -1, 0 and 1. In the outer two the body also sinks by one pixel,
    // so top is oy + 4 instead of oy + 3.
    const int step = frame == 1 ? 0 : (frame == 0 ? -1 : 1);
    const int bob = frame == 1 ? 0 : 1;
    const int top = oy + 3 + bob;
    // Legs, swinging with the step.
    if (dir == Down || dir == Up) {
        // The legs are shortened by bob to make up for the lower body, so a standing foot keeps
        // its place: the shoe starts at top + 26 - bob, which is oy + 29 in every frame. The foot
        // that steps is lifted one pixel.
        c.fillRect(ox + 8, top + 21 + (step < 0 ? -1 : 0), 3, 6 - bob, tone(f.legs, 2));
        c.fillRect(ox + 13, top + 21 + (step > 0 ? -1 : 0), 3, 6 - bob, tone(f.legs, 2));
        c.fillRect(ox + 8, top + 26 - bob + (step < 0 ? -1 : 0), 3, 2, tone(Ramp::Wood, 1));
        c.fillRect(ox + 13, top + 26 - bob + (step > 0 ? -1 : 0), 3, 2, tone(Ramp::Wood, 1));
    } else {
        // From the side the legs pass each other: they stand at x 8 and 13 in frame 0, at 10 and
        // 11 in frame 1, and at 12 and 9 in frame 2.
        c.fillRect(ox + 10 + step * 2, top + 21, 3, 6 - bob, tone(f.legs, 2));
        c.fillRect(ox + 11 - step * 2, top + 21, 3, 6 - bob, tone(f.legs, 3));
        c.fillRect(ox + 10 + step * 2, top + 26 - bob, 4, 2, tone(Ramp::Wood, 1));
    }
    // Body and arms.
    c.fillRect(ox + 7, top + 13, 10, 9, tone(f.top, 4));
    c.hline(ox + 7, top + 13, 10, tone(f.top, 6));
    c.hline(ox + 7, top + 20, 10, tone(f.legs, 1));
    if (f.apron && dir != Up) {
        c.fillRect(ox + 9, top + 15, 6, 7, grey(15));
    }
    if (dir == Down || dir == Up) {
        // The arm opposite the lifted foot drops one pixel: with step 1 the foot at x 13 goes up
        // and the arm at x 5 goes down.
        c.fillRect(ox + 5, top + 14 + (step > 0 ? 1 : 0), 2, 7, tone(f.top, 3));
        c.fillRect(ox + 17, top + 14 + (step < 0 ? 1 : 0), 2, 7, tone(f.top, 3));
        c.fillRect(ox + 5, top + 20 + (step > 0 ? 1 : 0), 2, 2, tone(Ramp::Skin, 4));
        c.fillRect(ox + 17, top + 20 + (step < 0 ? 1 : 0), 2, 2, tone(Ramp::Skin, 4));
    } else {
        // The one visible arm moves with the rear leg, against the leg that has the shoe. It is
        // drawn after the body so that it lies on top.
        c.fillRect(ox + 11 - step * 2, top + 14, 3, 7, tone(f.top, 2));
        c.fillRect(ox + 11 - step * 2, top + 20, 3, 2, tone(Ramp::Skin, 4));
    }
    // Head.
    c.fillEllipse(ox + 6, top + 2, 12, 12, tone(Ramp::Skin, 4));
    c.fillEllipse(ox + 7, top + 3, 6, 5, tone(Ramp::Skin, 5));
    const std::uint8_t hair = tone(f.hair, 4), hairDark = tone(f.hair, 2);
    if (dir == Up) {
        // From behind, hair covers the head. It has the head's size but sits one pixel higher,
        // which leaves a little skin at the neck.
        c.fillEllipse(ox + 6, top + 1, 12, 12, hair);
        c.hline(ox + 8, top + 4, 8, tone(f.hair, 5));
    } else {
        c.fillEllipse(ox + 6, top + 1, 12, 6, hair);
        c.hline(ox + 8, top + 2, 6, tone(f.hair, 6));
        if (dir == Down) {
            c.fillRect(ox + 6, top + 4, 2, 5, hair);
            c.fillRect(ox + 16, top + 4, 2, 5, hair);
            c.fillRect(ox + 9, top + 8, 2, 2, grey(1));
            c.fillRect(ox + 13, top + 8, 2, 2, grey(1));
            c.set(ox + 9, top + 8, grey(15));
            c.set(ox + 13, top + 8, grey(15));
            c.hline(ox + 11, top + 11, 2, tone(Ramp::ClothRed, 3));
        } else {
            // Facing right, the hair hangs at the back of the head on the left, and one eye is
            // seen.
            c.fillRect(ox + 6, top + 4, 5, 6, hair);
            c.fillRect(ox + 14, top + 8, 2, 2, grey(1));
            c.set(ox + 17, top + 9, tone(Ramp::Skin, 3));
        }
    }
    if (f.longHair) {
        c.fillRect(ox + 6, top + 6, 2, 9, hairDark);
        c.fillRect(ox + 16, top + 6, 2, 9, hairDark);
        if (dir == Up) {
            // Seen from behind, this joins the two side strands into one fall of hair over the
            // back.
            c.fillRect(ox + 7, top + 10, 10, 5, hair);
        }
    }
    if (f.hat) {
        c.fillTriangle(ox + 5, top + 4, ox + 12, top - 4, ox + 19, top + 4, tone(f.top, 3));
        c.hline(ox + 4, top + 4, 16, tone(f.top, 2));
        c.set(ox + 12, top - 3, tone(Ramp::Gold, 6));
    }
    if (f.helmet) {
        c.fillEllipse(ox + 5, top, 14, 8, tone(Ramp::Metal, 4));
        c.hline(ox + 5, top + 5, 14, tone(Ramp::Metal, 2));
        c.set(ox + 8, top + 2, tone(Ramp::Metal, 7));
    }
}

void paintSlime(Canvas& c, int ox, int oy, int frame, Ramp body)
{
    // The slime gets flatter and wider, then taller and narrower: 20 x 12 in frame 0, 18 x 14 in
    // frame 1 and 17 x 15 in frame 2. Its top is worked out from the height, so the base stays at
    // oy + 30.
    const int squash = frame == 1 ? 0 : frame == 0 ? 2 : -1;
    const int h = 14 - squash, w = 18 + squash;
    c.fillEllipse(ox + 12 - w / 2, oy + 30 - h, w, h, tone(body, 3));
    c.fillEllipse(ox + 12 - w / 2 + 2, oy + 31 - h, w - 6, h - 5, tone(body, 5));
    c.fillRect(ox + 9, oy + 30 - h / 2, 2, 3, grey(1));
    c.fillRect(ox + 14, oy + 30 - h / 2, 2, 3, grey(1));
    c.set(ox + 9, oy + 29 - h + 3, grey(15));
}

void paintGhost(Canvas& c, int ox, int oy, int dir, int frame)
{
    // The ghost floats one pixel higher in each frame: y is oy + 6, then oy + 5, then oy + 4.
    const int lift = frame == 1 ? 1 : frame == 0 ? 0 : 2;
    const int y = oy + 6 - lift;
    c.fillEllipse(ox + 5, y, 14, 16, tone(Ramp::Ice, 6));
    c.fillRect(ox + 5, y + 8, 14, 12, tone(Ramp::Ice, 6));
    for (int i = 0; i < 14; ++i) {
        // Makes a ragged hem of tufts three columns wide with gaps of three between. Frame 0 fills
        // columns 3 to 5 and 9 to 11, and each later frame moves the pattern one column to the
        // left.
        if (((i + frame) / 3) & 1) {
            c.set(ox + 5 + i, y + 20, tone(Ramp::Ice, 6));
            c.set(ox + 5 + i, y + 21, tone(Ramp::Ice, 5));
        }
    }
    c.fillEllipse(ox + 7, y + 2, 5, 6, grey(15));
    if (dir != Up) {
        // The face is moved two pixels towards the side the ghost looks to, Left included. This is
        // why paintFigure passes the real direction and does not mirror a ghost: a mirrored cell
        // would turn the face back to the wrong side.
        const int shift = dir == Right ? 2 : dir == Left ? -2 : 0;
        c.fillRect(ox + 9 + shift, y + 6, 2, 3, tone(Ramp::Deep, 1));
        c.fillRect(ox + 14 + shift, y + 6, 2, 3, tone(Ramp::Deep, 1));
        c.fillEllipse(ox + 10 + shift, y + 11, 4, 3, tone(Ramp::Deep, 2));
    }
}

void paintBat(Canvas& c, int ox, int oy, int frame)
{
    // Only the outer tips of the wings move, to three pixels above y, level with it, or three
    // below. The other corners stay fixed at the body.
    const int wing = frame == 1 ? 0 : frame == 0 ? -3 : 3;
    const int y = oy + 12;
    c.fillTriangle(ox + 1, y + wing, ox + 10, y + 3, ox + 9, y + 9, tone(Ramp::ClothPurple, 2));
    c.fillTriangle(ox + 23, y + wing, ox + 14, y + 3, ox + 15, y + 9, tone(Ramp::ClothPurple, 2));
    c.fillEllipse(ox + 8, y + 1, 8, 10, tone(Ramp::ClothPurple, 3));
    c.set(ox + 10, y + 4, tone(Ramp::ClothRed, 6));
    c.set(ox + 13, y + 4, tone(Ramp::ClothRed, 6));
}

void paintBoat(Canvas& c, int ox, int oy, int dir, const Figure& f)
{
    // Left is covered here too, but paintFigure asks for Right and mirrors the cell. Up and Down
    // share one picture, and the airship looks the same for every direction drawn.
    const bool side = dir == Left || dir == Right;
    if (f.kind == Figure::Kind::Boat) {
        if (side) {
            c.fillRect(ox + 1, oy + 20, 22, 6, tone(Ramp::Wood, 3));
            c.hline(ox + 1, oy + 20, 22, tone(Ramp::Wood, 6));
            c.fillTriangle(ox + 17, oy + 26, ox + 23, oy + 20, ox + 23, oy + 26, tone(Ramp::Wood, 2));
            c.line(ox + 4, oy + 21, ox + 8, oy + 16, tone(Ramp::Wood, 2)); // an oar
        } else {
            c.fillEllipse(ox + 5, oy + 12, 14, 18, tone(Ramp::Wood, 3));
            c.fillEllipse(ox + 7, oy + 14, 10, 14, tone(Ramp::Wood, 5));
            c.hline(ox + 7, oy + 21, 10, tone(Ramp::Wood, 2));
        }
        return;
    }
    if (f.kind == Figure::Kind::Ship) {
        if (side) {
            c.fillRect(ox, oy + 22, 24, 7, tone(Ramp::Wood, 2));
            c.fillTriangle(ox + 18, oy + 29, ox + 24, oy + 22, ox + 23, oy + 29, tone(Ramp::Wood, 1));
        } else {
            c.fillEllipse(ox + 3, oy + 16, 18, 15, tone(Ramp::Wood, 2));
        }
        // The mast comes before the sail, which hides its middle and leaves the ends showing above
        // and below.
        c.vline(ox + 11, oy + 2, 21, tone(Ramp::Wood, 1));
        c.fillRect(ox + 4, oy + 4, 15, 13, grey(14));
        c.frameRect(ox + 4, oy + 4, 15, 13, grey(10));
        c.fillRect(ox + 8, oy + 8, 7, 5, tone(Ramp::ClothRed, 4));
        return;
    }
    // Airship: a balloon with a gondola and turning propellers.
    c.fillEllipse(ox + 1, oy + 1, 22, 16, tone(Ramp::ClothRed, 3));
    c.fillEllipse(ox + 4, oy + 2, 12, 8, tone(Ramp::ClothRed, 5));
    c.hline(ox + 1, oy + 9, 22, tone(Ramp::Gold, 5));
    c.vline(ox + 6, oy + 15, 5, grey(4));
    c.vline(ox + 17, oy + 15, 5, grey(4));
    c.fillRect(ox + 5, oy + 20, 14, 6, tone(Ramp::Wood, 3));
    c.hline(ox + 5, oy + 20, 14, tone(Ramp::Wood, 6));
    (void)dir;
}

// Walks a figure's twelve cells: four directions down, three frames across.
void paintFigure(Canvas& c, int ox, int oy, const Figure& f)
{
    for (int dir = 0; dir < 4; ++dir) {
        for (int frame = 0; frame < 3; ++frame) {
            const int x = ox + kCellW * frame, y = oy + kCellH * dir;
            // With a canvas for each cell, the outline below sees only this cell's pixels and not
            // those of its neighbours on the sheet.
            Canvas cell(kCellW, kCellH, c.palette());
            const int drawDir = dir == Left ? Right : dir;
            switch (f.kind) {
            case Figure::Kind::Person:
                paintPerson(cell, 0, 0, f, drawDir, frame);
                break;
            case Figure::Kind::Slime:
                paintSlime(cell, 0, 0, frame, f.top);
                break;
            case Figure::Kind::Ghost:
                paintGhost(cell, 0, 0, dir, frame);
                break;
            case Figure::Kind::Bat:
                paintBat(cell, 0, 0, frame);
                break;
            case Figure::Kind::Chest:
                break;
            default:
                // Vehicles rock by one pixel, sitting lower in the two outer frames.
                paintBoat(cell, 0, frame == 1 ? 0 : 1, drawDir, f);
                break;
            }
            if (dir == Left && f.kind != Figure::Kind::Ghost) {
                cell.mirrorBlock(0, 0, kCellW, kCellH);
            }
            // A dark outline keeps the figures readable on every ground.
            Canvas outlined = cell;
            // Reads from cell but writes to outlined. On a single canvas a fresh outline pixel
            // would count as part of the figure for the next one, and the dark would spread. Only
            // the four direct neighbours count: a lone pixel at (5, 5) darkens (4, 5), (6, 5), (5,
            // 4) and (5, 6), but not (4, 4).
            for (int j = 0; j < kCellH; ++j) {
                for (int i = 0; i < kCellW; ++i) {
                    if (cell.at(i, j) == 0 &&
                        (cell.at(i - 1, j) || cell.at(i + 1, j) || cell.at(i, j - 1) || cell.at(i, j + 1))) {
                        outlined.set(i, j, grey(1));
                    }
                }
            }
            c.blit(outlined, 0, 0, kCellW, kCellH, x, y);
        }
    }
}

Figure person(Ramp hair, Ramp top, Ramp legs)
{
    Figure f;
    f.hair = hair;
    f.top = top;
    f.legs = legs;
    return f;
}

// The body colour is kept in top, where paintFigure takes it for slimes.
Figure creature(Figure::Kind kind, Ramp body = Ramp::Slime)
{
    Figure f;
    f.kind = kind;
    f.top = body;
    return f;
}

Canvas paintCharSet(const std::vector<Figure>& figures)
{
    Canvas c(288, 256, masterPalette());
    // A figure's place in the list is its place on the sheet, four to a row: number 5 goes to x
    // 72, y 128. Figures past the eighth are left out, and a shorter list leaves the remaining
    // blocks unpainted.
    for (std::size_t n = 0; n < figures.size() && n < 8; ++n) {
        paintFigure(c, 72 * static_cast<int>(n % 4), 128 * static_cast<int>(n / 4), figures[n]);
    }
    return c;
}

} // namespace

Canvas paintHeroes()
{
    Figure hero = person(Ramp::HairBrown, Ramp::ClothBlue, Ramp::Wood);
    Figure mage = person(Ramp::HairGold, Ramp::ClothPurple, Ramp::ClothPurple);
    mage.hat = true;
    mage.longHair = true;
    Figure knight = person(Ramp::HairDark, Ramp::Metal, Ramp::Stone);
    knight.helmet = true;
    Figure ranger = person(Ramp::ClothRed, Ramp::ClothGreen, Ramp::Wood);
    ranger.longHair = true;
    return paintCharSet({hero, mage, knight, ranger, person(Ramp::HairGold, Ramp::ClothRed, Ramp::Wood),
                         person(Ramp::HairDark, Ramp::Sand, Ramp::Dirt), person(Ramp::Stone, Ramp::Gold, Ramp::Wood),
                         person(Ramp::HairBrown, Ramp::Leaf, Ramp::Dirt)});
}

Canvas paintTownsfolk()
{
    Figure shop = person(Ramp::HairBrown, Ramp::ClothGreen, Ramp::Wood);
    shop.apron = true;
    // A ramp is only a range of colours, so a cloth ramp can serve as red hair.
    Figure inn = person(Ramp::ClothRed, Ramp::Flower, Ramp::Dusk);
    inn.apron = true;
    inn.longHair = true;
    Figure sage = person(Ramp::Stone, Ramp::ClothBlue, Ramp::ClothBlue);
    sage.hat = true;
    Figure girl = person(Ramp::HairGold, Ramp::Flower, Ramp::ClothRed);
    girl.longHair = true;
    Figure guard = person(Ramp::HairDark, Ramp::ClothRed, Ramp::Metal);
    guard.helmet = true;
    return paintCharSet({shop, inn, sage, girl, guard, person(Ramp::HairDark, Ramp::Sand, Ramp::Wood),
                         person(Ramp::HairBrown, Ramp::Gold, Ramp::ClothBlue),
                         person(Ramp::Gold, Ramp::ClothPurple, Ramp::Dirt)});
}

Canvas paintCreatures()
{
    // The stone guardian of the cave walks like a person, all in stone.
    Figure golem = person(Ramp::Stone, Ramp::Stone, Ramp::Stone);
    golem.helmet = true;
    // The slimes differ only in their body ramp. The two bats look the same, since paintBat takes
    // no colour.
    return paintCharSet({creature(Figure::Kind::Slime), creature(Figure::Kind::Slime, Ramp::Lava),
                         creature(Figure::Kind::Ghost), creature(Figure::Kind::Bat),
                         creature(Figure::Kind::Slime, Ramp::Crystal), creature(Figure::Kind::Slime, Ramp::Ice), golem,
                         creature(Figure::Kind::Bat)});
}

Canvas paintVehicles()
{
    // Only the first three blocks are filled. The ramp that creature sets by default has no effect
    // on vehicles.
    return paintCharSet({creature(Figure::Kind::Boat), creature(Figure::Kind::Ship), creature(Figure::Kind::Airship)});
}

} // namespace demo
