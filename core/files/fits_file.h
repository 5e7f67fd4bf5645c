// The fits file ("pas_vek.dan"): the catalogue of normal fits as flat 20-byte
// records, the questions the normal-fits page asks of it, the taking apart of
// a designation such as "H7/g6" into letters and grades.
#pragma once

#include "iso/short_string.h"
#include "text/class_text.h"
#include "files/tolerance_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace galvora {

inline constexpr std::size_t kFitRecSize = 20;

/// Texts of the fits file: Windows-1250 bytes, at most 8.
using FitText = ShortString<8>;

enum : std::uint8_t { kShaftBasis = 0, kHoleBasis = 1 };

struct TFitRec {
    std::uint8_t basis = 0;      ///< 1 hole-basis, 0 shaft-basis
    FitText kind_text;           ///< "luźne", "mieszane", "ciasne" in Windows-1250
    FitText designation;         ///< hole first, shaft second: "H7/g6"
    std::uint8_t preferred = 0;  ///< 1 preferred, anything else not
};

static_assert(sizeof(TFitRec) == kFitRecSize);
static_assert(offsetof(TFitRec, basis) == 0);
static_assert(offsetof(TFitRec, kind_text) == 1);
static_assert(offsetof(TFitRec, designation) == 10);
static_assert(offsetof(TFitRec, preferred) == 19);

using FitRecBytes = std::array<std::uint8_t, kFitRecSize>;

TFitRec decode_fit_rec(std::span<const std::uint8_t, kFitRecSize> bytes);
FitRecBytes encode_fit_rec(const TFitRec& rec);

/// The basis the user has chosen on the normal-fits page; none before a choice.
enum class BasisChoice { none, hole, shaft };

struct TDesignationParts {
    Letter letter_o;
    std::uint8_t grade_o = 0;
    Letter letter_w;
    std::uint8_t grade_w = 0;
};

/// Whether the catalogue lists `rec` under the chosen basis (and, when
/// `preferred_only`, with the preferred mark 1). Nothing is listed under
/// BasisChoice::none. The list itself, and the kind of a designation, are
/// read through the data files (files/data_files.h).
bool fit_listed(const TFitRec& rec, BasisChoice basis, bool preferred_only);

/// Takes a catalogue designation (Windows-1250 bytes) apart with the one
/// class parser of every front end: "H7/g6" is H 7 g 6, "H11/c11" is H 11
/// c 11, "JS7/h6" is JS 7 h 6 and "H7/zc8" is H 7 zc 8. Basis none or an
/// empty designation gives every part empty or 0 (no fit is chosen). A designation that does not
/// parse gives no parts and a Polish reason (UTF-8), so that it is refused
/// rather than computed as another fit.
Parsed<TDesignationParts> split_designation(std::string_view designation, BasisChoice basis);

} // namespace galvora
