/*
 * Reads BMP images from memory into a TVelinBitmap and writes bitmaps back as 8-bit BMP files.
 * Both loaders end in decodeDib, which checks the header, creates the bitmap, fills the palette
 * and hands the pixel bytes to decodeRle or decodePlain. Malformed input ends in invalid(), which
 * throws EInvalidGraphic, so a caller gets a finished bitmap or an exception. The order inside
 * decodeDib matters: its running position passes header, masks and palette, and each step is
 * checked against the input's length.
 */
#include "runtime/velin/VelinBmp.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

namespace {

// The signature, the file size, a reserved field and, at byte 10, the offset of the pixel data.
constexpr std::size_t kFileHeaderSize = 14;

[[noreturn]] void invalid()
{
    throw EInvalidGraphic("Invalid BMP Image");
}

// Neither this nor le32 checks the range: the caller must have made sure that the bytes exist.
// Joining single bytes works at any alignment and on any byte order.
std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at)
{
    return b[at] | (std::uint32_t{b[at + 1]} << 8);
}

std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at)
{
    return b[at] | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}

// These are the numbers of the header's compression field, which is kept as read; a value outside
// this list is refused by the switch in decodeDib.
enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6 };

// One colour channel described by a bit mask of a 16 or 32-bit pixel, scaled to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(std::uint32_t m = 0) : mask(m)
    {
        if (m != 0) {
            // Mask 0x07E0 gives shift 5 and 6 bits. A zero mask must stay out of here, since its
            // 32 trailing zeros would make the next shift undefined.
            shift = std::countr_zero(m);
            bits = std::popcount(m >> shift);
        }
    }

    std::uint8_t Get(std::uint32_t pixel) const
    {
        // A channel without a mask reads as 0; in the loop below, 0 bits would never reach 8.
        if (bits == 0) {
            return 0;
        }
        const std::uint32_t v = (pixel & mask) >> shift;
        if (bits >= 8) {
            // Wide channels keep their top eight bits: a 10-bit 1023 becomes 1023 >> 2 = 255.
            return static_cast<std::uint8_t>(v >> (bits - 8));
        }
        // Widen by repeating the top bits, so that the maximum becomes 255.
        std::uint32_t out = 0;
        // For the 5-bit value 16, two rounds give 16 x 32 + 16 = 528 with 10 bits, and dropping
        // two bits leaves 132.
        int have = 0;
        while (have < 8) {
            out = (out << bits) | v;
            have += bits;
        }
        return static_cast<std::uint8_t>(out >> (have - 8));
    }
};

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0; // negative: top-down
    int bitCount = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t colorsUsed = 0;
    bool core = false;
    std::size_t size = 0;
    Channel red, green, blue;
};

// Other depths, 0 included, are refused here, so the later code meets just these six.
TPixelFormat formatOf(int bitCount)
{
    switch (bitCount) {
    case 1:
        return TPixelFormat::pf1bit;
    case 4:
        return TPixelFormat::pf4bit;
    case 8:
        return TPixelFormat::pf8bit;
    case 16:
        return TPixelFormat::pf16bit;
    case 24:
        return TPixelFormat::pf24bit;
    case 32:
        return TPixelFormat::pf32bit;
    default:
        invalid();
    }
}

// Decodes run-length data into the bitmap; runs may not leave their row.
void decodeRle(std::span<const std::uint8_t> data, TVelinBitmap& bitmap, bool fourBit, bool topDown)
{
    // 64-bit positions keep the sums of position and run length from overflowing.
    const std::int64_t width = bitmap.Width(), height = bitmap.Height();
    std::int64_t x = 0, line = 0;
    std::size_t pos = 0;
    auto put = [&](std::uint8_t index) {
        // The run checks below look at the column alone; this one also catches pixels that follow
        // the last row.
        if (x >= width || line >= height) {
            invalid();
        }
        const int row = static_cast<int>(topDown ? line : height - 1 - line);
        bitmap.ScanLine(row)[x++] = index;
    };
    while (pos + 2 <= data.size()) {
        const std::uint8_t count = data[pos], value = data[pos + 1];
        pos += 2;
        if (count > 0) {
            if (x + count > width) {
                invalid();
            }
            for (int i = 0; i < count; ++i) {
                // A 4-bit run alternates between the two halves of its value: count 3 with 0x12
                // writes 1, 2, 1.
                put(fourBit ? static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 15) : value);
            }
            continue;
        }
        // After a zero count the second byte is a command: 0 ends the row, 1 ends the image, 2
        // moves the position, and 3 or more starts that many literal pixels.
        if (value == 0) {
            x = 0;
            ++line;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (pos + 2 > data.size()) {
                invalid();
            }
            // The move goes right and onward in file order. Skipped pixels keep index 0 from the
            // bitmap's creation.
            x += data[pos];
            line += data[pos + 1];
            pos += 2;
            // Standing just past the last column or row is allowed, because a row end or the end
            // mark may follow; put refuses a pixel there.
            if (x > width || line > height) {
                invalid();
            }
        } else {
            const std::size_t n = value;
            // Five 4-bit pixels take 3 bytes, and the padding below advances by 4. The length
            // check leaves the padding byte out, so a final run without it is still accepted.
            const std::size_t bytes = fourBit ? (n + 1) / 2 : n;
            if (pos + bytes > data.size() || x + static_cast<std::int64_t>(n) > width) {
                invalid();
            }
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint8_t b = data[pos + (fourBit ? i / 2 : i)];
                put(fourBit ? static_cast<std::uint8_t>(i % 2 == 0 ? b >> 4 : b & 15) : b);
            }
            // Absolute runs are padded to a 16-bit boundary.
            pos += (bytes + 1) & ~std::size_t{1};
        }
    }
    // Data that end without the end-of-bitmap mark leave the remaining pixels at index 0.
}

void decodePlain(std::span<const std::uint8_t> data, TVelinBitmap& bitmap, const Header& h, bool topDown)
{
    const std::size_t width = static_cast<std::size_t>(bitmap.Width());
    const std::size_t height = static_cast<std::size_t>(bitmap.Height());
    if (bitmap.Empty()) {
        return;
    }
    // File rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes for 15 bytes of pixels.
    const std::size_t stride = (width * h.bitCount + 31) / 32 * 4;
    if (stride != 0 && height > data.size() / stride) {
        // The header promises more rows than the file holds.
        invalid();
    }
    for (std::size_t line = 0; line < height; ++line) {
        const std::uint8_t* from = data.data() + line * stride;
        std::uint8_t* to = bitmap.ScanLine(static_cast<int>(topDown ? line : height - 1 - line));
        switch (h.bitCount) {
        case 1:
            for (std::size_t x = 0; x < width; ++x) {
                // The leftmost pixel sits in the highest bit of each byte.
                to[x] = (from[x / 8] >> (7 - x % 8)) & 1;
            }
            break;
        case 4:
            for (std::size_t x = 0; x < width; ++x) {
                to[x] = x % 2 == 0 ? from[x / 2] >> 4 : from[x / 2] & 15;
            }
            break;
        case 8:
            std::memcpy(to, from, width);
            break;
        case 24:
            // The file's order is already blue, green, red, the same as the bitmap's.
            std::memcpy(to, from, width * 3);
            break;
        case 16:
        case 32:
            for (std::size_t x = 0; x < width; ++x) {
                const std::uint32_t p = h.bitCount == 16 ? from[2 * x] | (std::uint32_t{from[2 * x + 1]} << 8)
                                                         : from[4 * x] | (std::uint32_t{from[4 * x + 1]} << 8) |
                                                               (std::uint32_t{from[4 * x + 2]} << 16) |
                                                               (std::uint32_t{from[4 * x + 3]} << 24);
                // The masks chosen in decodeDib split the pixel; bits outside them, such as an
                // alpha byte, are dropped.
                to[3 * x] = h.blue.Get(p);
                to[3 * x + 1] = h.green.Get(p);
                to[3 * x + 2] = h.red.Get(p);
            }
            break;
        }
    }
}

// Reads the information header at `at`; the pixel data start at pixelOffset when given (a file),
// else right after the palette (a resource).
TVelinBitmap decodeDib(std::span<const std::uint8_t> bytes, std::size_t at, std::optional<std::uint32_t> pixelOffset)
{
    if (bytes.size() < at + 4) {
        invalid();
    }
    Header h;
    h.size = le32(bytes, at);
    // Once this holds, the header fields below can be read without further length checks.
    if (h.size > bytes.size() - at) {
        invalid();
    }
    if (h.size == 12) {
        // The 12-byte header has unsigned 16-bit sizes and no compression field, so such an image
        // is bottom-up and uncompressed.
        h.core = true;
        h.width = le16(bytes, at + 4);
        h.height = le16(bytes, at + 6);
        h.bitCount = static_cast<int>(le16(bytes, at + 10));
    } else if (h.size >= 40 && h.size <= 124) {
        // The cast restores the sign: a negative height marks rows stored from the top down.
        h.width = static_cast<std::int32_t>(le32(bytes, at + 4));
        h.height = static_cast<std::int32_t>(le32(bytes, at + 8));
        h.bitCount = static_cast<int>(le16(bytes, at + 14));
        h.compression = le32(bytes, at + 16);
        h.colorsUsed = le32(bytes, at + 32);
    } else {
        invalid();
    }
    const TPixelFormat format = formatOf(h.bitCount);
    const bool indexed = h.bitCount <= 8;
    const bool topDown = h.height < 0;
    // In 64 bits even the lowest 32-bit height can be negated; SizeAllowed then refuses it as too
    // large.
    const std::int64_t height = topDown ? -h.height : h.height;
    if (h.width < 0 || !TVelinBitmap::SizeAllowed(h.width, height, format)) {
        invalid();
    }
    // Run-length data must match their depth, and masks make sense just for the depths that
    // decodePlain splits through Channel.
    switch (h.compression) {
    case kRgb:
        break;
    case kRle8:
        if (h.bitCount != 8) {
            invalid();
        }
        break;
    case kRle4:
        if (h.bitCount != 4) {
            invalid();
        }
        break;
    case kBitfields:
    case kAlphaBitfields:
        if (h.bitCount != 16 && h.bitCount != 32) {
            invalid();
        }
        break;
    default:
        invalid();
    }

    std::size_t pos = at + h.size;
    // Without masks in the file, 16-bit pixels are 5-5-5 with the top bit ignored, and 32-bit
    // pixels hold blue in the lowest byte.
    if (h.bitCount == 16) {
        h.red = Channel(0x7C00);
        h.green = Channel(0x03E0);
        h.blue = Channel(0x001F);
    } else if (h.bitCount == 32) {
        h.red = Channel(0x00FF0000);
        h.green = Channel(0x0000FF00);
        h.blue = Channel(0x000000FF);
    }
    if (h.compression == kBitfields || h.compression == kAlphaBitfields) {
        // The masks sit inside the later headers, or follow the 40-byte one.
        const std::size_t masksAt = at + 40;
        // The fourth mask is alpha. It is not read, but after a 40-byte header its 4 bytes must be
        // skipped too.
        const std::size_t maskCount = h.compression == kAlphaBitfields ? 4 : 3;
        if (bytes.size() < masksAt + 12) {
            invalid();
        }
        h.red = Channel(le32(bytes, masksAt));
        h.green = Channel(le32(bytes, masksAt + 4));
        h.blue = Channel(le32(bytes, masksAt + 8));
        if (h.size == 40) {
            pos += 4 * maskCount;
        }
    }

    TVelinBitmap bitmap(static_cast<int>(h.width), static_cast<int>(height), format);
    if (indexed) {
        const std::uint32_t maximum = 1u << h.bitCount;
        // Zero stands for the full palette, 16 entries at 4 bits. The limit below also keeps the
        // index within the 256-entry Palette.
        const std::uint32_t count = h.colorsUsed == 0 ? maximum : h.colorsUsed;
        if (count > maximum) {
            invalid();
        }
        // Entries are blue, green, red, with a fourth byte except after the 12-byte header.
        // Palette entries beyond count stay black.
        const std::size_t entrySize = h.core ? 3 : 4;
        if (pos > bytes.size() || count * entrySize > bytes.size() - pos) {
            invalid();
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t* e = bytes.data() + pos + i * entrySize;
            bitmap.Palette[i] = TVelinRgb{e[2], e[1], e[0]};
        }
        pos += count * entrySize;
    } else if (!pixelOffset && h.colorsUsed > 0) {
        // A true-colour resource may still carry a colour table before its pixels.
        if (h.colorsUsed > (bytes.size() - std::min(pos, bytes.size())) / 4) {
            // The division avoids an overflowing product, and the min keeps the subtraction from
            // wrapping when pos already lies past the end.
            invalid();
        }
        pos += std::size_t{h.colorsUsed} * 4;
    }
    if (pixelOffset) {
        // A file's own offset replaces the running position, so extra bytes between palette and
        // pixels do no harm.
        pos = *pixelOffset;
    }
    // subspan is undefined for a start past the end; a start exactly at the end gives empty data.
    if (pos > bytes.size()) {
        invalid();
    }
    const std::span<const std::uint8_t> data = bytes.subspan(pos);
    if (h.compression == kRle8 || h.compression == kRle4) {
        decodeRle(data, bitmap, h.compression == kRle4, topDown);
    } else {
        decodePlain(data, bitmap, h, topDown);
    }
    return bitmap;
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

TVelinBitmap LoadBmpFromBytes(std::span<const std::uint8_t> bytes)
{
    // The length is tested first, since both the signature and the offset at byte 10 lie within
    // these 14 bytes.
    if (bytes.size() < kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        invalid();
    }
    return decodeDib(bytes, kFileHeaderSize, le32(bytes, 10));
}

TVelinBitmap LoadBmpResource(std::span<const std::uint8_t> bytes)
{
    // A resource usually begins directly with the information header, but one that holds a whole
    // file, signature included, is accepted too.
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        return LoadBmpFromBytes(bytes);
    }
    return decodeDib(bytes, 0, std::nullopt);
}

// The output is uncompressed with a full palette whatever the source depth; true colour is reduced
// to the fixed colour cube on the way.
std::vector<std::uint8_t> SaveBmpToBytes(const TVelinBitmap& source)
{
    const TVelinBitmap bitmap = source.ToIndexed8();
    const std::size_t width = static_cast<std::size_t>(bitmap.Width());
    const std::size_t height = static_cast<std::size_t>(bitmap.Height());
    // A width of 5 gives a stride of 8, so three zero bytes follow each row.
    const std::size_t stride = (width + 3) & ~std::size_t{3};
    // 14 + 40 + 256 palette entries of 4 bytes = 1078.
    const std::uint32_t offBits = kFileHeaderSize + 40 + 1024;
    const std::size_t imageSize = stride * height;
    std::vector<std::uint8_t> out;
    out.reserve(offBits + imageSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, static_cast<std::uint32_t>(offBits + imageSize));
    put32(out, 0);
    put32(out, offBits);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    // The positive height declares bottom-up rows, which the last loop must match.
    put32(out, static_cast<std::uint32_t>(height));
    // One colour plane, then 8 bits per pixel.
    put16(out, 1);
    put16(out, 8);
    put32(out, kRgb);
    put32(out, static_cast<std::uint32_t>(imageSize));
    put32(out, 2835); // 72 dots per inch
    put32(out, 2835);
    // All 256 entries are in use; the 0 after it marks them all as important.
    put32(out, 256);
    put32(out, 0);
    for (const TVelinRgb& c : bitmap.Palette) {
        out.push_back(c.Blue);
        out.push_back(c.Green);
        out.push_back(c.Red);
        out.push_back(0);
    }
    for (std::size_t line = 0; line < height; ++line) {
        // The bitmap's bottom row is written first.
        const std::uint8_t* row = bitmap.ScanLine(static_cast<int>(height - 1 - line));
        out.insert(out.end(), row, row + width);
        out.insert(out.end(), stride - width, 0);
    }
    return out;
}
