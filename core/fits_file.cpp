/*
 * Converts fit records between their 20 bytes and a struct, and answers queries by scanning the
 * file. Each query opens the file anew and passes its records, in file order, to a callback that
 * can end the scan. Separately, split_designation cuts a designation into its two classes by
 * character position, which relies on the basis the caller names.
 */
#include "fits_file.h"

#include "number_text.h"
#include "record_reader.h"

#include <algorithm>

namespace galvora {

namespace {

// All 8 characters are copied whatever the length byte says, so encode_text gives back the same
// nine bytes.
FitText decode_text(const std::uint8_t* p)
{
    FitText t;
    t.length = p[0];
    std::copy_n(p + 1, 8, reinterpret_cast<std::uint8_t*>(t.chars.data()));
    return t;
}

void encode_text(std::uint8_t* p, const FitText& t)
{
    p[0] = t.length;
    std::copy_n(reinterpret_cast<const std::uint8_t*>(t.chars.data()), 8, p + 1);
}

// `visit` returns false to stop early and true to go on.
template <typename Visit>
void for_each_fit(const std::filesystem::path& file, Visit visit)
{
    RecordReader reader(file, kFitRecSize);
    while (const std::uint8_t* bytes = reader.next()) {
        if (!visit(decode_fit_rec(std::span<const std::uint8_t, kFitRecSize>(bytes, kFitRecSize)))) return;
    }
}

// Characters n..m of a designation, counted from 1.
std::string_view chars(std::string_view d, std::size_t n, std::size_t m) { return d.substr(n - 1, m - n + 1); }

} // namespace

// Basis at byte 0, kind text at 1 to 9, designation at 10 to 18, preferred at 19; encode_fit_rec
// must use the same offsets.
TFitRec decode_fit_rec(std::span<const std::uint8_t, kFitRecSize> bytes)
{
    TFitRec rec;
    rec.basis = bytes[0];
    rec.kind_text = decode_text(bytes.data() + 1);
    rec.designation = decode_text(bytes.data() + 10);
    rec.preferred = bytes[19];
    return rec;
}

FitRecBytes encode_fit_rec(const TFitRec& rec)
{
    FitRecBytes bytes{};
    bytes[0] = rec.basis;
    encode_text(bytes.data() + 1, rec.kind_text);
    encode_text(bytes.data() + 10, rec.designation);
    bytes[19] = rec.preferred;
    return bytes;
}

std::vector<std::string> load_fit_list(const std::filesystem::path& file, BasisChoice basis, bool preferred_only)
{
    std::vector<std::string> list;
    for_each_fit(file, [&](const TFitRec& rec) {
        const bool basis_passes = (basis == BasisChoice::hole && rec.basis == kHoleBasis) ||
                                  (basis == BasisChoice::shaft && rec.basis == kShaftBasis);
        // Only the value 1 counts as preferred.
        if (basis_passes && (!preferred_only || rec.preferred == 1)) list.push_back(rec.designation.str());
        return true;
    });
    return list;
}

// The first record with exactly this designation ends the scan; without one the result is empty.
std::string find_fit_kind(const std::filesystem::path& file, std::string_view designation)
{
    std::string kind;
    for_each_fit(file, [&](const TFitRec& rec) {
        if (rec.designation.view() != designation) return true;
        kind = rec.kind_text.str();
        return false;
    });
    return kind;
}

// Length alone fixes the positions, and the basic side's letter is set without reading it. Other
// lengths, or another basis, give default parts.
TDesignationParts split_designation(std::string_view d, BasisChoice basis)
{
    TDesignationParts p;
    const std::size_t n = d.size();
    if (basis == BasisChoice::hole) {
        // These have 6 characters like "H10/h9", whose positions would take "7/" of "H7/js6" as
        // the grade, so they are tested first.
        if (d == "H6/js5" || d == "H7/js6" || d == "H8/js7") {
            p = {Letter::from("H"), whole_number_8bit(chars(d, 2, 2)), Letter::from("js"), whole_number_8bit(chars(d, 6, 6))};
        } else if (n == 5) {
            p = {Letter::from("H"), whole_number_8bit(chars(d, 2, 2)), Letter::from(chars(d, 4, 4)), whole_number_8bit(chars(d, 5, 5))};
        } else if (n == 6) {
            // "H10/h9" gives grade 10 from characters 2 to 3, letter h from 5 and grade 9 from 6.
            p = {Letter::from("H"), whole_number_8bit(chars(d, 2, 3)), Letter::from(chars(d, 5, 5)), whole_number_8bit(chars(d, 6, 6))};
        } else if (n == 7) {
            p = {Letter::from("H"), whole_number_8bit(chars(d, 2, 3)), Letter::from(chars(d, 5, 5)), whole_number_8bit(chars(d, 6, 7))};
        }
    } else if (basis == BasisChoice::shaft) {
        // Same clash on the hole side: "JS7/h6" is as long as "D10/h9".
        if (d == "JS6/h5" || d == "JS7/h6" || d == "JS8/h7") {
            p = {Letter::from("JS"), whole_number_8bit(chars(d, 3, 3)), Letter::from("h"), whole_number_8bit(chars(d, 6, 6))};
        } else if (n == 5) {
            p = {Letter::from(chars(d, 1, 1)), whole_number_8bit(chars(d, 2, 2)), Letter::from("h"), whole_number_8bit(chars(d, 5, 5))};
        } else if (n == 6) {
            p = {Letter::from(chars(d, 1, 1)), whole_number_8bit(chars(d, 2, 3)), Letter::from("h"), whole_number_8bit(chars(d, 6, 6))};
        } else if (n == 7) {
            p = {Letter::from(chars(d, 1, 1)), whole_number_8bit(chars(d, 2, 3)), Letter::from("h"), whole_number_8bit(chars(d, 6, 7))};
        }
    }
    return p;
}

} // namespace galvora
