#include "files/tolerance_file.h"

#include "files/byte_order.h"
#include "files/header_scan.h"
#include "files/record_reader.h"
#include "files/run_error.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace galvora {

TToleranceRec decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize> bytes)
{
    TToleranceRec rec;
    rec.kind = bytes[0];
    rec.range_no = bytes[1];
    rec.grade = bytes[2];
    rec.letter.length = bytes[3];
    rec.letter.chars = {static_cast<char>(bytes[4]), static_cast<char>(bytes[5])};
    rec.alignment[0] = bytes[6];
    rec.alignment[1] = bytes[7];
    rec.upper = load_le_double(bytes.data() + 8);
    rec.lower = load_le_double(bytes.data() + 16);
    return rec;
}

ToleranceRecBytes encode_tolerance_rec(const TToleranceRec& rec)
{
    ToleranceRecBytes bytes{};
    bytes[0] = rec.kind;
    bytes[1] = rec.range_no;
    bytes[2] = rec.grade;
    bytes[3] = rec.letter.length;
    bytes[4] = static_cast<std::uint8_t>(rec.letter.chars[0]);
    bytes[5] = static_cast<std::uint8_t>(rec.letter.chars[1]);
    bytes[6] = rec.alignment[0];
    bytes[7] = rec.alignment[1];
    store_le_double(bytes.data() + 8, rec.upper);
    store_le_double(bytes.data() + 16, rec.lower);
    return bytes;
}

bool matches_key(const TToleranceRec& rec, std::uint8_t range_no, const Letter& letter, std::uint8_t grade)
{
    // An empty letter or grade 0 is the key of nothing chosen, so a damaged
    // record without a letter or a grade must not answer it.
    if (letter.length == 0 || grade == 0) return false;
    return rec.range_no == range_no && rec.grade == grade && rec.letter == letter;
}

bool is_record_header(const TToleranceRec& rec)
{
    return rec.kind <= kHoleKind && rec.range_no >= 1 && rec.range_no <= 41 && rec.grade >= 1 && rec.grade <= 18 &&
           rec.letter.length >= 1 && rec.letter.length <= 2;
}

Deviations judge_deviations(double upper, double lower, const std::filesystem::path& file)
{
    if (std::isnan(upper) || std::isnan(lower)) throw RunError::invalid_float_operation(file);
    if (std::isinf(upper) || std::isinf(lower)) return Deviations::implausible;
    if (upper > kNoValueAbove || lower > kNoValueAbove) return Deviations::no_value;
    // Exactly 90 is "not above 90", a value as the lookup has always taken it;
    // only below -90 is a figure no table can hold.
    if (upper < -kNoValueAbove || lower < -kNoValueAbove) return Deviations::implausible;
    return Deviations::value;
}


std::string describe_header_fault(const TToleranceRec& rec, std::size_t number)
{
    const std::string where = "rekord " + std::to_string(number) + " ma ";
    if (rec.kind > kHoleKind) return where + "rodzaj " + std::to_string(rec.kind) + " (dozwolone 0 i 1)";
    if (rec.range_no < 1 || rec.range_no > 41)
        return where + "numer zakresu wymiarów " + std::to_string(rec.range_no) + " (dozwolone 1–41)";
    if (rec.grade < 1 || rec.grade > 18) return where + "klasę IT " + std::to_string(rec.grade) + " (dozwolone 1–18)";
    return where + "literę o długości " + std::to_string(rec.letter.length) + " (dozwolone 1 i 2)";
}

void refuse_implausible_size(const std::filesystem::path& file, std::uint64_t size)
{
    if (size > kLargestToleranceFile)
        throw RunError::damaged_file(file, "ma " + std::to_string(size) + " bajtów, a plik tolerancji ma ich najwyżej " +
                                               std::to_string(kLargestToleranceFile));
}

void find_tolerance_records(const std::filesystem::path& file, std::span<const ToleranceKey> keys,
                            std::span<std::optional<TToleranceRec>> found)
{
    // A fit asks two keys; the scan compares with both, always, and passes
    // over the other records undecoded. More keys than that (a class over
    // every size range) are compared with every record. An unused or
    // unchosen key is range 0 and grade 0, which only a record that is no
    // record carries, and such a record ends the scan anyway.
    header_scan::Keys bits{};
    const bool few = keys.size() <= bits.size();
    std::size_t pending = 0;
    const std::size_t count = keys.size();
    for (std::size_t i = 0; i < count; ++i) {
        found[i].reset();
        // A key of nothing chosen matches no record; the file is read all the
        // same, so a missing or damaged file is reported whatever the choice.
        const bool chosen = keys[i].letter.length != 0 && keys[i].grade != 0;
        if (few) bits[i] = chosen ? header_scan::range_grade(keys[i].range_no, keys[i].grade) : 0u;
        if (chosen) ++pending;
    }
    // Fills the keys this record answers for the first time; true when every key has its record.
    auto take = [&](const TToleranceRec& rec) {
        for (std::size_t i = 0; i < count; ++i) {
            const ToleranceKey& k = keys[i];
            if (found[i] || rec.kind != static_cast<std::uint8_t>(k.side)) continue;
            if (!matches_key(rec, k.range_no, k.letter, k.grade)) continue;
            found[i] = rec;
            --pending;
        }
        return pending == 0;
    };

    RecordReader reader(file, kToleranceRecSize);
    refuse_implausible_size(file, reader.file_size());
    std::size_t records_before = 0;  // records of the blocks already passed
    for (auto block = reader.next_block(); !block.empty(); block = reader.next_block()) {
        const std::size_t records = block.size() / kToleranceRecSize;
        // Only a record that is none, or one whose range and grade are a
        // key's, stops the inner loop; the rest are passed over undecoded.
        const std::uint8_t* const begin = block.data();
        const auto skip = [&](std::size_t i) {
            return few ? header_scan::first_notable(begin + i * kToleranceRecSize, records - i, bits) : 0;
        };
        for (std::size_t i = 0; (i += skip(i)) < records; ++i) {
            const TToleranceRec rec = decode_tolerance_rec(
                std::span<const std::uint8_t, kToleranceRecSize>(begin + i * kToleranceRecSize, kToleranceRecSize));
            if (!is_record_header(rec))
                throw RunError::damaged_file(file, describe_header_fault(rec, records_before + i + 1));
            if (take(rec)) return;
        }
        records_before += records;
    }
    if (records_before == 0) throw RunError::damaged_file(file, "nie zawiera żadnego rekordu");
}

std::vector<TToleranceRec> read_range_records(const std::filesystem::path& file, std::uint8_t range_no)
{
    std::vector<TToleranceRec> records;
    RecordReader reader(file, kToleranceRecSize);
    refuse_implausible_size(file, reader.file_size());
    std::size_t records_before = 0;
    for (auto block = reader.next_block(); !block.empty(); block = reader.next_block()) {
        for (const std::uint8_t* p = block.data(); p < block.data() + block.size(); p += kToleranceRecSize) {
            // Only the records of the range are decoded; every header is
            // still tested, so a damaged file is refused as a lookup refuses it.
            if (header_scan::bad_header(p)) {
                const TToleranceRec rec =
                    decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize>(p, kToleranceRecSize));
                const auto number = records_before + static_cast<std::size_t>(p - block.data()) / kToleranceRecSize + 1;
                throw RunError::damaged_file(file, describe_header_fault(rec, number));
            }
            if (p[1] == range_no)
                records.push_back(
                    decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize>(p, kToleranceRecSize)));
        }
        records_before += block.size() / kToleranceRecSize;
    }
    if (records_before == 0) throw RunError::damaged_file(file, "nie zawiera żadnego rekordu");
    return records;
}

std::optional<TToleranceRec> find_tolerance_record(const std::filesystem::path& file, std::uint8_t range_no,
                                                   const Letter& letter, std::uint8_t grade, Side side)
{
    const ToleranceKey key{range_no, letter, grade, side};
    std::optional<TToleranceRec> rec;
    find_tolerance_records(file, std::span(&key, 1), std::span(&rec, 1));
    return rec;
}

ToleranceLookup judge_lookup(const std::filesystem::path& file, const ToleranceKey& key,
                             const std::optional<TToleranceRec>& rec)
{
    if (key.letter.length == 0 || key.grade == 0) return {NoValue::not_chosen};
    if (!rec) return {NoValue::not_in_file};
    switch (judge_deviations(rec->upper, rec->lower, file)) {
    case Deviations::value: return {NoValue::none, rec->upper, rec->lower};
    case Deviations::no_value: return {NoValue::not_defined};
    case Deviations::implausible: break;
    }
    throw RunError::damaged_file(file, "klasa " + key.letter.str() + std::to_string(key.grade) + " w zakresie " +
                                           std::to_string(key.range_no) +
                                           " ma odchyłkę, której nie podaje żadna norma (nieskończoną albo "
                                           "co najmniej 90 mm)");
}

ToleranceLookup find_tolerance(const std::filesystem::path& file, std::uint8_t range_no, const Letter& letter,
                               std::uint8_t grade, Side side)
{
    const ToleranceKey key{range_no, letter, grade, side};
    return judge_lookup(file, key, find_tolerance_record(file, range_no, letter, grade, side));
}

} // namespace galvora
