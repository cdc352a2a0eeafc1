#include "runtime/velin/VelinGather.h"

#include "runtime/velin/VelinSheet.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VELIN_AVX2 1
#endif

namespace {

// A sheet side below this keeps positions (side x 65536) and offsets (side x side) below 2^31.
constexpr int kLaneSide = 1 << 15;

void lineScalar(std::uint8_t* out, const std::uint8_t* pixels, long long stride, long long u, long long du, long long v,
                long long dv, int n)
{
    for (int k = 0; k < n; ++k, u += du, v += dv) {
        out[k] = pixels[(v >> 16) * stride + (u >> 16)];
    }
}

#if VELIN_AVX2

// Eight offsets at a time in 32-bit lanes, the bytes then read one by one (on the processors we
// measured, a vector gather is no faster and would read past the sheet's last byte). The lanes
// step by 8 du with wrapping additions: a lane that is used holds a real position inside the
// sheet, whose value fits, so the wrapped sum is exact; lanes past the line's end are not read.
__attribute__((target("avx2"))) void lineAvx2(std::uint8_t* out, const std::uint8_t* pixels, long long stride,
                                              long long u, long long du, long long v, long long dv, int n)
{
    const auto low = [](long long x) { return static_cast<int>(static_cast<std::uint32_t>(x)); };
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i us = _mm256_add_epi32(_mm256_set1_epi32(low(u)), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(low(du))));
    __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(low(v)), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(low(dv))));
    const __m256i stepU = _mm256_set1_epi32(low(du * 8)), stepV = _mm256_set1_epi32(low(dv * 8));
    const __m256i rowStride = _mm256_set1_epi32(low(stride));
    alignas(32) std::int32_t at[8];
    for (int k = 0; k < n; k += 8) {
        const __m256i offsets =
            _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vs, 16), rowStride), _mm256_srai_epi32(us, 16));
        _mm256_store_si256(reinterpret_cast<__m256i*>(at), offsets);
        const int m = n - k < 8 ? n - k : 8;
        for (int i = 0; i < m; ++i) {
            out[k + i] = pixels[at[i]];
        }
        us = _mm256_add_epi32(us, stepU);
        vs = _mm256_add_epi32(vs, stepV);
    }
}

bool haveAvx2()
{
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

#endif

} // namespace

TVelinGather::TVelinGather(const TVelinSheet& sheet)
    : m_pixels(sheet.Row(0)), m_stride(sheet.Width()), m_lanes(sheet.Width() < kLaneSide && sheet.Height() < kLaneSide)
{
}

void TVelinGather::Line(std::uint8_t* out, long long u, long long du, long long v, long long dv, int n) const
{
#if VELIN_AVX2
    if (m_lanes && n >= 8 && haveAvx2()) {
        lineAvx2(out, m_pixels, m_stride, u, du, v, dv, n);
        return;
    }
#endif
    lineScalar(out, m_pixels, m_stride, u, du, v, dv, n);
}
