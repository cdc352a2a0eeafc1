/*
 * Decodes PNG bytes into a bitmap and encodes a bitmap back. The decoder walks the chunks in
 * order: the header fixes the row layout and allocates one buffer, the image data chunks inflate
 * into it through a single zlib stream, and each row is unfiltered and copied to the bitmap once
 * it is complete. Broken input ends in an exception at the step that notices it. The encoder
 * builds all rows in memory, deflates them once and cuts the result into chunks.
 */
#include "runtime/velin/VelinPng.h"

#include "runtime/velin/VelinZlib.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t kIdatChunkSize = 65536;

[[noreturn]] void invalid()
{
    throw EInvalidGraphic("Invalid PNG Image");
}

[[noreturn]] void unsupported()
{
    throw EInvalidGraphic("Unsupported PNG Image");
}

std::uint32_t readBe32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Predicts a byte from its left (a), upper (b) and upper-left (c) neighbours by choosing the one
// nearest to a + b - c. With 10, 20 and 15 the estimate is 15, so c wins. Ties go to a, then b;
// PNG fixes this order, and another one would decode wrong pixels.
int paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) {
        return a;
    }
    return pb <= pc ? b : c;
}

// Reverses one row's filter in place. row[0] is the filter type, the pixels follow; prior is the
// previous row in the same layout (zeros before the first row).
void unfilter(std::uint8_t* row, const std::uint8_t* prior, std::size_t length, int bpp)
{
    // The length passed in counts the filter byte, so the pixel bytes number one less.
    std::uint8_t* cur = row + 1;
    const std::uint8_t* up = prior + 1;
    const std::size_t n = length - 1;
    switch (row[0]) {
    case 0:
        break;
    case 1:
        // The first pixel has no left neighbour and stays as it is. The loop must run upward,
        // because each byte adds to the already restored byte bpp places before it.
        for (std::size_t i = bpp; i < n; ++i) {
            cur[i] = static_cast<std::uint8_t>(cur[i] + cur[i - bpp]);
        }
        break;
    case 2:
        for (std::size_t i = 0; i < n; ++i) {
            cur[i] = static_cast<std::uint8_t>(cur[i] + up[i]);
        }
        break;
    case 3:
        for (std::size_t i = 0; i < n; ++i) {
            const int left = i >= static_cast<std::size_t>(bpp) ? cur[i - bpp] : 0;
            // The sum is taken in int, so its carry survives the halving: left 200 and up 100
            // predict 150. Only the final result wraps to 8 bits.
            cur[i] = static_cast<std::uint8_t>(cur[i] + ((left + up[i]) >> 1));
        }
        break;
    case 4:
        for (std::size_t i = 0; i < n; ++i) {
            const bool hasLeft = i >= static_cast<std::size_t>(bpp);
            const int left = hasLeft ? cur[i - bpp] : 0;
            const int upLeft = hasLeft ? up[i - bpp] : 0;
            cur[i] = static_cast<std::uint8_t>(cur[i] + paeth(left, up[i], upLeft));
        }
        break;
    default:
        // No such filter exists; the data are broken.
        invalid();
    }
}

// The decoder's state between chunks.
class PngDecoder {
public:
    explicit PngDecoder(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    TVelinBitmap Run()
    {
        // The size test comes first, so the comparison cannot read past the end of short input.
        if (m_bytes.size() < 8 || std::memcmp(m_bytes.data(), kSignature, 8) != 0) {
            invalid();
        }
        m_pos = 8;
        for (;;) {
            const auto [length, type] = readChunkHeader();
            const std::span<const std::uint8_t> data = m_bytes.subspan(m_pos, length);
            // The position moves past the data before the chunk is handled, so the header's size
            // estimate counts only what follows it.
            m_pos += length;
            if (type == "IHDR") {
                header(data);
            } else if (type == "PLTE") {
                palette(data);
            } else if (type == "IDAT") {
                imageData(data);
            } else if (type == "IEND") {
                // The end chunk must be empty and must not cut a row in half.
                if (length != 0 || m_midRow) {
                    invalid();
                }
                skipCrc();
                break;
            } else if (m_midRow) {
                // A row that began in one IDAT chunk must go on in the very next chunk.
                invalid();
            }
            skipCrc();
        }
        if (m_header && m_row < m_bitmap.Height()) {
            // The image data ended before the last row.
            invalid();
        }
        // A member is not moved implicitly on return, hence the explicit move. It empties the
        // decoder, which can therefore run only once.
        return std::move(m_bitmap);
    }

private:
    std::pair<std::size_t, std::string_view> readChunkHeader()
    {
        // The position never passes the end of the input, so this subtraction cannot wrap below
        // zero.
        if (m_bytes.size() - m_pos < 8) {
            invalid();
        }
        const std::uint32_t length = readBe32(m_bytes.data() + m_pos);
        const std::string_view type(reinterpret_cast<const char*>(m_bytes.data() + m_pos + 4), 4);
        m_pos += 8;
        // The length is compared with what remains rather than added to the position, so a huge
        // value cannot overflow the test.
        if (length > m_bytes.size() - m_pos) {
            invalid();
        }
        return {length, type};
    }

    // The CRC is read and not checked; a file may end without the last one.
    void skipCrc() { m_pos = std::min(m_pos + 4, m_bytes.size()); }

    void header(std::span<const std::uint8_t> data)
    {
        if (data.size() != 13 || m_header) {
            invalid();
        }
        const std::uint32_t width = readBe32(data.data());
        const std::uint32_t height = readBe32(data.data() + 4);
        const int depth = data[8], colorType = data[9], interlace = data[12];
        if (depth != 8 || (colorType != 2 && colorType != 3) || interlace != 0) {
            unsupported();
        }
        const TPixelFormat format = colorType == 2 ? TPixelFormat::pf24bit : TPixelFormat::pf8bit;
        m_bpp = colorType == 2 ? 3 : 1;
        // The filtered rows must fit into what the rest of the file can inflate to.
        // (A row buffer is needed even when there are no rows, so its length is bounded too.)
        // (The size check comes first: it keeps the products below from overflowing.)
        if (!TVelinBitmap::SizeAllowed(width, height, format)) {
            invalid();
        }
        // One filter byte precedes the pixels: a true-colour row 100 pixels wide takes 301 bytes.
        const long long rowLength = 1 + static_cast<long long>(width) * m_bpp;
        const long long filtered = static_cast<long long>(height) * rowLength;
        // Dimensions that the remaining bytes could not fill even at the greatest inflate ratio
        // are refused here, before the bitmap and the row buffer are allocated.
        const long long canInflate = kMaxInflateRatio * static_cast<long long>(m_bytes.size() - m_pos) + 64;
        if (filtered > canInflate || rowLength > canInflate) {
            invalid();
        }
        m_bitmap.SetSize(static_cast<int>(width), static_cast<int>(height), format);
        m_rowLength = 1 + static_cast<std::size_t>(width) * m_bpp;
        m_filteredSize = m_rowLength * height;
        // All filtered rows in one buffer, so that zlib inflates long stretches into contiguous
        // memory instead of row by row; it is filled before it is read, so it is not cleared.
        m_filtered = std::make_unique_for_overwrite<std::uint8_t[]>(m_filteredSize);
        // The filters treat the row above the first one as zeros; this row stands in for it.
        m_zeroRow.assign(m_rowLength, 0);
        m_header = true;
    }

    void palette(std::span<const std::uint8_t> data)
    {
        // 768 bytes are 256 entries of three, so the index below stays within 0 ... 255. Bytes
        // left over after the last full triple are ignored: 7 bytes set entries 0 and 1.
        if (data.size() > 768) {
            invalid();
        }
        for (std::size_t i = 0; i + 3 <= data.size(); i += 3) {
            m_bitmap.Palette[i / 3] = TVelinRgb{data[i], data[i + 1], data[i + 2]};
        }
    }

    // Called once per image data chunk. The zlib stream and the count of inflated bytes carry
    // over, so the compressed data may be split between chunks at any byte.
    void imageData(std::span<const std::uint8_t> data)
    {
        if (!m_header) {
            invalid();
        }
        z_stream& z = m_inflater.Stream();
        // zlib declares its input pointer non-const but only reads through it.
        z.next_in = const_cast<Bytef*>(data.data());
        z.avail_in = static_cast<uInt>(data.size());
        // Once the buffer is full, the rest of the compressed input is skipped.
        while (z.avail_in > 0 && m_inflated < m_filteredSize) {
            // zlib counts output space in a uInt, so one call is offered at most 2^30 bytes.
            const std::size_t room = std::min<std::size_t>(m_filteredSize - m_inflated, 1u << 30);
            z.next_out = m_filtered.get() + m_inflated;
            z.avail_out = static_cast<uInt>(room);
            const int result = inflate(&z, Z_NO_FLUSH);
            m_inflated += room - z.avail_out;
            // Several rows can complete in one call. With rows of 301 bytes and 650 inflated, rows
            // 0 and 1 are finished and 48 bytes of row 2 wait. Changing finished rows in place
            // does not disturb later inflating, as zlib keeps its own window between calls.
            while (static_cast<std::size_t>(m_row + 1) * m_rowLength <= m_inflated) {
                finishRow();
            }
            if (result == Z_STREAM_END && m_inflated < m_filteredSize) {
                // The compressed stream ended in the middle of the image.
                invalid();
            }
            // Z_BUF_ERROR only means that no progress was possible. With the input used up that is
            // harmless, since the next chunk may continue the stream; with input left over it is
            // an error.
            if ((result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) ||
                (result == Z_BUF_ERROR && z.avail_in > 0)) {
                invalid();
            }
            if (result == Z_STREAM_END) {
                break;
            }
        }
        // In the example of 650 bytes the remainder is 48, so the next chunk has to be image data
        // again.
        m_midRow = m_inflated % m_rowLength != 0;
    }

    // Unfilters the next complete row in place (the previous row is already plain) and copies it
    // into the bitmap.
    void finishRow()
    {
        std::uint8_t* row = m_filtered.get() + static_cast<std::size_t>(m_row) * m_rowLength;
        // Rows must be finished from top to bottom: the filter needs the row above in its restored
        // form, which the previous call left in the buffer.
        const std::uint8_t* prior = m_row == 0 ? m_zeroRow.data() : row - m_rowLength;
        unfilter(row, prior, m_rowLength, m_bpp);
        std::uint8_t* target = m_bitmap.ScanLine(m_row);
        if (m_bpp == 3) {
            // The bitmap holds blue, green, red.
            const std::uint8_t* from = row + 1;
            for (std::size_t i = 0; i + 3 <= m_rowLength - 1; i += 3) {
                target[i] = from[i + 2];
                target[i + 1] = from[i + 1];
                target[i + 2] = from[i];
            }
        } else if (m_rowLength > 1) {
            std::memcpy(target, row + 1, m_rowLength - 1);
        }
        ++m_row;
    }

    // Only a view: the caller's bytes must outlive the decoder.
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    TVelinInflater m_inflater;
    TVelinBitmap m_bitmap;
    bool m_header = false;
    int m_bpp = 1;
    std::size_t m_rowLength = 0;
    std::size_t m_filteredSize = 0;
    std::unique_ptr<std::uint8_t[]> m_filtered;
    std::vector<std::uint8_t> m_zeroRow;
    // Bytes of m_filtered written so far, never more than m_filteredSize.
    std::size_t m_inflated = 0;
    // The number of finished rows, which is also the index of the next one.
    int m_row = 0;
    bool m_midRow = false;
};

void appendBe32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Appends length, type, data and CRC. The type must have four characters; data may be null when
// the size is 0.
void appendChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size)
{
    appendBe32(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) {
        out.insert(out.end(), data, data + size);
    }
    // The CRC covers the type and the data but not the length, so it starts at the type's position
    // in the output.
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + size));
    appendBe32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

TVelinBitmap TVelinPng::LoadFromBytes(std::span<const std::uint8_t> bytes)
{
    return PngDecoder(bytes).Run();
}

std::vector<std::uint8_t> TVelinPng::SaveToBytes(const TVelinBitmap& source)
{
    const bool indexed = source.IsIndexed();
    // Whatever the source's pixel format, only 8-bit indices or 24-bit colour reach the code
    // below.
    const TVelinBitmap bitmap = indexed ? source.ToIndexed8() : source.ToTrueColor24();
    const int width = bitmap.Width(), height = bitmap.Height();
    const std::size_t rowBytes = bitmap.RowBytes();
    std::vector<std::uint8_t> raw((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* to = raw.data() + (rowBytes + 1) * y;
        // Filter type 0: the row is stored as it is.
        to[0] = 0;
        const std::uint8_t* from = bitmap.ScanLine(y);
        if (indexed) {
            if (rowBytes > 0) {
                std::memcpy(to + 1, from, rowBytes);
            }
        } else {
            for (std::size_t i = 0; i < rowBytes; i += 3) {
                // The bitmap's blue, green, red becomes the red, green, blue that PNG expects.
                to[1 + i] = from[i + 2];
                to[2 + i] = from[i + 1];
                to[3 + i] = from[i];
            }
        }
    }
    const std::vector<unsigned char> packed = DeflateAll(raw.data(), raw.size());

    std::vector<std::uint8_t> out(kSignature, kSignature + 8);
    std::uint8_t ihdr[13] = {};
    for (int i = 0; i < 4; ++i) {
        // Most significant byte first: a width of 300 gives 0, 0, 1, 44.
        ihdr[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
        ihdr[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
    }
    // Eight bits per channel or index. The three bytes after the colour type stay 0: standard
    // compression, standard filtering, no interlacing.
    ihdr[8] = 8;
    ihdr[9] = indexed ? 3 : 2;
    appendChunk(out, "IHDR", ihdr, sizeof ihdr);
    if (indexed) {
        std::uint8_t plte[768];
        for (int i = 0; i < 256; ++i) {
            plte[3 * i] = bitmap.Palette[i].Red;
            plte[3 * i + 1] = bitmap.Palette[i].Green;
            plte[3 * i + 2] = bitmap.Palette[i].Blue;
        }
        appendChunk(out, "PLTE", plte, sizeof plte);
    }
    // 150000 packed bytes become chunks of 65536, 65536 and 18928.
    for (std::size_t at = 0; at < packed.size(); at += kIdatChunkSize) {
        appendChunk(out, "IDAT", packed.data() + at, std::min(kIdatChunkSize, packed.size() - at));
    }
    appendChunk(out, "IEND", nullptr, 0);
    return out;
}
