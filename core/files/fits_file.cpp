#include "files/fits_file.h"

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

bool fit_listed(const TFitRec& rec, BasisChoice basis, bool preferred_only)
{
    const bool basis_passes = (basis == BasisChoice::hole && rec.basis == kHoleBasis) ||
                              (basis == BasisChoice::shaft && rec.basis == kShaftBasis);
    return basis_passes && (!preferred_only || rec.preferred == 1);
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
