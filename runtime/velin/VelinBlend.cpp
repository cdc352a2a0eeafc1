/*
 * Draws rows of palette indices as 5-6-5 pixels through a sheet's colour table, with optional
 * keying on index 0 and blending by opacity. Rect is the entry for rectangles: narrow ones get one
 * scalar loop for all rows, while wide ones on an AVX2 processor go row by row through Span. Span
 * picks the loop for a single row, and the vector loops hand their last few pixels to the scalar
 * ones. The colour table is borrowed from the sheet, so the sheet must outlive the blend object.
 */
#include "runtime/velin/VelinBlend.h"

#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
// Defined for x86-64 alone; elsewhere the name counts as 0 in #if and just the scalar loops are
// built. The vector functions carry their own target attribute, so the rest of the file needs no
// AVX2 build flag.
#define VELIN_AVX2 1
#endif

namespace {

// Eight look-ups from one 64-bit load of indices: fewer loads than byte by byte, and the
// compiler's own loop runs at half this speed on pictures with runs of equal indices, which is
// what game graphics are.
inline void lookup8(std::uint16_t* d, const std::uint8_t* s, const std::uint16_t* colors)
{
    // The shifts below take the first index from the lowest byte, which holds just for
    // little-endian loads; on other machines the pixels would come out in reverse order.
    if constexpr (std::endian::native != std::endian::little) {
        for (int k = 0; k < 8; ++k) {
            d[k] = colors[s[k]];
        }
        return;
    }
    std::uint64_t v;
    // memcpy allows the load from any address, since s may point at an odd column of a sheet.
    std::memcpy(&v, s, 8);
    d[0] = colors[v & 255];
    d[1] = colors[(v >> 8) & 255];
    d[2] = colors[(v >> 16) & 255];
    d[3] = colors[(v >> 24) & 255];
    d[4] = colors[(v >> 32) & 255];
    d[5] = colors[(v >> 40) & 255];
    d[6] = colors[(v >> 48) & 255];
    d[7] = colors[v >> 56];
}

void spanSolid(std::uint16_t* d, const std::uint8_t* s, int n, const std::uint16_t* colors)
{
    int i = 0;
    // With n = 20, two groups of eight are written here and the last four pixels one by one below.
    for (; i + 8 <= n; i += 8) {
        lookup8(d + i, s + i, colors);
    }
    for (; i < n; ++i) {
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
        // Index 0 is blended like any other colour here; the keyed version below skips it.
        d[i] = TVelinBlend::Mix(colors[s[i]], d[i], alpha);
    }
}

void spanKeyedBlend(std::uint16_t* d, const std::uint8_t* s, int n, const std::uint16_t* colors, int alpha)
{
    for (int i = 0; i < n; ++i) {
        const std::uint8_t index = s[i];
        if (index != 0) {
            d[i] = TVelinBlend::Mix(colors[index], d[i], alpha);
        }
    }
}

#if VELIN_AVX2

// Sixteen pixels at a time. The colours are looked up one by one (on the processors we measured,
// sixteen scalar look-ups beat two vector gathers) into a small buffer; keying and blending then
// work on all sixteen at once. Results are bit-identical to the scalar loops above.

__attribute__((target("avx2"))) inline __m256i lookup16(const std::uint8_t* s, const std::uint16_t* colors)
{
    // The aligned load below faults on an address that is not a multiple of 32.
    alignas(32) std::uint16_t looked[16];
    lookup8(looked, s, colors);
    lookup8(looked + 8, s + 8, colors);
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(looked));
}

// Lanes where the index is 0, widened to 16 bits.
__attribute__((target("avx2"))) inline __m256i zeroLanes(const std::uint8_t* s)
{
    const __m128i indices = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    // Sign extension turns a matching byte 0xFF into 0xFFFF. Both bytes of the lane must be set
    // because the later blend selects byte by byte.
    return _mm256_cvtepi8_epi16(_mm_cmpeq_epi8(indices, _mm_setzero_si128()));
}

// The vector form of TVelinBlend::Mix: alpha and rest add up to 257 in each lane. A red of 31 over
// 0 with alpha 128 gives 31 x 128 = 3968, and 3968 / 256 = 15.
__attribute__((target("avx2"))) inline __m256i mix16(__m256i source, __m256i dest, __m256i alpha, __m256i rest)
{
    const __m256i m5 = _mm256_set1_epi16(31), m6 = _mm256_set1_epi16(63);
    // The logical shift leaves just the five red bits, so red needs no mask, unlike green and
    // blue.
    const __m256i sr = _mm256_srli_epi16(source, 11), dr = _mm256_srli_epi16(dest, 11);
    const __m256i sg = _mm256_and_si256(_mm256_srli_epi16(source, 5), m6);
    const __m256i dg = _mm256_and_si256(_mm256_srli_epi16(dest, 5), m6);
    const __m256i sb = _mm256_and_si256(source, m5), db = _mm256_and_si256(dest, m5);
    // Each field times at most 256, summed: below 63 x 257 < 65536, exact in 16 bits.
    const __m256i r =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(sr, alpha), _mm256_mullo_epi16(dr, rest)), 8);
    const __m256i g =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(sg, alpha), _mm256_mullo_epi16(dg, rest)), 8);
    const __m256i b =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(sb, alpha), _mm256_mullo_epi16(db, rest)), 8);
    // Each result still fits its own field, at most 31 or 63, so the shifted fields cannot
    // overlap.
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(r, 11), _mm256_slli_epi16(g, 5)), b);
}

__attribute__((target("avx2"))) void spanKeyedAvx2(std::uint16_t* d, const std::uint8_t* s, int n,
                                                   const std::uint16_t* colors)
{
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i zero = zeroLanes(s + i);
        // The mask has one bit per byte, two per pixel: all 32 bits set (-1) means sixteen
        // transparent pixels, and 0 means none.
        const int zeros = _mm256_movemask_epi8(zero);
        if (zeros == -1) {
            continue; // all transparent
        }
        auto* to = reinterpret_cast<__m256i*>(d + i);
        __m256i c = lookup16(s + i, colors);
        if (zeros != 0) {
            // Transparent lanes take the pixel already in the destination, so the full-width store
            // writes it back unchanged.
            c = _mm256_blendv_epi8(c, _mm256_loadu_si256(to), zero);
        }
        _mm256_storeu_si256(to, c);
    }
    // Fewer than 16 pixels remain: with n = 37, two vector steps cover 32 and this call draws 5.
    spanKeyed(d + i, s + i, n - i, colors);
}

__attribute__((target("avx2"))) void spanBlendAvx2(std::uint16_t* d, const std::uint8_t* s, int n,
                                                   const std::uint16_t* colors, int alpha, bool keyed)
{
    const __m256i a = _mm256_set1_epi16(static_cast<short>(alpha));
    // For alpha from 1 to 256 the rest also lies between 1 and 256, so both fit a signed 16-bit
    // lane.
    const __m256i rest = _mm256_set1_epi16(static_cast<short>(257 - alpha));
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        auto* to = reinterpret_cast<__m256i*>(d + i);
        const __m256i dest = _mm256_loadu_si256(to);
        __m256i out = mix16(lookup16(s + i, colors), dest, a, rest);
        if (keyed) {
            // All sixteen lanes are mixed first, then those with index 0 get their old value back.
            out = _mm256_blendv_epi8(out, dest, zeroLanes(s + i));
        }
        _mm256_storeu_si256(to, out);
    }
    if (keyed) {
        spanKeyedBlend(d + i, s + i, n - i, colors, alpha);
    } else {
        spanBlend(d + i, s + i, n - i, colors, alpha);
    }
}

bool haveAvx2()
{
    // The processor is asked once, on the first call; later calls read the stored answer.
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

#endif

// Rows of a rectangle, the loop chosen once for all of them: a small sprite's rows are so short
// that choosing per row costs as much as drawing it.
template <typename Kernel>
void eachRow(Kernel kernel, std::uint16_t* d, std::ptrdiff_t destStride, const std::uint8_t* s,
             std::ptrdiff_t sourceStride, int width, int height)
{
    // The strides count elements, 16-bit pixels for the destination and index bytes for the
    // source, and move from one row start to the next, not from a row's end.
    for (int j = 0; j < height; ++j, d += destStride, s += sourceStride) {
        kernel(d, s, width);
    }
}

} // namespace

void TVelinBlend::Rect(std::uint16_t* dest, std::ptrdiff_t destStride, const std::uint8_t* source,
                       std::ptrdiff_t sourceStride, int width, int height) const
{
    // Local copies let the lambdas below capture plain values instead of reading members through
    // this for each row.
    const std::uint16_t* colors = m_colors;
    const int alpha = m_alpha;
#if VELIN_AVX2
    // Below 16 pixels a vector loop would not complete a single step, so narrow rectangles use the
    // scalar loops. Span repeats this test for its direct callers.
    if (width >= 16 && haveAvx2()) {
        for (int j = 0; j < height; ++j) {
            Span(dest + j * destStride, source + j * sourceStride, width);
        }
        return;
    }
#endif
    if (m_solid && !m_keyed) {
        eachRow([colors](std::uint16_t* d, const std::uint8_t* s, int n) { spanSolid(d, s, n, colors); }, dest,
                destStride, source, sourceStride, width, height);
    } else if (m_solid) {
        eachRow([colors](std::uint16_t* d, const std::uint8_t* s, int n) { spanKeyed(d, s, n, colors); }, dest,
                destStride, source, sourceStride, width, height);
    } else if (m_keyed) {
        eachRow(
            [colors, alpha](std::uint16_t* d, const std::uint8_t* s, int n) { spanKeyedBlend(d, s, n, colors, alpha); },
            dest, destStride, source, sourceStride, width, height);
    } else {
        eachRow([colors, alpha](std::uint16_t* d, const std::uint8_t* s, int n) { spanBlend(d, s, n, colors, alpha); },
                dest, destStride, source, sourceStride, width, height);
    }
}

void TVelinBlend::Span(std::uint16_t* dest, const std::uint8_t* source, int n) const
{
#if VELIN_AVX2
    if (n >= 16 && haveAvx2()) {
        if (m_solid) {
            if (m_keyed) {
                spanKeyedAvx2(dest, source, n, m_colors);
            } else {
                // With neither key nor blend there is nothing for the vector code to do after the
                // look-ups, so the eight-at-a-time loop serves here as well.
                spanSolid(dest, source, n, m_colors);
            }
        } else {
            spanBlendAvx2(dest, source, n, m_colors, m_alpha, m_keyed);
        }
        return;
    }
#endif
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
