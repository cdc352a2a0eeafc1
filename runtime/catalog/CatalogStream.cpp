#include "runtime/catalog/CatalogStream.h"

#include "runtime/platform/Exception.h"

void RaiseReadError()
{
    throw EReadError(std::string(kReadErrorMessage));
}

void WriteNumber(TCatalogWriter& stream, uint32_t value, TNumberLength length)
{
    const size_t size = NumberSize(value);
    if (length == TNumberLength::Prefix) {
        stream.WriteByte(static_cast<uint8_t>(size));
    }
    for (size_t i = size; i-- > 0;) {
        const uint8_t digit = static_cast<uint8_t>((value >> (7 * i)) & 0x7F);
        stream.WriteByte(i > 0 ? static_cast<uint8_t>(digit | 0x80) : digit);
    }
}

std::string ReadString(TCatalogReader& stream)
{
    const uint32_t size = ReadNumber(stream);
    const std::span<const uint8_t> bytes = stream.ReadBytes(size);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void WriteString(TCatalogWriter& stream, std::string_view text)
{
    WriteNumber(stream, static_cast<uint32_t>(text.size()));
    stream.WriteBytes(text);
}
