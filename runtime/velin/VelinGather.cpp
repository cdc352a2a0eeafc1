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

namespace {

void gatherColumns(std::uint8_t* out, const std::uint8_t* from, const int* columns, int k, int end)
{
    for (; k < end; ++k) {
        out[k] = from[columns[k]];
    }
}

#if VELIN_AVX2
// The row block by block: a shuffle where the block's sources are close enough, else column by
// column.
__attribute__((target("avx2"))) void gatherShuffled(std::uint8_t* out, const std::uint8_t* from, const int* columns,
                                                    int n, const TVelinShuffleBlock* blocks)
{
    for (int k = 0; k < n; k += 16, ++blocks) {
        if (blocks->Shuffled) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + blocks->First));
            const __m128i order = _mm_load_si128(reinterpret_cast<const __m128i*>(blocks->Lanes));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_shuffle_epi8(bytes, order));
        } else {
            gatherColumns(out, from, columns, k, n - k < 16 ? n : k + 16);
        }
    }
}
#endif

} // namespace

TVelinColumnGather::TVelinColumnGather(const TVelinSheet& sheet, const int* columns, int n)
    : m_sheet(sheet), m_columns(columns), m_count(n)
{
#if VELIN_AVX2
    if (!haveAvx2()) {
        return;
    }
    m_blocks.resize(static_cast<std::size_t>(Padded() / 16));
    for (std::size_t b = 0; b < m_blocks.size(); ++b) {
        TVelinShuffleBlock& block = m_blocks[b];
        const int k0 = static_cast<int>(b) * 16;
        const int m = n - k0 < 16 ? n - k0 : 16;
        block.First = columns[k0];
        // Sixteen bytes from the block's first source, in every row: the last row's must stay
        // inside the sheet.
        block.Shuffled = columns[k0 + m - 1] - block.First < 16 && block.First + 16 <= sheet.Width();
        for (int i = 0; i < 16; ++i) {
            // A lane past the row's end takes the shuffle's zero.
            block.Lanes[i] = i < m && block.Shuffled ? static_cast<std::uint8_t>(columns[k0 + i] - block.First) : 0x80;
        }
    }
#endif
}

void TVelinColumnGather::Row(std::uint8_t* out, int y) const
{
    const std::uint8_t* from = m_sheet.Row(y);
#if VELIN_AVX2
    if (!m_blocks.empty()) {
        gatherShuffled(out, from, m_columns, m_count, m_blocks.data());
        return;
    }
#endif
    gatherColumns(out, from, m_columns, 0, m_count);
}
