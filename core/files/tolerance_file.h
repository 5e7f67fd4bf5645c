// The tolerance file ("dravimor.dan"): flat 24-byte records of limit
// deviations per size range, letter and IT grade, and the lookup that answers
// one hole or shaft query from it.
#pragma once

#include "iso/class_key.h"
#include "iso/short_string.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace galvora {

inline constexpr std::size_t kToleranceRecSize = 24;

/// The largest tolerance file taken, bytes: 16 MiB, some 700,000 records,
/// over twenty times every class of ISO 286 (the built file has 29,311 in
/// some 700 KB). A larger file cannot be one, and is refused before it is
/// read, by a lookup and by a batch alike.
inline constexpr std::size_t kLargestToleranceFile = 16 * 1024 * 1024;

/// Throws RunError "damaged" for a file of `size` bytes larger than
/// kLargestToleranceFile.
void refuse_implausible_size(const std::filesystem::path& file, std::uint64_t size);

/// A deviation above this (mm) marks a combination without a tolerance.
inline constexpr double kNoValueAbove = 90.0;

/// The record kinds: a record answers the side whose value is its kind.
enum : std::uint8_t {
    kShaftKind = static_cast<std::uint8_t>(Side::shaft),
    kHoleKind = static_cast<std::uint8_t>(Side::hole),
};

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

/// Whether the first four bytes of a record can belong to a record at all:
/// kind 0 or 1, range 1..41, grade 1..18, letter length 1 or 2. Anything
/// else is a damaged file, not a class without a value.
bool is_record_header(const TToleranceRec& rec);

/// Why the record numbered `number` (from 1) is no record: "rekord 3 ma
/// klasę IT 19 (dozwolone 1–18)". For a header is_record_header refuses.
std::string describe_header_fault(const TToleranceRec& rec, std::size_t number);

/// What a found pair of deviations is.
enum class Deviations : std::uint8_t {
    value,        ///< a tolerance, both finite and within 90 mm
    no_value,     ///< the file's mark of an undefined class: a finite deviation above 90 mm
    implausible,  ///< infinite, or 90 mm or more without being the mark: a damaged file
};

/// Judges a found pair of deviations (mm). Throws RunError "Invalid floating
/// point operation" for a NaN deviation. No real ISO 286 deviation comes near
/// 90 mm, so a value there that is not the mark cannot be a figure.
Deviations judge_deviations(double upper, double lower, const std::filesystem::path& file = {});

/// Why a query has no tolerance.
enum class NoValue : std::uint8_t {
    none,         ///< it has one
    not_chosen,   ///< no letter or no grade was given
    not_in_file,  ///< no record of this side carries the key
    not_defined,  ///< the record marks the class as undefined (a deviation above 90 mm)
    unread,       ///< the file failed before this side's record was reached
};

/// The deviations a query found, in mm; both 0 unless `no_value` is none.
struct ToleranceLookup {
    NoValue no_value = NoValue::not_in_file;
    double upper = 0.0;  ///< ES or es
    double lower = 0.0;  ///< EI or ei
    bool found() const { return no_value == NoValue::none; }
};

/// One query of the tolerance file: a side's class in a size range.
struct ToleranceKey {
    std::uint8_t range_no = 0;
    Letter letter;
    std::uint8_t grade = 0;
    Side side = Side::hole;
};

/// The first record of `file` for each key (the key's range, letter and
/// grade and the kind of its side), found in one pass that stops when every
/// key has its record. `found` has one entry per key. A record of the other
/// kind never answers: a hole query is answered by hole records only.
///
/// Throws RunError on an I/O failure, on a partial record, and for a
/// damaged file (a record header that is none, or a file without a record),
/// the message naming the file; the entries of `found` filled before the
/// failure stay, so a caller knows which keys were answered first.
void find_tolerance_records(const std::filesystem::path& file, std::span<const ToleranceKey> keys,
                            std::span<std::optional<TToleranceRec>> found);

/// Every record of size range `range_no` (both kinds, in file order, a
/// repeated key kept), read in one pass over the whole file: what a search
/// over all the classes of one size needs. Throws RunError as
/// find_tolerance_records does, for a damaged record anywhere in the file.
std::vector<TToleranceRec> read_range_records(const std::filesystem::path& file, std::uint8_t range_no);

/// The first record of `file` with the key (range, letter, grade) and the
/// kind of `side`, or none. Throws as find_tolerance_records.
std::optional<TToleranceRec> find_tolerance_record(const std::filesystem::path& file, std::uint8_t range_no,
                                                   const Letter& letter, std::uint8_t grade, Side side);

/// The tolerance of a found record (or of none) for `key`. Throws RunError
/// for a NaN deviation and, naming `file`, for implausible deviations.
ToleranceLookup judge_lookup(const std::filesystem::path& file, const ToleranceKey& key,
                             const std::optional<TToleranceRec>& rec);

/// The tolerance of (range, letter, grade) for `side`, first match wins.
/// Throws RunError on an I/O failure, a damaged file or a NaN deviation.
ToleranceLookup find_tolerance(const std::filesystem::path& file, std::uint8_t range_no, const Letter& letter,
                               std::uint8_t grade, Side side);

} // namespace galvora
