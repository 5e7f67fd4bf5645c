/*
 * Answers one query, either a single tolerance class or a fit of hole and shaft. The designation
 * is parsed first, then looked up in the tolerance file, and a refusal at either stage returns at
 * once with its own status. JSON and plain text are both built from the same answer, and the
 * requested format only picks which one is returned. Deviations, limits and clearances pass
 * through format_mm in both, so the two show the same digits.
 */
#include "cli_answer.h"

#include "answers.h"
#include "fit_arithmetic.h"
#include "number_text.h"
#include "tolerance_class.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <sstream>

namespace galvora::cli {

namespace {

using nlohmann::ordered_json;

// A figure as a JSON number with the digits the window shows: the shortest
// text that reads back as the printed value is that printed value.
double shown_value(double mm)
{
    // from_chars expects a point as the decimal mark whatever the locale; value stays 0.0 if the
    // text does not start with a number.
    const std::string text = format_mm(mm);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

ClassChoice choice_of(const ToleranceClass& c) { return {c.letter, std::to_string(c.grade)}; }

// The case of the deviation keys tells the sides apart: ES and EI for a hole, es and ei for a
// shaft. ordered_json keeps the keys in the order written here.
ordered_json side_json(const ToleranceClass& c, const SideAnswer& side)
{
    const bool hole = c.side == Side::hole;
    return {{"class", c.text()},
            {hole ? "ES" : "es", shown_value(side.upper)},
            {hole ? "EI" : "ei", shown_value(side.lower)},
            {"max", shown_value(side.limits.largest)},
            {"min", shown_value(side.limits.smallest)}};
}

ordered_json fit_json(const TClearances& f)
{
    // The kind is judged from the unrounded clearances, not from the shown figures.
    return {{"Wmax", shown_value(f.Wmax)}, {"Wmin", shown_value(f.Wmin)}, {"Lmax", shown_value(f.Lmax)},
            {"Lmin", shown_value(f.Lmin)}, {"Wsr", shown_value(f.Wsr)},   {"Lsr", shown_value(f.Lsr)},
            {"kind", fit_kind_word(fit_kind(f))}};
}

void side_text(std::ostream& out, const ToleranceClass& c, const SideAnswer& side)
{
    const bool hole = c.side == Side::hole;
    out << (hole ? "Otwór " : "Wałek ") << c.text() << '\n'
        << (hole ? "  ES  = " : "  es  = ") << format_mm(side.upper) << '\n'
        << (hole ? "  EI  = " : "  ei  = ") << format_mm(side.lower) << '\n'
        << "  max = " << format_mm(side.limits.largest) << '\n'
        << "  min = " << format_mm(side.limits.smallest) << '\n';
}

void fit_text(std::ostream& out, const TClearances& f)
{
    out << "Luzy/wciski\n"
        << "  Wmax = " << format_mm(f.Wmax) << "   Lmax = " << format_mm(f.Lmax) << '\n'
        << "  Wmin = " << format_mm(f.Wmin) << "   Lmin = " << format_mm(f.Lmin) << '\n'
        << "  Wsr  = " << format_mm(f.Wsr) << "   Lsr  = " << format_mm(f.Lsr) << '\n'
        << "Rodzaj: " << fit_kind_word(fit_kind(f)) << '\n';
}

// Adds the closing newline itself, so callers pass the message without one.
Output refused(int status, std::string message) { return {status, {}, std::move(message) + '\n'}; }

} // namespace

Output answer_query(const std::filesystem::path& tolerance_file, std::string_view size_text,
                    std::string_view designation, Format format)
{
    // "H7/g6" has a slash and is parsed as a fit, "H7" as one class. Past this block exactly one
    // of the two optionals is set, so the branches below dereference theirs unchecked.
    const bool is_fit = designation.find('/') != std::string_view::npos;
    std::optional<ToleranceClass> one;
    std::optional<FitClasses> fit;
    if (is_fit) {
        Parsed<FitClasses> p = parse_fit_classes(designation);
        if (!p.value) return refused(kUsage, "galvora-cli: " + p.error);
        fit = p.value;
    } else {
        Parsed<ToleranceClass> p = parse_tolerance_class(designation);
        if (!p.value) return refused(kUsage, "galvora-cli: " + p.error);
        one = p.value;
    }

    std::ostringstream out;
    ordered_json json;
    if (one) {
        const ClassAnswer a = answer_class(tolerance_file, size_text, one->side, choice_of(*one));
        // The order decides which message wins: size out of range, then file failure, then missing
        // value. Tested later, a failed read could pass for a missing value.
        if (!a.size.accepted()) return refused(kNoAnswer, "Wymiar poza zakresem");
        if (a.failure) return refused(kFileFailed, *a.failure + '.');
        if (!a.side.found()) return refused(kNoAnswer, "Brak wartosci");
        json["size"] = a.size.nominal;
        json[one->side == Side::hole ? "hole" : "shaft"] = side_json(*one, a.side);
        out << "Wymiar nominalny: " << size_text << " (wartości w mm)\n";
        side_text(out, *one, a.side);
    } else {
        const FitAnswer a =
            answer_fit(tolerance_file, size_text, choice_of(fit->hole), choice_of(fit->shaft));
        if (!a.size.accepted()) return refused(kNoAnswer, "Wymiar poza zakresem");
        if (a.failure) return refused(kFileFailed, *a.failure + '.');
        std::string missing;
        if (!a.hole.found()) missing += "Brak wartosci dla otworu\n";
        if (!a.shaft.found()) missing += "Brak wartosci dla walka\n";
        // Both sides are tested before returning, so a fit lacking both reports two lines. They
        // already end in newlines, hence no call to refused.
        if (!missing.empty()) return {kNoAnswer, {}, missing};
        json["size"] = a.size.nominal;
        json["hole"] = side_json(fit->hole, a.hole);
        json["shaft"] = side_json(fit->shaft, a.shaft);
        // Dereferenced only once both sides are known to be found.
        json["fit"] = fit_json(*a.clearances);
        out << "Wymiar nominalny: " << size_text << " (wartości w mm)\n";
        side_text(out, fit->hole, a.hole);
        side_text(out, fit->shaft, a.shaft);
        fit_text(out, *a.clearances);
    }
    if (format == Format::json) return {kAnswered, json.dump() + '\n', {}};
    return {kAnswered, out.str(), {}};
}

} // namespace galvora::cli
