// A measured part against its class: for each measured size, whether it
// lies within the limits, how far it is from each, and how much of the
// tolerance it uses; or by how much it is too large or too small.
#pragma once

#include "answer/answers.h"
#include "files/data_files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace galvora {

enum class Verdict : std::uint8_t { inside, too_large, too_small };

/// "w tolerancji", "za duży", "za mały".
std::string_view verdict_word(Verdict verdict);

struct SizeVerdict {
    double value = 0.0;  ///< the measured size, mm
    Verdict verdict = Verdict::inside;
    double to_upper = 0.0;  ///< largest limit − value, mm; negative when too large
    double to_lower = 0.0;  ///< value − smallest limit, mm; negative when too small
    /// The share of the tolerance from the smallest limit up to the value:
    /// 0 at the smallest limit, 1 at the largest.
    double share = 0.0;

    /// The verdict as a sentence part: "w tolerancji: 8 µm do górnej
    /// granicy, 13 µm do dolnej, 62 % tolerancji", "za duży o 1 µm".
    std::string text() const;
};

/// Judges `value` against the limits (mm), both inclusive, compared in
/// whole nanometres so that a value on a limit is inside.
SizeVerdict judge_size(double value, const SizeLimits& limits);

struct SizeCheck {
    std::string size_text;  ///< nominal size as typed
    ClassKey key;           ///< the class of the part
    std::vector<double> values;  ///< measured sizes, mm
};

struct SizeCheckResult {
    /// The class at the size, as answer() gives it: its limits, or why it has none.
    Answer answer;
    std::vector<SizeVerdict> checks;  ///< one per value, in order; empty without limits

    bool all_inside() const;
};

/// Looks the class up once and judges every value. Never throws for what
/// a file holds.
SizeCheckResult check_sizes(const DataFiles& files, const SizeCheck& check);

/// One hole and the shaft measured with it (mm); a part left unmeasured
/// is none.
struct MeasuredPair {
    std::optional<double> hole;
    std::optional<double> shaft;
};

struct FitCheck {
    std::string size_text;  ///< nominal size as typed
    FitQuery fit;           ///< both classes chosen
    std::vector<MeasuredPair> pairs;
};

/// One pair judged: each part given against its own class and, where both
/// are given, the clearance they make against the fit's.
struct PairVerdict {
    std::optional<SizeVerdict> hole;
    std::optional<SizeVerdict> shaft;
    /// hole − shaft, mm, to the nanometre; negative is an interference.
    std::optional<double> clearance;
    /// Whether `clearance` lies in [Lmin, Lmax] of the fit, ends included.
    std::optional<bool> clearance_in_fit;
};

struct FitCheckResult {
    /// The fit at the size, as answer() gives it: both sides' limits and
    /// the clearances, or why it has none.
    Answer answer;
    std::vector<PairVerdict> checks;  ///< one per pair, in order; empty unless both sides have limits

    /// Every value given lies within its class's tolerance.
    bool all_inside() const;
};

/// Looks both classes up in one pass and judges every pair. Never throws
/// for what a file holds.
FitCheckResult check_fit(const DataFiles& files, const FitCheck& check);

} // namespace galvora
