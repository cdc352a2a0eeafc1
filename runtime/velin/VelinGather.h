#pragma once

#include <cstdint>
#include <vector>

class TVelinSheet;

// Reads a sheet's indices along straight lines of 16.16 source positions, the inner step of the
// rotated blit: index k of a line comes from column (u + k du) >> 16 of row (v + k dv) >> 16.
class TVelinGather {
public:
    explicit TVelinGather(const TVelinSheet& sheet);

    // Every one of the n positions must lie inside the sheet (the blit finds the span where they
    // do before asking).
    void Line(std::uint8_t* out, long long u, long long du, long long v, long long dv, int n) const;

private:
    const std::uint8_t* m_pixels;
    long long m_stride;
    // Every position inside the sheet, and every pixel offset, fits a 32-bit lane.
    bool m_lanes;
};

// Sixteen destination columns whose sources lie within sixteen bytes of the first: one load and
// one byte shuffle read them all.
struct TVelinShuffleBlock {
    alignas(16) std::uint8_t Lanes[16] = {};
    int First = 0;
    bool Shuffled = false;
};

// Reads a sheet's indices through a table of columns, the inner step of the stretched blit:
// index k of a row comes from column columns[k] of that row. The columns never decrease (a
// stretch keeps their order) and all lie inside the sheet.
class TVelinColumnGather {
public:
    TVelinColumnGather(const TVelinSheet& sheet, const int* columns, int n);

    // out has room for Padded() indices; the ones past n are left undefined.
    void Row(std::uint8_t* out, int y) const;
    int Padded() const { return (m_count + 15) & ~15; }

private:
    const TVelinSheet& m_sheet;
    const int* m_columns;
    int m_count;
    std::vector<TVelinShuffleBlock> m_blocks;
};
