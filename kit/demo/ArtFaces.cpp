/*
 * Paints a 192 x 192 sheet of sixteen portraits, 48 x 48 pixels each, from a table of looks.
 * paintFaces() makes the canvas and passes each table row to paintFace() along with the corner of
 * its cell. A portrait is built in layers from back to front, and later shapes paint over earlier
 * ones, so the order of the drawing calls decides what stays visible.
 */
#include "kit/demo/Art.h"

#include "kit/demo/Colours.h"

namespace demo {

namespace {

struct FaceLook {
    Ramp hair;
    // Also colours the irises and the hat, so a change here shows in more than the clothes.
    Ramp cloth;
    Ramp background;
    bool longHair;
    bool beard;
    bool hat;
    bool helmet;
};

// The faces in sheet order: 0 hero, 1 mage, 2 knight, 3 ranger (the party); 4 shop keeper,
// 5 inn keeper, 6 sage, 7 girl, 8 guard; 9 ... 15 more villagers.
constexpr FaceLook kFaces[16] = {
    {Ramp::HairBrown, Ramp::ClothBlue, Ramp::Sky, false, false, false, false},
    {Ramp::HairGold, Ramp::ClothPurple, Ramp::Dusk, true, false, true, false},
    {Ramp::HairDark, Ramp::Metal, Ramp::Stone, false, false, false, true},
    {Ramp::ClothRed, Ramp::ClothGreen, Ramp::Leaf, true, false, false, false},
    {Ramp::HairBrown, Ramp::ClothGreen, Ramp::Sand, false, true, false, false},
    {Ramp::ClothRed, Ramp::Flower, Ramp::Flower, true, false, false, false},
    {Ramp::Stone, Ramp::ClothBlue, Ramp::Crystal, false, true, true, false},
    {Ramp::HairGold, Ramp::Flower, Ramp::Gold, true, false, false, false},
    {Ramp::HairDark, Ramp::ClothRed, Ramp::Brick, false, false, false, true},
    {Ramp::HairDark, Ramp::Sand, Ramp::Moss, false, false, false, false},
    {Ramp::HairBrown, Ramp::Gold, Ramp::Water, true, false, false, false},
    {Ramp::Gold, Ramp::ClothPurple, Ramp::Ice, false, false, false, false},
    {Ramp::Stone, Ramp::Wood, Ramp::Dirt, false, true, false, false},
    {Ramp::HairGold, Ramp::ClothGreen, Ramp::Slime, false, false, false, false},
    {Ramp::HairDark, Ramp::ClothBlue, Ramp::Deep, true, false, false, false},
    {Ramp::ClothRed, Ramp::Metal, Ramp::Lava, false, false, false, true},
};

void paintFace(Canvas& c, int ox, int oy, const FaceLook& f, int n)
{
    for (int j = 0; j < 48; ++j) {
        for (int i = 0; i < 48; ++i) {
            c.set(ox + i, oy + j, ditherTone(f.background, 80 - j, i, j));
        }
    }
    // Shoulders and neck.
    c.fillEllipse(ox + 4, oy + 36, 40, 24, tone(f.cloth, 3));
    c.fillEllipse(ox + 8, oy + 37, 24, 8, tone(f.cloth, 5));
    c.fillRect(ox + 19, oy + 30, 10, 8, tone(Ramp::Skin, 3));
    // Long hair goes in before the head. It spans columns 9 to 38 and the head 11 to 36, so a
    // strip stays visible on both sides and below the chin.
    if (f.longHair) {
        c.fillEllipse(ox + 9, oy + 8, 30, 34, tone(f.hair, 2));
    }
    // Head with a soft light from the upper left.
    c.fillEllipse(ox + 11, oy + 8, 26, 28, tone(Ramp::Skin, 4));
    c.fillEllipse(ox + 14, oy + 11, 12, 12, tone(Ramp::Skin, 5));
    c.fillEllipse(ox + 11, oy + 6, 26, 12, tone(f.hair, 4));
    c.fillRect(ox + 11, oy + 12, 4, 10, tone(f.hair, 4));
    c.fillRect(ox + 33, oy + 12, 4, 10, tone(f.hair, 3));
    c.hline(ox + 16, oy + 8, 10, tone(f.hair, 6));
    // Eyes, brows, nose and mouth; the odd faces smile.
    for (int e : {18, 27}) {
        c.fillRect(ox + e, oy + 19, 4, 4, grey(15));
        c.fillRect(ox + e + 1, oy + 19, 2, 4, tone(f.cloth, 2));
        // The glint must follow the iris, which covers the same pixel.
        c.set(ox + e + 1, oy + 19, grey(15));
        c.hline(ox + e, oy + 17, 4, tone(f.hair, 2));
    }
    c.vline(ox + 24, oy + 23, 3, tone(Ramp::Skin, 2));
    if (n % 2) {
        c.hline(ox + 21, oy + 29, 6, tone(Ramp::ClothRed, 3));
        c.set(ox + 20, oy + 28, tone(Ramp::ClothRed, 3));
        c.set(ox + 27, oy + 28, tone(Ramp::ClothRed, 3));
    } else {
        c.hline(ox + 21, oy + 29, 6, tone(Ramp::ClothRed, 3));
    }
    // The beard fills rows 26 to 39 and hides the mouth at row 29, so a mouth line in a dark hair
    // tone is drawn again on top.
    if (f.beard) {
        c.fillEllipse(ox + 14, oy + 26, 20, 14, tone(f.hair, 5));
        c.hline(ox + 21, oy + 29, 6, tone(f.hair, 2));
    }
    if (f.hat) {
        c.fillTriangle(ox + 6, oy + 12, ox + 26, oy - 2, ox + 42, oy + 12, tone(f.cloth, 3));
        c.hline(ox + 5, oy + 12, 38, tone(f.cloth, 1));
        c.fillCircle(ox + 26, oy + 1, 2, tone(Ramp::Gold, 6));
    }
    if (f.helmet) {
        c.fillEllipse(ox + 9, oy + 3, 30, 16, tone(Ramp::Metal, 4));
        c.fillRect(ox + 9, oy + 11, 30, 3, tone(Ramp::Metal, 2));
        c.fillEllipse(ox + 14, oy + 5, 8, 4, tone(Ramp::Metal, 7));
    }
    // The frame comes last so that hair, clothes or hat cannot break its line inside the cell.
    c.frameRect(ox, oy, 48, 48, tone(f.background, 1));
}

} // namespace

Canvas paintFaces()
{
    Canvas c(192, 192, masterPalette());
    // Row order matters: the shoulders start at row 36 and are 24 high, so they run 12 rows past
    // their cell. The cell below is painted later and covers them with its own background.
    for (int n = 0; n < 16; ++n) {
        paintFace(c, 48 * (n % 4), 48 * (n / 4), kFaces[n], n);
    }
    return c;
}

} // namespace demo
