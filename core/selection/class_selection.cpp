#include "selection/class_selection.h"

#include "files/run_error.h"
#include "iso/tolerance_letters.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace galvora {

namespace {

constexpr Nanometres kOpen = std::numeric_limits<Nanometres>::max();

Nanometres least_margin(const ClassCandidate& c)
{
    return std::min(c.margin_upper ? to_nanometres(*c.margin_upper) : kOpen,
                    c.margin_lower ? to_nanometres(*c.margin_lower) : kOpen);
}

} // namespace

void set_wanted_limits(ClassSearch& search, double nominal, std::optional<double> largest,
                       std::optional<double> smallest)
{
    // Whole nanometres, so that 25.021 − 25 is 0.021 and an exact match stays exact.
    const auto deviation = [nominal](double limit) {
        return static_cast<double>(to_nanometres(limit) - to_nanometres(nominal)) / 1e6;
    };
    search.upper = largest ? std::optional(deviation(*largest)) : std::nullopt;
    search.lower = smallest ? std::optional(deviation(*smallest)) : std::nullopt;
}

bool class_ranks_before(const ClassCandidate& a, const ClassCandidate& b)
{
    const auto key = [](const ClassCandidate& c) {
        return std::tuple(c.exact, to_nanometres(c.tolerance()), least_margin(c));
    };
    if (key(a) != key(b)) return key(a) > key(b);
    const auto order = [](const ClassCandidate& c) {
        const auto& list = c.key.side == Side::hole ? kHoleLetterList : kShaftLetterList;
        return std::tuple(std::find(list.begin(), list.end(), c.key.letter.view()) - list.begin(), c.key.grade);
    };
    return order(a) < order(b);
}

ClassSelection select_classes(const DataFiles& files, const ClassSearch& s)
{
    ClassSelection r;
    r.size = read_size(s.size_text);
    if (!r.size.accepted()) return r;
    ClassTable table;
    try {
        table = read_class_table(files, r.size);
    } catch (const RunError& e) {
        r.failure = e.outcome();
        return r;
    }
    // An open end is unlimited.
    const Nanometres upper = s.upper ? to_nanometres(*s.upper) : kOpen;
    const Nanometres lower = s.lower ? to_nanometres(*s.lower) : std::numeric_limits<Nanometres>::min();
    if (lower > upper) {
        r.why_none = "Wymagana odchyłka dolna jest większa od górnej.";
        return r;
    }
    std::vector<const Note*> left_out;
    for (const TableClass& c : table.of(s.side)) {
        if (c.upper_nm > upper || c.lower_nm < lower) continue;
        if (c.key.grade < s.grades.first || c.key.grade > s.grades.last) continue;
        if (!s.include_rare && is_rarely_used_letter(c.key.letter.view())) continue;
        if (c.excluded() && !s.include_excluded) {
            for (const Note& n : c.notes) left_out.push_back(&n);
            continue;
        }
        ClassCandidate k;
        k.key = c.key;
        k.upper = c.upper;
        k.lower = c.lower;
        if (s.upper) k.margin_upper = static_cast<double>(upper - c.upper_nm) / 1e6;
        if (s.lower) k.margin_lower = static_cast<double>(c.lower_nm - lower) / 1e6;
        k.exact = s.upper && s.lower && c.upper_nm == upper && c.lower_nm == lower;
        k.notes = c.notes;
        r.classes.push_back(std::move(k));
    }
    std::sort(r.classes.begin(), r.classes.end(), class_ranks_before);
    r.found = r.classes.size();
    if (s.limit > 0 && s.limit < r.classes.size()) r.classes.resize(s.limit);
    if (const std::string remark = left_out_remark(left_out); !remark.empty()) r.remarks.push_back(remark);
    if (r.classes.empty())
        r.why_none = std::string("Żadna klasa ") + (s.side == Side::hole ? "otworu" : "wałka") +
                     " nie mieści się przy tym wymiarze w wymaganych odchyłkach.";
    return r;
}

} // namespace galvora
