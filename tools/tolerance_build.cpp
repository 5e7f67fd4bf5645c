#include "tolerance_build.h"

#include "data_error.h"
#include "output_file.h"
#include "iso/size_ranges.h"
#include "iso/tolerance_letters.h"

#include <string>

namespace galvora::data {

namespace {

// M6 over 250 up to 315 mm: the standard sets ES = -9 µm as an exception
// where base + Δ would give -11 µm; the tables have no cell for it.
constexpr Centi kM6Over250UpTo315 = -9 * kCentiPerMicrometre;

bool is_one_of(std::string_view letter, std::initializer_list<std::string_view> letters)
{
    for (std::string_view l : letters)
        if (l == letter) return true;
    return false;
}

// True when range `range_no` lies over `above` up to `up_to` mm.
bool range_within(int range_no, double above, double up_to)
{
    const SizeRange& r = kSizeRanges[static_cast<std::size_t>(range_no - 1)];
    return r.above_mm >= above && r.up_to_mm <= up_to;
}

// Δ is added over 3 up to 500 mm only; at 0-3 mm and above 500 mm the base
// value stands alone.
bool delta_applies(int range_no) { return range_within(range_no, 3.0, 500.0); }

// base + Δ(grade) where Δ applies; no value where Δ applies but the grade
// has none (grades 1 and 2).
std::optional<Centi> with_delta(const Iso286Tables& t, std::optional<Centi> base, int grade, int range_no)
{
    if (!base || !delta_applies(range_no)) return base;
    const std::optional<Centi> delta = t.delta(range_no, grade);
    if (!delta) return std::nullopt;
    return *base + *delta;
}

Centi half(Centi it)
{
    // IT values have at most one decimal of a micrometre, so half of one is a
    // whole number of hundredths; an odd count would mean a damaged table.
    if (it % 2 != 0) throw DataError("IT value " + micrometre_text(millimetres(it)) + " µm cannot be halved exactly");
    return it / 2;
}

std::optional<Deviations> from_upper(std::optional<Centi> upper, Centi it)
{
    if (!upper) return std::nullopt;
    return Deviations{*upper, *upper - it};
}

std::optional<Deviations> from_lower(std::optional<Centi> lower, Centi it)
{
    if (!lower) return std::nullopt;
    return Deviations{*lower + it, *lower};
}

TToleranceRec record(std::uint8_t kind, std::string_view letter, int grade, int range_no, Deviations d)
{
    TToleranceRec rec;
    rec.kind = kind;
    rec.range_no = static_cast<std::uint8_t>(range_no);
    rec.grade = static_cast<std::uint8_t>(grade);
    rec.letter = Letter::from(letter);
    rec.upper = millimetres(d.upper);
    rec.lower = millimetres(d.lower);
    return rec;
}

} // namespace

std::optional<Deviations> shaft_deviations(const Iso286Tables& t, std::string_view letter, int grade, int range_no)
{
    const Centi it = t.it(range_no, grade);
    if (letter == "js") return Deviations{half(it), -half(it)};
    if (letter == "j") {
        if (grade < 5 || grade > 8) return std::nullopt;
        return from_lower(t.j_table(range_no, "j" + std::to_string(grade) + "_ei"), it);
    }
    if (letter == "k")
        return from_lower(t.shaft(range_no, grade >= 4 && grade <= 7 ? "k_IT4_to_IT7_ei" : "k_other_grades_ei"), it);
    // a to h lie below the zero line and are fixed by their upper deviation;
    // m to zc lie above it and are fixed by their lower one.
    if (is_one_of(letter, {"a", "b", "c", "cd", "d", "e", "ef", "f", "fg", "g", "h"}))
        return from_upper(t.shaft(range_no, std::string(letter) + "_es"), it);
    return from_lower(t.shaft(range_no, std::string(letter) + "_ei"), it);
}

std::optional<Deviations> hole_deviations(const Iso286Tables& t, std::string_view letter, int grade, int range_no)
{
    const Centi it = t.it(range_no, grade);
    if (letter == "JS") return Deviations{half(it), -half(it)};
    if (letter == "J") {
        if (grade < 6 || grade > 8) return std::nullopt;
        return from_upper(t.j_table(range_no, "J" + std::to_string(grade) + "_ES"), it);
    }
    if (is_one_of(letter, {"A", "B", "C", "CD", "D", "E", "EF", "F", "FG", "G", "H"}))
        return from_lower(t.hole(range_no, std::string(letter) + "_EI"), it);

    const std::string prefix(letter);
    if (is_one_of(letter, {"K", "M", "N"})) {
        if (grade > 8) return from_upper(t.hole(range_no, prefix + "_ES_above_IT8"), it);
        if (letter == "M" && grade == 6 && range_within(range_no, 250.0, 315.0))
            return from_upper(kM6Over250UpTo315, it);
        return from_upper(with_delta(t, t.hole(range_no, prefix + "_ES_base_upto_IT8"), grade, range_no), it);
    }
    // P to ZC: Δ only up to grade 7.
    const std::optional<Centi> base = t.hole(range_no, prefix + "_ES_base");
    return from_upper(grade <= 7 ? with_delta(t, base, grade, range_no) : base, it);
}

std::vector<TToleranceRec> derive_tolerances(const Iso286Tables& t)
{
    std::vector<TToleranceRec> records;
    for (std::string_view letter : kShaftLetterList)
        for (int grade = kLowestGrade; grade <= kHighestGrade; ++grade)
            for (int range_no = 1; range_no <= kRangeCount; ++range_no)
                if (const auto d = shaft_deviations(t, letter, grade, range_no))
                    records.push_back(record(kShaftKind, letter, grade, range_no, *d));
    for (std::string_view letter : kHoleLetterList)
        for (int grade = kLowestGrade; grade <= kHighestGrade; ++grade)
            for (int range_no = 1; range_no <= kRangeCount; ++range_no)
                if (const auto d = hole_deviations(t, letter, grade, range_no))
                    records.push_back(record(kHoleKind, letter, grade, range_no, *d));
    return records;
}

void write_tolerance_records(const std::filesystem::path& file, std::span<const TToleranceRec> records)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * kToleranceRecSize);
    for (const TToleranceRec& r : records) {
        const ToleranceRecBytes b = encode_tolerance_rec(r);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    write_file_atomically(file, bytes);
}

} // namespace galvora::data
