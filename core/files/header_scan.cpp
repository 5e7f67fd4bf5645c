#include "files/header_scan.h"

#include <cstring>

#if GALVORA_HEADER_SCAN_AVX2
#include <immintrin.h>
#elif GALVORA_HEADER_SCAN_SSE2
#include <emmintrin.h>
#endif

namespace galvora::header_scan {

namespace {

constexpr std::size_t kRec = 24;

// The first four bytes of a record as one word: kind, range, grade and
// letter length from the lowest byte up, whatever the host's byte order.
std::uint32_t header_word(const std::uint8_t* b)
{
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}

// Not a record header. Each byte is tested against its range at once, with
// no carry between them.
bool bad_word(std::uint32_t h)
{
    constexpr std::uint32_t kHigh = 0x80808080u;
    // Per byte 0x80 - (highest + 1): the high bit is set once a byte is above its highest.
    constexpr std::uint32_t kAbove = 0x7D6D567Eu;  // length 2, grade 18, range 41, kind 1
    // Per byte 0x80 - lowest: the high bit is set while a byte is at least its lowest.
    constexpr std::uint32_t kAtLeast = 0x7F7F7F80u;  // length, grade, range 1; kind 0
    // A byte of 0x80 or more is out of every range; below it the sums carry nothing.
    return ((h & kHigh) | ((h + kAbove) & kHigh) | (((h + kAtLeast) & kHigh) ^ kHigh)) != 0;
}

bool notable_word(std::uint32_t h, const Keys& keys)
{
    const std::uint32_t k = (h >> 8) & 0xFFFFu;
    // Bits, not truth values: no branch between the three tests.
    return (unsigned{bad_word(h)} | unsigned{k == keys[0]} | unsigned{k == keys[1]}) != 0;
}

} // namespace

bool bad_header(const std::uint8_t* record) { return bad_word(header_word(record)); }

std::size_t first_notable_plain(const std::uint8_t* records, std::size_t count, const Keys& keys)
{
    std::size_t i = 0;
    // Four records a step: in the common case one branch passes over all four.
    for (; i + 4 <= count; i += 4) {
        const std::uint8_t* p = records + i * kRec;
        if ((unsigned{notable_word(header_word(p), keys)} | unsigned{notable_word(header_word(p + kRec), keys)} |
             unsigned{notable_word(header_word(p + 2 * kRec), keys)} |
             unsigned{notable_word(header_word(p + 3 * kRec), keys)}) == 0)
            continue;
        break;
    }
    for (; i < count; ++i)
        if (notable_word(header_word(records + i * kRec), keys)) return i;
    return count;
}

#if GALVORA_HEADER_SCAN_SSE2

namespace {

__m128i load_header(const std::uint8_t* p)
{
    std::int32_t h;
    std::memcpy(&h, p, sizeof h);
    return _mm_cvtsi32_si128(h);
}

// The headers of four records, one a 32-bit lane (x86 is little-endian:
// kind in the lowest byte).
__m128i four_headers(const std::uint8_t* p)
{
    const __m128i h01 = _mm_unpacklo_epi32(load_header(p), load_header(p + kRec));
    const __m128i h23 = _mm_unpacklo_epi32(load_header(p + 2 * kRec), load_header(p + 3 * kRec));
    return _mm_unpacklo_epi64(h01, h23);
}

} // namespace

std::size_t first_notable_sse2(const std::uint8_t* records, std::size_t count, const Keys& keys)
{
    // A byte is in its range when clamping it to the range leaves it as it
    // is: kind 0..1, range 1..41, grade 1..18, letter length 1..2.
    const __m128i lowest = _mm_set1_epi32(0x01010100);
    const __m128i highest = _mm_set1_epi32(0x02122901);
    const __m128i key_bytes = _mm_set1_epi32(0x00FFFF00);
    const __m128i key0 = _mm_set1_epi32(static_cast<std::int32_t>(keys[0] << 8));
    const __m128i key1 = _mm_set1_epi32(static_cast<std::int32_t>(keys[1] << 8));
    // All ones in the lanes of records that are sound and carry neither key.
    auto passed = [&](__m128i h) {
        const __m128i in_range = _mm_cmpeq_epi8(_mm_min_epu8(_mm_max_epu8(h, lowest), highest), h);
        const __m128i k = _mm_and_si128(h, key_bytes);
        const __m128i wanted = _mm_or_si128(_mm_cmpeq_epi32(k, key0), _mm_cmpeq_epi32(k, key1));
        return _mm_andnot_si128(wanted, in_range);
    };
    std::size_t i = 0;
    // Eight records a step, one branch for all of them; the step where
    // something is notable is searched record by record.
    for (; i + 8 <= count; i += 8) {
        const std::uint8_t* p = records + i * kRec;
        const __m128i all = _mm_and_si128(passed(four_headers(p)), passed(four_headers(p + 4 * kRec)));
        if (_mm_movemask_epi8(all) != 0xFFFF) break;
    }
    return i + first_notable_plain(records + i * kRec, count - i, keys);
}

#endif

#if GALVORA_HEADER_SCAN_AVX2

bool avx2_available() { return __builtin_cpu_supports("avx2"); }

__attribute__((target("avx2"))) std::size_t first_notable_avx2(const std::uint8_t* records, std::size_t count,
                                                                const Keys& keys)
{
    // The test of first_notable_sse2 on eight headers at once.
    const __m256i lowest = _mm256_set1_epi32(0x01010100);
    const __m256i highest = _mm256_set1_epi32(0x02122901);
    const __m256i key_bytes = _mm256_set1_epi32(0x00FFFF00);
    const __m256i key0 = _mm256_set1_epi32(static_cast<std::int32_t>(keys[0] << 8));
    const __m256i key1 = _mm256_set1_epi32(static_cast<std::int32_t>(keys[1] << 8));
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const std::uint8_t* p = records + i * kRec;
        // Eight 32-bit loads beat a gather on the processors measured.
        const __m256i h = _mm256_inserti128_si256(_mm256_castsi128_si256(four_headers(p)), four_headers(p + 4 * kRec), 1);
        const __m256i in_range = _mm256_cmpeq_epi8(_mm256_min_epu8(_mm256_max_epu8(h, lowest), highest), h);
        const __m256i k = _mm256_and_si256(h, key_bytes);
        const __m256i wanted = _mm256_or_si256(_mm256_cmpeq_epi32(k, key0), _mm256_cmpeq_epi32(k, key1));
        if (_mm256_movemask_epi8(_mm256_andnot_si256(wanted, in_range)) != -1) break;
    }
    _mm256_zeroupper();  // the plain code after it pays no penalty for the upper halves
    return i + first_notable_plain(records + i * kRec, count - i, keys);
}

#endif

std::size_t first_notable(const std::uint8_t* records, std::size_t count, const Keys& keys)
{
#if GALVORA_HEADER_SCAN_AVX2
    if (avx2_available()) return first_notable_avx2(records, count, keys);
#endif
#if GALVORA_HEADER_SCAN_SSE2
    return first_notable_sse2(records, count, keys);
#else
    return first_notable_plain(records, count, keys);
#endif
}

} // namespace galvora::header_scan
