// The catalogue of normal fits ("pas_vek.dan"): built from its readable CSV
// source (basis,designation,kind,preferred), listed back as the same CSV, and
// checked against its format and against the tolerance file.
#pragma once

#include "finding.h"
#include "iso/fit_arithmetic.h"
#include "files/fits_file.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace galvora::data {

/// The three kind words as the fits file stores them (Windows-1250 bytes).
inline constexpr std::string_view kClearanceWord = "lu\x9F" "ne";  // "luźne"
inline constexpr std::string_view kTransitionWord = "mieszane";
inline constexpr std::string_view kInterferenceWord = "ciasne";

/// UTF-8 text to Windows-1250 bytes: ASCII and the Polish letters only,
/// which is all the catalogue needs. Throws DataError for any other character.
std::string windows1250_from_utf8(std::string_view utf8);

/// Windows-1250 bytes to UTF-8 for display: ASCII and the Polish letters;
/// any other byte (and the CSV separator) comes out as \xNN.
std::string utf8_from_windows1250(std::string_view bytes);

/// Reads the catalogue source, one fit per line in catalogue order: basis
/// ("hole" or "shaft"), designation (ASCII, at most 8 characters), kind (UTF-8,
/// at most 8 bytes in Windows-1250), preferred ("1" or "0"). Throws DataError
/// naming the line of the first bad cell.
std::vector<TFitRec> read_fit_catalogue(const std::filesystem::path& csv);

/// Writes `records` as a fits file, complete or not at all.
void write_fit_records(const std::filesystem::path& file, std::span<const TFitRec> records);

/// Writes the whole records as CSV in the catalogue source's own format, so
/// that the dump of a built file reads the same as its source. A basis other
/// than 0 or 1 is written as its number. Returns the bytes past the last
/// whole record.
std::size_t dump_fits_bytes(std::span<const std::uint8_t> bytes, std::ostream& out);

/// A size range where a fit's deviations make it another kind than its word.
struct KindException {
    std::size_t record = 0;           ///< the fit's record, counted from 1
    std::string designation;          ///< "H7/p6"
    std::uint8_t basis = 0;           ///< 1 hole-basis, 0 shaft-basis
    FitKind word = FitKind::clearance;  ///< what the catalogue says
    std::uint8_t range_no = 0;
    FitKind actual = FitKind::clearance;  ///< what the deviations make it there
    double smallest_clearance = 0;    ///< EI - es, mm
    double smallest_interference = 0; ///< ei - ES, mm
};

/// "record 29: "H7/p6", hole-basis, ciasne: range 1 (over 0 up to 3 mm) is
/// mieszane (smallest clearance -12 µm, smallest interference -4 µm)".
std::ostream& operator<<(std::ostream& out, const KindException& e);

struct FitsCheck {
    /// Format faults: length, basis, text lengths, a kind word that is none of
    /// the three, a designation that does not take apart on its basis into
    /// itself, or names a class the tolerance file has in no range.
    std::vector<Finding> faults;
    /// Each fit and size range where the fit's deviations contradict its kind
    /// word. Facts of the standard rather than faults of the file.
    std::vector<KindException> kind_exceptions;
};

/// Checks a fits file against the tolerance file it is used with. A range
/// counts for a fit where both its classes have values. There the fit is a
/// clearance fit when the smallest clearance (EI - es) is not negative, an
/// interference fit when the smallest interference (ei - ES) is not
/// negative, and a transition fit otherwise.
FitsCheck check_fits_bytes(std::span<const std::uint8_t> fits, std::span<const std::uint8_t> tolerance);

} // namespace galvora::data
