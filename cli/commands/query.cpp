/*
 * Answers one class or one fit at a size, as text or as JSON. The designation is parsed into a
 * query, the core call answers it, and the result is tested for refusals before anything is
 * written. Helpers then render sides, clearances and notes from that single answer, so both
 * formats rest on the same figures. JSON numbers go through shown_value, which reads back the
 * printed text; selection.cpp uses that function and side_json too.
 */
#include "commands/query.h"

#include "answer/answers.h"
#include "text/number_text.h"
#include "text/class_text.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <sstream>

namespace galvora::cli {

namespace {

using nlohmann::ordered_json;

// The clearances are dereferenced without a test, so call this only once a.clearances is known to
// be set. The catalogue word is added only when there is one; otherwise its key is absent, not
// null.
ordered_json fit_json(const Answer& a)
{
    const TClearances& f = *a.clearances;
    ordered_json fit = {{"Wmax", shown_value(f.Wmax)}, {"Wmin", shown_value(f.Wmin)},
                        {"Lmax", shown_value(f.Lmax)}, {"Lmin", shown_value(f.Lmin)},
                        {"Wsr", shown_value(f.Wsr)},   {"Lsr", shown_value(f.Lsr)},
                        {"kind", a.kind_word()}};
    if (!a.catalogue_word.empty()) fit["catalogue_kind"] = a.catalogue_word;
    return fit;
}

ordered_json notes_json(const Answer& a)
{
    ordered_json notes = ordered_json::array();
    for (const Note& n : a.notes) notes.push_back({{"code", note_code_name(n.code)}, {"text", n.text}});
    return notes;
}

void side_text(std::ostream& out, const SideAnswer& side)
{
    const bool hole = side.side() == Side::hole;
    out << side.side_word() << ' ' << side.key.text() << '\n'
        << (hole ? "  ES  = " : "  es  = ") << format_mm(side.upper) << '\n'
        << (hole ? "  EI  = " : "  ei  = ") << format_mm(side.lower) << '\n'
        << "  max = " << format_mm(side.limits.largest) << '\n'
        << "  min = " << format_mm(side.limits.smallest) << '\n';
}

void fit_text(std::ostream& out, const Answer& a)
{
    const TClearances& f = *a.clearances;
    out << "Luzy/wciski\n"
        << "  Wmax = " << format_mm(f.Wmax) << "   Lmax = " << format_mm(f.Lmax) << '\n'
        << "  Wmin = " << format_mm(f.Wmin) << "   Lmin = " << format_mm(f.Lmin) << '\n'
        << "  Wsr  = " << format_mm(f.Wsr) << "   Lsr  = " << format_mm(f.Lsr) << '\n'
        << "Rodzaj: " << a.kind_word();
    if (!a.catalogue_word.empty()) out << " (katalog: " << a.catalogue_word << ')';
    out << '\n';
}

Output refused(int status, std::string message) { return {status, {}, std::move(message) + '\n', std::nullopt}; }

// The window's message for each side of a fit without a value.
std::string missing_sides(const Answer& a)
{
    // Both sides are dereferenced here, so the answer must be that of a fit. If neither side has a
    // value, the result holds two lines.
    std::string missing;
    if (!a.hole->found()) missing += "Brak wartosci dla otworu\n";
    if (!a.shaft->found()) missing += "Brak wartosci dla walka\n";
    return missing;
}

} // namespace

ordered_json side_json(const SideAnswer& side)
{
    const bool hole = side.side() == Side::hole;
    return {{"class", side.key.text()},
            {hole ? "ES" : "es", shown_value(side.upper)},
            {hole ? "EI" : "ei", shown_value(side.lower)},
            {"max", shown_value(side.limits.largest)},
            {"min", shown_value(side.limits.smallest)}};
}

// The shortest text that reads back as the printed value is that printed value.
double shown_value(double mm)
{
    const std::string text = format_mm(mm);
    double value = 0.0;
    // from_chars ignores the locale and leaves value untouched when it finds no number, hence the
    // 0.0 start.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

Output answer_query(const DataFiles& files, std::string_view size_text, std::string_view designation, Format format)
{
    Query query{std::string(size_text), ClassKey{}};
    // The slash alone decides the reading: H7/g6 goes to the fit parser, H7 to the class parser. A
    // designation that fails to parse is a usage error and ends the call before the data files are
    // used.
    if (designation.find('/') != std::string_view::npos) {
        const Parsed<FitClasses> p = parse_fit_classes(designation);
        if (!p.value) return refused(kUsage, "galvora-cli: " + p.error);
        query = query_of({std::string(size_text), *p.value});
    } else {
        const Parsed<ClassKey> p = parse_tolerance_class(designation);
        if (!p.value) return refused(kUsage, "galvora-cli: " + p.error);
        query = query_of({std::string(size_text), *p.value});
    }

    const Answer a = answer(files, query);
    // The order matters: size and file failure are tested before found() is asked of a side, so a
    // broken file is reported as such and not as a missing value.
    if (!a.size.accepted()) return refused(kNoAnswer, "Wymiar poza zakresem");
    if (a.failure) return refused(kFileFailed, escaped_for_display(*a.failure) + '.');
    if (!a.is_fit() && !a.first_side().found()) return refused(kNoAnswer, "Brak wartosci");

    // A fit with a side without a value shows what it has, and says so.
    const int status = a.is_fit() && !a.clearances ? kNoAnswer : kAnswered;
    // A fit with one missing side fills both outputs: the side it has goes to the result, the
    // missing one to the error text, with status kNoAnswer.
    const std::string err = status == kAnswered ? std::string() : missing_sides(a);
    if (format == Format::text) {
        std::ostringstream out;
        out << "Wymiar nominalny: " << escaped_for_display(size_text) << " (wartości w mm)\n";
        for (const SideAnswer* s : a.found_sides()) side_text(out, *s);
        if (a.clearances) fit_text(out, a);
        for (const Note& n : a.notes) out << "uwaga: " << n.text << '\n';
        return {status, out.str(), err, std::nullopt};
    }
    ordered_json json;
    json["size"] = a.size.nominal;
    for (const SideAnswer* s : a.found_sides()) json[s->side() == Side::hole ? "hole" : "shaft"] = side_json(*s);
    if (a.clearances) json["fit"] = fit_json(a);
    json["notes"] = notes_json(a);
    // A batch writes the value into its own line; a single call prints it.
    if (format == Format::json_value) return {status, {}, err, std::move(json)};
    // Braced initialisers are evaluated left to right, so dump() has read the object before the
    // last one moves it away. Keep the text ahead of the move.
    return {status, json.dump() + '\n', err, std::move(json)};
}

} // namespace galvora::cli
