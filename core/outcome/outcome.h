// What stopped an answer, as a code a program can act on: a size that is no
// number or is out of range, a side without a class or without a value (and
// why), a data file that failed (which file, what happened), a designation
// or requirement that does not read, a catalogue that could not be read.
// The Polish text is made from it in one place (outcome/wording.h), so every
// front end says the same thing of the same outcome.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace galvora {

enum class OutcomeCode : std::uint8_t {
    not_a_number,           ///< the size text is not one clean number
    empty,                  ///< no size was given
    size_out_of_range,      ///< a number, but not above 0 up to 3150 mm
    no_class_chosen,        ///< a side without a letter or a grade
    no_value,               ///< a class without deviations at this size
    file_failed,            ///< a data file could not be read or is damaged
    malformed_designation,  ///< a class, fit or catalogue designation that does not read
    malformed_requirement,  ///< a range, a measured value or a grade window that does not read
    malformed_call,         ///< words that name no command at all
    catalogue_unread,       ///< the catalogue could not be read to compare its word
};

/// Which side of a fit an outcome is about; `none` for a single class.
enum class SideOf : std::uint8_t { none, hole, shaft };

/// Why a chosen class has no value at a size.
enum class NoValueWhy : std::uint8_t {
    none,
    not_at_this_size,  ///< the class has values, but at other sizes only
    excluded_small,    ///< the standard rules the class out at 1 mm and below
    not_in_file,       ///< the tolerance file has no value of the class at any size
};

/// What happened to a data file.
enum class FileFault : std::uint8_t {
    none,
    not_found,
    access_denied,    ///< also a directory, a FIFO or a device in its place
    read_beyond_end,  ///< a partial last record
    io_error,
    invalid_float,    ///< a deviation stored as NaN
    damaged,          ///< reads, but cannot be the file it is named as
};

struct Outcome {
    Outcome() = default;
    explicit Outcome(OutcomeCode c, std::string about = {}, std::string why = {})
        : code(c), subject(std::move(about)), detail(std::move(why))
    {
    }

    OutcomeCode code = OutcomeCode::malformed_call;
    /// What the outcome is about: the size as typed, the class ("cd7"), the
    /// file's path, the designation; empty where nothing is named.
    std::string subject;
    /// Why, as the core has it: a Polish clause without its full stop
    /// ("ma odchyłki tylko dla wymiarów do 50 mm"), a reader's whole
    /// message, or a data file's run-time text ("File not found").
    std::string detail;
    SideOf side = SideOf::none;
    NoValueWhy no_value_why = NoValueWhy::none;
    FileFault file_fault = FileFault::none;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

/// The code's name for machines ("size_out_of_range", ...).
std::string_view outcome_code_name(OutcomeCode code);
/// The reason's name for machines ("not_at_this_size", "not_found", ...);
/// empty where the code has none.
std::string_view outcome_reason_name(const Outcome& outcome);

} // namespace galvora
