#include "selection/selection_table.h"

#include "outcome/wording.h"

#include <algorithm>
#include <cmath>

namespace galvora {

namespace {

// How many were found, and how many of them the table lists when fewer.
// A result made without a count has found what it lists.
std::string count_shown(std::size_t found, std::size_t shown)
{
    const std::string all = std::to_string(std::max(found, shown));
    return shown < found ? all + " (pokazane pierwsze " + std::to_string(shown) + ")" : all;
}


TableCell word(std::string text)
{
    return {std::move(text), std::nullopt};
}

TableColumn text_column(std::string key, std::string caption)
{
    return {std::move(key), std::move(caption), false};
}

TableColumn figure_column(std::string key, std::string caption)
{
    return {std::move(key), std::move(caption), true};
}

void add(SelectionTable& t, StatusKind kind, std::string text)
{
    t.status.push_back({kind, std::move(text)});
}

// A result that is no table: its reasons as the status.
SelectionTable refused(const std::vector<Outcome>& why)
{
    SelectionTable t;
    for (const Outcome& o : why) add(t, StatusKind::refusal, wording(o, Wording::full));
    return t;
}

// What stops a search before it has rows: the size, then the file.
std::optional<SelectionTable> refusal_of(const SizeAnswer& size, const std::optional<Outcome>& failure)
{
    if (size.refusal) return refused({*size.refusal});
    if (failure) return refused({*failure});
    return std::nullopt;
}

std::string catalogue_word(const CatalogueMark& m)
{
    return m.preferred ? "uprzywilejowane" : m.listed ? "katalog" : "";
}

std::string verdict_text(const SizeVerdict& v)
{
    return v.verdict == Verdict::inside ? std::string(verdict_word(v.verdict)) : v.text();
}

std::string tally(std::size_t outside, std::size_t given)
{
    return outside == 0 ? "Wszystkie w tolerancji."
                        : "Poza tolerancją: " + std::to_string(outside) + " z " + std::to_string(given) + ".";
}

} // namespace

std::optional<std::size_t> SelectionTable::column(std::string_view key) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].key == key) return i;
    return std::nullopt;
}

std::string SelectionTable::status_text() const
{
    std::string out;
    for (const StatusLine& line : status) {
        if (!out.empty()) out += '\n';
        out += line.text;
    }
    return out;
}

SelectionTable selection_table(const FitSearch& search, const FitSelection& r, const TableStyle& style)
{
    if (auto refusal = refusal_of(r.size, r.failure)) return std::move(*refusal);
    const Figures fig(style);
    const bool none = r.fits.empty();
    // An interference reads best as Wmin and Wmax; each margin stands beside
    // the figure it belongs to, and Wmin faces the largest clearance.
    const std::string a = r.interference ? "Wmin" : "Lmin";
    const std::string b = r.interference ? "Wmax" : "Lmax";
    const std::string margin = none ? "Poza przy " : "Zapas przy ";
    const std::string margin_key = none ? "miss_" : "margin_";
    SelectionTable t;
    t.columns = {text_column("fit", "Pasowanie"),
                 figure_column(a, a + " [µm]"),
                 figure_column(b, b + " [µm]"),
                 text_column("kind", "Rodzaj"),
                 text_column("hole_grade", "Otwór"),
                 text_column("shaft_grade", "Wałek"),
                 figure_column(margin_key + (r.interference ? "max" : "min"), margin + a + " [µm]"),
                 figure_column(margin_key + (r.interference ? "min" : "max"), margin + b + " [µm]"),
                 text_column("catalogue", "Katalog")};

    std::vector<StatusLine> notes;
    for (const FitCandidate& c : none ? r.nearest : r.fits) {
        const TClearances& f = c.clearances;
        const auto& first = r.interference ? c.margin_max : c.margin_min;
        const auto& second = r.interference ? c.margin_min : c.margin_max;
        // A miss is how far the fit lies outside, 0 at an end it keeps.
        const auto margin_cell = [&](const std::optional<double>& m) {
            return none ? fig.um(m && *m < 0 ? -*m : 0.0) : fig.um(m);
        };
        TableRow row;
        row.cells = {word(c.name()),
                     fig.um(r.interference ? f.Wmin : f.Lmin),
                     fig.um(r.interference ? f.Wmax : f.Lmax),
                     word(std::string(fit_kind_word(c.kind))),
                     word("IT" + std::to_string(c.hole.grade)),
                     word("IT" + std::to_string(c.shaft.grade)),
                     margin_cell(first),
                     margin_cell(second),
                     word(catalogue_word(c.catalogue))};
        row.mark = none ? RowMark::miss : RowMark::none;
        row.query = {search.size_text, FitQuery{c.hole, c.shaft, true}};
        t.rows.push_back(std::move(row));
        for (const Note& n : c.notes) notes.push_back({StatusKind::note, c.name() + ": " + n.text});
    }
    if (none)
        add(t, StatusKind::none, r.why_none);
    else
        add(t, StatusKind::found,
            "Znalezione pasowania: " + count_shown(r.found, r.fits.size()) + "; zakres: " + scope_text(search) + ".");
    for (const std::string& remark : r.remarks) add(t, StatusKind::remark, remark);
    t.status.insert(t.status.end(), notes.begin(), notes.end());
    return t;
}

SelectionTable selection_table(const ClassSearch& search, const ClassSelection& r, const TableStyle& style)
{
    if (auto refusal = refusal_of(r.size, r.failure)) return std::move(*refusal);
    const Figures fig(style);
    const bool hole = search.side == Side::hole;
    const std::string es = hole ? "ES" : "es";
    const std::string ei = hole ? "EI" : "ei";
    SelectionTable t;
    t.columns = {text_column("class", "Klasa"),
                 figure_column("upper", es + " [µm]"),
                 figure_column("lower", ei + " [µm]"),
                 figure_column("IT", "Tolerancja [µm]"),
                 figure_column("margin_upper", "Zapas przy " + es + " [µm]"),
                 figure_column("margin_lower", "Zapas przy " + ei + " [µm]"),
                 text_column("match", "Zgodność")};

    if (r.classes.empty())
        add(t, StatusKind::none, r.why_none);
    else if (const ClassCandidate* exact = r.exact())
        add(t, StatusKind::found,
            "Dokładnie: " + exact->key.text() + "; razem klas wewnątrz: " + count_shown(r.found, r.classes.size()) + ".");
    else
        add(t, StatusKind::found,
            "Żadna klasa nie jest dokładnie taka; wewnątrz: " + count_shown(r.found, r.classes.size()) + ".");
    for (const ClassCandidate& c : r.classes) {
        TableRow row;
        row.cells = {word(c.key.text()),          fig.deviation(c.upper),  fig.deviation(c.lower),
                     fig.um(c.tolerance()),        fig.um(c.margin_upper),  fig.um(c.margin_lower),
                     word(c.exact ? "dokładnie" : "wewnątrz")};
        row.query = {search.size_text, c.key};
        t.rows.push_back(std::move(row));
        for (const Note& n : c.notes) add(t, StatusKind::note, n.text);
    }
    for (const std::string& remark : r.remarks) add(t, StatusKind::remark, remark);
    return t;
}

SelectionTable selection_table(const SizeCheck& check, const SizeCheckResult& r, const TableStyle& style)
{
    if (const std::vector<Outcome> why = outcomes(r.answer); !why.empty()) return refused(why);
    const SideAnswer& side = r.answer.first_side();
    const Figures fig(style);
    SelectionTable t;
    t.columns = {figure_column("value", "Wymiar [mm]"), text_column("verdict", "Ocena"),
                 figure_column("to_upper", "Do górnej [µm]"), figure_column("to_lower", "Do dolnej [µm]"),
                 figure_column("share", "Wykorzystanie [%]")};
    std::size_t outside = 0;
    for (const SizeVerdict& v : r.checks) {
        TableRow row;
        row.cells = {fig.mm(v.value), word(verdict_text(v)), fig.um(v.to_upper), fig.um(v.to_lower),
                     fig.percent(v.share)};
        row.mark = v.verdict == Verdict::inside ? RowMark::none : RowMark::outside;
        outside += row.mark == RowMark::outside ? 1 : 0;
        row.query = {check.size_text, check.key};
        t.rows.push_back(std::move(row));
    }
    add(t, StatusKind::limits,
        std::string(side.side_word()) + " " + check.key.text() + ": od " + fig.mm_text(side.limits.smallest) +
            " do " + fig.mm_text(side.limits.largest) + " mm.");
    if (!r.checks.empty()) add(t, StatusKind::tally, tally(outside, r.checks.size()));
    for (const Note& n : r.answer.notes) add(t, StatusKind::note, n.text);
    return t;
}

SelectionTable selection_table(const FitCheck& check, const FitCheckResult& r, const TableStyle& style)
{
    if (const std::vector<Outcome> why = outcomes(r.answer); !why.empty()) return refused(why);
    const Figures fig(style);
    SelectionTable t;
    t.columns = {figure_column("hole", "Otwór [mm]"),          text_column("hole_verdict", "Wynik otworu"),
                 figure_column("shaft", "Wałek [mm]"),         text_column("shaft_verdict", "Wynik wałka"),
                 figure_column("clearance", "Luz/wcisk [µm]"), text_column("clearance_in_fit", "W granicach pasowania")};
    const auto value = [](const std::optional<SizeVerdict>& v) { return v ? std::optional(v->value) : std::nullopt; };
    const auto verdict = [](const std::optional<SizeVerdict>& v) { return word(v ? verdict_text(*v) : ""); };
    std::size_t given = 0;
    std::size_t outside = 0;
    for (const PairVerdict& v : r.checks) {
        TableRow row;
        row.cells = {fig.mm(value(v.hole)),   verdict(v.hole), fig.mm(value(v.shaft)), verdict(v.shaft),
                     fig.um(v.clearance),
                     word(!v.clearance_in_fit ? "" : *v.clearance_in_fit ? "tak" : "nie")};
        for (const auto* part : {&v.hole, &v.shaft})
            if (*part) {
                ++given;
                if ((*part)->verdict != Verdict::inside) {
                    ++outside;
                    row.mark = RowMark::outside;
                }
            }
        row.query = {check.size_text, check.fit};
        t.rows.push_back(std::move(row));
    }
    const SideAnswer& hole = *r.answer.hole;
    const SideAnswer& shaft = *r.answer.shaft;
    add(t, StatusKind::limits,
        "Pasowanie " + r.answer.name + ": otwór od " + fig.mm_text(hole.limits.smallest) + " do " +
            fig.mm_text(hole.limits.largest) + " mm, wałek od " + fig.mm_text(shaft.limits.smallest) + " do " +
            fig.mm_text(shaft.limits.largest) + " mm; luz od " + fig.um_text(r.answer.clearances->Lmin) + " do " +
            fig.um_text(r.answer.clearances->Lmax) + " µm (ujemny luz to wcisk).");
    if (given > 0) add(t, StatusKind::tally, tally(outside, given));
    for (const Note& n : r.answer.notes) add(t, StatusKind::note, n.text);
    return t;
}

} // namespace galvora
