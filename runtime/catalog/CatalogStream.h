#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The byte streams every data file, save file and in-memory record copy goes through.
//
// Files are read whole into memory by their owners, so reading works on a view of bytes
// (TCatalogReader); writing appends to a growing buffer (TCatalogWriter). A reader never
// reads outside its view: every read that would pass the end raises the stream read error,
// and a nested record gets a reader limited to its own chunk, so it cannot run into the
// bytes that follow it.

static_assert(std::endian::native == std::endian::little,
              "blocks of int16 and int32 are stored little-endian and copied as they are");

// The stream read error ("reading from the stream failed").
inline constexpr std::string_view kReadErrorMessage = "ストリームからの読み込みエラー";

// Raises EReadError with kReadErrorMessage.
[[noreturn]] void RaiseReadError();

class TCatalogReader {
public:
    TCatalogReader() = default;
    explicit TCatalogReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    explicit TCatalogReader(std::string_view bytes)
        : m_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())
    {
    }

    size_t Position() const { return m_position; }
    size_t Size() const { return m_bytes.size(); }
    size_t Remaining() const { return m_bytes.size() - m_position; }
    bool AtEnd() const { return m_position >= m_bytes.size(); }
    std::span<const uint8_t> Bytes() const { return m_bytes; }

    // Moving past the end is a read error (the length that led there was wrong).
    void SetPosition(size_t position)
    {
        if (position > m_bytes.size()) {
            RaiseReadError();
        }
        m_position = position;
    }

    uint8_t ReadByte()
    {
        if (m_position >= m_bytes.size()) {
            RaiseReadError();
        }
        return m_bytes[m_position++];
    }

    // The next count bytes, or the read error when fewer remain.
    std::span<const uint8_t> ReadBytes(size_t count)
    {
        if (count > Remaining()) {
            RaiseReadError();
        }
        std::span<const uint8_t> result = m_bytes.subspan(m_position, count);
        m_position += count;
        return result;
    }

    void Skip(size_t count) { ReadBytes(count); }

    // A reader over the next count bytes alone; this reader moves past them.
    TCatalogReader Sub(size_t count) { return TCatalogReader(ReadBytes(count)); }

    // A base-128 number (see ReadNumber below). Kept here, on local copies of the position, as
    // every field of every file goes through it.
    uint32_t ReadNumber()
    {
        const uint8_t* const first = m_bytes.data();
        const size_t size = m_bytes.size();
        size_t at = m_position;
        if (at < size && first[at] < 0x80) {
            m_position = at + 1;
            return first[at];
        }
        uint32_t value = 0;
        for (;;) {
            if (at >= size) {
                RaiseReadError();
            }
            const uint8_t byte = first[at++];
            value = (value << 7) | (byte & 0x7F);
            if (!(byte & 0x80)) {
                m_position = at;
                return value;
            }
        }
    }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_position = 0;
};

class TCatalogWriter {
public:
    void WriteByte(uint8_t value) { m_bytes.push_back(value); }
    void WriteBytes(std::span<const uint8_t> bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    void WriteBytes(std::string_view bytes)
    {
        m_bytes.insert(m_bytes.end(), reinterpret_cast<const uint8_t*>(bytes.data()),
                       reinterpret_cast<const uint8_t*>(bytes.data()) + bytes.size());
    }
    void WriteZeros(size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }
    // Puts bytes in at position, moving what follows it.
    void InsertBytes(size_t position, std::span<const uint8_t> bytes)
    {
        m_bytes.insert(m_bytes.begin() + static_cast<std::ptrdiff_t>(position), bytes.begin(), bytes.end());
    }

    size_t Size() const { return m_bytes.size(); }
    std::span<const uint8_t> Bytes() const { return m_bytes; }
    const std::vector<uint8_t>& Vector() const { return m_bytes; }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }
    void Clear() { m_bytes.clear(); }

private:
    std::vector<uint8_t> m_bytes;
};

// Reads a base-128 number, most significant digit first, bit 7 set on every byte but the
// last. Any number of bytes is accepted; digits above 32 bits fall off the top.
inline uint32_t ReadNumber(TCatalogReader& stream)
{
    return stream.ReadNumber();
}

// Whether WriteNumber first writes one byte with the number's own byte count (the payload
// length of an integer chunk).
enum class TNumberLength { Omit, Prefix };

// Bytes the shortest encoding of value takes (1-5).
inline size_t NumberSize(uint32_t value)
{
    size_t size = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++size;
    }
    return size;
}

// Writes value in the fewest bytes; a negative int32 passed as its 32-bit pattern takes five.
void WriteNumber(TCatalogWriter& stream, uint32_t value, TNumberLength length = TNumberLength::Omit);
// The same number put in at position (a length in front of bytes already written).
void InsertNumber(TCatalogWriter& stream, size_t position, uint32_t value);

// A byte count followed by the bytes (Shift-JIS text stays as it is).
std::string ReadString(TCatalogReader& stream);
void WriteString(TCatalogWriter& stream, std::string_view text);
