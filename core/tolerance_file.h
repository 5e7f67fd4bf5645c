// The tolerance file ("dravimor.dan"): flat 24-byte records of limit
// deviations per size range, letter and IT grade, and the lookup that answers
// one hole or shaft query from it.
#pragma once

#include "work_values.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace galvora {

inline constexpr std::size_t kToleranceRecSize = 24;

/// A deviation above this (mm) marks a combination without a tolerance.
inline constexpr double kNoValueAbove = 90.0;

enum : std::uint8_t { kShaftKind = 0, kHoleKind = 1 };

struct TToleranceRec {
    std::uint8_t kind = 0;       ///< 1 hole, 0 shaft
    std::uint8_t range_no = 0;   ///< size range 1..41
    std::uint8_t grade = 0;      ///< IT grade 1..18
    Letter letter;               ///< "H", "JS", "g" ...
    std::uint8_t alignment[2]{}; ///< ignored on reading, written as zero
    double upper = 0.0;          ///< ES or es, mm
    double lower = 0.0;          ///< EI or ei, mm
};

static_assert(sizeof(TToleranceRec) == kToleranceRecSize);
static_assert(offsetof(TToleranceRec, kind) == 0);
static_assert(offsetof(TToleranceRec, range_no) == 1);
static_assert(offsetof(TToleranceRec, grade) == 2);
static_assert(offsetof(TToleranceRec, letter) == 3);
static_assert(offsetof(TToleranceRec, alignment) == 6);
static_assert(offsetof(TToleranceRec, upper) == 8);
static_assert(offsetof(TToleranceRec, lower) == 16);

using ToleranceRecBytes = std::array<std::uint8_t, kToleranceRecSize>;

/// Reads a record from its file bytes (little-endian doubles).
TToleranceRec decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize> bytes);

/// The file bytes of a record; the alignment bytes are written as given.
ToleranceRecBytes encode_tolerance_rec(const TToleranceRec& rec);

/// True when the record's key is (range_no, letter, grade); kind is not
/// compared. An empty letter or grade 0 matches no record, not even a
/// damaged one without a letter or a grade.
bool matches_key(const TToleranceRec& rec, std::uint8_t range_no, const Letter& letter, std::uint8_t grade);

/// Whether a found pair of deviations is a value: neither above 90 mm and
/// neither infinite (minus infinity included). Throws RunError "Invalid
/// floating point operation" for a NaN deviation.
bool is_usable(double upper, double lower);

/// The first record of `file` with the key (range, letter, grade), of any
/// kind or of the given kind. Throws RunError on an I/O failure.
std::optional<TToleranceRec> find_tolerance_record(const std::filesystem::path& file, std::uint8_t range_no,
                                                   const Letter& letter, std::uint8_t grade);
std::optional<TToleranceRec> find_tolerance_record(const std::filesystem::path& file, std::uint8_t range_no,
                                                   const Letter& letter, std::uint8_t grade, std::uint8_t kind);

/// Looks up work.range_no, work.letter and work.grade in `file`, first match
/// wins. Sets work.found to 0, then on a match copies the deviations into the
/// hole fields (kind 1) or the shaft fields (any other kind); when neither is
/// above 90 mm nor infinite it sets found to 1 and the two limits of that side from
/// work.nominal. Throws RunError on an I/O failure or a NaN deviation, having
/// written nothing but found = 0.
void find_tolerance(TWorkValues& work, const std::filesystem::path& file);

} // namespace galvora
