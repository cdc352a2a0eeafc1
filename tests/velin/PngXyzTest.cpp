/*
 * Checks the PNG and XYZ codecs against files built byte by byte in memory, and the loading and
 * saving functions that choose a codec by content or by file extension. The helpers build a small
 * indexed PNG whose pixels equal their position, so one check serves the tests that vary chunk
 * cuts, checksums and chunk order. Writer tests decode their own output again and also read the
 * raw bytes, because a round trip alone does not pin down the layout. Malformed input is listed in
 * a table of byte builders with the expected message and exception type, and one loop runs them
 * all.
 */
#include "runtime/velin/VelinImageFile.h"
#include "runtime/velin/VelinPictureFormat.h"
#include "runtime/velin/VelinPng.h"
#include "runtime/velin/VelinXyz.h"
#include "tests/velin/VelinTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

using namespace velintest;

namespace {

// Palettes are not compared here, so callers that care about them check them separately. A failed
// ASSERT leaves this helper only, and the calling test goes on.
void expectSamePixels(const TVelinBitmap& a, const TVelinBitmap& b)
{
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    ASSERT_EQ(a.PixelFormat(), b.PixelFormat());
    for (int y = 0; y < a.Height(); ++y) {
        // RowBytes() is taken from the first bitmap for both rows, which is valid because width
        // and format were found equal above.
        ASSERT_EQ(0, std::memcmp(a.ScanLine(y), b.ScanLine(y), a.RowBytes())) << "row " << y;
    }
}

// The fixed seed gives the same pixels on every run, and random indices hardly compress, which the
// chunk test relies on for a large file.
TVelinBitmap noise(int width, int height, unsigned seed)
{
    TVelinBitmap b(width, height, TPixelFormat::pf8bit);
    std::mt19937 rng(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            b.ScanLine(y)[x] = static_cast<std::uint8_t>(rng());
        }
    }
    // Each entry gets its own colour, with blue wrapping at 256: entry 40 is 215, 40, 24, since
    // 280 - 256 = 24.
    for (int i = 0; i < 256; ++i) {
        b.Palette[i] = TVelinRgb{static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i),
                                 static_cast<std::uint8_t>(i * 7)};
    }
    return b;
}

// Rows of a 4 x 3 indexed image with filter bytes, as PNG data before compression.
Bytes filteredRows(const std::vector<std::vector<std::uint8_t>>& rows)
{
    // Each inner list must already start with its filter byte; nothing is added or checked here.
    Bytes raw;
    for (const auto& r : rows) {
        raw.insert(raw.end(), r.begin(), r.end());
    }
    return raw;
}

// Gives 48 bytes, far short of the 768 of a full palette. Entry 15 is 25, 35, 45.
Bytes palette16()
{
    Bytes p;
    for (int i = 0; i < 16; ++i) {
        p.push_back(static_cast<std::uint8_t>(10 + i));
        p.push_back(static_cast<std::uint8_t>(20 + i));
        p.push_back(static_cast<std::uint8_t>(30 + i));
    }
    return p;
}

// Indices 0..11 in a 4 x 3 image, every row with filter 0.
const Bytes kPlainRows = filteredRows({{0, 0, 1, 2, 3}, {0, 4, 5, 6, 7}, {0, 8, 9, 10, 11}});

// The cuts are positions in the compressed stream where the IDAT data is divided. The CRC flag is
// passed to the PLTE chunk alone.
Bytes smallPng(const std::vector<std::size_t>& cuts = {}, bool goodCrc = true)
{
    PngBuilder b;
    b.ihdr(4, 3, 8, 3).chunk("PLTE", palette16(), goodCrc).idat(zlibCompress(kPlainRows), cuts).iend();
    return b.bytes;
}

// Each pixel must equal its position, 4 y + x, so the last one is 4 * 2 + 3 = 11 and a shifted or
// swapped row shows up at once.
void expectSmallPng(const TVelinBitmap& b)
{
    ASSERT_EQ(b.Width(), 4);
    ASSERT_EQ(b.Height(), 3);
    ASSERT_EQ(b.PixelFormat(), TPixelFormat::pf8bit);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(b.ScanLine(y)[x], 4 * y + x);
        }
    }
}

} // namespace

TEST(VelinCodecs, WritersRoundTripEveryFormat)
{
    // The 300-pixel width needs both bytes of the XYZ size field (300 = 256 + 44), and widths 1
    // and 3 give rows that are not a multiple of four bytes.
    const std::vector<TVelinBitmap> fixtures = {
        indexedBitmap(4, 2, {0, 1, 2, 3, 255, 254, 253, 128}),
        indexedBitmap(1, 1, {7}),
        indexedBitmap(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}),
        noise(300, 7, 1),
    };
    using Writer = std::function<Bytes(const TVelinBitmap&)>;
    const std::vector<std::pair<const char*, Writer>> writers = {{"xyz", &TVelinXyz::SaveToBytes},
                                                                 {"png", &TVelinPng::SaveToBytes}};
    for (const auto& [name, write] : writers) {
        for (const TVelinBitmap& f : fixtures) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(f.Width()) + "x" + std::to_string(f.Height()));
            // Only bytes are passed, without a name, so the decoder has to be found from the
            // content.
            const TVelinBitmap back = LoadImageBytes(write(f));
            expectSamePixels(f, back);
            EXPECT_EQ(f.Palette, back.Palette);
        }
    }
}

TEST(VelinCodecs, TrueColourPngKeepsBlueGreenRed)
{
    TVelinBitmap b(3, 2, TPixelFormat::pf24bit);
    const std::uint8_t bgr[2][9] = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {250, 0, 10, 20, 30, 40, 255, 254, 253}};
    for (int y = 0; y < 2; ++y) {
        std::memcpy(b.ScanLine(y), bgr[y], 9);
    }
    const Bytes png = TVelinPng::SaveToBytes(b);
    // Offset 25 is 8 signature bytes, 8 of chunk length and type, 4 of width, 4 of height and 1 of
    // bit depth. Colour type 2 is RGB.
    EXPECT_EQ(png[25], 2); // colour type in IHDR
    // The file itself holds red first.
    const TVelinBitmap back = LoadImageBytes(png);
    expectSamePixels(b, back);
}

TEST(VelinCodecs, XyzLayout)
{
    const Bytes xyz = TVelinXyz::SaveToBytes(indexedBitmap(1, 1, {9}));
    ASSERT_GE(xyz.size(), 10u);
    // The header is the four signature letters, then width and height as 16-bit numbers with the
    // low byte first.
    EXPECT_EQ(Bytes(xyz.begin(), xyz.begin() + 8), (Bytes{'X', 'Y', 'Z', '1', 1, 0, 1, 0}));
    // A 1 x 1 image inflates to the 768-byte palette and one index.
    Bytes raw(2000);
    // On entry size is the room in the buffer, on return the bytes written. The buffer is larger
    // than needed so that a stream longer than 769 bytes would show in the count.
    uLongf size = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &size, xyz.data() + 8, xyz.size() - 8), Z_OK);
    EXPECT_EQ(size, 769u);
    EXPECT_EQ(raw[3 * 5 + 1], 10); // green of entry 5
    EXPECT_EQ(raw[768], 9);

    // Different width and height show which of the two comes first, which the square image above
    // cannot.
    const Bytes wide = TVelinXyz::SaveToBytes(indexedBitmap(2, 1, {0, 1}));
    EXPECT_EQ(Bytes(wide.begin() + 4, wide.begin() + 8), (Bytes{2, 0, 1, 0}));
}

TEST(VelinCodecs, XyzShortStreamLeavesZeros)
{
    // A stream that ends before the pixels is complete: the rest stays index 0.
    Bytes raw(768 + 2, 0);
    // Palette entries take three bytes each, so byte 5 = 3 * 1 + 2 is the blue of entry 1.
    raw[5] = 77;
    // The indices start right after the 768 palette bytes. A 2 x 2 image has four, and this stream
    // holds only the two of row 0.
    raw[768] = 3;
    Bytes file = {'X', 'Y', 'Z', '1', 2, 0, 2, 0};
    const Bytes packed = zlibCompress(raw);
    file.insert(file.end(), packed.begin(), packed.end());
    const TVelinBitmap b = TVelinXyz::LoadFromBytes(file);
    EXPECT_EQ(b.ScanLine(0)[0], 3);
    // This pixel would be byte 771 of the data, past the 770 that were packed.
    EXPECT_EQ(b.ScanLine(1)[1], 0);
    EXPECT_EQ(b.Palette[1].Red, 0);
    EXPECT_EQ(b.Palette[1].Green, 0);
    EXPECT_EQ(b.Palette[1].Blue, 77);
}

TEST(VelinCodecs, PngWriterChunks)
{
    const Bytes png = TVelinPng::SaveToBytes(noise(600, 600, 2));
    // Starts behind the 8-byte signature. Each chunk then takes 12 bytes besides its data: length,
    // type and CRC, four each.
    std::size_t pos = 8;
    std::vector<std::pair<std::string, std::uint32_t>> chunks;
    while (pos + 12 <= png.size()) {
        const std::uint32_t length = (png[pos] << 24) | (png[pos + 1] << 16) | (png[pos + 2] << 8) | png[pos + 3];
        const std::string type(png.begin() + pos + 4, png.begin() + pos + 8);
        const std::size_t crcAt = pos + 8 + length;
        const std::uint32_t crc = (png[crcAt] << 24) | (png[crcAt + 1] << 16) | (png[crcAt + 2] << 8) | png[crcAt + 3];
        // A PNG CRC covers the type and the data but not the length field, hence the start at pos
        // + 4 and the 4 extra bytes.
        EXPECT_EQ(crc, crc32(0, png.data() + pos + 4, length + 4)) << type;
        chunks.emplace_back(type, length);
        pos = crcAt + 4;
    }
    // The walk must end exactly at the end of the file, so no stray bytes follow the last chunk.
    EXPECT_EQ(pos, png.size());
    // Guards the indexing from both ends below: IHDR, PLTE, at least three IDAT chunks and IEND.
    ASSERT_GE(chunks.size(), 6u);
    EXPECT_EQ(chunks[0], std::make_pair(std::string("IHDR"), 13u));
    EXPECT_EQ(chunks[1], std::make_pair(std::string("PLTE"), 768u));
    // 360000 bytes of noise do not compress: several full IDAT chunks and a shorter last one.
    for (std::size_t i = 2; i + 2 < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i], std::make_pair(std::string("IDAT"), 65536u));
    }
    EXPECT_EQ(chunks[chunks.size() - 2].first, "IDAT");
    EXPECT_LT(chunks[chunks.size() - 2].second, 65536u);
    EXPECT_EQ(chunks.back(), std::make_pair(std::string("IEND"), 0u));
    // The IHDR data starts at offset 16, so bit depth is byte 8 of it, colour type byte 9 and
    // interlace byte 12.
    EXPECT_EQ(png[24], 8); // bit depth
    EXPECT_EQ(png[25], 3); // indexed
    EXPECT_EQ(png[28], 0); // not interlaced
}

TEST(VelinCodecs, PngShortPaletteIsPaddedWithBlack)
{
    const TVelinBitmap b = LoadImageBytes(smallPng());
    expectSmallPng(b);
    EXPECT_EQ(b.Palette[0], (TVelinRgb{10, 20, 30}));
    EXPECT_EQ(b.Palette[15], (TVelinRgb{25, 35, 45}));
    // The file defines entries 0 to 15 only; a default TVelinRgb is the black expected in the
    // rest.
    for (int i = 16; i < 256; ++i) {
        EXPECT_EQ(b.Palette[i], (TVelinRgb{})) << i;
    }
}

TEST(VelinCodecs, PngIdatSplitAnywhereDecodesTheSame)
{
    const std::size_t compressedSize = zlibCompress(kPlainRows).size();
    // Both ends, 0 and the full size, are tried too. Inside the stream, a cut can fall in the zlib
    // header, a deflate block or the final checksum.
    for (std::size_t cut = 0; cut <= compressedSize; ++cut) {
        SCOPED_TRACE(cut);
        expectSmallPng(LoadImageBytes(smallPng({cut})));
    }
    // Cuts at every inner position leave one byte per IDAT chunk, so the decoder must carry its
    // inflate state across all of them.
    std::vector<std::size_t> everyByte;
    for (std::size_t cut = 1; cut < compressedSize; ++cut) {
        everyByte.push_back(cut);
    }
    expectSmallPng(LoadImageBytes(smallPng(everyByte)));
}

TEST(VelinCodecs, PngCrcsAreNotChecked)
{
    // The wrong CRC sits on PLTE, a chunk whose contents are used, and the image must still
    // decode.
    expectSmallPng(LoadImageBytes(smallPng({}, false)));
}

TEST(VelinCodecs, PngFiltersAndSkippedChunks)
{
    // Row 0 Sub, row 1 Up, row 2 Average, row 3 Paeth, each decoding to 4 y + x + 1.
    const Bytes raw =
        filteredRows({{1, 1, 1, 1, 1}, {2, 4, 4, 4, 4}, {3, 9 - 2, 10 - 7, 11 - 8, 12 - 9}, {4, 4, 1, 1, 1}});
    // In the Average row the first byte is 7 + (0 + 5) / 2 = 9 and the second 3 + (9 + 6) / 2 =
    // 10, rounding down. In the Paeth row the first pixel predicts from above, 9 + 4 = 13, and the
    // others from the left, 13 + 1 = 14 and so on.
    PngBuilder b;
    // tEXt, tRNS and the unknown zzZZ must not disturb the image, whether they stand before or
    // after the pixel data.
    b.ihdr(4, 4, 8, 3).chunk("tEXt", {'a', 0, 'b'}).chunk("PLTE", palette16()).chunk("tRNS", {0, 1, 2});
    b.idat(zlibCompress(raw)).chunk("zzZZ", {1, 2, 3}).iend();
    const TVelinBitmap out = LoadImageBytes(b.bytes);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The last pixel is 16, one past the 16 palette entries given, and must come through
            // unchanged.
            EXPECT_EQ(out.ScanLine(y)[x], 4 * y + x + 1) << x << "," << y;
        }
    }
}

TEST(VelinCodecs, PngTrueColourFiltersUseThreeBytesPerPixel)
{
    // 2 x 1 RGB with Sub: the second pixel adds the first one's bytes.
    const Bytes raw = {1, 10, 20, 30, 1, 2, 3};
    PngBuilder b;
    b.ihdr(2, 1, 8, 2).idat(zlibCompress(raw)).iend();
    const TVelinBitmap out = LoadImageBytes(b.bytes);
    ASSERT_EQ(out.PixelFormat(), TPixelFormat::pf24bit);
    // Sub gives the second pixel 10 + 1, 20 + 2, 30 + 3 in file order. In memory each pixel is
    // stored blue first, so the bytes read 33, 22, 11.
    EXPECT_EQ(Bytes(out.ScanLine(0), out.ScanLine(0) + 6), (Bytes{30, 20, 10, 33, 22, 11}));
}

namespace {

// Compressed rows where the first row is flushed on its own, so a cut after `flushed` bytes falls
// exactly on the row boundary.
Bytes compressWithRowFlush(std::size_t& flushed)
{
    z_stream z{};
    deflateInit(&z, 9);
    Bytes out(256);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // A copy that can be modified, because next_in may be declared as a pointer to non-const data.
    Bytes rows = kPlainRows;
    z.next_in = rows.data();
    // The first row is five bytes, one filter byte and four indices.
    z.avail_in = 5;
    // A sync flush writes out all input taken so far and ends on a whole byte. Without it zlib
    // could hold the row back and no cut would match the boundary.
    deflate(&z, Z_SYNC_FLUSH);
    flushed = out.size() - z.avail_out;
    // next_in and next_out have moved on by themselves, so only the remaining input count is set.
    // The buffer must not be resized before the stream is finished, as next_out points into it.
    z.avail_in = static_cast<uInt>(rows.size() - 5);
    deflate(&z, Z_FINISH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}

} // namespace

TEST(VelinCodecs, PngOtherChunksMayStandBetweenIdatsOnlyAtRowBoundaries)
{
    std::size_t flushed = 0;
    const Bytes data = compressWithRowFlush(flushed);
    const Bytes first(data.begin(), data.begin() + flushed), rest(data.begin() + flushed, data.end());
    PngBuilder ok;
    // After the first IDAT exactly one row is complete, so the text chunk falls between rows and
    // is accepted.
    ok.ihdr(4, 3, 8, 3).chunk("IDAT", first).chunk("tEXt", {'x'}).chunk("IDAT", rest).iend();
    expectSmallPng(LoadImageBytes(ok.bytes));

    // Three bytes more put the cut inside the compressed data of the remaining rows. The text
    // chunk there makes the file invalid, while a cut between adjacent IDAT chunks is allowed.
    const Bytes half(data.begin(), data.begin() + flushed + 3), tail(data.begin() + flushed + 3, data.end());
    PngBuilder broken;
    broken.ihdr(4, 3, 8, 3).chunk("IDAT", half).chunk("tEXt", {'x'}).chunk("IDAT", tail).iend();
    EXPECT_THROW(LoadImageBytes(broken.bytes), EInvalidGraphic);
}

namespace {

struct ErrorCase {
    const char* name;
    // A builder instead of ready bytes, so each file is made only when its case runs.
    std::function<Bytes()> file;
    const char* message;
    bool invalidGraphic; // EInvalidGraphic, else a general Exception
};

// Describes a 1 x 1, 8-bit indexed image in the big-endian layout of IHDR. The length must be at
// least 10 because bytes up to index 9 are set.
Bytes withIhdrLength(std::size_t length)
{
    PngBuilder b;
    Bytes d(length, 0);
    d[3] = 1;
    d[7] = 1;
    d[8] = 8;
    d[9] = 3;
    b.chunk("IHDR", d).idat(zlibCompress({0, 0})).iend();
    return b.bytes;
}

// The payload is appended as given, so callers can pass corrupt or cut streams. Sizes are kept to
// 16 bits, low byte first.
Bytes xyz(int width, int height, const Bytes& payload)
{
    Bytes f = {'X',
               'Y',
               'Z',
               '1',
               static_cast<std::uint8_t>(width),
               static_cast<std::uint8_t>(width >> 8),
               static_cast<std::uint8_t>(height),
               static_cast<std::uint8_t>(height >> 8)};
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
}

const std::vector<ErrorCase>& errorCases()
{
    // Built once, on the first call, and kept for the rest of the run, so the returned reference
    // stays valid.
    static const std::vector<ErrorCase> cases = {
        {"ihdr longer than 13", [] { return withIhdrLength(14); }, "Invalid PNG Image", true},
        {"plte longer than 768",
         [] {
             // 771 bytes are 257 entries of three, one more than an 8-bit index can reach.
             return PngBuilder().ihdr(1, 1, 8, 3).chunk("PLTE", Bytes(771, 1)).idat(zlibCompress({0, 0})).iend().bytes;
         },
         "Invalid PNG Image", true},
        {"iend with data",
         [] {
             return PngBuilder().ihdr(1, 1, 8, 3).idat(zlibCompress({0, 0})).chunk("IEND", {1}).bytes;
         },
         "Invalid PNG Image", true},
        {"idat ends early",
         [] {
             // Ten of the fifteen bytes are two full rows. The zlib stream itself is complete, but
             // PNG refuses the missing row where XYZ would leave zeros.
             return PngBuilder()
                 .ihdr(4, 3, 8, 3)
                 .idat(zlibCompress(Bytes(kPlainRows.begin(), kPlainRows.begin() + 10)))
                 .iend()
                 .bytes;
         },
         "Invalid PNG Image", true},
        {"idat cut short before iend",
         [] {
             const Bytes c = zlibCompress(kPlainRows);
             return PngBuilder()
                 .ihdr(4, 3, 8, 3)
                 .chunk("IDAT", Bytes(c.begin(), c.begin() + c.size() / 2))
                 .iend()
                 .bytes;
         },
         "Invalid PNG Image", true},
        {"no iend", [] { return PngBuilder().ihdr(4, 3, 8, 3).idat(zlibCompress(kPlainRows)).bytes; },
         "Invalid PNG Image", true},
        {"chunk longer than the file",
         [] {
             // The length field promises 1000 bytes, while only the type and two data bytes
             // follow.
             Bytes b = PngBuilder().ihdr(1, 1, 8, 3).bytes;
             be32(b, 1000);
             b.insert(b.end(), {'I', 'D', 'A', 'T', 1, 2});
             return b;
         },
         "Invalid PNG Image", true},
        {"idat before ihdr",
         [] {
             return PngBuilder().idat(zlibCompress({0, 0})).iend().bytes;
         },
         "Invalid PNG Image", true},
        {"corrupt deflate data",
         [] {
             // 0x78 0x9C is a valid zlib header. The next byte selects the reserved deflate block
             // type 3, so inflating fails after the header has passed.
             return PngBuilder().ihdr(1, 1, 8, 3).chunk("IDAT", {0x78, 0x9C, 0xFF, 0xFF, 0xFF}).iend().bytes;
         },
         "Invalid PNG Image", true},
        {"unknown filter type",
         [] {
             // PNG defines filter types 0 to 4, so 5 is the first unknown one.
             return PngBuilder().ihdr(1, 1, 8, 3).idat(zlibCompress({5, 0})).iend().bytes;
         },
         "Invalid PNG Image", true},
        {"size beyond what the data can hold",
         [] {
             // Each row would need 2^31 bytes with its filter byte, about 2^62 in all, while the
             // stream holds two.
             return PngBuilder().ihdr(0x7FFFFFFF, 0x7FFFFFFF, 8, 3).idat(zlibCompress({0, 0})).iend().bytes;
         },
         "Invalid PNG Image", true},
        {"size whose filtered length overflows",
         [] {
             // A row is 3 * 4294901779 + 1 = 12884705338 bytes. Times the height that is about
             // 5.5e19, beyond the 1.8e19 of an unsigned 64-bit number, so a plain product would
             // wrap.
             return PngBuilder().ihdr(0xFFFF0013, 0xFFFFFFFF, 8, 2).idat(zlibCompress({0, 0})).iend().bytes;
         },
         "Invalid PNG Image", true},
        {"width overflowing a row", [] { return PngBuilder().ihdr(0xFFFFFFFF, 1, 8, 2).iend().bytes; },
         "Invalid PNG Image", true},
        {"grey with alpha", [] { return PngBuilder().ihdr(1, 1, 8, 4).iend().bytes; }, "Unsupported PNG Image", true},
        {"rgba", [] { return PngBuilder().ihdr(1, 1, 8, 6).iend().bytes; }, "Unsupported PNG Image", true},
        {"grey", [] { return PngBuilder().ihdr(1, 1, 8, 0).iend().bytes; }, "Unsupported PNG Image", true},
        {"4-bit indexed", [] { return PngBuilder().ihdr(1, 1, 4, 3).iend().bytes; }, "Unsupported PNG Image", true},
        {"16-bit rgb", [] { return PngBuilder().ihdr(1, 1, 16, 2).iend().bytes; }, "Unsupported PNG Image", true},
        {"interlaced", [] { return PngBuilder().ihdr(1, 1, 8, 3, 1).iend().bytes; }, "Unsupported PNG Image", true},
        {"png without pixels", [] { return PngBuilder().ihdr(0, 0, 8, 3).iend().bytes; }, "ビットマップが空です", true},
        {"png without header", [] { return PngBuilder().iend().bytes; }, "ビットマップが空です", true},
        {"xyz corrupt stream",
         [] {
             return xyz(1, 1, {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF});
         },
         "Zlib Error", false},
        {"xyz stream longer than the image", [] { return xyz(1, 1, zlibCompress(Bytes(2000, 1))); }, "Zlib Error",
         false},
        {"xyz truncated stream",
         [] {
             // Four bytes never reach the end of the zlib stream, which is an error, unlike a
             // complete stream that merely holds too few pixels.
             const Bytes c = zlibCompress(Bytes(769, 1));
             return xyz(1, 1, Bytes(c.begin(), c.begin() + 4));
         },
         "Zlib Error", false},
        {"xyz size beyond its data", [] { return xyz(65535, 65535, zlibCompress(Bytes(769, 0))); }, "Invalid XYZ Image",
         true},
        {"xyz without size",
         [] {
             // The file ends inside the width field, before the eight header bytes are complete.
             return Bytes{'X', 'Y', 'Z', '1', 1};
         },
         "Invalid XYZ Image", true},
        {"xyz without pixels", [] { return xyz(0, 5, zlibCompress(Bytes(768, 0))); }, "ビットマップが空です", true},
        {"neither format",
         [] {
             // Data with neither the PNG nor the XYZ signature is treated as BMP, so the message
             // names that format. The empty file ends up there as well.
             return Bytes{'h', 'e', 'l', 'l', 'o'};
         },
         "Invalid BMP Image", true},
        {"empty file", [] { return Bytes{}; }, "Invalid BMP Image", true},
    };
    return cases;
}

} // namespace

TEST(VelinCodecs, ErrorTable)
{
    for (const ErrorCase& c : errorCases()) {
        SCOPED_TRACE(c.name);
        try {
            LoadImageBytes(c.file());
            ADD_FAILURE() << "no exception";
        } catch (const EInvalidGraphic& e) {
            EXPECT_TRUE(c.invalidGraphic);
            EXPECT_STREQ(e.what(), c.message);
        } catch (const Exception& e) {
            EXPECT_FALSE(c.invalidGraphic);
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(VelinCodecs, DecodersCheckTheirOwnSignature)
{
    EXPECT_THROW(
        {
            try {
                // The decoder is called directly, since LoadImageBytes would pick the matching one
                // for these bytes.
                TVelinXyz::LoadFromBytes(smallPng());
            } catch (const EInvalidGraphic& e) {
                EXPECT_STREQ(e.what(), "Invalid XYZ Image");
                // Rethrown after the message check so that EXPECT_THROW can still see the type.
                throw;
            }
        },
        EInvalidGraphic);
    EXPECT_THROW(
        {
            try {
                TVelinPng::LoadFromBytes(TVelinXyz::SaveToBytes(indexedBitmap(1, 1, {1})));
            } catch (const EInvalidGraphic& e) {
                EXPECT_STREQ(e.what(), "Invalid PNG Image");
                throw;
            }
        },
        EInvalidGraphic);
}

TEST(VelinCodecs, LoadImageFileChoosesByContent)
{
    const TVelinBitmap image = indexedBitmap(2, 2, {1, 2, 3, 4});
    TVelinBitmap loaded;
    // Each name carries another format's extension, so a choice by name would pick the wrong
    // decoder. The same bitmap is loaded again below and must be replaced completely.
    LoadImageFile(loaded, writeFile("really_xyz.png", TVelinXyz::SaveToBytes(image)));
    expectSamePixels(image, loaded);
    LoadImageFile(loaded, writeFile("really_png.bmp", TVelinPng::SaveToBytes(image)));
    expectSamePixels(image, loaded);
    // The fourth signature byte, 1, is absent, so the extension alone does not make this an XYZ
    // file.
    EXPECT_THROW(LoadImageFile(loaded, writeFile("really_text.xyz", {'X', 'Y', 'Z'})), EInvalidGraphic);
    EXPECT_THROW(LoadImageFile(loaded, (tempDir() / "missing.png").string()), EFOpenError);
}

TEST(VelinCodecs, PictureFormatsWriteByExtension)
{
    // A newly registered format changes this count and should get its own entry in the loop below.
    ASSERT_EQ(PictureFormats().size(), 3u);
    // The extension is matched without regard to case.
    EXPECT_STREQ(FindPictureFormat("a/B.PNG")->Description, "Portable Network Graphics");
    EXPECT_STREQ(FindPictureFormat("logo.xyz")->Description, "Original Graphics Format");
    // The dot belongs to the directory, not to the file name, so there is no extension and the
    // result is null.
    EXPECT_EQ(FindPictureFormat("dir.png/noext"), nullptr);
    const TVelinBitmap image = indexedBitmap(3, 1, {1, 2, 3});
    for (const char* name : {"pf.png", "pf.xyz", "pf.bmp"}) {
        SCOPED_TRACE(name);
        const std::string path = (tempDir() / name).string();
        SaveImageFile(image, path);
        TVelinBitmap back;
        LoadImageFile(back, path);
        expectSamePixels(image, back);
        // Here the decoder comes from the extension instead of the content, and both ways must
        // read the file just written.
        EXPECT_EQ(FindPictureFormat(path)->Load(readFileBytes(path)).Width(), 3);
    }
    // No format is registered for this extension, so saving throws instead of falling back to
    // another writer.
    EXPECT_THROW(SaveImageFile(image, (tempDir() / "pf.gif").string()), EInvalidGraphic);
}
