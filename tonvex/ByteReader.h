#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tonvex {
// Little- and big-endian reads from a byte range that never go past its end: a read beyond it
// gives 0 and marks the reader as overrun, so parsers check once instead of before every byte.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint8_t u8()
    {
        if (m_pos >= m_bytes.size()) {
            m_overrun = true;
            return 0;
        }
        return m_bytes[m_pos++];
    }
    std::uint16_t u16()
    {
        std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::uint32_t u32()
    {
        std::uint32_t lo = u16();
        return lo | (static_cast<std::uint32_t>(u16()) << 16);
    }
    std::uint16_t u16be()
    {
        std::uint16_t hi = u8();
        return static_cast<std::uint16_t>((hi << 8) | u8());
    }
    std::uint32_t u32be()
    {
        std::uint32_t hi = u16be();
        return (hi << 16) | u16be();
    }
    bool skip(std::size_t count)
    {
        if (count > m_bytes.size() - m_pos) {
            m_pos = m_bytes.size();
            m_overrun = true;
            return false;
        }
        m_pos += count;
        return true;
    }

    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    bool overrun() const { return m_overrun; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    bool m_overrun = false;
};

// A RIFF chunk identifier as the little-endian number it is read as.
constexpr std::uint32_t fourCc(const char (&id)[5])
{
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(id[0])) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(id[1])) << 8) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(id[2])) << 16) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(id[3])) << 24);
}
} // namespace tonvex
