// One answer per user action. Each call takes what the user typed and chose,
// runs the whole chain (size text, span test, size range, lookup, limits and,
// for a fit, the six figures) and hands back one plain value. The window's
// pages and the command line show that value and nothing else, so they can
// neither disagree nor show figures left over from an earlier query.
#pragma once

#include "fit_arithmetic.h"
#include "fits_file.h"
#include "tolerance_file.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace galvora {

/// The typed nominal size.
struct SizeAnswer {
    double nominal = std::numeric_limits<double>::quiet_NaN();  ///< mm, as parsed
    std::uint8_t range_no = 0;  ///< 1..41 for an accepted size, 0 for a refused one
    bool accepted() const { return range_no != 0; }
};

/// The size the text denotes, its span test and its range.
SizeAnswer read_size(std::string_view text);

/// A tolerance class as chosen on screen: the letter and the grade as the
/// selectors show them ("H", "7"); empty texts when nothing is chosen.
struct ClassChoice {
    std::string letter;
    std::string grade;
};

/// One side of an answer: a hole or a shaft of one class at one size.
struct SideAnswer {
    Side side = Side::hole;
    Letter letter;               ///< as looked up (at most two characters)
    std::uint8_t grade = 0;      ///< as looked up, 0 when none was chosen
    NoValue no_value = NoValue::not_chosen;
    double upper = 0.0;          ///< ES or es, mm; 0 without a value
    double lower = 0.0;          ///< EI or ei, mm; 0 without a value
    SizeLimits limits;           ///< nominal + upper, nominal + lower; 0 without a value
    bool found() const { return no_value == NoValue::none; }
};

/// What "Pokaż" answers on the hole or the shaft page. `side` is looked up
/// only for an accepted size.
struct ClassAnswer {
    SizeAnswer size;
    SideAnswer side;
    std::optional<std::string> failure;  ///< the error text when the file could not be read
};

/// What "Pokaż" answers on either fit page. The hole is looked up before
/// the shaft; a failure in the hole's lookup leaves the shaft not looked up.
/// `clearances` is there only when both sides have a value.
struct FitAnswer {
    SizeAnswer size;
    SideAnswer hole;
    SideAnswer shaft;
    std::optional<TClearances> clearances;
    std::optional<std::string> failure;  ///< the error text when the file could not be read
    bool shaft_looked_up = false;        ///< false when the size was refused or the hole's lookup failed
};

/// A hole or a shaft of the chosen class at the typed size.
ClassAnswer answer_class(const std::filesystem::path& tolerance_file, std::string_view size_text, Side side,
                         const ClassChoice& choice);

/// Any hole class with any shaft class at the typed size.
FitAnswer answer_fit(const std::filesystem::path& tolerance_file, std::string_view size_text,
                     const ClassChoice& hole, const ClassChoice& shaft);

/// A fit of the catalogue, by its designation as the fits file holds it,
/// taken apart under the basis chosen now.
FitAnswer answer_normal_fit(const std::filesystem::path& tolerance_file, std::string_view size_text,
                            std::string_view designation, BasisChoice basis);

} // namespace galvora
