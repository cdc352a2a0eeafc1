#include <string>
#include <vector>

#include "runtime/graphics/GR_AnimationCellCache.h"
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinSheet.h"

#include <gtest/gtest.h>

namespace {

// A 40 x 30 sheet of indices that differ from pixel to pixel (0, transparent, now and then), so
// that a wrong source column or row shows; its palette is distinct per entry.
void fillSheet(TVelinSheet& sheet)
{
    sheet.SetSize(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            sheet.Row(y)[x] = static_cast<uint8_t>((x * 7 + y * 13) % 11 == 0 ? 0 : 1 + (x + 40 * y) % 250);
        }
    }
    for (int i = 0; i < 256; ++i) {
        sheet.SetPaletteEntry(i, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3));
    }
    sheet.UpdateColors();
}

// A background of many colours, so that keyed and blended pixels differ from drawn ones.
void fillBoard(TVelinBoard& board)
{
    board.SetSize(64, 48);
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width(); ++x) {
            board.Row(y)[x] = static_cast<uint16_t>(x * 977 + y * 3331);
        }
    }
}

struct Tone {
    int Red = 100, Green = 100, Blue = 100, Saturation = 100, FlashLevel = 0;
};

struct Case {
    std::string Name;
    TRect Source;
    double Zoom;
    // Centres of the targets, drawn in turn.
    std::vector<TPoint> Targets;
    bool Transparent = true;
    int Opacity = 255;
    // Tones used target by target in turn (one: every target alike).
    std::vector<Tone> Tones = {Tone{}};
    int Brightness = 100;
};

// Each target drawn through the cache on one board and directly on another, with the same sheet
// settings before each draw: the boards must agree pixel for pixel.
void expectSamePixels(const Case& c)
{
    SCOPED_TRACE(c.Name);
    TVelinSheet sheet;
    fillSheet(sheet);
    TVelinBoard cached, direct;
    fillBoard(cached);
    fillBoard(direct);
    cached.Brightness = direct.Brightness = c.Brightness;
    TLcfAnimationCellCache cache;
    const double half = c.Source.Width() / 2.0;
    // Twice round, so that the second pass draws from cells kept in the first.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < c.Targets.size(); ++i) {
            const Tone& t = c.Tones[i % c.Tones.size()];
            sheet.Transparent = c.Transparent;
            sheet.Opacity = c.Opacity;
            sheet.PrimaryColor().SetTone(t.Red, t.Green, t.Blue, t.Saturation, ColorUpdate::Now);
            sheet.SecondaryColor().SetFlash(31, 10, 0, t.FlashLevel, ColorUpdate::Now);
            const TPoint p = c.Targets[i];
            cache.DrawZoomed(cached, p.X, p.Y, half, c.Zoom, sheet, c.Source);
            direct.DrawZoomed(p.X, p.Y, half, half, c.Zoom, sheet, c.Source);
        }
    }
    for (int y = 0; y < direct.Height(); ++y) {
        for (int x = 0; x < direct.Width(); ++x) {
            ASSERT_EQ(cached.Row(y)[x], direct.Row(y)[x]) << "at " << x << ", " << y;
        }
    }
}

TEST(AnimationCellCache, DrawsThePixelsOfTheDirectStretch)
{
    const TRect cell = Bounds(8, 4, 16, 16);
    const std::vector<TPoint> many = {{20, 20}, {21, 20}, {40, 25}, {41, 31}, {2, 3}, {60, 45}, {33, 10}, {10, 40}};
    const Tone reddish{150, 80, 100, 60, 0};
    const Tone flashed{100, 100, 100, 100, 20};
    const std::vector<Case> cases = {
        {"one target", cell, 2.0, {{30, 20}}},
        {"many targets, enlarged", cell, 2.0, many},
        {"many targets, shrunk", cell, 0.6, many},
        // 8 x 1.5625 is 12.5: the rounded edges, and so the stretched size, follow the centre.
        {"half-pixel edges", cell, 1.5625, many},
        {"uneven enlargement", Bounds(3, 5, 13, 9), 2.7, many},
        {"cell past the sheet's corner", Bounds(32, 20, 16, 16), 1.8, many},
        {"cell wholly off the sheet", Bounds(48, 0, 16, 16), 2.0, many},
        {"opaque sheet", cell, 2.0, many, false},
        {"opaque sheet, cell past its edge", Bounds(30, 0, 16, 16), 2.0, many, false},
        {"blended", cell, 1.5, many, true, 128},
        {"blended opaque sheet", cell, 1.5, many, false, 40},
        {"invisible", cell, 1.5, many, true, 0},
        {"tone and flash", cell, 2.0, many, true, 255, {reddish}},
        {"colour per target", cell, 2.0, many, true, 200, {Tone{}, reddish, flashed}},
        {"dimmed board", cell, 2.0, many, true, 255, {reddish}, 60},
        {"own size", cell, 1.0, many},
        {"zoom zero and below", cell, 0.0, {{20, 20}, {20, 20}}},
        {"negative zoom", cell, -1.5, {{20, 20}, {20, 20}}},
        {"targets off the board", cell, 3.0, {{-30, 10}, {-30, 10}, {100, 10}, {100, 10}, {-10, -10}}},
        {"larger than the board", cell, 9.0, {{32, 24}, {30, 20}}},
    };
    for (const Case& c : cases) {
        expectSamePixels(c);
    }
}

// New pixels in the sheet are seen once the cache is told; the palette is checked on every draw.
TEST(AnimationCellCache, FollowsTheSheetItIsToldOfAndItsPalette)
{
    TVelinSheet sheet;
    fillSheet(sheet);
    sheet.Transparent = true;
    TVelinBoard cached, direct;
    fillBoard(cached);
    fillBoard(direct);
    TLcfAnimationCellCache cache;
    const TRect cell = Bounds(8, 4, 16, 16);
    auto drawBoth = [&](int x) {
        cache.DrawZoomed(cached, x, 20, 8, 2.0, sheet, cell);
        direct.DrawZoomed(x, 20, 8, 8, 2.0, sheet, cell);
    };
    drawBoth(20);
    drawBoth(30);
    sheet.FillRect(Bounds(10, 6, 5, 5), 7);
    cache.Clear();
    drawBoth(40);
    drawBoth(44);
    sheet.SetPaletteEntry(7, 1, 2, 3);
    sheet.UpdateColors();
    drawBoth(48);
    for (int y = 0; y < direct.Height(); ++y) {
        for (int x = 0; x < direct.Width(); ++x) {
            ASSERT_EQ(cached.Row(y)[x], direct.Row(y)[x]) << "at " << x << ", " << y;
        }
    }
}

} // namespace
