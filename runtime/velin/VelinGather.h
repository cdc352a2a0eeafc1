#pragma once

#include <cstdint>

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
