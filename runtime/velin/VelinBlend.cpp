#include "runtime/velin/VelinBlend.h"

namespace {

void spanSolid(std::uint16_t* d, const std::uint8_t* s, int n, const std::uint16_t* colors)
{
    for (int i = 0; i < n; ++i) {
        d[i] = colors[s[i]];
    }
}

void spanKeyed(std::uint16_t* d, const std::uint8_t* s, int n, const std::uint16_t* colors)
{
    for (int i = 0; i < n; ++i) {
        const std::uint8_t index = s[i];
        if (index != 0) {
            d[i] = colors[index];
        }
    }
}

void spanBlend(std::uint16_t* d, const std::uint8_t* s, int n, const std::uint16_t* colors, int alpha)
{
    for (int i = 0; i < n; ++i) {
        d[i] = TVelinBlend::Mix(colors[s[i]], d[i], alpha);
    }
}

void spanKeyedBlend(std::uint16_t* d, const std::uint8_t* s, int n, const std::uint16_t* colors,
                    int alpha)
{
    for (int i = 0; i < n; ++i) {
        const std::uint8_t index = s[i];
        if (index != 0) {
            d[i] = TVelinBlend::Mix(colors[index], d[i], alpha);
        }
    }
}

} // namespace

void TVelinBlend::Span(std::uint16_t* dest, const std::uint8_t* source, int n) const
{
    if (m_solid) {
        if (m_keyed) {
            spanKeyed(dest, source, n, m_colors);
        } else {
            spanSolid(dest, source, n, m_colors);
        }
    } else if (m_keyed) {
        spanKeyedBlend(dest, source, n, m_colors, m_alpha);
    } else {
        spanBlend(dest, source, n, m_colors, m_alpha);
    }
}
