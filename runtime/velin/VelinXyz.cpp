/*
 * Converts between XYZ bytes and bitmaps. Loading checks the header and the claimed size, inflates
 * everything into one buffer, then copies the palette from its first 768 bytes and the rows after
 * it into an 8-bit bitmap. Saving runs the same layout backwards: palette and rows go into one
 * buffer, which is deflated and put behind the 8-byte header.
 */
#include "runtime/velin/VelinXyz.h"

#include "runtime/velin/VelinZlib.h"

#include <cstring>

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kPaletteBytes = 768;

[[noreturn]] void invalid()
{
    throw EInvalidGraphic("Invalid XYZ Image");
}

} // namespace

TVelinBitmap TVelinXyz::LoadFromBytes(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "XYZ1", 4) != 0) {
        invalid();
    }
    if (bytes.size() < kHeaderSize) {
        invalid();
    }
    const int width = bytes[4] | (bytes[5] << 8);
    const int height = bytes[6] | (bytes[7] << 8);
    const std::span<const std::uint8_t> compressed = bytes.subspan(kHeaderSize);
    // 320 x 240 gives 768 + 76800 = 77568 bytes. 75 compressed bytes could yield at most 1032 * 75
    // + 64 = 77464 and are refused; 76 are enough to pass.
    const std::size_t rawSize = kPaletteBytes + static_cast<std::size_t>(width) * height;
    // Pixels the stream could never hold would only be zeros; such a size is refused before
    // anything is allocated for it.
    if (static_cast<long long>(rawSize) > kMaxInflateRatio * static_cast<long long>(compressed.size()) + 64 ||
        !TVelinBitmap::SizeAllowed(width, height, TPixelFormat::pf8bit)) {
        invalid();
    }
    TVelinInflater inflater;
    std::vector<std::uint8_t> raw(rawSize, 0);
    z_stream& z = inflater.Stream();
    z.next_in = const_cast<Bytef*>(compressed.data());
    z.avail_in = static_cast<uInt>(compressed.size());
    z.next_out = raw.data();
    z.avail_out = static_cast<uInt>(raw.size());
    // With Z_FINISH the whole stream must fit in this one call. A truncated stream, or one holding
    // more than rawSize bytes, gives Z_BUF_ERROR, which is negative and raises. A stream that ends
    // properly but early is accepted, and the rest of raw keeps its zeros.
    if (inflate(&z, Z_FINISH) < 0) {
        throw Exception("Zlib Error");
    }
    TVelinBitmap bitmap(width, height, TPixelFormat::pf8bit);
    for (int i = 0; i < 256; ++i) {
        bitmap.Palette[i] = TVelinRgb{raw[3 * i], raw[3 * i + 1], raw[3 * i + 2]};
    }
    for (int y = 0; y < height && width > 0; ++y) {
        std::memcpy(bitmap.ScanLine(y), raw.data() + kPaletteBytes + static_cast<std::size_t>(y) * width,
                    static_cast<std::size_t>(width));
    }
    return bitmap;
}

std::vector<std::uint8_t> TVelinXyz::SaveToBytes(const TVelinBitmap& source)
{
    // The header has 16 bits for each side, so 65535 is the largest; checked before the indexed
    // copy is made.
    if (source.Width() > 0xFFFF || source.Height() > 0xFFFF) {
        invalid();
    }
    const TVelinBitmap bitmap = source.ToIndexed8();
    const int width = bitmap.Width(), height = bitmap.Height();
    std::vector<std::uint8_t> raw(kPaletteBytes + static_cast<std::size_t>(width) * height);
    for (int i = 0; i < 256; ++i) {
        raw[3 * i] = bitmap.Palette[i].Red;
        raw[3 * i + 1] = bitmap.Palette[i].Green;
        raw[3 * i + 2] = bitmap.Palette[i].Blue;
    }
    for (int y = 0; y < height && width > 0; ++y) {
        std::memcpy(raw.data() + kPaletteBytes + static_cast<std::size_t>(y) * width, bitmap.ScanLine(y),
                    static_cast<std::size_t>(width));
    }
    const std::vector<unsigned char> packed = DeflateAll(raw.data(), raw.size());
    // Low byte first: a width of 320 (0x0140) is stored as 0x40, 0x01.
    const std::uint8_t header[kHeaderSize] = {'X',
                                              'Y',
                                              'Z',
                                              '1',
                                              static_cast<std::uint8_t>(width & 0xFF),
                                              static_cast<std::uint8_t>(width >> 8),
                                              static_cast<std::uint8_t>(height & 0xFF),
                                              static_cast<std::uint8_t>(height >> 8)};
    std::vector<std::uint8_t> out(kHeaderSize + packed.size());
    std::memcpy(out.data(), header, kHeaderSize);
    std::memcpy(out.data() + kHeaderSize, packed.data(), packed.size());
    return out;
}
