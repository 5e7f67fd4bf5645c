// Requirements and measurements as typed: a range of micrometres written
// FROM..TO with either end left open, a single micrometre value, and a
// list of measured sizes as a spreadsheet column pastes it. Numbers take a
// point or a comma as the decimal sign, as the size does.
#pragma once

#include "selection/fit_selection.h"
#include "selection/size_check.h"
#include "iso/size_ranges.h"
#include "text/class_text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace galvora {

/// The largest clearance, interference or deviation a requirement may name,
/// either sign, µm: 1 m. ISO 286 gives none beyond some 40 mm of deviation
/// (IT18 at 3150 mm is 33 mm), so a larger figure is a slip of the keyboard;
/// kept far below what the nanometre arithmetic of the searches can hold.
inline constexpr double kLargestRequirementMicrometres = 1'000'000.0;

/// The largest measured size, mm: twice the largest nominal size. No zone
/// of ISO 286 reaches beyond 3150 mm by more than some 40 mm, so a larger
/// figure cannot be a part's size, and its nanometres stay far from the
/// arithmetic's limit.
inline constexpr double kLargestMeasuredSize = 2 * kLargestSize;

/// Two ends in µm; none is an open end.
struct MicrometreRange {
    std::optional<double> from;
    std::optional<double> to;
};

/// "20..60", "-60..-20", "..60", "20..", "-2,5..3": FROM ≤ TO, each end
/// within ±kLargestRequirementMicrometres. Spaces around either number are
/// ignored. Anything else ("...", "1e16..") gives a Polish reason.
Parsed<MicrometreRange> parse_micrometre_range(std::string_view text);

/// A grade window "5..11" or "IT5..IT11", whole grades 1..18 with FROM ≤
/// TO; an open end is grade 1 or 18.
Parsed<GradeWindow> parse_grade_window(std::string_view text);

/// One value in µm as a window's box holds it, within
/// ±kLargestRequirementMicrometres; an empty (or blank) box is none.
Parsed<std::optional<double>> parse_micrometres(std::string_view text);

/// Measured sizes in mm, separated by line breaks, tabs, spaces or
/// semicolons ("25,013\n25,022" from a spreadsheet column). Each must be a
/// size above 0 and at most kLargestMeasuredSize; an empty text gives no
/// values.
Parsed<std::vector<double>> parse_measured_sizes(std::string_view text);

/// A measured hole and shaft as the command line takes them, HOLE:SHAFT in
/// mm ("25,013:24,985"); either side may be empty ("25,013:", ":24,985"),
/// not both. A bare value is refused: which part it is cannot be guessed.
Parsed<MeasuredPair> parse_measured_pair(std::string_view text);

/// Measured pairs, one a line, hole then shaft, as two spreadsheet columns
/// paste them: the two cells separated by a tab or a semicolon, where a
/// cell may be empty to check one part ("\t24,985"), or by spaces, where
/// both must be given. Blank lines are passed over; a line with one value
/// and no empty cell is refused with its number.
Parsed<std::vector<MeasuredPair>> parse_measured_pairs(std::string_view text);

/// Text pasted from a spreadsheet, with its lines that hold no digit at all
/// (a header row, a caption) taken out, and a sentence for each saying so
/// ("Pominięto wiersz 1 („Wymiar”): nie ma w nim liczby."), to be read by
/// parse_measured_sizes or parse_measured_pairs. A line with a digit stays,
/// so a malformed value is still refused, never passed over.
struct PastedValues {
    std::string text;
    std::vector<std::string> skipped;
};
PastedValues without_lines_of_words(std::string_view text);

/// Measured values pasted from a spreadsheet as the words of a sprawdz
/// line: a size per word for a class ("25.013"), HOLE:SHAFT for a fit
/// ("25.013:", ":24.985"); lines of words passed over as
/// without_lines_of_words says, a malformed value refused. The page and a
/// window that build a line from a paste take the words from here.
struct MeasuredWords {
    std::vector<std::string> words;
    std::vector<std::string> skipped;  ///< the sentences of lines passed over
};
Parsed<MeasuredWords> measured_words(std::string_view pasted, bool pairs);

} // namespace galvora
