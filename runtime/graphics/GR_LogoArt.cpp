#include "runtime/graphics/GR_ProgramArt.h"

#include <cmath>
#include <string_view>

// The three start-up logos, painted by code: a gradient field, a large word in our own 5 x 7
// block letters with a drop shadow, and a motif per logo.
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Palette layout shared by the three logos: 0 black, 1 ... 64 a background ramp, 65 ... 96 an
// accent ramp, 100 shadow, 101 letter face, 102 letter edge.
constexpr int kRamp = 1;
constexpr int kAccent = 65;
constexpr int kShadow = 100;
constexpr int kFace = 101;
constexpr int kEdge = 102;

struct Letter {
    char ch;
    const char* rows[7];
};

constexpr Letter kLetters[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
};

const Letter* findLetter(char ch)
{
    for (const Letter& l : kLetters) {
        if (l.ch == ch) {
            return &l;
        }
    }
    return nullptr;
}

void put(TVelinBitmap& b, int x, int y, std::uint8_t index)
{
    if (x >= 0 && y >= 0 && x < b.Width() && y < b.Height()) {
        b.ScanLine(y)[x] = index;
    }
}

// Letters of `scale` pixels per dot, 6 dots apart, centred on cx; the shadow falls 3 pixels
// down and right, and the lowest row of each dot is the darker edge colour.
void drawWord(TVelinBitmap& b, std::string_view word, int cx, int top, int scale)
{
    int width = static_cast<int>(word.size()) * 6 * scale - scale;
    int left = cx - width / 2;
    for (int pass = 0; pass < 2; ++pass) {
        int offset = pass == 0 ? 3 : 0;
        for (size_t i = 0; i < word.size(); ++i) {
            const Letter* letter = findLetter(word[i]);
            if (letter == nullptr) {
                continue;
            }
            for (int r = 0; r < 7; ++r) {
                for (int c = 0; c < 5; ++c) {
                    if (letter->rows[r][c] != '#') {
                        continue;
                    }
                    for (int dy = 0; dy < scale; ++dy) {
                        for (int dx = 0; dx < scale; ++dx) {
                            std::uint8_t colour = pass == 0 ? kShadow : dy == scale - 1 ? kEdge : kFace;
                            put(b, left + static_cast<int>(i) * 6 * scale + c * scale + dx + offset,
                                top + r * scale + dy + offset, colour);
                        }
                    }
                }
            }
        }
    }
}

void setRamp(TVelinBitmap& b, int first, int count, TVelinRgb from, TVelinRgb to)
{
    for (int i = 0; i < count; ++i) {
        auto mix = [&](int a, int z) { return static_cast<std::uint8_t>(a + (z - a) * i / (count - 1)); };
        b.Palette[first + i] = TVelinRgb{mix(from.Red, to.Red), mix(from.Green, to.Green), mix(from.Blue, to.Blue)};
    }
}

TVelinBitmap makeCanvas(TVelinRgb top, TVelinRgb bottom, TVelinRgb accentFrom, TVelinRgb accentTo)
{
    TVelinBitmap b(kWidth, kHeight, TPixelFormat::pf8bit);
    setRamp(b, kRamp, 64, top, bottom);
    setRamp(b, kAccent, 32, accentFrom, accentTo);
    b.Palette[kShadow] = TVelinRgb{8, 8, 16};
    b.Palette[kFace] = TVelinRgb{250, 246, 232};
    b.Palette[kEdge] = TVelinRgb{196, 170, 120};
    for (int y = 0; y < kHeight; ++y) {
        std::uint8_t* row = b.ScanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            // A vertical ramp with a two-pixel ordered dither, so that it bands less.
            int level = y * 63 * 2 / (kHeight - 1) + ((x + y) & 1);
            row[x] = static_cast<std::uint8_t>(kRamp + level / 2);
        }
    }
    return b;
}

// Logo 1: the system's name over a horizon of accent stripes.
TVelinBitmap logoName()
{
    TVelinBitmap b = makeCanvas({6, 10, 40}, {40, 70, 140}, {255, 200, 90}, {150, 60, 30});
    for (int y = 170; y < kHeight; ++y) {
        int band = (y - 170) / 4;
        if ((y - 170) % 4 < 2) {
            std::uint8_t* row = b.ScanLine(y);
            for (int x = 0; x < kWidth; ++x) {
                row[x] = static_cast<std::uint8_t>(kAccent + std::min(31, band * 2));
            }
        }
    }
    drawWord(b, "NORVALE", kWidth / 2, 70, 7);
    return b;
}

// Logo 2: the maker's name inside a ring of rays.
TVelinBitmap logoMaker()
{
    TVelinBitmap b = makeCanvas({30, 6, 20}, {110, 30, 60}, {255, 240, 160}, {200, 120, 40});
    constexpr double kPi = 3.14159265358979323846;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            double dx = x - kWidth / 2.0;
            double dy = y - kHeight / 2.0;
            double r = std::sqrt(dx * dx + dy * dy);
            double a = std::atan2(dy, dx);
            int ray = static_cast<int>(std::floor((a + kPi) / (2 * kPi) * 24));
            if (r > 96 && r < 112) {
                b.ScanLine(y)[x] = static_cast<std::uint8_t>(kAccent + static_cast<int>(r - 96) * 2);
            } else if (r >= 112 && ray % 2 == 0) {
                b.ScanLine(y)[x] =
                    static_cast<std::uint8_t>(kAccent + 31 - std::min(31, static_cast<int>(r - 112) / 4));
            }
        }
    }
    drawWord(b, "KESTRAL", kWidth / 2, 99, 6);
    return b;
}

// Logo 3: the product year on a field of diamonds.
TVelinBitmap logoYear()
{
    TVelinBitmap b = makeCanvas({4, 24, 16}, {20, 96, 70}, {180, 255, 200}, {40, 120, 90});
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            int u = (x + 16) % 32 - 16;
            int v = (y + 16) % 32 - 16;
            if (std::abs(u) + std::abs(v) < 6) {
                b.ScanLine(y)[x] = static_cast<std::uint8_t>(kAccent + (x + y) * 31 / (kWidth + kHeight));
            }
        }
    }
    drawWord(b, "NORVALE", kWidth / 2, 56, 5);
    drawWord(b, "2000", kWidth / 2, 126, 8);
    return b;
}

} // namespace

TVelinBitmap makeLogoBitmap(int number)
{
    switch (number) {
    case 2:
        return logoMaker();
    case 3:
        return logoYear();
    default:
        return logoName();
    }
}
