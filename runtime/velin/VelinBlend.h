#pragma once

#include "runtime/velin/VelinSheet.h"

#include <cstddef>
#include <cstdint>

// The pixel rule of every sheet-to-board blit, bound to one sheet for one call: a Transparent
// sheet leaves the destination alone under index 0; Opacity above 254 writes the colour table's
// colour; lower values blend each 5-6-5 field as (source x a + destination x (257 - a)) div 256
// with a = Opacity + 1.
class TVelinBlend {
public:
    explicit TVelinBlend(const TVelinSheet& sheet)
        : m_colors(sheet.Colors().data()), m_keyed(sheet.Transparent), m_solid(sheet.Opacity > 254),
          m_alpha(sheet.Opacity < 0 ? 1 : (sheet.Opacity > 255 ? 256 : sheet.Opacity + 1))
    {
    }

    static std::uint16_t Mix(std::uint16_t source, std::uint16_t dest, int alpha)
    {
        // The three fields sit in 16-bit lanes of one 64-bit word; no lane can carry into the
        // next (63 x 257 < 65536), so one multiply per operand blends all three.
        const std::uint64_t s = spread(source), d = spread(dest);
        const std::uint64_t sum = s * static_cast<std::uint64_t>(alpha) + d * static_cast<std::uint64_t>(257 - alpha);
        const std::uint64_t r = (sum >> 8) & kLaneMask;
        return static_cast<std::uint16_t>((r & 0x1F) | ((r >> 11) & 0x7E0) | ((r >> 21) & 0xF800));
    }

    void Pixel(std::uint16_t* dest, std::uint8_t index) const
    {
        if (m_keyed && index == 0) {
            return;
        }
        *dest = m_solid ? m_colors[index] : Mix(m_colors[index], *dest, m_alpha);
    }

    // One row of n pixels: the four loops, one per combination of keying and full opacity.
    void Span(std::uint16_t* dest, const std::uint8_t* source, int n) const;
    // Span for each row of a rectangle, the strides in pixels.
    void Rect(std::uint16_t* dest, std::ptrdiff_t destStride, const std::uint8_t* source, std::ptrdiff_t sourceStride,
              int width, int height) const;

private:
    static constexpr std::uint64_t kLaneMask = 0x1Full | (0x3Full << 16) | (0x1Full << 32);

    static std::uint64_t spread(std::uint16_t c)
    {
        return (c & 0x1Fu) | (static_cast<std::uint64_t>(c & 0x7E0u) << 11) |
               (static_cast<std::uint64_t>(c & 0xF800u) << 21);
    }

    const std::uint16_t* m_colors;
    bool m_keyed;
    bool m_solid;
    int m_alpha;
};
