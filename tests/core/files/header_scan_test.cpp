#include "files/header_scan.h"
#include "support/fixture_files.h"
#include "files/tolerance_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace galvora;
using namespace galvora::testing;

namespace {

// The vector scan passes over eight records a step: 19 records are two
// whole steps and a tail, so a fault lands in every lane of both halves of
// a step and past the last step.
constexpr std::size_t kRecords = 19;

const header_scan::Keys kKeys{header_scan::range_grade(7, 7), header_scan::range_grade(9, 6)};

// Sound records, none with a key's range and grade (7/7 or 9/6), with the
// edges of every field among them.
std::vector<std::uint8_t> sound_records()
{
    std::vector<TToleranceRec> recs;
    for (std::size_t i = 0; i < kRecords; ++i) {
        const auto range = static_cast<std::uint8_t>(i % 3 == 0 ? 41 : 1 + i % 5);  // 1..5 and 41
        const auto grade = static_cast<std::uint8_t>(i % 2 ? 18 : 1 + i % 4);     // 1..4 and 18
        recs.push_back(tol(static_cast<std::uint8_t>(i % 2), range, i % 4 ? "JS" : "h", grade, 0.01, 0.0));
    }
    return tolerance_bytes(recs);
}

// Every version of the scan, with the index each returns.
std::vector<std::pair<std::string, std::size_t>> scans(const std::vector<std::uint8_t>& bytes, std::size_t from = 0)
{
    const std::uint8_t* p = bytes.data() + from * kToleranceRecSize;
    const std::size_t count = bytes.size() / kToleranceRecSize - from;
    std::vector<std::pair<std::string, std::size_t>> out{
        {"plain", header_scan::first_notable_plain(p, count, kKeys)},
        {"chosen", header_scan::first_notable(p, count, kKeys)},
    };
#if GALVORA_HEADER_SCAN_SSE2
    out.emplace_back("sse2", header_scan::first_notable_sse2(p, count, kKeys));
#endif
#if GALVORA_HEADER_SCAN_AVX2
    if (header_scan::avx2_available()) out.emplace_back("avx2", header_scan::first_notable_avx2(p, count, kKeys));
#endif
    return out;
}

TEST(HeaderScan, SoundRecordsWithoutAKeyAreAllPassed)
{
    const auto bytes = sound_records();
    for (const auto& [name, at] : scans(bytes)) EXPECT_EQ(at, kRecords) << name;
    // The scan stops nowhere in an empty stretch either.
    EXPECT_EQ(header_scan::first_notable(bytes.data(), 0, kKeys), 0u);
}

// Every value of every header byte, in every position: the scan stops at
// the record exactly when is_record_header refuses it or its range and grade
// are a key's, in the plain and the vector version alike.
TEST(HeaderScan, EveryByteValueInEveryPositionAgreesWithTheHeaderRule)
{
    const auto sound = sound_records();
    for (std::size_t pos = 0; pos < kRecords; ++pos) {
        for (std::size_t field = 0; field < 4; ++field) {
            for (unsigned value = 0; value < 256; ++value) {
                auto bytes = sound;
                std::uint8_t* rec = bytes.data() + pos * kToleranceRecSize;
                rec[field] = static_cast<std::uint8_t>(value);
                const TToleranceRec decoded = decode_tolerance_rec(
                    std::span<const std::uint8_t, kToleranceRecSize>(rec, kToleranceRecSize));
                const std::uint32_t key = header_scan::range_grade(decoded.range_no, decoded.grade);
                const bool notable = !is_record_header(decoded) || key == kKeys[0] || key == kKeys[1];
                EXPECT_EQ(header_scan::bad_header(rec), !is_record_header(decoded));
                for (const auto& [name, at] : scans(bytes))
                    ASSERT_EQ(at, notable ? pos : kRecords)
                        << name << ": record " << pos << ", byte " << field << " = " << value;
            }
        }
    }
}

// Two notable records: the first is reported, whichever lanes they share,
// and a scan started past it finds the second.
TEST(HeaderScan, FirstOfTwoNotableRecordsIsReported)
{
    const auto sound = sound_records();
    for (std::size_t first = 0; first < kRecords; ++first) {
        for (std::size_t second = first + 1; second < kRecords; ++second) {
            auto bytes = sound;
            bytes[second * kToleranceRecSize + 2] = 19;  // grade 19: damaged
            bytes[first * kToleranceRecSize + 1] = 9;    // range 9 and grade 6: the second key
            bytes[first * kToleranceRecSize + 2] = 6;
            for (const auto& [name, at] : scans(bytes)) EXPECT_EQ(at, first) << name << ": " << first << ", " << second;
            for (const auto& [name, at] : scans(bytes, first + 1))
                EXPECT_EQ(at, second - first - 1) << name << ": " << first << ", " << second;
        }
    }
}

} // namespace
