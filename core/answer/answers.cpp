#include "answer/answers.h"

#include "iso/class_restrictions.h"
#include "text/number_text.h"
#include "files/run_error.h"
#include "iso/size_ranges.h"
#include "text/class_text.h"
#include "text/windows_1250.h"
#include "outcome/wording.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <span>

namespace galvora {

namespace {

SideAnswer side_of(const ClassKey& key)
{
    SideAnswer s;
    s.key = key;
    return s;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Finds every asked side in one pass over the tolerance file, so that both
// sides of a fit come from the same file even when it is replaced meanwhile.
// Sides are judged hole first; a failure leaves the sides from there on
// unread, as a lookup of the hole and then of the shaft would.
void look_up(const DataFiles& files, Answer& a)
{
    const std::filesystem::path& file = files.tolerance_file;
    std::vector<SideAnswer*> sides;
    if (a.hole) sides.push_back(&*a.hole);
    if (a.shaft) sides.push_back(&*a.shaft);
    std::vector<ToleranceKey> keys;
    for (const SideAnswer* s : sides) keys.push_back({a.size.range_no, s->key.letter, s->key.grade, s->key.side});
    std::array<std::optional<TToleranceRec>, 2> found;

    std::optional<Outcome> scan_failure;
    try {
        const std::span<std::optional<TToleranceRec>> into(found.data(), keys.size());
        find_tolerance_records(files, keys, into);
    } catch (const RunError& e) {
        scan_failure = e.outcome();
    }
    for (std::size_t i = 0; i < sides.size(); ++i) {
        SideAnswer& s = *sides[i];
        if (a.failure) {
            s.no_value = NoValue::unread;
            continue;
        }
        if (scan_failure && !found[i]) {
            a.failure = scan_failure;
            s.no_value = NoValue::unread;
            continue;
        }
        try {
            const ToleranceLookup t = judge_lookup(file, keys[i], found[i]);
            s.no_value = t.no_value;
            if (t.found()) {
                s.upper = t.upper;
                s.lower = t.lower;
                s.limits = size_limits(a.size.nominal, t.upper, t.lower);
            }
        } catch (const RunError& e) {
            a.failure = e.outcome();
            s.no_value = NoValue::unread;
        }
    }
}

std::string mm_text(double mm)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", mm);
    return text;
}

// The sizes at which `key` has a value, as the file gives them: "do 50 mm",
// "powyżej 500 mm", "powyżej 3 do 500 mm", joined where there are gaps.
// Empty where the class has no value at any size; nothing where the file
// could not be read again to say.
std::optional<std::string> sizes_with_values(const DataFiles& files, const ClassKey& key)
{
    std::array<ToleranceKey, kSizeRanges.size()> keys;
    std::array<std::optional<TToleranceRec>, kSizeRanges.size()> found;
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = {kSizeRanges[i].range_no, key.letter, key.grade, key.side};
    try {
        find_tolerance_records(files, keys, found);
    } catch (const RunError&) {
        return std::nullopt;
    }
    const auto has_value = [&](std::size_t i) {
        try {
            return found[i] && judge_deviations(found[i]->upper, found[i]->lower) == Deviations::value;
        } catch (const RunError&) {
            return false;
        }
    };
    std::string spans;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!has_value(i)) continue;
        std::size_t last = i;
        while (last + 1 < keys.size() && has_value(last + 1)) ++last;
        const double from = kSizeRanges[i].above_mm;
        const double to = kSizeRanges[last].up_to_mm;
        if (!spans.empty()) spans += " oraz ";
        if (from <= 0.0)
            spans += "do " + mm_text(to) + " mm";
        else if (to >= kLargestSize)
            spans += "powyżej " + mm_text(from) + " mm";
        else
            spans += "powyżej " + mm_text(from) + " do " + mm_text(to) + " mm";
        i = last;
    }
    return spans;
}

// Why a chosen side has no value: the standard's rule at 1 mm and below,
// or where the file has the class's values.
Outcome no_value_outcome(const DataFiles& files, const SideAnswer& s, double nominal)
{
    Outcome o(OutcomeCode::no_value, s.key.text());
    const std::vector<const ClassRule*> rules = broken_class_rules(s.key.letter.view(), s.key.grade, nominal);
    if (!rules.empty()) {
        o.no_value_why = NoValueWhy::excluded_small;
        o.detail = o.subject + ": " + class_rule_sentence(*rules.front());
        return o;
    }
    const std::optional<std::string> sizes = sizes_with_values(files, s.key);
    if (!sizes) {
        o.detail = o.subject + " nie ma wartości przy tym wymiarze";
    } else if (sizes->empty()) {
        o.no_value_why = NoValueWhy::not_in_file;
        o.detail = "klasa " + o.subject + " nie ma w pliku tolerancji wartości dla żadnego wymiaru";
    } else {
        o.no_value_why = NoValueWhy::not_at_this_size;
        o.detail = o.subject + " ma odchyłki tylko dla wymiarów " + *sizes;
    }
    return o;
}

void explain_missing_sides(const DataFiles& files, Answer& a)
{
    for (std::optional<SideAnswer>* side : {&a.hole, &a.shaft}) {
        if (!*side) continue;
        SideAnswer& s = **side;
        const SideOf of = !a.is_fit() ? SideOf::none : s.side() == Side::hole ? SideOf::hole : SideOf::shaft;
        if (s.no_value == NoValue::not_chosen)
            s.missing = Outcome(OutcomeCode::no_class_chosen);
        else if (s.no_value == NoValue::not_in_file || s.no_value == NoValue::not_defined)
            s.missing = no_value_outcome(files, s, a.size.nominal);
        if (s.missing) s.missing->side = of;
    }
}

std::string side_title(const SideAnswer& s)
{
    const std::string cls = s.key.text();
    return std::string(s.side_word()) + (cls.empty() ? "" : " " + cls);
}

void add_side_notes(Answer& a)
{
    for (const SideAnswer* s : a.sides()) {
        if (s->no_value == NoValue::not_chosen)
            a.notes.push_back({NoteCode::side_not_chosen, std::string(s->side_word()) + ": nie wybrano klasy."});
        else if (s->no_value == NoValue::not_in_file || s->no_value == NoValue::not_defined)
            a.notes.push_back({NoteCode::side_without_value,
                               side_title(*s) + ": brak wartości dla tego wymiaru" +
                                   (s->missing && s->missing->no_value_why != NoValueWhy::excluded_small
                                        ? " (" + s->missing->detail + ")."
                                        : std::string("."))});
    }
    for (const SideAnswer* s : a.sides()) {
        if (!s->key.chosen()) continue;
        for (const ClassRule* rule : broken_class_rules(s->key.letter.view(), s->key.grade, a.size.nominal))
            a.notes.push_back({rule->code, side_title(*s) + ": " + class_rule_sentence(*rule) + "."});
    }
}

void add_catalogue_note(Answer& a)
{
    const std::string word(trimmed(a.catalogue_word));
    if (word.empty() || !a.kind || word == a.kind_word()) return;
    a.notes.insert(a.notes.begin(),
                   {NoteCode::catalogue_kind_differs,
                    "Katalog podaje dla " + a.name + " pasowanie " + word + "; przy wymiarze " +
                        std::string(trimmed(a.size_text)) + " mm luzy i wciski dają pasowanie " +
                        std::string(a.kind_word()) + "."});
}

// The catalogue's word of the fit named `designation` (file bytes), read
// once; a catalogue that cannot be read is noted, not fatal: the figures
// come from the tolerance file alone.
void read_catalogue_word(const DataFiles& files, std::string_view designation, Answer& a)
{
    try {
        a.catalogue_word = windows_1250_to_utf8(find_fit_kind(files, designation));
    } catch (const RunError& e) {
        const Outcome unread(OutcomeCode::catalogue_unread, e.file().string(), e.what());
        a.notes.push_back({NoteCode::catalogue_not_read, wording(unread, Wording::full)});
    }
}

} // namespace

SizeAnswer read_size(std::string_view text)
{
    SizeAnswer size;
    size.nominal = parse_dimension(text);
    if (size_accepted(size.nominal)) {
        size.range_no = classify_range(size.nominal);
        return size;
    }
    const std::string typed = escaped_for_display(trimmed(text));
    const OutcomeCode code = typed.empty()               ? OutcomeCode::empty
                             : std::isnan(size.nominal) ? OutcomeCode::not_a_number
                                                        : OutcomeCode::size_out_of_range;
    size.refusal = Outcome(code, typed);
    return size;
}

std::vector<Outcome> outcomes(const Answer& a)
{
    if (a.size.refusal) return {*a.size.refusal};
    if (a.refusal) return {*a.refusal};
    std::vector<Outcome> out;
    for (const SideAnswer* s : a.sides()) {
        if (s->no_value == NoValue::unread) break;
        if (s->missing) out.push_back(*s->missing);
    }
    if (a.failure) out.push_back(*a.failure);
    return out;
}

std::string_view SideAnswer::side_word() const
{
    return key.side == Side::hole ? "Otwór" : "Wałek";
}

std::vector<const SideAnswer*> Answer::sides() const
{
    std::vector<const SideAnswer*> out;
    if (hole) out.push_back(&*hole);
    if (shaft) out.push_back(&*shaft);
    return out;
}

std::vector<const SideAnswer*> Answer::found_sides() const
{
    std::vector<const SideAnswer*> out;
    for (const SideAnswer* s : sides())
        if (s->found()) out.push_back(s);
    return out;
}

std::string_view Answer::kind_word() const
{
    return kind ? fit_kind_word(*kind) : std::string_view();
}

bool Answer::has_note(NoteCode code) const
{
    for (const Note& n : notes)
        if (n.code == code) return true;
    return false;
}

std::string Answer::note_text(NoteCode code) const
{
    for (const Note& n : notes)
        if (n.code == code) return n.text;
    return {};
}

Answer answer(const DataFiles& files, const Query& query)
{
    Answer a;
    a.size_text = query.size_text;
    a.size = read_size(query.size_text);
    std::optional<std::string> catalogue_designation;  // file bytes, where the catalogue is asked

    if (const auto* one = std::get_if<ClassKey>(&query.subject)) {
        a.name = one->text();
        (one->side == Side::hole ? a.hole : a.shaft) = side_of(*one);
    } else if (const auto* fit = std::get_if<FitQuery>(&query.subject)) {
        a.name = fit->hole.text() + "/" + fit->shaft.text();
        a.hole = side_of(fit->hole);
        a.shaft = side_of(fit->shaft);
        if (fit->compare_with_catalogue && fit->hole.chosen() && fit->shaft.chosen()) catalogue_designation = a.name;
    } else {
        const auto& listed = std::get<CatalogueQuery>(query.subject);
        a.name = windows_1250_to_utf8(listed.designation);
        const Parsed<TDesignationParts> parts = split_designation(listed.designation, listed.basis);
        if (!parts.value) {
            a.refusal = Outcome(OutcomeCode::malformed_designation, escaped_for_display(a.name),
                                "Pasowanie " + quoted_text(a.name) + " z katalogu nie daje się odczytać: " +
                                    parts.error + ".");
            return a;
        }
        a.hole = side_of({Side::hole, parts.value->letter_o, parts.value->grade_o});
        a.shaft = side_of({Side::shaft, parts.value->letter_w, parts.value->grade_w});
        if (!listed.designation.empty()) catalogue_designation = listed.designation;
    }
    if (!a.size.accepted()) return a;

    look_up(files, a);
    if (a.is_fit() && a.hole->found() && a.shaft->found()) {
        a.clearances = compute_clearances(a.hole->upper, a.hole->lower, a.shaft->upper, a.shaft->lower);
        a.kind = fit_kind(*a.clearances);
    }
    explain_missing_sides(files, a);
    if (a.failure) return a;
    if (catalogue_designation) read_catalogue_word(files, *catalogue_designation, a);
    add_side_notes(a);
    add_catalogue_note(a);
    return a;
}

} // namespace galvora
