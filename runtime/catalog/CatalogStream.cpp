/*
 * Writes base-128 numbers, and reads and writes counted strings, on top of the byte reader and
 * writer; encodeNumber makes the digits for both appended and inserted numbers.
 */
#include "runtime/catalog/CatalogStream.h"

#include <array>

#include "runtime/platform/Exception.h"

void RaiseReadError()
{
    throw EReadError(std::string(kReadErrorMessage));
}

namespace {

// The encoding of value into digits (1-5 bytes); returns the count.
size_t encodeNumber(uint32_t value, std::array<uint8_t, 5>& digits)
{
    const size_t size = NumberSize(value);
    // Works from the top digit down: 300 takes two bytes, 300 >> 7 = 2 with bit 7 set as 0x82,
    // then the remaining 44 as 0x2C.
    for (size_t i = size; i-- > 0;) {
        const uint8_t digit = static_cast<uint8_t>((value >> (7 * i)) & 0x7F);
        digits[size - 1 - i] = i > 0 ? static_cast<uint8_t>(digit | 0x80) : digit;
    }
    return size;
}

} // namespace

void WriteNumber(TCatalogWriter& stream, uint32_t value, TNumberLength length)
{
    if (value < 0x80 && length == TNumberLength::Omit) {
        stream.WriteByte(static_cast<uint8_t>(value));
        return;
    }
    std::array<uint8_t, 5> digits;
    const size_t size = encodeNumber(value, digits);
    if (length == TNumberLength::Prefix) {
        // A single byte holds the count, which is at most 5.
        stream.WriteByte(static_cast<uint8_t>(size));
    }
    stream.WriteBytes(std::span<const uint8_t>(digits.data(), size));
}

void InsertNumber(TCatalogWriter& stream, size_t position, uint32_t value)
{
    std::array<uint8_t, 5> digits;
    stream.InsertBytes(position, std::span<const uint8_t>(digits.data(), encodeNumber(value, digits)));
}

std::string ReadString(TCatalogReader& stream)
{
    const uint32_t size = ReadNumber(stream);
    // A size larger than what remains raises the read error here, before a string of that size is
    // allocated.
    const std::span<const uint8_t> bytes = stream.ReadBytes(size);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void WriteString(TCatalogWriter& stream, std::string_view text)
{
    WriteNumber(stream, static_cast<uint32_t>(text.size()));
    stream.WriteBytes(text);
}
