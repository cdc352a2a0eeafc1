#pragma once

#include <cstdint>
#include <span>
#include <vector>

// One tile layer of a map: width × height int16 tile values, row-major. The lower layer fills new
// cells with 0, the upper layer with 10000 (the empty upper tile). The cells are kept in the
// file's own little-endian int16 layout so that a map chunk can be read into them directly.
class TLcfMapLayer {
public:
    static constexpr int kDefaultWidth = 20;
    static constexpr int kDefaultHeight = 15;
    static constexpr int16_t kLowerFill = 0;
    static constexpr int16_t kUpperFill = 10000;

    explicit TLcfMapLayer(int16_t fillValue);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int16_t FillValue() const { return m_fill; }

    bool HorizontalWrap = false;
    bool VerticalWrap = false;

    // The cell value, or -1 outside the layer once a wrapping axis has been brought into range.
    int Cell(int x, int y) const;
    // Writes a cell; positions outside the layer are ignored.
    void SetCell(int x, int y, int16_t value);

    // New size; cells inside both the old and the new size keep their values, the rest get the
    // fill value. Negative sizes count as 0.
    void Resize(int width, int height);
    // Every cell becomes the fill value.
    void Fill();
    // Back to 20 × 15 cells of the fill value without wrap.
    void Reset();

    // The cells as the bytes of the file (2 bytes per cell, little-endian).
    std::span<uint8_t> Bytes();
    std::span<const uint8_t> Bytes() const;
    std::span<const int16_t> Cells() const { return m_cells; }

private:
    int16_t m_fill;
    int m_width = 0;
    int m_height = 0;
    std::vector<int16_t> m_cells;
};
