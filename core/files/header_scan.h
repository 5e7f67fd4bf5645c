// The inner loop of a tolerance-file scan: skipping the records that are
// sound and carry no wanted key, so that only the few left are decoded. Both
// the plain version and, where the compiler targets SSE2, the vector
// versions are built, so a test can hold them together.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define GALVORA_HEADER_SCAN_SSE2 1
#else
#define GALVORA_HEADER_SCAN_SSE2 0
#endif

// AVX2 is chosen at run time, where the processor has it; GCC and Clang
// build the one function for it alone.
#if GALVORA_HEADER_SCAN_SSE2 && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define GALVORA_HEADER_SCAN_AVX2 1
#else
#define GALVORA_HEADER_SCAN_AVX2 0
#endif

namespace galvora::header_scan {

/// Up to two keys as range | grade << 8; 0 for an unused key (range 0 is
/// carried only by a record that is none, which is notable anyway).
using Keys = std::array<std::uint32_t, 2>;

/// The range and grade of a key as Keys holds them.
constexpr std::uint32_t range_grade(std::uint8_t range_no, std::uint8_t grade)
{
    return std::uint32_t{range_no} | std::uint32_t{grade} << 8;
}

/// Whether the first four bytes of a record fail is_record_header (kind 0..1,
/// range 1..41, grade 1..18, letter length 1..2).
bool bad_header(const std::uint8_t* record);

/// The index of the first of `count` 24-byte records at `records` that is no
/// record header or whose range and grade are one of `keys`, or `count` when
/// there is none. Kind and letter are left to the caller.
std::size_t first_notable(const std::uint8_t* records, std::size_t count, const Keys& keys);

/// The same, one record at a time: what the vector version must agree with.
std::size_t first_notable_plain(const std::uint8_t* records, std::size_t count, const Keys& keys);

#if GALVORA_HEADER_SCAN_SSE2
/// The same, eight records at a time in SSE2 registers.
std::size_t first_notable_sse2(const std::uint8_t* records, std::size_t count, const Keys& keys);
#endif

#if GALVORA_HEADER_SCAN_AVX2
/// Whether this processor (and system) runs AVX2 code.
bool avx2_available();

/// The same, eight records at a time in one AVX2 register; only where
/// avx2_available().
std::size_t first_notable_avx2(const std::uint8_t* records, std::size_t count, const Keys& keys);
#endif

} // namespace galvora::header_scan
