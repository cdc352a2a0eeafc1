/*
 * Paints the full-screen pictures: title, game over, battle backdrops, a panorama and a few small
 * pictures. Each paint function fills its own canvas from the far background to the foreground and
 * returns it. The helpers supply the shared layers, namely skies, ridges, stars and big lettering.
 * Ridges fill down to the bottom edge, so the ground or sea must be painted after them. The
 * variety comes from noise() with fixed seeds, and changing a seed changes the shapes.
 */
#include "kit/demo/Art.h"

#include "kit/demo/Colours.h"
#include "kit/demo/Materials.h"

#include <cstdlib>
#include <string_view>

namespace demo {

namespace {

// A blocky 5 x 7 letter set for the big words of the title and game-over pictures.
const char* glyph(char ch)
{
    // A glyph is 35 characters, seven rows of five, read as row * 5 + column. A new letter must
    // have exactly that length, or paintWord() reads past its end or shears the rows. Letters not
    // listed give blanks of the same length and so appear as a gap.
    switch (ch) {
    case 'A':
        return " ### #   ##   #######   ##   ##   #";
    case 'E':
        return "######    #### #    #    #    #####";
    case 'G':
        return " ### #   ##    # ####   ##   # ### ";
    case 'L':
        return "#    #    #    #    #    #    #####";
    case 'M':
        return "#   ### ### # ##   ##   ##   ##   #";
    case 'N':
        return "#   ###  ## # ##  ###   ##   ##   #";
    case 'O':
        return " ### #   ##   ##   ##   ##   # ### ";
    case 'R':
        return "#### #   ##   ##### # #  #  # #   #";
    case 'V':
        return "#   ##   ##   ##   # # #  # #   #  ";
    default:
        return "                                   ";
    }
}

// Draws a word in the letter set, scale pixels per dot, with a drop shadow and a two-tone fill.
void paintWord(Canvas& c, std::string_view word, int x, int y, int scale, Ramp ramp)
{
    // The first pass lays down the shadows of the whole word and the second the letters. In a
    // single pass the shadow of one dot would darken dots that were already filled.
    for (int pass = 0; pass < 2; ++pass) {
        int cx = x;
        for (char ch : word) {
            const char* g = glyph(ch);
            for (int j = 0; j < 7; ++j) {
                for (int i = 0; i < 5; ++i) {
                    if (g[j * 5 + i] != '#') {
                        continue;
                    }
                    if (pass == 0) {
                        c.fillRect(cx + i * scale + 2, y + j * scale + 2, scale, scale, grey(1));
                    } else {
                        // The fill darkens downwards: rows 0 to 2 use tone 7, rows 3 and 4 tone 6,
                        // the last two tone 5.
                        c.fillRect(cx + i * scale, y + j * scale, scale, scale, tone(ramp, j < 3 ? 7 : j < 5 ? 6 : 5));
                        // A darker bottom line on each dot sets the dots apart like blocks.
                        c.hline(cx + i * scale, y + j * scale + scale - 1, scale, tone(ramp, 4));
                    }
                }
            }
            // Five dots for the letter and one for the gap: at scale 6 the next letter starts 36
            // pixels on.
            cx += 6 * scale;
        }
    }
}

void skyGradient(Canvas& c, int h, Ramp top, Ramp bottom, int x0 = 0, int w = -1)
{
    // A negative width, the default, stands for the full canvas width. A caller who gives x0 has
    // to give w too, or the loop runs past the right edge.
    if (w < 0) {
        w = c.width();
    }
    for (int j = 0; j < h; ++j) {
        for (int i = x0; i < x0 + w; ++i) {
            // t climbs from 0 to 15 over the h rows, and pixels whose bayer value lies below it
            // take the bottom ramp. The two ramps thus mix gradually without a visible line
            // between them. With h at 0 the loop does not run, so there is no division by zero.
            const int t = j * 16 / h;
            c.set(i, j,
                  bayer(i, j) < t ? ditherTone(bottom, 100 - j * 48 / h, i, j)
                                  : ditherTone(top, 40 + j * 60 / h, i, j));
        }
    }
}

// A mountain range: a height per column from a few summed waves.
void paintRidge(Canvas& c, int base, int amplitude, int seed, Ramp ramp, int shade)
{
    for (int i = 0; i < c.width(); ++i) {
        // Smooth hills: interpolate between control heights every 24 columns, plus a little
        // rockiness from a finer wave.
        const int t = i % 24;
        // The weights add up to 24, so the height meets each control value exactly. Column 30 has
        // t = 6 and takes 18 parts of control value 1 and 6 parts of value 2.
        const int a = (noise(i / 24, 0, seed) * (24 - t) + noise(i / 24 + 1, 0, seed) * t) / 24;
        const int u = i % 6;
        const int b = (noise(i / 6, 1, seed) * (6 - u) + noise(i / 6 + 1, 1, seed) * u) / 6 / 16;
        // Rows count downwards, so a larger height gives a smaller top. base is the lowest the
        // crest can sit, not its middle.
        const int top = base - (a * amplitude) / 255 - b;
        for (int j = top; j < c.height(); ++j) {
            // The crest pixel is two tones lighter, which lifts the ridge off whatever lies behind
            // it. shade + 2 must therefore still be a valid tone.
            c.set(i, j, (j == top) ? tone(ramp, shade + 2) : tone(ramp, shade));
        }
    }
}

void stars(Canvas& c, int h, int seed)
{
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < c.width(); ++i) {
            // Each pixel draws its own number, so the stars are single dots. Values above 252
            // become white and 250 to 252 pale blue.
            const int n = noise(i, j, seed);
            if (n > 252) {
                c.set(i, j, grey(15));
            } else if (n > 249) {
                c.set(i, j, tone(Ramp::Ice, 6));
            }
        }
    }
}

// Bilinear value noise on a grid of cell pixels that wraps after gw x gh cells, so a picture
// made from it repeats without a seam.
int smoothNoise(int x, int y, int cell, int gw, int gh, int seed)
{
    // The cell gives the grid corner and the remainder the position inside it. Both need x and y
    // of 0 or more, since a negative remainder would give negative weights.
    const int cx = x / cell, cy = y / cell, fx = x % cell, fy = y % cell;
    // The wrap happens here: the corner after the last cell is corner 0 again, so the right edge
    // blends into the left one.
    auto at = [&](int i, int j) { return noise(i % gw, j % gh, seed); };
    const int top = at(cx, cy) * (cell - fx) + at(cx + 1, cy) * fx;
    const int bottom = at(cx, cy + 1) * (cell - fx) + at(cx + 1, cy + 1) * fx;
    return (top * (cell - fy) + bottom * fy) / (cell * cell);
}

} // namespace

Canvas paintTitle()
{
    Canvas c(320, 240, masterPalette());
    skyGradient(c, 150, Ramp::Deep, Ramp::Dusk);
    stars(c, 80, 3);
    // The sun goes in after the stars and before the ridges, so it hides the first and can sink
    // behind the second.
    c.fillCircle(236, 92, 22, tone(Ramp::Gold, 6));
    c.fillCircle(236, 92, 18, tone(Ramp::Gold, 7));
    paintRidge(c, 140, 60, 7, Ramp::ClothPurple, 1);
    paintRidge(c, 156, 30, 9, Ramp::Leaf, 1);
    // The sea with the sun's path on it.
    for (int j = 156; j < 240; ++j) {
        for (int i = 0; i < 320; ++i) {
            // The light path is centred on column 236, like the sun, and widens towards the
            // viewer: less than 7 columns to each side at row 157, less than 48 at row 239. Glints
            // appear on odd rows only, in runs of three pixels.
            const bool glint = std::abs(i - 236) < (j - 150) / 2 + 4 && noise(i / 3, j, 5) > 150 && (j & 1);
            c.set(i, j, glint ? tone(Ramp::Gold, 6) : ditherTone(Ramp::Deep, 20 + (j - 156) / 2, i, j));
        }
    }
    // The island with the town of Norvale.
    c.fillEllipse(40, 150, 150, 24, tone(Ramp::Leaf, 2));
    // The island comes after the ridges and the sea because both would paint over it.
    c.fillEllipse(50, 148, 120, 14, tone(Ramp::Grass, 3));
    for (int h = 0; h < 5; ++h) {
        // The houses stand 20 columns apart, and the odd ones sit 4 rows higher so that the roofs
        // do not form a straight line.
        const int x = 70 + h * 20, y = 138 - (h % 2) * 4;
        c.fillRect(x, y, 12, 10, tone(Ramp::Sand, 5));
        c.fillTriangle(x - 2, y, x + 6, y - 7, x + 14, y, tone(h % 2 ? Ramp::RoofBlue : Ramp::RoofRed, 4));
        c.set(x + 5, y + 4, tone(Ramp::Gold, 7));
    }
    c.fillRect(110, 112, 8, 28, tone(Ramp::Stone, 4));
    c.fillTriangle(106, 112, 114, 98, 122, 112, tone(Ramp::RoofBlue, 3));
    paintWord(c, "NORVALE", 34, 28, 6, Ramp::Gold);
    return c;
}

Canvas paintGameOver()
{
    Canvas c(320, 240, masterPalette());
    for (int j = 0; j < 240; ++j) {
        for (int i = 0; i < 320; ++i) {
            const int dx = i - 160, dy = j - 120;
            // The squared distance gives a glow without a square root. At the centre d is 0 and
            // the level 50; in the corner d is (25600 + 14400) / 400 = 100 and the level -50, so
            // ditherTone() gets negative levels there.
            const int d = (dx * dx + dy * dy) / 400;
            c.set(i, j, ditherTone(Ramp::ClothRed, 50 - d, i, j));
        }
    }
    // A sword stuck in the ground.
    c.fillRect(157, 120, 6, 70, tone(Ramp::Metal, 5));
    c.vline(158, 120, 70, tone(Ramp::Metal, 7));
    c.fillRect(140, 114, 40, 6, tone(Ramp::Gold, 4));
    c.fillRect(156, 96, 8, 18, tone(Ramp::Wood, 2));
    c.fillCircle(160, 94, 4, tone(Ramp::Gold, 6));
    // The mound starts at row 186 and the blade ends at row 189, so painting it last makes the
    // blade look stuck in the earth.
    c.fillEllipse(100, 186, 120, 20, tone(Ramp::Dirt, 1));
    paintWord(c, "GAME", 100, 28, 5, Ramp::Stone);
    paintWord(c, "OVER", 100, 72, 5, Ramp::Stone);
    return c;
}

Canvas paintBackdrop(int kind)
{
    Canvas c(320, 160, masterPalette());
    switch (kind) {
    case 0: // grassland
        skyGradient(c, 100, Ramp::Sky, Ramp::Ice);
        paintRidge(c, 96, 30, 11, Ramp::Leaf, 2);
        for (int j = 96; j < 160; ++j) {
            for (int i = 0; i < 320; ++i) {
                // Four plain rows form a clean horizon before the textured grass begins.
                c.set(i, j, j < 100 ? tone(Ramp::Grass, 3) : texel(Material::Grass, i, j));
            }
        }
        c.fillEllipse(40, 20, 60, 16, grey(15));
        c.fillEllipse(60, 14, 40, 14, grey(15));
        c.fillEllipse(220, 34, 70, 14, grey(14));
        break;
    case 1: // forest
        skyGradient(c, 110, Ramp::Sky, Ramp::Leaf);
        for (int t = 0; t < 14; ++t) {
            // The first tree starts left of the picture and the last runs over the right edge, so
            // the forest has no visible end.
            const int x = t * 25 - 10 + noise(t, 0, 4) / 16;
            c.fillRect(x + 14, 40, 8, 80, tone(Ramp::Wood, 1));
            c.fillEllipse(x, 0 + noise(t, 1, 4) / 10, 36, 70, tone(Ramp::Leaf, 1 + (t % 3)));
        }
        // The ground starts at row 110 and the trunks reach row 119, so it has to follow the trees
        // to cover their feet.
        for (int j = 110; j < 160; ++j) {
            for (int i = 0; i < 320; ++i) {
                c.set(i, j, texel(Material::DarkGrass, i, j));
            }
        }
        break;
    case 2: // cave
    case 3: // lava cave
        for (int j = 0; j < 160; ++j) {
            for (int i = 0; i < 320; ++i) {
                // In the lava cave the level rises with the row, from 0 at the ceiling to 27 at
                // row 110, so the light seems to come from below. The plain cave gets no glow.
                const int glow = kind == 3 ? j / 4 : 0;
                c.set(i, j,
                      j > 110 ? texel(Material::DungeonFloor, i, j)
                              : ditherTone(kind == 3 ? Ramp::Lava : Ramp::Stone, 8 + glow + noise(i / 8, j / 8, 6) / 16,
                                           i, j));
            }
        }
        for (int s = 0; s < 10; ++s) {
            const int x = s * 34 + noise(s, 2, 6) / 20;
            c.fillTriangle(x, 0, x + 10, 30 + noise(s, 3, 6) / 6, x + 20, 0, tone(Ramp::Dirt, 1));
        }
        if (kind == 3) {
            c.fillEllipse(20, 120, 120, 24, tone(Ramp::Lava, 5));
            c.fillEllipse(200, 130, 100, 20, tone(Ramp::Lava, 6));
        }
        break;
    default: // beach
        skyGradient(c, 80, Ramp::Sky, Ramp::Ice);
        for (int j = 80; j < 160; ++j) {
            for (int i = 0; i < 320; ++i) {
                // The shoreline changes every 16 columns, so it has to be worked out for each
                // column and not once per row.
                const int shore = 110 + (noise(i / 16, 0, 8) / 32);
                c.set(i, j, j < shore ? texel(Material::Water, i, j, (i / 40) % 3) : texel(Material::Sand, i, j));
            }
        }
        c.fillCircle(270, 30, 14, tone(Ramp::Gold, 7));
        break;
    }
    return c;
}

Canvas paintPanorama()
{
    // A night sky that repeats both ways: the nebula and stars use wrapped coordinates.
    Canvas c(320, 240, masterPalette());
    for (int j = 0; j < 240; ++j) {
        for (int i = 0; i < 320; ++i) {
            // The grid must match the canvas: 20 cells of 16 pixels are 320 and 15 are 240. With
            // other numbers the wrap would miss the edge and leave a seam.
            const int n = smoothNoise(i, j, 16, 20, 15, 21);
            c.set(i, j, ditherTone(n > 150 ? Ramp::ClothPurple : Ramp::Deep, 4 + n / 12, i, j));
        }
    }
    // Stars are single pixels, so no shape is cut at the edge when the picture repeats.
    stars(c, 240, 17);
    return c;
}

Canvas paintPicture(int kind)
{
    switch (kind) {
    case 0: {
        // A parchment map of the island.
        Canvas c(160, 120, masterPalette());
        for (int j = 0; j < 120; ++j) {
            for (int i = 0; i < 160; ++i) {
                c.set(i, j, ditherTone(Ramp::Sand, 80 - noise(i / 4, j / 4, 2) / 16, i, j));
            }
        }
        c.frameRect(0, 0, 160, 120, tone(Ramp::Wood, 2));
        c.fillEllipse(30, 25, 100, 70, tone(Ramp::Leaf, 4));
        c.fillEllipse(50, 40, 40, 30, tone(Ramp::Dirt, 4));
        c.fillCircle(60, 50, 4, tone(Ramp::RoofRed, 4));
        c.line(60, 50, 110, 75, tone(Ramp::ClothRed, 3));
        // The cross is centred on (110, 75), where the route ends; move the three lines together.
        c.line(104, 70, 116, 80, tone(Ramp::ClothRed, 4));
        c.line(116, 70, 104, 80, tone(Ramp::ClothRed, 4));
        return c;
    }
    case 1: {
        // A glowing rune circle.
        Canvas c(96, 96, masterPalette());
        c.fillCircle(48, 48, 46, tone(Ramp::Crystal, 5));
        // Painting a smaller disc of index 0 turns a disc into a ring, here 4 pixels thick. Each
        // cut also clears what lies inside it, so the figure has to be built from the outside in.
        c.fillCircle(48, 48, 42, 0);
        c.fillCircle(48, 48, 38, tone(Ramp::Crystal, 3));
        c.fillCircle(48, 48, 35, 0);
        c.fillTriangle(48, 14, 18, 66, 78, 66, tone(Ramp::Crystal, 6));
        c.fillTriangle(48, 22, 25, 62, 71, 62, 0);
        c.fillTriangle(48, 82, 18, 30, 78, 30, tone(Ramp::Crystal, 6));
        // This cut clears the parts of the first triangle inside it as well, so the second one
        // appears to lie on top.
        c.fillTriangle(48, 74, 25, 34, 71, 34, 0);
        c.fillCircle(48, 48, 6, tone(Ramp::Ice, 7));
        return c;
    }
    default: {
        // A sun with rays.
        Canvas c(64, 64, masterPalette());
        for (int k = 0; k < 8; ++k) {
            static constexpr int kDir[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
            c.line(32, 32, 32 + kDir[k][0] * 30, 32 + kDir[k][1] * 30, tone(Ramp::Gold, 5));
            c.line(33, 32, 33 + kDir[k][0] * 28, 32 + kDir[k][1] * 28, tone(Ramp::Gold, 6));
        }
        // The discs cover the middle, where the rays meet, and leave just their outer ends in
        // view.
        c.fillCircle(32, 32, 18, tone(Ramp::Lava, 5));
        c.fillCircle(32, 32, 15, tone(Ramp::Gold, 6));
        c.fillCircle(28, 28, 6, tone(Ramp::Gold, 7));
        return c;
    }
    }
}

} // namespace demo
