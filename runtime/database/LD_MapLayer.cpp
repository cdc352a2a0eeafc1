/*
 * Holds the tiles of one map layer as a flat row-major array, where cell (x, y) sits at y * width
 * + x. Reading a cell honours the wrap flags, while writing one takes the position as it is.
 * Resize and Reset keep the array length equal to width times height, which the cell index and the
 * byte views rely on.
 */
#include "runtime/database/LD_MapLayer.h"

#include <algorithm>
#include <bit>

static_assert(std::endian::native == std::endian::little, "map layers keep the file's little-endian cells in memory");

TLcfMapLayer::TLcfMapLayer(int16_t fillValue) : m_fill(fillValue)
{
    Reset();
}

int TLcfMapLayer::Cell(int x, int y) const
{
    // Wrapping brings a position back into range whatever its distance; a zero-sized axis has
    // no range to wrap into.
    if (HorizontalWrap && m_width > 0) {
        x %= m_width;
        // The remainder keeps the sign of x: with width 20, -45 gives -5, which becomes column 15.
        if (x < 0) {
            x += m_width;
        }
    }
    if (VerticalWrap && m_height > 0) {
        y %= m_height;
        if (y < 0) {
            y += m_height;
        }
    }
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return -1;
    }
    return m_cells[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

void TLcfMapLayer::SetCell(int x, int y, int16_t value)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    m_cells[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = value;
}

void TLcfMapLayer::Resize(int width, int height)
{
    // A negative size has to become 0 before the cast to size_t, which would turn it into a huge
    // count.
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<int16_t> cells(static_cast<size_t>(width) * static_cast<size_t>(height), m_fill);
    const int keepWidth = std::min(width, m_width);
    const int keepHeight = std::min(height, m_height);
    for (int y = 0; y < keepHeight; ++y) {
        // Rows are copied one by one because their start moves with the width: going from 20 to 30
        // columns, row 1 moves from index 20 to index 30.
        const auto from = m_cells.begin() + static_cast<ptrdiff_t>(y) * m_width;
        std::copy(from, from + keepWidth, cells.begin() + static_cast<ptrdiff_t>(y) * width);
    }
    m_cells = std::move(cells);
    m_width = width;
    m_height = height;
}

void TLcfMapLayer::Fill()
{
    std::fill(m_cells.begin(), m_cells.end(), m_fill);
}

void TLcfMapLayer::Reset()
{
    m_cells.assign(static_cast<size_t>(kDefaultWidth) * kDefaultHeight, m_fill);
    m_width = kDefaultWidth;
    m_height = kDefaultHeight;
    HorizontalWrap = false;
    VerticalWrap = false;
}

// The span points into m_cells, so it must be taken after Resize or Reset, not kept across them.
std::span<uint8_t> TLcfMapLayer::Bytes()
{
    return {reinterpret_cast<uint8_t*>(m_cells.data()), m_cells.size() * sizeof(int16_t)};
}

std::span<const uint8_t> TLcfMapLayer::Bytes() const
{
    return {reinterpret_cast<const uint8_t*>(m_cells.data()), m_cells.size() * sizeof(int16_t)};
}
