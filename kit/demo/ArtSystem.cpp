/*
 * Paints the 160 x 80 graphic that holds the parts of the user interface: window, cursors, icons,
 * timer digits, shadows and text colours. paintSystemGraphic() lays out the regions and calls a
 * small painter for each repeated part. The positions are fixed, so moving a region here means
 * moving it for whoever reads the sheet. Pixels left at index 0 are those the window or map should
 * show through.
 */
#include "kit/demo/Art.h"

#include "kit/demo/Colours.h"

#include <cstdlib>

namespace demo {

namespace {

// Text colours 0 ... 19, each a vertical gradient from light to its own shade.
struct TextColour {
    Ramp ramp;
    // When set, the swatch uses plain greys and ramp is ignored.
    bool greyRamp;
};

constexpr TextColour kTextColours[20] = {
    {Ramp::Stone, true},       // 0 normal: white
    {Ramp::Sky, false},        // 1 labels
    {Ramp::ClothGreen, false}, // 2 better
    {Ramp::Stone, false},      // 3 unavailable or worse
    {Ramp::Gold, false},       // 4 low HP or SP
    {Ramp::ClothRed, false},   // 5 HP 0
    {Ramp::Flower, false},     {Ramp::Ice, false},   {Ramp::Crystal, false},     {Ramp::Lava, false},
    {Ramp::Slime, false},      {Ramp::Sand, false},  {Ramp::Dusk, false},        {Ramp::Water, false},
    {Ramp::Leaf, false},       {Ramp::Brick, false}, {Ramp::ClothPurple, false}, {Ramp::Metal, false},
    {Ramp::HairGold, false},   {Ramp::Moss, false},
};

// Seven-segment style timer digits, 8 x 16.
void paintDigit(Canvas& c, int x, int y, int d)
{
    static constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // d indexes the table directly and must be 0 to 9.
    const unsigned char s = kSegments[d];
    const std::uint8_t on = grey(15), edge = grey(2);
    auto h = [&](int yy) { c.fillRect(x + 2, y + yy, 4, 2, on); };
    auto v = [&](int xx, int yy) { c.fillRect(x + xx, y + yy, 2, 5, on); };
    // Each bit lights one segment: 0x01, 0x40 and 0x08 the top, middle and bottom bars, 0x02 and
    // 0x04 the right side, 0x20 and 0x10 the left side, upper half first.
    if (s & 0x01)
        h(1);
    if (s & 0x02)
        v(6, 2);
    if (s & 0x04)
        v(6, 8);
    if (s & 0x08)
        h(13);
    if (s & 0x10)
        v(0, 8);
    if (s & 0x20)
        v(0, 2);
    if (s & 0x40)
        h(7);
    // Outline the lit segments for contrast over the map.
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 8; ++i) {
            // Writing in place works here because the test looks for the lit colour, not for any
            // paint, so a new edge pixel does not attract further ones. The limits on i and j keep
            // the test inside this digit; without them a lit neighbour digit would leave edge
            // pixels here.
            if (c.at(x + i, y + j) == 0 &&
                ((i > 0 && c.at(x + i - 1, y + j) == on) || (i < 7 && c.at(x + i + 1, y + j) == on) ||
                 (j > 0 && c.at(x + i, y + j - 1) == on) || (j < 15 && c.at(x + i, y + j + 1) == on))) {
                c.set(x + i, y + j, edge);
            }
        }
    }
}

void paintArrow(Canvas& c, int x, int y, bool up)
{
    for (int r = 0; r < 4; ++r) {
        // Row r is 2 + 2 * r wide, from the tip with 2 pixels to the base with 8. Pointing down
        // simply stacks the rows from the bottom up, and the base is the darker row in both cases.
        const int row = up ? y + 2 + r : y + 5 - r;
        c.hline(x + 8 - 1 - r, row, 2 + 2 * r, r == 3 ? grey(10) : grey(15));
    }
}

void paintCursor(Canvas& c, int ox, Ramp ramp)
{
    for (int j = 0; j < 32; ++j) {
        for (int i = 0; i < 32; ++i) {
            const bool border = i < 2 || j < 2 || i > 29 || j > 29;
            const bool corner = (i < 2 || i > 29) && (j < 2 || j > 29);
            if (corner) {
                // The four 2 x 2 corners stay unpainted, which rounds the cursor.
                continue;
            }
            if (border) {
                c.set(ox + i, j, (i == 0 || j == 0 || i == 31 || j == 31) ? tone(ramp, 7) : tone(ramp, 5));
            } else if (((i + j) & 1) == 0) {
                // Every other pixel: the window shows through the cursor.
                c.set(ox + i, j, tone(ramp, 3 + (j * 3) / 32));
            }
        }
    }
}

void paintIcon(Canvas& c, int x, int y, int n)
{
    switch (n) {
    case 0: // better: green up arrow
        c.fillTriangle(x + 1, y + 4, x + 4, y + 1, x + 7, y + 4, tone(Ramp::ClothGreen, 5));
        c.fillRect(x + 3, y + 4, 3, 3, tone(Ramp::ClothGreen, 5));
        break;
    case 1: // worse: red down arrow
        c.fillTriangle(x + 1, y + 4, x + 4, y + 7, x + 7, y + 4, tone(Ramp::ClothRed, 5));
        c.fillRect(x + 3, y + 1, 3, 3, tone(Ramp::ClothRed, 5));
        break;
    case 2: // same: an equals sign
        c.fillRect(x + 1, y + 2, 6, 1, grey(14));
        c.fillRect(x + 1, y + 5, 6, 1, grey(14));
        break;
    case 3: // equipped mark
        c.frameRect(x + 1, y + 1, 6, 6, tone(Ramp::Gold, 6));
        c.set(x + 3, y + 3, tone(Ramp::Gold, 6));
        c.set(x + 4, y + 4, tone(Ramp::Gold, 6));
        break;
    default: {
        static constexpr Ramp kGems[] = {Ramp::Crystal, Ramp::Ice, Ramp::Gold, Ramp::Flower, Ramp::Slime, Ramp::Lava};
        // Numbers from 4 up cycle through six gem colours, so 4 and 10 look alike. n must not be
        // negative, as the remainder would then index before the array.
        c.fillCircle(x + 3, y + 3, 2, tone(kGems[n % 6], 4));
        c.set(x + 2, y + 2, tone(kGems[n % 6], 7));
        break;
    }
    }
}

} // namespace

Canvas paintSystemGraphic()
{
    Canvas c(160, 80, masterPalette());
    // Window background: a deep blue dithered gradient.
    for (int j = 0; j < 32; ++j) {
        for (int i = 0; i < 32; ++i) {
            // The level rises from 40 in the top row to 74 in the bottom one.
            c.set(i, j, ditherTone(Ramp::Deep, 40 + j * 36 / 32, i, j));
        }
    }
    // Window frame: a light double line with rounded corners; the middle stays transparent.
    for (int j = 0; j < 32; ++j) {
        for (int i = 0; i < 32; ++i) {
            // dx and dy are the distances to the nearest side, so one rule serves all four edges.
            // The smaller one, d, picks the line: 0 is the dark rim, 1 white, 2 blue.
            const int dx = i < 16 ? i : 31 - i, dy = j < 16 ? j : 31 - j;
            const int d = dx < dy ? dx : dy;
            // Removes three pixels at each corner: the corner itself and its two direct
            // neighbours.
            const bool cornerCut = dx + dy < 2;
            if (cornerCut || d > 2) {
                continue;
            }
            c.set(32 + i, j, d == 0 ? grey(6) : d == 1 ? grey(15) : tone(Ramp::Sky, 6));
        }
    }
    // The arrows sit in the empty middle of the frame tile, clear of its three-pixel border.
    paintArrow(c, 40, 8, true);
    paintArrow(c, 40, 16, false);
    paintCursor(c, 64, Ramp::Sky);
    paintCursor(c, 96, Ramp::Gold);
    for (int n = 0; n < 16; ++n) {
        paintIcon(c, 128 + 8 * (n % 4), 8 * (n / 4), n);
    }
    // The menu background colour and the text shadow colour, read from one pixel each.
    c.fillRect(0, 32, 16, 16, tone(Ramp::Deep, 1));
    c.fillRect(16, 32, 16, 16, grey(1));
    for (int d = 0; d < 10; ++d) {
        // paintDigit() looks for index 0 around the segments, so this strip must still be blank
        // when the digits are painted.
        paintDigit(c, 32 + 8 * d, 32, d);
    }
    // Two dots in the cell after the 9 form the colon of the timer.
    c.fillRect(115, 36, 2, 2, grey(15));
    c.fillRect(115, 42, 2, 2, grey(15));
    // Vehicle shadow pieces.
    c.fillEllipse(130, 40, 12, 6, grey(2));
    c.fillEllipse(146, 40, 12, 6, grey(3));
    for (int col = 0; col < 20; ++col) {
        // Ten swatches to a row: colour 13 lies at x 48, y 64.
        const int x = 16 * (col % 10), y = 48 + 16 * (col / 10);
        for (int j = 0; j < 16; ++j) {
            for (int i = 0; i < 16; ++i) {
                // Four rows share a tone, from 7 at the top to 4 at the bottom. The grey swatch
                // goes from 15 down to 12, which it reaches in the last row alone.
                const int shade = 7 - (j * 4) / 16;
                const std::uint8_t v =
                    kTextColours[col].greyRamp ? grey(15 - j / 5) : tone(kTextColours[col].ramp, shade);
                c.set(x + i, y + j, v);
            }
        }
    }
    return c;
}

} // namespace demo
