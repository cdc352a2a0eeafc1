/*
 * Builds BMP files byte by byte and checks how they decode, how they are written back and how
 * broken ones are refused. A BmpLayout describes the file, packRows turns rows of pixel values
 * into stored rows, and makeBmp joins header, masks, palette and data into bytes for
 * LoadImageBytes. Pictures are written top to bottom in the tests, and packRows handles the flip
 * to the stored order. The builders do not validate, because the error cases need them to produce
 * inconsistent files.
 */
#include "runtime/velin/VelinBmp.h"
#include "runtime/velin/VelinImageFile.h"
#include "runtime/velin/VelinSheet.h"
#include "tests/velin/VelinTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace velintest;

namespace {

struct BmpLayout {
    // Lets the tables below write a layout as a short braced list, with masks and colorsUsed left
    // out when a case does not need them.
    BmpLayout(int headerSize_, int bitCount_, std::uint32_t compression_, int width_, int height_,
            std::vector<TVelinRgb> palette_, Bytes data_, std::vector<std::uint32_t> masks_ = {},
            std::uint32_t colorsUsed_ = 0)
        : headerSize(headerSize_), bitCount(bitCount_), compression(compression_), width(width_), height(height_),
          palette(std::move(palette_)), data(std::move(data_)), masks(std::move(masks_)), colorsUsed(colorsUsed_)
    {
    }
    // 12 is the core header, 40 the usual info header, 108 version 4 and 124 version 5; makeBmp
    // lays out the fields accordingly.
    int headerSize;
    int bitCount;
    // 0 is uncompressed, 1 RLE8, 2 RLE4, 3 bit fields and 4 an embedded JPEG.
    std::uint32_t compression;
    int width;
    int height; // negative: top-down
    std::vector<TVelinRgb> palette;
    Bytes data;
    std::vector<std::uint32_t> masks; // written after a 40-byte header, inside a longer one
    // 0 stands for the full palette of the depth, 256 entries at 8 bits.
    std::uint32_t colorsUsed;
};

// Assembles the info header, masks and palette first, because the file size and the pixel offset
// in the 14-byte file header depend on their length.
Bytes makeBmp(const BmpLayout& s)
{
    Bytes info;
    le32(info, static_cast<std::uint32_t>(s.headerSize));
    // The core header has 16-bit dimensions and ends after the bit count, with no compression,
    // image size or colour count.
    if (s.headerSize == 12) {
        le16(info, static_cast<std::uint32_t>(s.width));
        le16(info, static_cast<std::uint32_t>(s.height));
        le16(info, 1);
        le16(info, static_cast<std::uint32_t>(s.bitCount));
    } else {
        le32(info, static_cast<std::uint32_t>(s.width));
        // A top-down height wraps in the cast to its two's complement form: -3 is stored as
        // 0xFFFFFFFD.
        le32(info, static_cast<std::uint32_t>(s.height));
        le16(info, 1);
        le16(info, static_cast<std::uint32_t>(s.bitCount));
        le32(info, s.compression);
        le32(info, static_cast<std::uint32_t>(s.data.size()));
        le32(info, 2835);
        le32(info, 2835);
        le32(info, s.colorsUsed);
        le32(info, 0);
        if (s.headerSize == 40) {
            // After a 40-byte header the masks are extra bytes ahead of the palette, so they also
            // move the pixel offset.
            for (std::uint32_t m : s.masks) {
                le32(info, m);
            }
        } else {
            // Longer headers have four mask fields of their own at offset 40, zero when unused.
            // The fields so far take 56 bytes, and the resize fills the rest with zeros, 68 of
            // them for version 5.
            for (std::size_t i = 0; i < 4; ++i) {
                le32(info, i < s.masks.size() ? s.masks[i] : 0);
            }
            info.resize(static_cast<std::size_t>(s.headerSize), 0);
        }
    }
    for (const TVelinRgb& c : s.palette) {
        // Palette entries are stored blue first, in 3 bytes after a core header and in 4 after the
        // others.
        info.insert(info.end(), {c.Blue, c.Green, c.Red});
        if (s.headerSize != 12) {
            info.push_back(0);
        }
    }
    Bytes file = {'B', 'M'};
    le32(file, static_cast<std::uint32_t>(14 + info.size() + s.data.size()));
    le32(file, 0);
    // Offset of the pixels from the start of the file: 14 + 40 + 1024 = 1078 for a 40-byte header
    // and 256 colours.
    le32(file, static_cast<std::uint32_t>(14 + info.size()));
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), s.data.begin(), s.data.end());
    return file;
}

// Packs rows given top to bottom into stored rows (bottom-up unless topDown), padded to 4 bytes.
Bytes packRows(int bitCount, const std::vector<std::vector<std::uint32_t>>& rows, bool topDown)
{
    Bytes out;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const auto& row = rows[topDown ? k : rows.size() - 1 - k];
        Bytes line;
        if (bitCount < 8) {
            const int perByte = 8 / bitCount;
            // Rounds up to whole bytes: 5 pixels take 3 bytes at 4 bits and 1 byte at 1 bit.
            line.assign((row.size() + perByte - 1) / perByte, 0);
            for (std::size_t x = 0; x < row.size(); ++x) {
                // The leftmost pixel goes into the highest bits, so the 1-bit row 0 1 0 1 1
                // becomes 0x58.
                line[x / perByte] |= static_cast<std::uint8_t>(row[x] << (8 - bitCount * (1 + x % perByte)));
            }
        } else {
            for (std::uint32_t v : row) {
                for (int b = 0; b < bitCount / 8; ++b) {
                    // Low byte first, which stores a 24-bit 0xRRGGBB value as blue, green, red.
                    line.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
                }
            }
        }
        line.resize((line.size() + 3) & ~std::size_t{3}, 0);
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

// Despite the name, the three channels of an entry differ by one, so swapped channels show up.
// They wrap past 255, which makes the last of 256 entries 255, 0, 1.
std::vector<TVelinRgb> grey(int n)
{
    std::vector<TVelinRgb> p;
    for (int i = 0; i < n; ++i) {
        p.push_back(TVelinRgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i + 1),
                              static_cast<std::uint8_t>(i + 2)});
    }
    return p;
}

using Rows = std::vector<std::vector<std::uint32_t>>;

// Five pixels per row leave padding at each indexed depth, and the values differ from row to row,
// so a wrong stride or row order fails. Index 250 is the last one the 251-entry palette case
// covers.
const Rows kIndices8 = {{1, 2, 3, 4, 5}, {11, 12, 13, 14, 15}, {21, 22, 23, 24, 250}};
const Rows kIndices4 = {{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {10, 11, 12, 13, 15}};
const Rows kIndices1 = {{0, 1, 0, 1, 1}, {1, 0, 1, 0, 0}, {1, 1, 1, 0, 1}};

struct IndexedCase {
    const char* name;
    BmpLayout layout;
    TPixelFormat format;
    Rows expected;
};

// Expects one byte per pixel in ScanLine even for 4-bit and 1-bit images. The size checks come
// first because a failed ASSERT leaves this helper before the loops could read past `rows`; the
// calling test still goes on.
void expectIndices(const TVelinBitmap& b, const Rows& rows)
{
    ASSERT_EQ(b.Height(), static_cast<int>(rows.size()));
    ASSERT_EQ(b.Width(), static_cast<int>(rows[0].size()));
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            EXPECT_EQ(b.ScanLine(y)[x], rows[y][x]) << x << "," << y;
        }
    }
}

// BGR bytes of one true-colour pixel of the decoded bitmap.
Bytes bgrAt(const TVelinBitmap& b, int x, int y)
{
    // Three bytes per pixel hold for 16-bit and 32-bit sources too: PixelFormat reports the depth
    // of the file, not of the decoded row.
    return Bytes(b.ScanLine(y) + 3 * x, b.ScanLine(y) + 3 * x + 3);
}

} // namespace

TEST(VelinBmp, IndexedVariants)
{
    const Bytes rle8 = {5, 7, 0, 0,                   // bottom row: five 7s, end of line
                        0, 3, 1, 2, 3, 0, 2, 9, 0, 0, // absolute 1 2 3 (padded), two 9s
                        0, 2, 2, 0, 3, 4,             // skip two columns, three 4s
                        0, 1};
    // Run bytes hold two alternating indexes, so 5, 0x12 draws 1 2 1 2 1. The absolute run 3 4 5
    // fills two bytes, already an even count, and needs no pad.
    const Bytes rle4 = {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 2, 0x66, 0, 1};
    std::vector<IndexedCase> cases = {
        {"8-bit bottom-up",
         {40, 8, 0, 5, 3, grey(256), packRows(8, kIndices8, false)},
         TPixelFormat::pf8bit,
         kIndices8},
        {"8-bit top-down", {40, 8, 0, 5, -3, grey(256), packRows(8, kIndices8, true)}, TPixelFormat::pf8bit, kIndices8},
        {"8-bit core header",
         {12, 8, 0, 5, 3, grey(256), packRows(8, kIndices8, false)},
         TPixelFormat::pf8bit,
         kIndices8},
        {"8-bit version 5 header",
         {124, 8, 0, 5, 3, grey(256), packRows(8, kIndices8, false)},
         TPixelFormat::pf8bit,
         kIndices8},
        {"8-bit short palette",
         {40, 8, 0, 5, 3, grey(251), packRows(8, kIndices8, false), {}, 251},
         TPixelFormat::pf8bit,
         kIndices8},
        {"4-bit", {40, 4, 0, 5, 3, grey(16), packRows(4, kIndices4, false)}, TPixelFormat::pf4bit, kIndices4},
        {"1-bit", {40, 1, 0, 5, 3, grey(2), packRows(1, kIndices1, false)}, TPixelFormat::pf1bit, kIndices1},
        {"1-bit core header",
         {12, 1, 0, 5, 3, grey(2), packRows(1, kIndices1, false)},
         TPixelFormat::pf1bit,
         kIndices1},
        {"rle8",
         {40, 8, 1, 5, 3, grey(256), rle8},
         TPixelFormat::pf8bit,
         {{0, 0, 4, 4, 4}, {1, 2, 3, 9, 9}, {7, 7, 7, 7, 7}}},
        {"rle4", {40, 4, 2, 5, 2, grey(16), rle4}, TPixelFormat::pf4bit, {{3, 4, 5, 6, 6}, {1, 2, 1, 2, 1}}},
    };
    for (const IndexedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TVelinBitmap b = LoadImageBytes(makeBmp(c.layout));
        EXPECT_EQ(b.PixelFormat(), c.format);
        expectIndices(b, c.expected);
        for (std::size_t i = 0; i < c.layout.palette.size(); ++i) {
            EXPECT_EQ(b.Palette[i], c.layout.palette[i]) << i;
        }
        // Entries beyond the file's palette must stay at their default value, as with 2 to 255 of
        // a 1-bit image.
        for (std::size_t i = c.layout.palette.size(); i < 256; ++i) {
            EXPECT_EQ(b.Palette[i], TVelinRgb{}) << i;
        }
    }
}

TEST(VelinBmp, TrueColourVariants)
{
    // Each row holds red, green, blue, a test tone and white, so the loop can check four pixels
    // alike for all depths.
    const Rows rgb555 = {{0x7C00, 0x03E0, 0x001F, 0x4210, 0x7FFF}};
    const Rows rgb565 = {{0xF800, 0x07E0, 0x001F, 0x8410, 0xFFFF}};
    const Rows rgb24 = {{0xFF0000, 0x00FF00, 0x0000FF, 0x102030, 0xFFFFFF}};
    // The unused top byte varies between pixels to show that it has no effect on the colour.
    const Rows bgrx = {{0xAAFF0000, 0xAA00FF00, 0xAA0000FF, 0x00102030, 0xFFFFFFFF}};
    // Red sits in the low byte here, the reverse of the plain 32-bit layout, so ignoring the masks
    // would swap red and blue.
    const Rows rgba = {{0x000000FF, 0x0000FF00, 0x00FF0000, 0x00302010, 0xFFFFFFFF}};
    struct Case {
        const char* name;
        BmpLayout layout;
        TPixelFormat format;
    };
    // The checks after the loop pick cases by position (0, 1, 2 and 5), so a new case belongs at
    // the end.
    const std::vector<Case> cases = {
        {"16-bit 5-5-5", {40, 16, 0, 5, 1, {}, packRows(16, rgb555, false)}, TPixelFormat::pf16bit},
        {"16-bit 5-6-5 bit fields",
         {40, 16, 3, 5, 1, {}, packRows(16, rgb565, false), {0xF800, 0x07E0, 0x001F}},
         TPixelFormat::pf16bit},
        {"24-bit", {40, 24, 0, 5, 1, {}, packRows(24, rgb24, false)}, TPixelFormat::pf24bit},
        {"24-bit core header", {12, 24, 0, 5, 1, {}, packRows(24, rgb24, false)}, TPixelFormat::pf24bit},
        {"32-bit", {40, 32, 0, 5, 1, {}, packRows(32, bgrx, false)}, TPixelFormat::pf32bit},
        {"32-bit version 4 bit fields",
         {108, 32, 3, 5, 1, {}, packRows(32, rgba, false), {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}},
         TPixelFormat::pf32bit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TVelinBitmap b = LoadImageBytes(makeBmp(c.layout));
        EXPECT_EQ(b.PixelFormat(), c.format);
        ASSERT_EQ(b.Width(), 5);
        EXPECT_EQ(bgrAt(b, 0, 0), (Bytes{0, 0, 255}));
        EXPECT_EQ(bgrAt(b, 1, 0), (Bytes{0, 255, 0}));
        EXPECT_EQ(bgrAt(b, 2, 0), (Bytes{255, 0, 0}));
        EXPECT_EQ(bgrAt(b, 4, 0), (Bytes{255, 255, 255}));
    }
    // The mid grey of each depth, widened by repeating its top bits.
    EXPECT_EQ(bgrAt(LoadImageBytes(makeBmp(cases[0].layout)), 3, 0), (Bytes{132, 132, 132}));
    // Green has six bits here: 32 widens to 128 + 2 = 130, while the five-bit 16 widens to 128 + 4
    // = 132.
    EXPECT_EQ(bgrAt(LoadImageBytes(makeBmp(cases[1].layout)), 3, 0), (Bytes{132, 130, 132}));
    EXPECT_EQ(bgrAt(LoadImageBytes(makeBmp(cases[2].layout)), 3, 0), (Bytes{0x30, 0x20, 0x10}));
    EXPECT_EQ(bgrAt(LoadImageBytes(makeBmp(cases[5].layout)), 3, 0), (Bytes{0x30, 0x20, 0x10}));
}

TEST(VelinBmp, OnlyEightBitBecomesASheet)
{
    TVelinSheet sheet;
    // Lets the sheet take the bitmap's size, which the 5-pixel width below depends on.
    sheet.AutoSize = true;
    sheet.CopyFromBitmap(LoadImageBytes(makeBmp({40, 8, 0, 5, 3, grey(256), packRows(8, kIndices8, false)})),
                         TPoint{0, 0});
    EXPECT_EQ(sheet.Width(), 5);
    EXPECT_EQ(sheet.Row(2)[4], 250);
    for (const BmpLayout& s : {BmpLayout{40, 4, 0, 5, 3, grey(16), packRows(4, kIndices4, false)},
                             BmpLayout{40, 24, 0, 1, 1, {}, {1, 2, 3, 0}}}) {
        try {
            sheet.CopyFromBitmap(LoadImageBytes(makeBmp(s)), TPoint{0, 0});
            ADD_FAILURE() << "accepted " << s.bitCount << " bits";
        } catch (const EInvalidGraphic& e) {
            // The message says that the image format is invalid.
            EXPECT_STREQ(e.what(), "画像フォーマットが不正です");
        }
    }
}

TEST(VelinBmp, WriterRoundTripAndLayout)
{
    const TVelinBitmap image = indexedBitmap(5, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 255});
    const Bytes bmp = SaveBmpToBytes(image);
    // File header, info header, 256 palette entries of 4 bytes, and three rows of 5 pixels padded
    // to 8.
    EXPECT_EQ(bmp.size(), 14u + 40 + 1024 + 8 * 3);
    EXPECT_EQ(bmp[10], 0x36); // pixel data at 1078
    EXPECT_EQ(bmp[11], 0x04);
    EXPECT_EQ(bmp[28], 8); // bits per pixel
    // Bottom-up: the first stored row is the last one.
    EXPECT_EQ(bmp[1078], 11);
    const TVelinBitmap back = LoadImageBytes(bmp);
    EXPECT_EQ(back.PixelFormat(), TPixelFormat::pf8bit);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(0, std::memcmp(back.ScanLine(y), image.ScanLine(y), 5));
    }
    EXPECT_EQ(back.Palette, image.Palette);
}

// A bitmap resource starts at the info header, so there is no stored pixel offset and the position
// has to follow from the header and palette sizes. The same loader must also accept a complete
// file.
TEST(VelinBmp, ResourceWithoutFileHeader)
{
    const Bytes file = makeBmp({40, 8, 0, 5, 3, grey(256), packRows(8, kIndices8, false)});
    expectIndices(LoadBmpResource(Bytes(file.begin() + 14, file.end())), kIndices8);
    expectIndices(LoadBmpResource(file), kIndices8);
}

// Each case breaks one rule of the format and must end in EInvalidGraphic with the exact message.
// The files are built by callbacks inside the try block, one case at a time.
TEST(VelinBmp, ErrorTable)
{
    const Bytes good8 = packRows(8, kIndices8, false);
    struct Case {
        const char* name;
        std::function<Bytes()> file;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"rle8 run past the row",
         [] {
             return makeBmp({40, 8, 1, 5, 1, grey(256), {6, 7, 0, 1}});
         },
         "Invalid BMP Image"},
        {"rle8 absolute past the row",
         [] {
             return makeBmp({40, 8, 1, 5, 1, grey(256), {0, 6, 1, 2, 3, 4, 5, 6, 0, 1}});
         },
         "Invalid BMP Image"},
        {"rle8 absolute past the data",
         [] {
             return makeBmp({40, 8, 1, 5, 1, grey(256), {0, 5, 1, 2}});
         },
         "Invalid BMP Image"},
        {"rle4 run past the row",
         [] {
             return makeBmp({40, 4, 2, 5, 1, grey(16), {6, 0x11, 0, 1}});
         },
         "Invalid BMP Image"},
        {"rle delta out of the image",
         [] {
             return makeBmp({40, 8, 1, 5, 1, grey(256), {0, 2, 9, 0, 1, 1}});
         },
         "Invalid BMP Image"},
        {"rle below the last row",
         [] {
             // The end-of-line code moves below the single row, and the run after it has nowhere
             // to go.
             return makeBmp({40, 8, 1, 5, 1, grey(256), {0, 0, 1, 1, 0, 1}});
         },
         "Invalid BMP Image"},
        {"rle8 with 4 bits",
         [] {
             // The stream is just an end marker, leaving the mismatch of RLE8 and 4-bit depth as
             // the fault.
             return makeBmp({40, 4, 1, 5, 1, grey(16), {0, 1}});
         },
         "Invalid BMP Image"},
        {"more rows than data",
         [good8] {
             // 100 rows of 8 bytes need 800 bytes, but the data holds 24.
             return makeBmp({40, 8, 0, 5, 100, grey(256), good8});
         },
         "Invalid BMP Image"},
        {"header size larger than file",
         [good8] {
             Bytes b = makeBmp({40, 8, 0, 5, 3, grey(256), good8});
             // Bytes 14 and 15 are the low half of the header size, which becomes 65535 in a file
             // of 1102 bytes.
             b[14] = 0xFF;
             b[15] = 0xFF;
             return b;
         },
         "Invalid BMP Image"},
        {"unknown header size",
         [good8] {
             Bytes b = makeBmp({40, 8, 0, 5, 3, grey(256), good8});
             b[14] = 30;
             return b;
         },
         "Invalid BMP Image"},
        {"palette longer than the depth allows",
         [good8] {
             return makeBmp({40, 8, 0, 5, 3, grey(256), good8, {}, 300});
         },
         "Invalid BMP Image"},
        {"palette of 3 for 1 bit",
         [] {
             return makeBmp({40, 1, 0, 1, 1, grey(3), {0, 0, 0, 0}, {}, 3});
         },
         "Invalid BMP Image"},
        {"palette past the end",
         [] {
             // With colorsUsed 0 the header promises 256 entries, but the file ends right after
             // it.
             Bytes b = makeBmp({40, 8, 0, 1, 1, {}, {}});
             return b;
         },
         "Invalid BMP Image"},
        {"pixel offset past the end",
         [good8] {
             Bytes b = makeBmp({40, 8, 0, 5, 3, grey(256), good8});
             // Byte 13 is the top byte of the pixel offset, turning 0x436 into 0x10000436.
             b[13] = 0x10;
             return b;
         },
         "Invalid BMP Image"},
        {"7 bits per pixel",
         [] {
             return makeBmp({40, 7, 0, 1, 1, {}, {0, 0, 0, 0}});
         },
         "Invalid BMP Image"},
        {"jpeg inside",
         [] {
             return makeBmp({40, 24, 4, 1, 1, {}, {0, 0, 0, 0}});
         },
         "Invalid BMP Image"},
        {"negative width",
         [] {
             return makeBmp({40, 24, 0, -1, 1, {}, {0, 0, 0, 0}});
         },
         "Invalid BMP Image"},
        {"overflowing size",
         [] {
             // The pixel bytes come to about 3 x 2^62, too many even for a signed 64-bit product.
             return makeBmp({40, 24, 0, 0x7FFFFFFF, 0x7FFFFFFF, {}, {0, 0, 0, 0}});
         },
         "Invalid BMP Image"},
        {"only the file header", [] { return Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 14, 0, 0, 0}; },
         "Invalid BMP Image"},
        {"no pixels",
         [] {
             // The headers are well formed but the width is 0, so this case expects a different
             // message, saying that the bitmap is empty.
             return makeBmp({40, 24, 0, 0, 1, {}, {}});
         },
         "ビットマップが空です"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LoadImageBytes(c.file());
            ADD_FAILURE() << "no exception";
        } catch (const EInvalidGraphic& e) {
            // Another exception type is not caught here; it would fail the test and skip the
            // remaining cases.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}
