/*
 * Checks the conversion of 16-bit 5-6-5 pixels to 32-bit ones. Channel masks are first turned into
 * a layout of three shifts and a mask of the remaining bits; that layout then drives the
 * conversion of one row or of a whole picture, and the remaining bits are set in each pixel.
 */
#include "runtime/platform/PixelConvert.h"

#include "runtime/platform/Display.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PixelConvert, LayoutsFromChannelMasks)
{
    struct Case {
        uint32_t r, g, b;
        bool usable;
        PixelLayout32 layout;
    } cases[] = {
        {0x00FF0000, 0x0000FF00, 0x000000FF, true, {16, 8, 0, 0xFF000000}},  // ARGB8888 and XRGB8888
        {0x000000FF, 0x0000FF00, 0x00FF0000, true, {0, 8, 16, 0xFF000000}},  // ABGR8888
        {0xFF000000, 0x00FF0000, 0x0000FF00, true, {24, 16, 8, 0x000000FF}}, // RGBA8888
        {0x0000FF00, 0x00FF0000, 0xFF000000, true, {8, 16, 24, 0x000000FF}}, // BGRA8888
        {0x3FF00000, 0x000FFC00, 0x000003FF, false, {}},                     // ARGB2101010
        {0xF800, 0x07E0, 0x001F, false, {}},                                 // RGB565
        {0, 0x0000FF00, 0x000000FF, false, {}},
    };
    // A channel must fill one whole byte: 0x00FF0000 gives shift 16, and the byte no channel
    // claims becomes the last field. Ten-bit, five-bit and empty masks are refused, and the layout
    // is compared only for accepted ones.
    for (const Case& c : cases) {
        PixelLayout32 layout;
        ASSERT_EQ(PixelLayoutFromMasks(c.r, c.g, c.b, layout), c.usable) << std::hex << c.r;
        if (c.usable) {
            EXPECT_EQ(layout, c.layout) << std::hex << c.r;
        }
    }
}

TEST(PixelConvert, FieldsWidenWithTheirTopBits)
{
    std::vector<uint16_t> row(kPictureWidth, 0);
    row[0] = 0xFFFF;
    row[1] = 0xF800;   // red 31
    row[2] = 0x07E0;   // green 63
    row[3] = 0x001F;   // blue 31
    row[4] = 0x8410;   // red 16, green 32, blue 16: 132, 130, 132
    row[319] = 0x0821; // 1, 1, 1: 8, 4, 8
    std::vector<uint32_t> out(kPictureWidth, 0xDEADBEEF);
    // Widening repeats a field's top bits below it, so full stays full: red 16 gives (16 << 3) |
    // (16 >> 2) = 132, green 32 gives (32 << 2) | (32 >> 4) = 130.
    ConvertPictureRow(row.data(), out.data(), {16, 8, 0, 0xFF000000});
    EXPECT_EQ(out[0], 0xFFFFFFFFu);
    EXPECT_EQ(out[1], 0xFFFF0000u);
    EXPECT_EQ(out[2], 0xFF00FF00u);
    EXPECT_EQ(out[3], 0xFF0000FFu);
    EXPECT_EQ(out[4], 0xFF848284u);
    EXPECT_EQ(out[5], 0xFF000000u);
    EXPECT_EQ(out[319], 0xFF080408u);

    ConvertPictureRow(row.data(), out.data(), {24, 16, 8, 0x000000FF});
    EXPECT_EQ(out[1], 0xFF0000FFu);
    EXPECT_EQ(out[4], 0x848284FFu);
}

TEST(PixelConvert, APictureOfRowsWithAnyPitch)
{
    // A bottom-up source (negative pitch) into a target with padded rows.
    std::vector<uint16_t> source(kPictureWidth * kPictureHeight, 0);
    for (int y = 0; y < kPictureHeight; ++y) {
        source[y * kPictureWidth] = static_cast<uint16_t>(y & 31); // blue only
    }
    const int targetPitch = (kPictureWidth + 8) * 4;
    std::vector<uint32_t> target(targetPitch / 4 * kPictureHeight, 0);
    // Pitches are in bytes and the source starts at its last row, so target row 0 receives source
    // row 239. Its blue is 239 & 31 = 15, which widens to 120 | 3 = 123.
    ConvertPicture(&source[(kPictureHeight - 1) * kPictureWidth], -kPictureWidth * 2, target.data(), targetPitch,
                   {16, 8, 0, 0});
    for (int y : {0, 1, 30, 239}) {
        uint32_t b = static_cast<uint32_t>((kPictureHeight - 1 - y) & 31);
        EXPECT_EQ(target[y * (targetPitch / 4)], (b << 3) | (b >> 2)) << y;
    }
}
