/*
 * Decodes a tolerance file from memory, record by record, either to collect findings or to print
 * CSV. Both public functions derive the record count by whole division, so bytes left at the end
 * are reported but never decoded. Checking does not stop at a bad record: findings pile up in one
 * vector, and a map of keys already seen carries state from one record to the next. The dump
 * judges nothing and prints damaged records as they are.
 */
#include "tolerance_check.h"

#include "decimal_units.h"
#include "files/tolerance_file.h"
#include "iso/tolerance_letters.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace galvora::data {

namespace {

// The index counts from 0 and must be below the number of whole records, because the span calls do
// not check bounds. With 24-byte records, index 2 covers bytes 48 to 71.
TToleranceRec record_at(std::span<const std::uint8_t> bytes, std::size_t index)
{
    return decode_tolerance_rec(bytes.subspan(index * kToleranceRecSize).first<kToleranceRecSize>());
}

// The letter's bytes as readable text: printable ASCII as is, anything else
// (and the CSV separator) as \xNN, so a damaged record can be named on a
// terminal and its dump stays one CSV line.
std::string letter_text(const Letter& letter)
{
    std::string text;
    for (char c : letter.view()) {
        // Where char is signed, a byte such as 0xB3 would be negative and the shift below would
        // index before kHex. As unsigned it gives B and 3, hence \xB3. The backslash is escaped
        // too, as \x5C, so an escape cannot be confused with literal text.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && c != ',' && c != '\\') {
            text += c;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            text += "\\x";
            text += kHex[b >> 4];
            text += kHex[b & 0xF];
        }
    }
    return text;
}

// Adds at most one finding per record. The case of the letter is compared only with a valid kind;
// a bad kind is left to the caller to report.
void check_letter(const TToleranceRec& rec, std::size_t number, std::vector<Finding>& findings)
{
    if (rec.letter.length < 1 || rec.letter.length > 2) {
        findings.push_back({number, "letter length " + std::to_string(rec.letter.length) + " is not 1 or 2"});
        return;
    }
    const std::string_view letter = rec.letter.view();
    const std::string quoted = "letter \"" + letter_text(rec.letter) + "\"";
    const bool hole = is_hole_letter(letter);
    const bool shaft = is_shaft_letter(letter);
    if (!hole && !shaft)
        findings.push_back({number, quoted + " is not one of the letters A..ZC or a..zc"});
    else if (rec.kind == kHoleKind && shaft)
        findings.push_back({number, quoted + " is a shaft letter in a hole record (kind 1 needs upper case)"});
    else if (rec.kind == kShaftKind && hole)
        findings.push_back({number, quoted + " is a hole letter in a shaft record (kind 0 needs lower case)"});
}

} // namespace

std::vector<Finding> check_tolerance_bytes(std::span<const std::uint8_t> bytes)
{
    std::vector<Finding> findings;
    const std::size_t count = bytes.size() / kToleranceRecSize;
    // Number 0 marks a finding about the file, since records count from 1. For 50 bytes, two
    // records are checked and 2 bytes are reported.
    if (const std::size_t extra = bytes.size() % kToleranceRecSize)
        findings.push_back({0, "length " + std::to_string(bytes.size()) + " bytes is not a multiple of " +
                                   std::to_string(kToleranceRecSize) + ": " + count_of(extra, "byte") +
                                   " after record " + std::to_string(count)});

    // The lookup matches range, letter and grade only, so that is the key
    // that must not repeat, whatever the kinds of the two records.
    std::map<std::tuple<std::uint8_t, std::string, std::uint8_t>, std::size_t> first_with_key;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t number = i + 1;
        const TToleranceRec rec = record_at(bytes, i);
        if (rec.kind != kShaftKind && rec.kind != kHoleKind)
            findings.push_back({number, "kind " + std::to_string(rec.kind) + " is neither 0 (shaft) nor 1 (hole)"});
        check_letter(rec, number, findings);
        if (rec.range_no < 1 || rec.range_no > 41)
            findings.push_back({number, "range " + std::to_string(rec.range_no) + " is outside 1..41"});
        if (rec.grade < kLowestGrade || rec.grade > kHighestGrade)
            findings.push_back({number, "grade " + std::to_string(rec.grade) + " is outside 1..18"});

        // try_emplace leaves an existing entry alone, so if records 3, 7 and 9 share a key, both 7
        // and 9 name record 3. Keys with out-of-range fields are entered as well.
        const auto [it, inserted] = first_with_key.try_emplace({rec.range_no, rec.letter.str(), rec.grade}, number);
        if (!inserted)
            findings.push_back({number, "range " + std::to_string(rec.range_no) + ", letter \"" + letter_text(rec.letter) +
                                            "\", grade " + std::to_string(rec.grade) + " is already given by record " +
                                            std::to_string(it->second) + ", which the lookup finds first"});

        if (std::isnan(rec.upper)) findings.push_back({number, "upper deviation is NaN"});
        if (std::isnan(rec.lower)) findings.push_back({number, "lower deviation is NaN"});
        // Comparisons with NaN are false, so a NaN is not reported a second time here. Equal
        // deviations pass.
        if (rec.upper < rec.lower)
            findings.push_back({number, "upper deviation " + micrometre_text(rec.upper) + " µm is below lower deviation " +
                                            micrometre_text(rec.lower) + " µm"});
    }
    return findings;
}

std::size_t dump_tolerance_bytes(std::span<const std::uint8_t> bytes, std::ostream& out)
{
    out << "kind,letter,grade,range,upper_um,lower_um\n";
    const std::size_t count = bytes.size() / kToleranceRecSize;
    for (std::size_t i = 0; i < count; ++i) {
        const TToleranceRec rec = record_at(bytes, i);
        // The braces widen the byte fields to int; streamed directly, they would come out as
        // characters.
        out << int{rec.kind} << ',' << letter_text(rec.letter) << ',' << int{rec.grade} << ',' << int{rec.range_no} << ','
            << micrometre_text(rec.upper) << ',' << micrometre_text(rec.lower) << '\n';
    }
    return bytes.size() % kToleranceRecSize;
}

} // namespace galvora::data
