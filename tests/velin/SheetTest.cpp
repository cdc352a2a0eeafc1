/*
 * Exercises the palette sheet end to end: packing palette entries into 16-bit colours, changing
 * pixels, loading images and taking sines in 256ths of a turn. A sheet holds 8-bit pixels, a
 * palette and the packed table read through Colors(), and tests often change one and check
 * another. Colour controls store their settings and rebuild that table at once or at a later
 * UpdateColors, so the order of calls decides what Colors() shows. Rectangles exclude their right
 * and bottom edges, and pixel value 0 counts as clear. Failed loads either raise or leave a
 * cleared sheet, depending on RaiseErrors.
 */
#include "runtime/velin/VelinSheet.h"

#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinBmp.h"
#include "runtime/velin/VelinPng.h"
#include "runtime/velin/VelinResource.h"
#include "runtime/velin/VelinTrig.h"
#include "runtime/velin/VelinXyz.h"
#include "tests/velin/VelinTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

using namespace velintest;

namespace {

// Entry 1 is (200, 100, 50): 5-6-5 fields (25, 25, 6), plain colour 52006.
void setUpEntry(TVelinSheet& sheet)
{
    // Entry 1 is used because entry 0 is exempt from at least one palette operation, the hue
    // rotation.
    sheet.SetSize(1, 1);
    sheet.SetPaletteEntry(1, 200, 100, 50);
    // Packs the palette into Colors(), giving 25 * 2048 + 25 * 32 + 6 = 52006 as the starting
    // point for the adjustments.
    sheet.UpdateColors();
}

} // namespace

TEST(VelinColorTable, Steps)
{
    // One adjustment to a fresh sheet and the packed value entry 1 must then have. Expected values
    // are spelled as red * 2048 + green * 32 + blue, so a failing field can be told apart.
    struct Case {
        const char* name;
        std::function<void(TVelinSheet&)> adjust;
        std::uint16_t expected;
    };
    // Tone 100 is neutral: 150 takes red halfway from 25 to 31, giving 28, and 50 halves green to
    // 12. Saturation moves the fields relative to grey (15, 30, 15). At 50 they sit halfway, (20,
    // 27, 10) after truncation; at 150 their distance from grey doubles, giving (35, 20, -3),
    // which clamps to (31, 20, 0).
    const std::vector<Case> cases = {
        {"plain", [](TVelinSheet&) {}, 52006},
        {"tone red 150 green 50", [](TVelinSheet& s) { s.PrimaryColor().SetTone(150, 50, 100, 100, ColorUpdate::Now); },
         28 * 2048 + 12 * 32 + 6},
        {"controls add: red 150 + 150 clamps to 200",
         [](TVelinSheet& s) {
             // Later stores the primary tone without a rebuild; the Now on the secondary control
             // then rebuilds with both. The offsets from 100 add up, 50 + 50, and bring red to its
             // full 31.
             s.PrimaryColor().SetTone(150, 100, 100, 100, ColorUpdate::Later);
             s.SecondaryColor().SetTone(150, 100, 100, 100, ColorUpdate::Now);
         },
         31 * 2048 + 25 * 32 + 6},
        {"controls add: red 50 + 50 clamps to 0",
         [](TVelinSheet& s) {
             // The same addition downwards: -50 and -50 leave a red factor of 0, while green and
             // blue stay at 25 and 6.
             s.PrimaryColor().SetTone(50, 100, 100, 100, ColorUpdate::Later);
             s.SecondaryColor().SetTone(50, 100, 100, 100, ColorUpdate::Now);
         },
         25 * 32 + 6},
        {"saturation 0 is grey, green doubled",
         [](TVelinSheet& s) { s.PrimaryColor().SetTone(100, 100, 100, 0, ColorUpdate::Now); },
         15 * 2048 + 30 * 32 + 15},
        {"saturation 50", [](TVelinSheet& s) { s.PrimaryColor().SetTone(100, 100, 100, 50, ColorUpdate::Now); },
         20 * 2048 + 27 * 32 + 10},
        {"saturation 150 clamps both ends",
         [](TVelinSheet& s) { s.SecondaryColor().SetTone(100, 100, 100, 150, ColorUpdate::Now); }, 31 * 2048 + 20 * 32},
        {"flash red at level 16", [](TVelinSheet& s) { s.PrimaryColor().SetFlash(31, 0, 0, 16, ColorUpdate::Now); },
         28 * 2048 + 12 * 32 + 3},
        {"secondary flash after primary",
         [](TVelinSheet& s) {
             // The primary flash alone gives (28, 12, 3). The secondary one is applied to that
             // result, and at level 32 it replaces the colour completely. Flash components have
             // five bits, so green 31 becomes 62 in the six-bit field.
             s.PrimaryColor().SetFlash(31, 0, 0, 16, ColorUpdate::Later);
             s.SecondaryColor().SetFlash(0, 31, 0, 32, ColorUpdate::Now);
         },
         62 * 32},
        {"brightness 0", [](TVelinSheet& s) { s.ApplyBrightness(0); }, 0},
        {"brightness 50", [](TVelinSheet& s) { s.ApplyBrightness(50); }, 12 * 2048 + 12 * 32 + 3},
        {"brightness 150", [](TVelinSheet& s) { s.ApplyBrightness(150); }, 28 * 2048 + 44 * 32 + 18},
        {"brightness 200", [](TVelinSheet& s) { s.ApplyBrightness(200); }, 0xFFFF},
        {"tone then brightness",
         [](TVelinSheet& s) {
             s.PrimaryColor().SetTone(150, 50, 100, 100, ColorUpdate::Now);
             // Brightness works on the toned colour, not on the plain one: (28, 12, 6) halves to
             // (14, 6, 3). Above 100 it moves towards white instead, so 150 turns the plain (25,
             // 25, 6) into (28, 44, 18).
             s.ApplyBrightness(50);
         },
         14 * 2048 + 6 * 32 + 3},
        {"set colors at once",
         [](TVelinSheet& s) { s.PrimaryColor().SetColors(150, 50, 100, 100, 31, 0, 0, 16, ColorUpdate::Now); },
         // tone (28, 12, 6), then flash: (16*31 + 16*28) >> 5 = 29, 12*16 >> 5 = 6, 6*16 >> 5 = 3
         29 * 2048 + 6 * 32 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings persist in a sheet's controls, so each case needs its own sheet to keep one
        // adjustment from leaking into the next.
        TVelinSheet sheet;
        setUpEntry(sheet);
        c.adjust(sheet);
        EXPECT_EQ(sheet.Colors()[1], c.expected);
    }
}

TEST(VelinColorTable, SettersRebuildOnlyWhenAskedAndChanged)
{
    TVelinSheet sheet;
    setUpEntry(sheet);
    sheet.PrimaryColor().SetTone(150, 50, 100, 100, ColorUpdate::Later);
    EXPECT_EQ(sheet.Colors()[1], 52006); // deferred
    EXPECT_EQ(sheet.PrimaryColor().Red(), 150);
    // The same values again do nothing, not even the rebuild they ask for.
    sheet.PrimaryColor().SetTone(150, 50, 100, 100, ColorUpdate::Now);
    // The stored tone already equals the requested one, so the table remains out of date until
    // UpdateColors is called explicitly.
    EXPECT_EQ(sheet.Colors()[1], 52006);
    sheet.UpdateColors();
    EXPECT_EQ(sheet.Colors()[1], 28 * 2048 + 12 * 32 + 6);
    // Resetting does change the stored values, so this Now takes effect. Neutral means saturation
    // 100 and flash level 0.
    sheet.PrimaryColor().ResetColors(ColorUpdate::Now);
    EXPECT_EQ(sheet.Colors()[1], 52006);
    EXPECT_EQ(sheet.PrimaryColor().Saturation(), 100);
    EXPECT_EQ(sheet.PrimaryColor().FlashLevel(), 0);
}

TEST(VelinColorTable, RotateHue)
{
    TVelinSheet sheet;
    sheet.SetSize(1, 1);
    sheet.SetPaletteEntry(0, 255, 0, 0);
    sheet.SetPaletteEntry(1, 255, 0, 0);
    sheet.SetPaletteEntry(2, 200, 100, 50);
    // Grey has no saturation and black has a maximum of 0, the two inputs for which hue is
    // undefined; both must come through unchanged.
    sheet.SetPaletteEntry(3, 90, 90, 90);
    sheet.SetPaletteEntry(4, 0, 0, 0);
    sheet.RotateHue(120);
    EXPECT_EQ(sheet.Palette()[0], (TVelinRgb{255, 0, 0})); // entry 0 is never changed
    EXPECT_EQ(sheet.Palette()[1], (TVelinRgb{0, 255, 0}));
    // (200, 100, 50): V 200, S 191, H 20 -> 140: sector 2, f = 1/3, l = 149.8, m = 50, c = 50.2
    EXPECT_EQ(sheet.Palette()[2], (TVelinRgb{50, 200, 100}));
    EXPECT_EQ(sheet.Palette()[3], (TVelinRgb{90, 90, 90}));
    EXPECT_EQ(sheet.Palette()[4], (TVelinRgb{0, 0, 0}));
    EXPECT_EQ(sheet.Colors()[1], 63 * 32); // rebuilt
    // 120 + 240 completes the circle, so pure red returns exactly.
    sheet.RotateHue(240);
    EXPECT_EQ(sheet.Palette()[1], (TVelinRgb{255, 0, 0}));

    TVelinSheet full;
    for (int i = 0; i < 256; ++i) {
        // The cast wraps i * 7 modulo 256, which spreads the entries over many hues and
        // saturations.
        full.SetPaletteEntry(i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                             static_cast<std::uint8_t>(i * 7));
    }
    const auto before = full.Palette();
    full.RotateHue(360);
    for (int i = 1; i < 256; ++i) {
        // A full turn still passes through hue, saturation and value and back to bytes, so
        // rounding may shift a component by up to 2.
        EXPECT_NEAR(full.Palette()[i].Red, before[i].Red, 2) << i;
        EXPECT_NEAR(full.Palette()[i].Green, before[i].Green, 2) << i;
        EXPECT_NEAR(full.Palette()[i].Blue, before[i].Blue, 2) << i;
    }
}

TEST(VelinSheet, SizeClearReleaseAndMirror)
{
    TVelinSheet sheet;
    EXPECT_EQ(sheet.Width(), 0);
    sheet.SetSize(3, 2);
    sheet.Row(0)[0] = 1;
    sheet.Row(0)[1] = 2;
    sheet.Row(0)[2] = 3;
    sheet.Row(1)[2] = 9;
    sheet.SetSize(3, 2); // unchanged size keeps the pixels
    EXPECT_EQ(sheet.Row(0)[1], 2);
    // Reverses each row in place: 1, 2, 3 becomes 3, 2, 1 and 0, 0, 9 becomes 9, 0, 0. With an odd
    // width the middle column stays put.
    sheet.Mirror();
    EXPECT_EQ((std::vector<int>{sheet.Row(0)[0], sheet.Row(0)[1], sheet.Row(0)[2], sheet.Row(1)[0]}),
              (std::vector<int>{3, 2, 1, 9}));
    sheet.SetPaletteEntry(5, 1, 2, 3);
    sheet.UpdateColors();
    // Clearing wipes pixels and palette but keeps the dimensions, whereas Release below also drops
    // the size to zero.
    sheet.Clear();
    EXPECT_EQ(sheet.Row(0)[0], 0);
    EXPECT_EQ(sheet.Palette()[5], TVelinRgb{});
    EXPECT_EQ(sheet.Width(), 3);
    sheet.SetSize(4, 1);
    EXPECT_EQ(sheet.Row(0)[3], 0);
    sheet.Release();
    EXPECT_EQ(sheet.GetBounds(), Rect(0, 0, 0, 0));
}

TEST(VelinSheet, ContentQueries)
{
    TVelinSheet sheet;
    sheet.SetSize(4, 2);
    const std::uint8_t rows[2][4] = {{1, 2, 1, 2}, {0, 0, 3, 0}};
    for (int y = 0; y < 2; ++y) {
        std::memcpy(sheet.Row(y), rows[y], 4);
    }
    EXPECT_TRUE(sheet.SameContent(Rect(0, 0, 2, 1), Rect(2, 0, 4, 1)));
    // The second rows differ, 0, 0 against 3, 0, so matching first rows are not enough.
    EXPECT_FALSE(sheet.SameContent(Rect(0, 0, 2, 2), Rect(2, 0, 4, 2)));
    // Rectangles of different widths never match here, even though they start at the same pixel.
    EXPECT_FALSE(sheet.SameContent(Rect(0, 0, 2, 1), Rect(0, 0, 3, 1)));
    EXPECT_TRUE(sheet.IsClear(Rect(0, 1, 2, 2)));
    EXPECT_FALSE(sheet.IsClear(Rect(0, 1, 3, 2)));
    // Solid means free of 0 pixels, not one single colour: 1, 2, 1, 2 qualifies.
    EXPECT_TRUE(sheet.IsSolid(Rect(0, 0, 4, 1)));
    EXPECT_FALSE(sheet.IsSolid(Rect(0, 0, 4, 2)));
    // One rectangle has zero width and the other is inverted, its right edge 2 lying left of 3.
    // Both count as empty, and all three queries answer true because no pixel contradicts them.
    for (const TRect& empty : {Rect(1, 1, 1, 2), Rect(3, 0, 2, 1)}) {
        EXPECT_TRUE(sheet.SameContent(empty, empty));
        EXPECT_TRUE(sheet.IsClear(empty));
        EXPECT_TRUE(sheet.IsSolid(empty));
    }
}

TEST(VelinSheet, FillRectAndCopyRectClip)
{
    TVelinSheet sheet;
    sheet.SetSize(4, 3);
    // Clips to columns 0 to 1 of row 2; the next fill clips to the single pixel at column 3 of row
    // 0.
    sheet.FillRect(Rect(-5, 2, 2, 10), 7);
    sheet.FillRect(Rect(3, -1, 9, 1), 8);
    const std::vector<std::vector<int>> filled = {{0, 0, 0, 8}, {0, 0, 0, 0}, {7, 7, 0, 0}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(sheet.Row(y)[x], filled[y][x]) << x << "," << y;
        }
    }

    TVelinSheet source;
    source.SetSize(3, 2);
    const std::uint8_t src[2][3] = {{1, 0, 2}, {3, 4, 0}};
    for (int y = 0; y < 2; ++y) {
        std::memcpy(source.Row(y), src[y], 3);
    }
    TVelinSheet target;
    target.SetSize(4, 3);
    target.FillRect(target.GetBounds(), 9);
    // Transparency is read from the source sheet, not from the target.
    source.Transparent = true;
    // The source rectangle starts one column left of the source sheet: the destination moves right.
    target.CopyRect(2, 1, source, Rect(-1, 0, 3, 2));
    const std::vector<std::vector<int>> copied = {{9, 9, 9, 9}, {9, 9, 9, 1}, {9, 9, 9, 3}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(target.Row(y)[x], copied[y][x]) << x << "," << y;
        }
    }
    source.Transparent = false;
    // Starting at x -1 cuts off the source's first column. Opaque copying writes zeros too, so the
    // source's 0, 2 and 4, 0 overwrite the nines.
    target.CopyRect(-1, 0, source, source.GetBounds());
    EXPECT_EQ(target.Row(0)[0], 0);
    EXPECT_EQ(target.Row(0)[1], 2);
    EXPECT_EQ(target.Row(1)[1], 0);
    EXPECT_EQ(target.Row(0)[2], 9);
}

TEST(VelinSheet, CopyFromBitmapClipsAndTakesThePalette)
{
    const TVelinBitmap b = indexedBitmap(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    TVelinSheet sheet;
    sheet.SetSize(4, 1);
    // The point is the bitmap position that lands at the sheet's top left corner. From (1, 1) that
    // row has just 5 and 6 left, so the last two sheet columns receive nothing.
    sheet.CopyFromBitmap(b, TPoint{1, 1});
    EXPECT_EQ((std::vector<int>{sheet.Row(0)[0], sheet.Row(0)[1], sheet.Row(0)[2], sheet.Row(0)[3]}),
              (std::vector<int>{5, 6, 0, 0}));
    EXPECT_EQ(sheet.Palette()[5], (TVelinRgb{5, 10, 15}));
    // The copy rebuilds the table itself, with no UpdateColors call: (5, 10, 15) packs to 0 * 2048
    // + 2 * 32 + 1 = 65.
    EXPECT_EQ(sheet.Colors()[5], (5 >> 3) * 2048 + (10 >> 2) * 32 + (15 >> 3));
    // With AutoSize the sheet takes the bitmap's size instead of clipping to its own, going from 4
    // by 1 to 3 by 3.
    sheet.AutoSize = true;
    sheet.CopyFromBitmap(b, TPoint{0, 0});
    EXPECT_EQ(sheet.GetBounds(), Rect(0, 0, 3, 3));
    EXPECT_EQ(sheet.Row(2)[2], 9);
}

TEST(VelinSheet, LoadFromFileRaisesOrLeavesClearedSheet)
{
    const std::string good = writeFile("sheet_good.png", TVelinPng::SaveToBytes(indexedBitmap(2, 1, {3, 4})));
    // Starts like a PNG signature but breaks off, so opening succeeds and decoding fails.
    const std::string bad = writeFile("sheet_bad.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    TVelinSheet sheet;
    sheet.AutoSize = true;
    sheet.LoadFromFile(good, RaiseErrors::Yes);
    EXPECT_EQ(sheet.Row(0)[1], 4);
    // The offset does not shrink the sheet: its width stays 2, pixel 4 moves to column 0, and
    // column 1 reads 0 rather than the 4 left by the previous load.
    sheet.LoadFromFileAt(good, TPoint{1, 0}, RaiseErrors::Yes);
    EXPECT_EQ(sheet.Width(), 2);
    EXPECT_EQ(sheet.Row(0)[0], 4);
    EXPECT_EQ(sheet.Row(0)[1], 0);
    EXPECT_THROW(sheet.LoadFromFile(bad, RaiseErrors::Yes), EInvalidGraphic);
    // Refills the sheet so that the cleared state checked next must come from the quiet failure.
    sheet.LoadFromFile(good, RaiseErrors::Yes);
    EXPECT_NO_THROW(sheet.LoadFromFile(bad, RaiseErrors::No));
    EXPECT_TRUE(sheet.IsClear(sheet.GetBounds()));
    EXPECT_EQ(sheet.Palette()[3], TVelinRgb{});
    EXPECT_EQ(sheet.Colors()[3], 0);
    EXPECT_NO_THROW(sheet.LoadFromFile((tempDir() / "nothing_here.png").string(), RaiseErrors::No));
    // A file that cannot be opened raises a different exception from one that cannot be decoded.
    EXPECT_THROW(sheet.LoadFromFile((tempDir() / "nothing_here.png").string(), RaiseErrors::Yes), EFOpenError);
    // An empty name only clears.
    sheet.LoadFromFile(good, RaiseErrors::Yes);
    EXPECT_NO_THROW(sheet.LoadFromFile("", RaiseErrors::Yes));
    EXPECT_TRUE(sheet.IsClear(sheet.GetBounds()));
}

TEST(VelinSheet, LoadFromResources)
{
    const Bytes xyz = TVelinXyz::SaveToBytes(indexedBitmap(2, 2, {1, 2, 3, 4}));
    const Bytes bmp = SaveBmpToBytes(indexedBitmap(2, 1, {5, 6}));
    // Bitmap resources are stored without the 14-byte file header that a .bmp file begins with, so
    // it is cut off here.
    const Bytes dib(bmp.begin() + 14, bmp.end());
    TVelinResourceTable module;
    module.Add("XYZ", "LOGO1", xyz);
    module.Add("BITMAP", "EXFONT", dib);
    TVelinSheet sheet;
    sheet.AutoSize = true;
    sheet.LoadFromXyzResource(module, "LOGO1", RaiseErrors::Yes);
    EXPECT_EQ(sheet.Row(1)[1], 4);
    sheet.LoadFromBitmapResource(module, "EXFONT", RaiseErrors::Yes);
    EXPECT_EQ(sheet.Row(0)[1], 6);
    // Lookup goes by type as well as name: EXFONT exists under BITMAP only, so asking for it as
    // XYZ fails.
    EXPECT_THROW(sheet.LoadFromXyzResource(module, "EXFONT", RaiseErrors::Yes), Exception);
    EXPECT_NO_THROW(sheet.LoadFromXyzResource(module, "LOGO9", RaiseErrors::No));
    EXPECT_TRUE(sheet.IsClear(sheet.GetBounds()));
}

TEST(VelinTrig, QuarterTurns)
{
    // The argument counts 256ths of a turn, so 64 is a quarter. These comparisons are exact, which
    // a plain cosine of a rounded pi / 2 would not meet, as it yields a tiny nonzero value.
    EXPECT_EQ(Sin256(0), 0.0);
    EXPECT_EQ(Sin256(64), 1.0);
    EXPECT_EQ(Cos256(64), 0.0);
    EXPECT_EQ(Cos256(128), -1.0);
    EXPECT_EQ(Sin256(192), -1.0);
    EXPECT_DOUBLE_EQ(Sin256(32), std::sqrt(0.5));
    // Arguments past a full turn wrap: 320 reads the same as 64.
    EXPECT_EQ(Sin256(256 + 64), 1.0);
}
