/*
 * Checks the pictures built into the program: the sheet of special glyphs, stored as a bitmap, and
 * the three logos, stored as XYZ. Each is loaded into an empty sheet and judged by its size and
 * content, so a blank or damaged picture fails even when loading succeeds. Lookups go by type and
 * name together.
 */
#include "runtime/graphics/GR_ProgramResources.h"

#include "runtime/velin/VelinSheet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(ProgramResources, SpecialGlyphsLoadAsABitmapResource)
{
    TVelinSheet sheet;
    sheet.AutoSize = true;
    sheet.LoadFromBitmapResource(programResources(), "EXFONT", RaiseErrors::Yes);
    ASSERT_EQ(sheet.Width(), 156);
    ASSERT_EQ(sheet.Height(), 48);
    EXPECT_EQ(sheet.Palette()[0], (TVelinRgb{0, 0, 0}));
    EXPECT_EQ(sheet.Palette()[1], (TVelinRgb{255, 255, 255}));
    // 52 glyphs, each with ink and each different from the others.
    std::set<std::string> shapes;
    // The glyphs lie in 4 rows of 13 cells, 12 pixels square: glyph 30 is in row 2, column 4, with
    // its top-left pixel at (48, 24).
    for (int g = 0; g < 52; ++g) {
        std::string shape;
        for (int i = 0; i < 12; ++i) {
            for (int j = 0; j < 12; ++j) {
                shape += sheet.Row((g / 13) * 12 + i)[(g % 13) * 12 + j] != 0 ? '#' : '.';
            }
        }
        EXPECT_NE(shape.find('#'), std::string::npos) << "glyph " << g;
        shapes.insert(shape);
    }
    // The set drops repeated shapes, so two equal glyphs would leave fewer than 52.
    EXPECT_EQ(shapes.size(), 52u);
}

TEST(ProgramResources, LogosLoadAsXyzResources)
{
    for (const char* name : {"LOGO1", "LOGO2", "LOGO3"}) {
        TVelinSheet sheet;
        sheet.AutoSize = true;
        sheet.LoadFromXyzResource(programResources(), name, RaiseErrors::Yes);
        EXPECT_EQ(sheet.Width(), 320) << name;
        EXPECT_EQ(sheet.Height(), 240) << name;
        std::set<int> used;
        // Every third pixel each way gives 80 x 107 samples, enough to tell a picture from a fill.
        for (int y = 0; y < 240; y += 3) {
            for (int x = 0; x < 320; x += 3) {
                used.insert(sheet.Row(y)[x]);
            }
        }
        EXPECT_GT(used.size(), 20u) << name << " is a picture, not a fill";
    }
}

// LOGO1 exists, but only as XYZ, so asking for it as a bitmap must find nothing. A miss is an
// empty result, not an exception.
TEST(ProgramResources, UnknownNamesAreNotThere)
{
    EXPECT_FALSE(programResources().FindResource("XYZ", "LOGO4").has_value());
    EXPECT_FALSE(programResources().FindResource("BITMAP", "LOGO1").has_value());
}

} // namespace
