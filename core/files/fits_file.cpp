#include "files/fits_file.h"

#include "files/record_reader.h"
#include "text/windows_1250.h"

#include <algorithm>

namespace galvora {

namespace {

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

template <typename Visit>
void for_each_fit(const std::filesystem::path& file, Visit visit)
{
    RecordReader reader(file, kFitRecSize);
    while (const std::uint8_t* bytes = reader.next()) {
        if (!visit(decode_fit_rec(std::span<const std::uint8_t, kFitRecSize>(bytes, kFitRecSize)))) return;
    }
}

} // namespace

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
        if (basis_passes && (!preferred_only || rec.preferred == 1)) list.push_back(rec.designation.str());
        return true;
    });
    return list;
}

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

Parsed<TDesignationParts> split_designation(std::string_view designation, BasisChoice basis)
{
    if (basis == BasisChoice::none || designation.empty()) return {TDesignationParts{}, {}};
    const Parsed<FitClasses> fit = parse_fit_classes(windows_1250_to_utf8(designation));
    if (!fit.value) return {{}, fit.error};
    return {TDesignationParts{fit.value->hole.letter, fit.value->hole.grade, fit.value->shaft.letter,
                              fit.value->shaft.grade},
            {}};
}

} // namespace galvora
