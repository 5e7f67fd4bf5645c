/*
 * Runs the three commands that start from a requirement or a measurement: dobierz, klasa and
 * sprawdz. is_selection_command looks at the first word to tell whether a call belongs here;
 * run_selection_command then parses it with CLI11 and passes the raw strings to one run function.
 * That function parses them further, calls the core search or check, and returns early on a bad
 * size or an unreadable file. Otherwise it builds the JSON object and the text side by side from
 * the same result and returns the one asked for, with an exit status.
 */
#include "commands/selection.h"

#include "selection/class_selection.h"
#include "selection/fit_selection.h"
#include "text/number_text.h"
#include "selection/requirement_text.h"
#include "selection/size_check.h"
#include "text/class_text.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>
#include <vector>

namespace galvora::cli {

namespace {

using nlohmann::ordered_json;

// These words must match the names given to add_subcommand below. A command missing here is not
// recognised by is_selection_command, even if the parser knows it.
constexpr std::array<std::string_view, 3> kCommands = {"dobierz", "klasa", "sprawdz"};

// Lengths are held in millimetres throughout; the conversion happens in the formatting, so pass
// 0.021 to show 21.
std::string um(double mm, NumberStyle::Sign sign = NumberStyle::Sign::minus)
{
    return format_number(mm, {NumberStyle::Unit::micrometre, sign});
}

// An empty value stands for an open end of the requirement, where no margin exists; the dash keeps
// the table cell from looking like a zero.
std::string um(const std::optional<double>& mm)
{
    return mm ? um(*mm) : std::string("—");
}

// Both branches are wrapped in ordered_json so that the conditional has one type. An open end
// gives null, and the key stays in the object.
ordered_json mm_or_null(const std::optional<double>& mm)
{
    return mm ? ordered_json(shown_value(*mm)) : ordered_json(nullptr);
}

ordered_json notes_json(const std::vector<Note>& notes)
{
    ordered_json out = ordered_json::array();
    for (const Note& n : notes) out.push_back({{"code", note_code_name(n.code)}, {"text", n.text}});
    return out;
}

// Columns padded for reading in a terminal: the first to the left, the
// rest to the right; widths count characters, not UTF-8 bytes.
std::string table(const std::vector<std::vector<std::string>>& rows)
{
    // In UTF-8 a continuation byte has the bits 10xxxxxx, so masking with 0xC0 gives 0x80 and the
    // byte is not counted. The word otwór takes six bytes but counts as five characters.
    const auto width = [](const std::string& s) {
        return static_cast<std::size_t>(
            std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    // The first pass finds the widest cell of each column and adds a column whenever a row is
    // longer than those before it. Rows may therefore differ in length.
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (widths.size() <= i) widths.push_back(0);
            widths[i] = std::max(widths[i], width(row[i]));
        }
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The subtraction cannot wrap below zero, because widths[i] is the maximum over this
            // same column. With a width of 9, a cell of 5 characters gets 4 blanks.
            const std::string pad(widths[i] - width(row[i]), ' ');
            line += i == 0 ? row[i] + pad : "  " + pad + row[i];
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // The trailing blanks are gone by now, so a row whose last cell is empty, such as a fit
        // outside the catalogue, does not end in padding.
        out += line + '\n';
    }
    return out;
}

Output refused(int status, const std::string& message) { return {status, {}, message + '\n'}; }

// For words the caller got wrong: the message gets the program's name and a pointer to the help,
// and the status is kUsage. A requirement that nothing meets goes through other paths, with
// kNoAnswer.
Output usage(const std::string& message)
{
    return refused(kUsage, "galvora-cli: " + message + "\nWięcej: galvora-cli --help");
}

// Preferred is tested first, so a fit that is both listed and preferred shows the stronger mark.
// One that is neither leaves the cell empty.
std::string catalogue_mark(const CatalogueMark& m)
{
    return m.preferred ? "uprzywilejowane" : m.listed ? "katalog" : "";
}

// --- dobierz -------------------------------------------------------------

std::vector<std::string> fit_row(const FitCandidate& c, bool interference, bool misses)
{
    // The cells must keep the order and number of those in fit_header, nine in both, since table
    // matches them by position alone.
    const TClearances& f = c.clearances;
    std::vector<std::string> row{c.name()};
    if (interference)
        row.insert(row.end(), {um(f.Wmin), um(f.Wmax)});
    else
        row.insert(row.end(), {um(f.Lmin), um(f.Lmax)});
    row.insert(row.end(), {std::string(fit_kind_word(c.kind)), "IT" + std::to_string(c.hole.grade),
                           "IT" + std::to_string(c.shaft.grade)});
    // Each margin stands beside the figure it belongs to.
    const auto& first = interference ? c.margin_max : c.margin_min;
    // Interference is clearance with the sign turned, so the ends change places. For a required
    // clearance of -60..-20 the smallest interference, 20, comes from the maximum clearance, so
    // margin_max belongs beside Wmin and margin_min beside Wmax.
    const auto& second = interference ? c.margin_min : c.margin_max;
    if (misses) {
        // A negative margin is the distance by which the fit goes beyond the requirement: -0.005
        // mm is shown as 5. A margin that is zero, positive or absent means that end is kept and
        // shows 0.
        const auto miss = [](const std::optional<double>& m) { return m && *m < 0 ? um(-*m) : std::string("0"); };
        row.insert(row.end(), {miss(first), miss(second)});
    } else {
        row.insert(row.end(), {um(first), um(second)});
    }
    row.push_back(catalogue_mark(c.catalogue));
    return row;
}

// Takes the same two flags as fit_row, and both calls must be given the same values, or the titles
// will name other figures than the cells hold.
std::vector<std::string> fit_header(bool interference, bool misses)
{
    const std::string a = interference ? "Wmin" : "Lmin";
    const std::string b = interference ? "Wmax" : "Lmax";
    const std::string what = misses ? "poza przy " : "zapas przy ";
    return {"pasowanie", a, b, "rodzaj", "otwór", "wałek", what + a, what + b, "katalog"};
}

// Unlike the table, the object carries clearances and interferences together, whichever was asked.
// Its margins keep the clearance order, min then max, without the swap made in fit_row.
ordered_json fit_json(const FitCandidate& c, bool with_miss)
{
    const TClearances& f = c.clearances;
    ordered_json j = {{"fit", c.name()},
                      {"Lmin", shown_value(f.Lmin)},
                      {"Lmax", shown_value(f.Lmax)},
                      {"Wmin", shown_value(f.Wmin)},
                      {"Wmax", shown_value(f.Wmax)},
                      {"kind", fit_kind_word(c.kind)},
                      {"catalogue", c.catalogue.listed},
                      {"preferred", c.catalogue.preferred},
                      {"hole_IT", shown_value(c.hole_tolerance)},
                      {"shaft_IT", shown_value(c.shaft_tolerance)},
                      {"margin_min", mm_or_null(c.margin_min)},
                      {"margin_max", mm_or_null(c.margin_max)}};
    // The misses are written for the nearest fits, which break the requirement; for a fit that
    // meets it the keys are absent.
    if (with_miss) {
        j["miss_min"] = shown_value(c.miss_min());
        j["miss_max"] = shown_value(c.miss_max());
    }
    j["notes"] = notes_json(c.notes);
    return j;
}

// The options of dobierz as typed. CLI11 writes a field when its option is given, so the initial
// values here are the defaults in effect, and the help texts that state otwor and 5..11 must be
// changed along with them.
struct FitArgs {
    std::string size;
    std::string range;
    bool catalogue = false;
    bool preferred = false;
    std::string basis = "otwor";
    std::string grades = "5..11";
    bool excluded = false;
};

// Expects args to have passed the parser's own checks. The range and the grades are parsed here,
// so an error in either is reported by usage and not by CLI11.
Output run_dobierz(const DataFiles& files, const FitArgs& args, bool json)
{
    FitSearch search;
    search.size_text = args.size;
    const Parsed<MicrometreRange> range = parse_micrometre_range(args.range);
    if (!range.value) return usage(range.error);
    // The command line gives micrometres and the search takes millimetres: 20..60 becomes 0.02 and
    // 0.06. An end left empty, as in ..60, leaves its bound unset, which means no limit on that
    // side.
    if (range.value->from) search.min_clearance = *range.value->from / 1000;
    if (range.value->to) search.max_clearance = *range.value->to / 1000;
    // Preferred fits are part of the catalogue, so --preferowane narrows the search to the
    // catalogue even without --katalog.
    search.catalogue_only = args.catalogue || args.preferred;
    search.preferred_only = args.preferred;
    // The parser accepts just three words for --baza, so the last branch is reached by otwor,
    // which is also the default.
    search.basis = args.basis == "walek" ? SearchBasis::shaft : args.basis == "dowolna" ? SearchBasis::any : SearchBasis::hole;
    const Parsed<GradeWindow> grades = parse_grade_window(args.grades);
    if (!grades.value) return usage("--it: " + grades.error);
    search.grades = *grades.value;
    search.include_excluded = args.excluded;

    const FitSelection r = select_fits(files, search);
    // An accepted size and a readable file come first: until both are known, an empty list of fits
    // does not yet mean that nothing meets the requirement.
    if (!r.size.accepted()) return refused(kNoAnswer, "Wymiar poza zakresem");
    if (r.failure) return refused(kFileFailed, escaped_for_display(*r.failure) + '.');

    const bool none = r.fits.empty();
    ordered_json j;
    j["size"] = r.size.nominal;
    j["requirement"] = {{"min", mm_or_null(search.min_clearance)}, {"max", mm_or_null(search.max_clearance)}};
    j["scope"] = scope_text(search);
    j["fits"] = ordered_json::array();
    for (const FitCandidate& c : r.fits) j["fits"].push_back(fit_json(c, false));
    // The reason and the nearest fits are added only when the search is empty. A reader of the
    // JSON can tell the cases apart by an empty fits array or by the presence of why_none.
    if (none) {
        j["why_none"] = r.why_none;
        j["nearest"] = ordered_json::array();
        for (const FitCandidate& c : r.nearest) j["nearest"].push_back(fit_json(c, true));
    }
    j["remarks"] = r.remarks;

    std::ostringstream out;
    out << "Wymiar nominalny: " << escaped_for_display(args.size) << " mm; wymagany "
        << (r.interference ? "wcisk" : "luz") << ' ' << escaped_for_display(args.range)
        << " µm (ujemny luz to wcisk)\nZakres: " << scope_text(search) << "\nWartości w µm.\n";
    // One table serves both outcomes: the fits found, or the nearest ones if there are none. The
    // flag none also goes to the header and the rows, turning the last two figures from margins
    // into misses.
    const std::vector<FitCandidate>& shown = none ? r.nearest : r.fits;
    if (none) out << r.why_none << '\n';
    if (!shown.empty()) {
        std::vector<std::vector<std::string>> rows{fit_header(r.interference, none)};
        for (const FitCandidate& c : shown) rows.push_back(fit_row(c, r.interference, none));
        out << table(rows);
    }
    // With several fits in the table, a note needs the name of its fit to be understood.
    for (const FitCandidate& c : shown)
        for (const Note& n : c.notes) out << "uwaga: " << c.name() << ": " << n.text << '\n';
    for (const std::string& remark : r.remarks) out << "uwaga: " << remark << '\n';
    // Nearest fits do not count as an answer: the status remains kNoAnswer even when the table has
    // rows, so a script can rely on the exit code.
    const int status = none ? kNoAnswer : kAnswered;
    return {status, json ? j.dump() + '\n' : out.str(), {}};
}

// --- klasa ---------------------------------------------------------------

struct ClassArgs {
    // The options of klasa as typed. The range is the wanted lower and upper deviation in
    // micrometres, kept as text until run_klasa parses it.
    std::string size;
    std::string side;
    std::string range;
    bool excluded = false;
};

// Follows the same course as run_dobierz, but for one part, and it offers no nearest candidates
// when nothing fits.
Output run_klasa(const DataFiles& files, const ClassArgs& args, bool json)
{
    ClassSearch search;
    search.size_text = args.size;
    // The parser admits otwor and walek and nothing else, so whatever is not walek is a hole.
    search.side = args.side == "walek" ? Side::shaft : Side::hole;
    const Parsed<MicrometreRange> range = parse_micrometre_range(args.range);
    if (!range.value) return usage(range.error);
    // The first end of the range is the lower deviation and the second the upper. For 0..21 lower
    // is 0 and upper 0.021 mm; an empty end leaves that side unlimited.
    if (range.value->from) search.lower = *range.value->from / 1000;
    if (range.value->to) search.upper = *range.value->to / 1000;
    search.include_excluded = args.excluded;

    const ClassSelection r = select_classes(files, search);
    if (!r.size.accepted()) return refused(kNoAnswer, "Wymiar poza zakresem");
    if (r.failure) return refused(kFileFailed, escaped_for_display(*r.failure) + '.');

    const bool hole = search.side == Side::hole;
    ordered_json j;
    j["size"] = r.size.nominal;
    j["side"] = hole ? "otwór" : "wałek";
    j["classes"] = ordered_json::array();
    // The candidates are written in the order select_classes returned them, here and in the table
    // below. Nothing is sorted in this function, so a change of order belongs in the selection.
    for (const ClassCandidate& c : r.classes)
        j["classes"].push_back({{"class", c.key.text()},
                                {"upper", shown_value(c.upper)},
                                {"lower", shown_value(c.lower)},
                                {"exact", c.exact},
                                {"IT", shown_value(c.tolerance())},
                                {"margin_upper", mm_or_null(c.margin_upper)},
                                {"margin_lower", mm_or_null(c.margin_lower)},
                                {"notes", notes_json(c.notes)}});
    if (r.classes.empty()) j["why_none"] = r.why_none;
    j["remarks"] = r.remarks;

    std::ostringstream out;
    out << "Wymiar nominalny: " << escaped_for_display(args.size) << " mm; " << (hole ? "otwór" : "wałek")
        << ", wymagane odchyłki " << escaped_for_display(args.range) << " µm (dolna..górna)\nWartości w µm.\n";
    if (r.classes.empty()) out << r.why_none << '\n';
    else {
        const std::string es = hole ? "ES" : "es";
        const std::string ei = hole ? "EI" : "ei";
        // Seven titles for the seven cells of a row. The last is blank because its column holds
        // just the remark on an exact match.
        std::vector<std::vector<std::string>> rows{{"klasa", es, ei, "tolerancja", "zapas przy " + es,
                                                    "zapas przy " + ei, ""}};
        // The two deviations are printed with the plus_minus sign style, since they can lie on
        // either side of the nominal size; the tolerance and the margins use the default style.
        for (const ClassCandidate& c : r.classes)
            rows.push_back({c.key.text(), um(c.upper, NumberStyle::Sign::plus_minus),
                            um(c.lower, NumberStyle::Sign::plus_minus), um(c.tolerance()), um(c.margin_upper),
                            um(c.margin_lower), c.exact ? "dokładnie" : ""});
        out << table(rows);
    }
    for (const ClassCandidate& c : r.classes)
        for (const Note& n : c.notes) out << "uwaga: " << n.text << '\n';
    for (const std::string& remark : r.remarks) out << "uwaga: " << remark << '\n';
    // The status depends on the list of classes alone; remarks and notes do not change it.
    return {r.classes.empty() ? kNoAnswer : kAnswered, json ? j.dump() + '\n' : out.str(), {}};
}

// --- sprawdz -------------------------------------------------------------

struct CheckArgs {
    // The measured values remain text because their form depends on the designation: plain sizes
    // for a class such as H7, HOLE:SHAFT pairs for a fit such as H7/g6.
    std::string size;
    std::string designation;
    std::vector<std::string> values;
};

// A pair may leave one side out. That side becomes null, so a reader can tell a part not measured
// from one that failed.
ordered_json verdict_json(const std::optional<SizeVerdict>& v)
{
    if (!v) return nullptr;
    return {{"value", shown_value(v->value)},
            {"verdict", verdict_word(v->verdict)},
            {"to_upper", shown_value(v->to_upper)},
            {"to_lower", shown_value(v->to_lower)}};
}

// A fit's pairs: each part against its class, the clearance against the fit.
Output run_sprawdz_fit(const DataFiles& files, const CheckArgs& args, bool json)
{
    const Parsed<FitClasses> classes = parse_fit_classes(args.designation);
    if (!classes.value) return usage(classes.error);
    FitCheck check{args.size, FitQuery{classes.value->hole, classes.value->shaft, true}, {}};
    // The pairs are parsed before the fit is looked up, and the first bad one ends the call. No
    // partial list of verdicts is printed.
    for (const std::string& text : args.values) {
        const Parsed<MeasuredPair> pair = parse_measured_pair(text);
        if (!pair.value) return usage("sprawdz: " + pair.error);
        check.pairs.push_back(*pair.value);
    }

    const FitCheckResult r = check_fit(files, check);
    if (!r.answer.size.accepted()) return refused(kNoAnswer, "Wymiar poza zakresem");
    if (r.answer.failure) return refused(kFileFailed, escaped_for_display(*r.answer.failure) + '.');
    // Without clearances there is nothing to hold a pair against, so the call stops here even if
    // one side has a value. The message names the side or sides at fault.
    if (!r.answer.clearances) {
        std::string missing;
        if (!r.answer.hole->found()) missing += "Brak wartosci dla otworu\n";
        if (!r.answer.shaft->found()) missing += "Brak wartosci dla walka\n";
        return {kNoAnswer, {}, missing};
    }
    // These three references point into r.answer, so r must stay alive and unchanged while they
    // are used below.
    const SideAnswer& hole = *r.answer.hole;
    const SideAnswer& shaft = *r.answer.shaft;
    const TClearances& f = *r.answer.clearances;

    ordered_json j;
    j["size"] = r.answer.size.nominal;
    j["fit"] = r.answer.name;
    j["hole"] = side_json(hole);
    j["shaft"] = side_json(shaft);
    j["Lmin"] = shown_value(f.Lmin);
    j["Lmax"] = shown_value(f.Lmax);
    j["kind"] = r.answer.kind_word();
    j["checks"] = ordered_json::array();
    std::ostringstream out;
    out << "Wymiar nominalny: " << escaped_for_display(args.size) << " mm; pasowanie " << r.answer.name
        << ": otwór od " << format_mm(hole.limits.smallest) << " do " << format_mm(hole.limits.largest)
        << " mm, wałek od " << format_mm(shaft.limits.smallest) << " do " << format_mm(shaft.limits.largest)
        << " mm, luz od " << um(f.Lmin) << " do " << um(f.Lmax) << " µm (ujemny luz to wcisk)\n";
    for (const PairVerdict& v : r.checks) {
        // A default-constructed ordered_json is null, which is what clearance and clearance_in_fit
        // become when they are unset.
        j["checks"].push_back({{"hole", verdict_json(v.hole)},
                               {"shaft", verdict_json(v.shaft)},
                               {"clearance", v.clearance ? ordered_json(shown_value(*v.clearance)) : ordered_json()},
                               {"clearance_in_fit", v.clearance_in_fit ? ordered_json(*v.clearance_in_fit) : ordered_json()}});
        // Echoes the pair in the form it was given. An unmeasured side prints nothing before or
        // after the colon, so 25,02: still shows which side is empty.
        out << (v.hole ? format_mm(v.hole->value) : "") << ':' << (v.shaft ? format_mm(v.shaft->value) : "") << ' ';
        std::string said;
        if (v.hole) said += " otwór " + v.hole->text();
        // The semicolon is needed only after a hole's verdict; a shaft measured alone starts the
        // text.
        if (v.shaft) said += std::string(said.empty() ? "" : ";") + " wałek " + v.shaft->text();
        // clearance_in_fit is dereferenced on the strength of clearance alone, so check_fit must
        // set the two together.
        if (v.clearance)
            said += "; luz " + um(*v.clearance) + " µm, " +
                    (*v.clearance_in_fit ? "w granicach pasowania" : "poza granicami pasowania");
        out << said << '\n';
    }
    j["notes"] = notes_json(r.answer.notes);
    for (const Note& n : r.answer.notes) out << "uwaga: " << n.text << '\n';
    // A measurement outside gives its own status, kOutsideTolerance, while the full report still
    // goes to the output. A script can thus tell a bad part from a failed call.
    return {r.all_inside() ? kAnswered : kOutsideTolerance, json ? j.dump() + '\n' : out.str(), {}};
}

// The slash in the designation selects the fit check, which reads the values as pairs; without it
// they are read as plain sizes.
Output run_sprawdz(const DataFiles& files, const CheckArgs& args, bool json)
{
    if (args.designation.find('/') != std::string::npos) return run_sprawdz_fit(files, args, json);
    const Parsed<ClassKey> cls = parse_tolerance_class(args.designation);
    if (!cls.value) return usage(cls.error);
    SizeCheck check{args.size, *cls.value, {}};
    for (const std::string& text : args.values) {
        const Parsed<std::vector<double>> v = parse_measured_sizes(text);
        if (!v.value) return usage(v.error);
        // One argument can yield several sizes, so they are joined into one flat list. The
        // verdicts follow the order in which the sizes were given.
        check.values.insert(check.values.end(), v.value->begin(), v.value->end());
    }
    // The parser guarantees that there is an argument, not that a number came out of it. An empty
    // list would otherwise produce a report with no verdicts.
    if (check.values.empty()) return usage("sprawdz: brak zmierzonych wymiarów");

    const SizeCheckResult r = check_sizes(files, check);
    if (!r.answer.size.accepted()) return refused(kNoAnswer, "Wymiar poza zakresem");
    if (r.answer.failure) return refused(kFileFailed, escaped_for_display(*r.answer.failure) + '.');
    const SideAnswer& side = r.answer.first_side();
    // Tested before the limits are read, because a class without a value at this size has no
    // limits to compare with.
    if (!side.found()) return refused(kNoAnswer, "Brak wartosci");

    ordered_json j;
    j["size"] = r.answer.size.nominal;
    j["class"] = side.key.text();
    j["max"] = shown_value(side.limits.largest);
    j["min"] = shown_value(side.limits.smallest);
    j["checks"] = ordered_json::array();
    std::ostringstream out;
    out << "Wymiar nominalny: " << escaped_for_display(args.size) << " mm; " << side.side_word() << ' '
        << side.key.text() << ": od " << format_mm(side.limits.smallest) << " do " << format_mm(side.limits.largest)
        << " mm\n";
    // Each value is written to both forms in the same turn, so the JSON and the text agree in
    // number and order. share goes out unrounded, as it is a proportion and not a length in
    // millimetres.
    for (const SizeVerdict& v : r.checks) {
        j["checks"].push_back({{"value", shown_value(v.value)},
                               {"verdict", verdict_word(v.verdict)},
                               {"to_upper", shown_value(v.to_upper)},
                               {"to_lower", shown_value(v.to_lower)},
                               {"share", v.share}});
        out << format_mm(v.value) << "  " << v.text() << '\n';
    }
    j["notes"] = notes_json(r.answer.notes);
    for (const Note& n : r.answer.notes) out << "uwaga: " << n.text << '\n';
    return {r.all_inside() ? kAnswered : kOutsideTolerance, json ? j.dump() + '\n' : out.str(), {}};
}

// Shared by the help of dobierz and klasa. The help of sprawdz spells out its own list, so a
// changed exit code has to be corrected in both places.
const char* const kFooter =
    "Kod wyjścia: 0 wynik podany; 1 nic nie spełnia wymagania (dobierz, klasa)\n"
    "albo wymiar poza zakresem; 2 błędne wywołanie; 3 błąd pliku danych;\n"
    "4 (sprawdz) co najmniej jeden wymiar poza tolerancją; 5 błąd zapisu wyniku.";

} // namespace

// Decides on the first word that is not --json. Thus --json dobierz is accepted and 40 dobierz is
// not, while a call with no words, or with --json alone, gives false. argv[0] is the program's
// name and is skipped.
bool is_selection_command(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--json") continue;
        return std::find(kCommands.begin(), kCommands.end(), arg) != kCommands.end();
    }
    return false;
}

// Parses the words and runs the command, returning help and parse errors as an Output instead of
// printing them. speak_polish is called without a test, so it must not be null.
Output run_selection_command(int argc, const char* const* argv, const DataFiles& files,
                             void (*speak_polish)(CLI::App&))
{
    CLI::App app{"Dobór pasowań i klas z wymagań oraz sprawdzanie zmierzonych wymiarów (ISO 286).", "galvora-cli"};
    speak_polish(app);
    // CLI11 subcommands take over the help settings and the formatter of their parent at the
    // moment they are added. The labels and speak_polish therefore come before the first
    // add_subcommand.
    auto formatter = app.get_formatter();
    formatter->label("SUBCOMMAND", "POLECENIE");
    formatter->label("SUBCOMMANDS", "POLECENIA");
    formatter->label("Subcommands", "Polecenia");
    bool json = false;
    app.add_flag("--json", json, "jeden obiekt JSON zamiast tekstu (wartości w mm)");
    // Exactly one command is required. The choice after parsing relies on this.
    app.require_subcommand(1, 1);

    // CLI11 keeps references to these fields and fills them during parse, so fit, cls, check and
    // json have to live in this function until the command has run.
    FitArgs fit;
    CLI::App* dobierz = app.add_subcommand("dobierz", "pasowania, których cały rozrzut luzu mieści się w MIN..MAX");
    dobierz->add_option("SIZE", fit.size, "wymiar nominalny w mm")->required();
    dobierz->add_option("MIN..MAX", fit.range, "wymagany luz w µm, ujemny to wcisk; koniec może być pusty")->required();
    dobierz->add_flag("--katalog", fit.catalogue, "tylko pasowania z katalogu pasowań normalnych");
    dobierz->add_flag("--preferowane", fit.preferred, "tylko uprzywilejowane pasowania katalogu");
    // A word outside the list is rejected during parsing, which is what lets run_dobierz treat the
    // remaining case as otwor.
    dobierz->add_option("--baza", fit.basis, "otwor (H), walek (h) albo dowolna; domyślnie otwor")
        ->check(CLI::IsMember({"otwor", "walek", "dowolna"}));
    dobierz->add_option("--it", fit.grades, "klasy IT obu części OD..DO; domyślnie 5..11");
    dobierz->add_flag("--wykluczone", fit.excluded, "także klasy, których ISO 286-1 nie stosuje przy tym wymiarze");
    dobierz->footer("Kolejność: najpierw uprzywilejowane pasowania katalogu, potem najgrubsze (największa\n"
                    "suma tolerancji otworu i wałka: najtańsze), potem najlepiej wyśrodkowane, potem\n"
                    "grubszy otwór. Gdy żadne nie spełnia wymagania: kod 1 i najbliższe pasowania\n"
                    "z tym, o ile wychodzą poza wymaganie.\n\n"
                    "Przykłady:\n"
                    "  galvora-cli dobierz 40 20..60            luz od 20 do 60 µm\n"
                    "  galvora-cli dobierz 40 -60..-20          wcisk od 20 do 60 µm\n"
                    "  galvora-cli dobierz 40 ..60 --katalog    luz do 60 µm, pasowania katalogu\n\n" +
                    std::string(kFooter));

    ClassArgs cls;
    CLI::App* klasa = app.add_subcommand("klasa", "klasy, których pole mieści się w wymaganych odchyłkach");
    klasa->add_option("SIZE", cls.size, "wymiar nominalny w mm")->required();
    klasa->add_option("STRONA", cls.side, "otwor albo walek")->required()->check(CLI::IsMember({"otwor", "walek"}));
    klasa->add_option("DOLNA..GORNA", cls.range, "wymagane odchyłki w µm; koniec może być pusty")->required();
    klasa->add_flag("--wykluczone", cls.excluded, "także klasy, których ISO 286-1 nie stosuje przy tym wymiarze");
    klasa->footer("Najpierw klasa dokładnie równa wymaganiu, potem najgrubsze, potem najlepiej\n"
                  "wyśrodkowane.\n\n"
                  "Przykład:\n"
                  "  galvora-cli klasa 25 otwor 0..21        daje H7 (dokładnie), potem G6, H6, ...\n\n" +
                  std::string(kFooter));

    CheckArgs check;
    CLI::App* sprawdz = app.add_subcommand("sprawdz", "czy zmierzone wymiary mieszczą się w tolerancji klasy");
    sprawdz->add_option("SIZE", check.size, "wymiar nominalny w mm")->required();
    sprawdz->add_option("CLASS", check.designation, "klasa otworu albo wałka (np. H7) lub pasowanie (np. H7/g6)")
        ->required();
    // The vector collects the remaining words, so VALUE has to stay the last positional argument
    // of this command.
    sprawdz->add_option("VALUE", check.values,
                        "zmierzone wymiary w mm; przy pasowaniu pary OTWÓR:WAŁEK, jedna strona może być pusta")
        ->required();
    sprawdz->footer("Dla każdego wymiaru: w tolerancji (z odległością od obu granic w µm i częścią\n"
                    "wykorzystanej tolerancji), za duży albo za mały (o ile µm). Przy pasowaniu każda\n"
                    "para OTWÓR:WAŁEK: otwór i wałek wobec swoich klas, a gdy podano oba, ich luz\n"
                    "(ujemny to wcisk) wobec luzu pasowania od Lmin do Lmax.\n\n"
                    "Przykłady:\n"
                    "  galvora-cli sprawdz 25 H7 25,013 25,022\n"
                    "  galvora-cli sprawdz 25 H7/g6 25,013:24,985 25,02: :24,99\n\n"
                    "Kod wyjścia: 0 każdy wymiar w tolerancji; 4 co najmniej jeden poza nią;\n"
                    "1 wymiar nominalny poza zakresem albo klasa bez wartości; 2 błędne wywołanie;\n"
                    "3 błąd pliku danych; 5 błąd zapisu wyniku.");
    // An option given after the command's own arguments (--json) belongs to the program.
    for (CLI::App* command : {dobierz, klasa, sprawdz}) command->fallthrough();

    // Help and error texts are caught in these streams, so the caller decides where they are
    // printed.
    std::ostringstream out;
    std::ostringstream err;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp derives from ParseError, so its handler has to stand first, or a request for
        // help would return kUsage. app.exit only writes the text to the streams here; it does not
        // end the program.
        app.exit(e, out, err);
        return {kAnswered, out.str(), err.str()};
    } catch (const CLI::ParseError& e) {
        app.exit(e, out, err);
        return {kUsage, out.str(), err.str()};
    }
    // With exactly one command parsed, the last return needs no test: if it is neither dobierz nor
    // klasa, it is sprawdz.
    if (dobierz->parsed()) return run_dobierz(files, fit, json);
    if (klasa->parsed()) return run_klasa(files, cls, json);
    return run_sprawdz(files, check, json);
}

void add_selection_help(CLI::App& app)
{
    // Appends to the footer already set, so call this after the program has set its own; a later
    // call to footer would replace this text. The synopsis is written by hand and must follow
    // changes to the options above.
    app.footer(app.get_footer() +
               "\n\nDobór z wymagań i sprawdzanie wymiarów (szczegóły: galvora-cli POLECENIE --help):\n"
               "  galvora-cli [--json] dobierz SIZE MIN..MAX [--katalog] [--preferowane]\n"
               "              [--baza otwor|walek|dowolna] [--it OD..DO] [--wykluczone]\n"
               "      pasowania, których luz mieści się w MIN..MAX µm (ujemny: wcisk),\n"
               "      domyślnie otwór H z każdym wałkiem, IT5–IT11\n"
               "  galvora-cli [--json] klasa SIZE otwor|walek DOLNA..GORNA\n"
               "      klasy, których pole leży w wymaganych odchyłkach (µm)\n"
               "  galvora-cli [--json] sprawdz SIZE CLASS VALUE...\n"
               "  galvora-cli [--json] sprawdz SIZE HOLE/SHAFT OTWÓR:WAŁEK...\n"
               "      zmierzone wymiary (mm) wobec klasy albo pary wobec pasowania, np.\n"
               "      sprawdz 25 H7/g6 25,013:24,985; kod wyjścia 4, gdy któryś wymiar jest\n"
               "      poza tolerancją");
}

} // namespace galvora::cli
