/*
 * Finds the hole and shaft pairs whose whole clearance spread lies in a required interval at one
 * nominal size. select_fits reads the class table and the catalogue, forms pairs from one of them
 * and tests each in whole nanometres. Admitted pairs are ranked; when there are none, the nearest
 * misses are listed with a sentence saying why. Pairs and scores only point into data local to
 * select_fits, so full candidates are copied out last. Both orderings exist for light scores and
 * for finished candidates, and the two forms must agree.
 */
#include "fit_selection.h"

#include "class_restrictions.h"
#include "number_text.h"
#include "run_error.h"

#include <algorithm>
#include <limits>
#include <queue>
#include <tuple>

namespace galvora {

namespace {

// Stands for the margin at an end without a requirement: it never wins a minimum over a real
// margin and, not being negative, counts as no miss.
constexpr Nanometres kOpen = std::numeric_limits<Nanometres>::max();

std::string micrometres(Nanometres nm)
{
    return format_number(static_cast<double>(nm) / 1e6, {NumberStyle::Unit::micrometre});
}

// The requirement in nanometres; an open end is unlimited.
struct Bounds {
    // The extreme defaults let admits compare both ends without asking the flags.
    Nanometres min = std::numeric_limits<Nanometres>::min();
    Nanometres max = std::numeric_limits<Nanometres>::max();
    bool has_min = false;
    bool has_max = false;

    bool admits(Nanometres lmin, Nanometres lmax) const { return lmin >= min && lmax <= max; }
    // Sum of what sticks out at both ends. With 10000 to 30000 required, a spread of 4000 to 35000
    // misses by 6000 + 5000 = 11000.
    Nanometres total_miss(Nanometres lmin, Nanometres lmax) const
    {
        return (has_min && lmin < min ? min - lmin : 0) + (has_max && lmax > max ? lmax - max : 0);
    }
};

Bounds bounds_of(const FitSearch& s)
{
    Bounds b;
    // b.max is read before the assignment, so the upper end stays open unless the next step sets
    // it.
    if (s.min_clearance) b = {to_nanometres(*s.min_clearance), b.max, true, false};
    if (s.max_clearance) {
        b.max = to_nanometres(*s.max_clearance);
        b.has_max = true;
    }
    return b;
}

bool grade_in(const GradeWindow& w, std::uint8_t grade)
{
    return grade >= w.first && grade <= w.last;
}

// The first matching entry wins, and null means the catalogue lacks the pair. The result points
// into `catalogue`, which must outlive it unchanged.
const CatalogueMark* mark_of(const std::vector<CatalogueFit>& catalogue, const ClassKey& hole, const ClassKey& shaft)
{
    // Grades first: they rule out nearly every entry without comparing letters.
    for (const CatalogueFit& f : catalogue)
        if (f.hole.grade == hole.grade && f.shaft.grade == shaft.grade && f.hole.letter == hole.letter &&
            f.shaft.letter == shaft.letter)
            return &f.mark;
    return nullptr;
}

// Clearances come from the deviations in mm, but margins from the nanometre limits, so the margins
// agree with the test that admitted the pair. A negative margin is a miss: a least clearance of
// 4000 against a required 10000 gives -0.006 mm.
FitCandidate candidate(const TableClass& h, const TableClass& s, const CatalogueMark* mark, const Bounds& b)
{
    FitCandidate c;
    c.hole = h.key;
    c.shaft = s.key;
    c.hole_tolerance = h.tolerance();
    c.shaft_tolerance = s.tolerance();
    c.clearances = compute_clearances(h.upper, h.lower, s.upper, s.lower);
    c.kind = fit_kind(c.clearances);
    if (mark) c.catalogue = *mark;
    const Nanometres lmin = h.lower_nm - s.upper_nm;
    const Nanometres lmax = h.upper_nm - s.lower_nm;
    if (b.has_min) c.margin_min = static_cast<double>(lmin - b.min) / 1e6;
    if (b.has_max) c.margin_max = static_cast<double>(b.max - lmax) / 1e6;
    c.notes = h.notes;
    c.notes.insert(c.notes.end(), s.notes.begin(), s.notes.end());
    return c;
}

// The classes of one side the search takes: the basic letter only where
// that side is the basis, the grade window, and what ISO leaves out at the
// size only when asked. Counts each class left out by a rule alone.
std::vector<const TableClass*> side_classes(const std::vector<TableClass>& classes, std::string_view basic_letter,
                                            const FitSearch& s, std::vector<const Note*>& left_out)
{
    std::vector<const TableClass*> out;
    for (const TableClass& c : classes) {
        // Case counts here: "H" picks the basic hole and "h" the basic shaft, while an empty
        // letter lets every class through.
        if (!basic_letter.empty() && c.key.letter.view() != basic_letter) continue;
        if (!grade_in(s.grades, c.key.grade)) continue;
        if (c.excluded() && !s.include_excluded) {
            // Reached only after the letter and grade tests, so classes outside the search cause
            // no remark.
            for (const Note& n : c.notes) left_out.push_back(&n);
            continue;
        }
        out.push_back(&c);
    }
    return out;
}

// Borrowed pointers. A null mark means either that the catalogue lacks the pair or that nobody has
// looked it up yet.
struct Pair {
    const TableClass* hole;
    const TableClass* shaft;
    const CatalogueMark* mark;
};

// The ranking's figures in ascending order of preference: preferred, then
// the larger tolerance sum, the larger least margin, the coarser hole.
auto rank_key(const RankFigures& f)
{
    // Tuples compare ascending, so figures where more is better are negated: sums 46000 and 34000
    // become -46000 and -34000, and the larger goes first.
    return std::tuple(!f.preferred, -f.tolerance_sum, -f.least_margin, -f.hole_tolerance);
}

// Misses of 3000 + 3000 and 6000 + 0 tie on the total; the first is nearer because its worst end
// is 3000.
auto nearer_key(const RankFigures& f)
{
    return std::tuple(f.total_miss, f.worst_miss, rank_key(f));
}

// rank_figures of the candidate the pair would make, without making it:
// a search ranks many pairs and builds only those it lists.
RankFigures pair_figures(const Pair& p, const Bounds& b)
{
    RankFigures f;
    f.preferred = p.mark && p.mark->preferred;
    f.hole_tolerance = p.hole->tolerance_nm();
    f.tolerance_sum = f.hole_tolerance + p.shaft->tolerance_nm();
    // Signed room at each end. A hole from 0 and a shaft up to -7000 leave 7000; against a
    // required 10000, lo is -3000 and the miss 3000.
    const Nanometres lo = b.has_min ? p.hole->lower_nm - p.shaft->upper_nm - b.min : kOpen;
    const Nanometres hi = b.has_max ? b.max - (p.hole->upper_nm - p.shaft->lower_nm) : kOpen;
    // With neither end required this is kOpen for every pair, so the margin does not separate
    // them.
    f.least_margin = std::min(lo, hi);
    const Nanometres miss_lo = lo < 0 ? -lo : 0;
    const Nanometres miss_hi = hi < 0 ? -hi : 0;
    f.total_miss = miss_lo + miss_hi;
    f.worst_miss = std::max(miss_lo, miss_hi);
    return f;
}

// The name is built once here, not at each comparison of a sort.
struct Scored {
    RankFigures figures;
    std::string name;
    const Pair* pair;
};

// Keeps the address of `p`, so `p` must be an element of a vector that is not resized while the
// score is in use.
Scored scored(const Pair& p, const Bounds& b)
{
    return {pair_figures(p, b), p.hole->key.text() + "/" + p.shaft->key.text(), &p};
}

// `pairs` were tried, the narrowest of them `narrowest` wide (nm).
std::string why_none(const Bounds& b, std::size_t pairs, Nanometres narrowest, bool interference)
{
    const std::string what = interference ? "wcisku" : "luzu";
    // The order of the tests matters: without pairs `narrowest` is still kOpen, and with min above
    // max the width below would be negative.
    if (pairs == 0) return "W wybranym zakresie nie ma przy tym wymiarze żadnego pasowania.";
    if (b.has_min && b.has_max && b.min > b.max) return "Najmniejszy wymagany luz jest większy od największego.";
    // The spread of a fit is the sum of its two tolerances. An interval 20000 wide cannot hold a
    // fit of 21000 + 13000 = 34000, wherever it lies.
    if (b.has_min && b.has_max && narrowest > b.max - b.min)
        return "Wymagany przedział " + what + " ma " + micrometres(b.max - b.min) +
               " µm, a najwęższe pasowania w wybranym zakresie mają rozrzut " + micrometres(narrowest) +
               " µm: żadne się w nim nie zmieści. Najbliższe podano z tym, o ile wychodzą poza wymaganie.";
    return "Żadne pasowanie w wybranym zakresie nie leży całym rozrzutem " + what +
           " w wymaganym przedziale. Najbliższe podano z tym, o ile wychodzą poza wymaganie.";
}

} // namespace

// The last tie-break of both orderings; scored() builds the same text, and the two must stay
// alike.
std::string FitCandidate::name() const
{
    return hole.text() + "/" + shaft.text();
}

// The figures of pair_figures, taken from a finished candidate. Margins in mm go back to whole
// nanometres, so both forms compare integers.
RankFigures rank_figures(const FitCandidate& c)
{
    RankFigures f;
    f.preferred = c.catalogue.preferred;
    f.hole_tolerance = to_nanometres(c.hole_tolerance);
    f.tolerance_sum = f.hole_tolerance + to_nanometres(c.shaft_tolerance);
    const Nanometres lo = c.margin_min ? to_nanometres(*c.margin_min) : kOpen;
    const Nanometres hi = c.margin_max ? to_nanometres(*c.margin_max) : kOpen;
    f.least_margin = std::min(lo, hi);
    const Nanometres miss_lo = to_nanometres(c.miss_min());
    const Nanometres miss_hi = to_nanometres(c.miss_max());
    f.total_miss = miss_lo + miss_hi;
    f.worst_miss = std::max(miss_lo, miss_hi);
    return f;
}

bool ranks_before(const FitCandidate& a, const FitCandidate& b)
{
    return std::tuple(rank_key(rank_figures(a)), a.name()) < std::tuple(rank_key(rank_figures(b)), b.name());
}

// The order of the nearest list, as the partial sort in select_fits applies it.
bool nearer_than(const FitCandidate& a, const FitCandidate& b)
{
    return std::tuple(nearer_key(rank_figures(a)), a.name()) < std::tuple(nearer_key(rank_figures(b)), b.name());
}

// Names only the limits that the chosen mode applies: the catalogue search does not use the grade
// window, and the ISO search does not use preferred_only.
std::string scope_text(const FitSearch& s)
{
    if (s.catalogue_only) {
        const char* basis = s.basis == SearchBasis::hole    ? "układ stałego otworu"
                            : s.basis == SearchBasis::shaft ? "układ stałego wałka"
                                                            : "oba układy";
        return std::string("katalog pasowań normalnych, ") + basis +
               (s.preferred_only ? ", tylko uprzywilejowane" : ", wszystkie");
    }
    const char* pairs = s.basis == SearchBasis::hole    ? "otwór podstawowy H z każdym wałkiem"
                        : s.basis == SearchBasis::shaft ? "wałek podstawowy h z każdym otworem"
                                                        : "każdy otwór z każdym wałkiem";
    return std::string(pairs) + ", IT" + std::to_string(s.grades.first) + "–IT" + std::to_string(s.grades.last);
}

// A RunError from either reader becomes a failure or a remark in the result instead of leaving
// this function. The result holds either `fits`, or `why_none` with `nearest`.
FitSelection select_fits(const DataFiles& files, const FitSearch& s)
{
    FitSelection r;
    r.size = read_size(s.size_text);
    // A largest clearance of exactly 0 already counts as asking for interference; an open upper
    // end does not.
    r.interference = s.max_clearance && to_nanometres(*s.max_clearance) <= 0;
    if (!r.size.accepted()) return r;

    ClassTable table;
    try {
        table = read_class_table(files.tolerance_file, r.size);
    } catch (const RunError& e) {
        r.failure = e.what();
        return r;
    }
    std::vector<CatalogueFit> catalogue;
    try {
        catalogue = read_catalogue(files.fits_file);
    } catch (const RunError& e) {
        // Without the catalogue a catalogue search has nothing to try, but an ISO search loses
        // only the marks: it goes on with an empty list.
        if (s.catalogue_only) {
            r.failure = e.what();
            return r;
        }
        r.remarks.push_back("Nie odczytano katalogu pasowań normalnych (" + std::string(e.what()) +
                            "), więc pasowania nie mają jego oznaczeń.");
    }

    const Bounds b = bounds_of(s);
    std::vector<const Note*> left_out;
    std::vector<Pair> pairs;  // the catalogue's; the ISO pairs are walked without being listed
    std::vector<const TableClass*> holes;
    std::vector<const TableClass*> shafts;
    if (s.catalogue_only) {
        for (const CatalogueFit& f : catalogue) {
            const bool basis = s.basis == SearchBasis::any || (s.basis == SearchBasis::hole && f.mark.hole_basis) ||
                               (s.basis == SearchBasis::shaft && f.mark.shaft_basis);
            if (!basis || (s.preferred_only && !f.mark.preferred)) continue;
            const TableClass* h = table.find(f.hole);
            const TableClass* w = table.find(f.shaft);
            // An entry with a class missing from the table is dropped and not counted in
            // pairs_tried.
            if (!h || !w) continue;
            if ((h->excluded() || w->excluded()) && !s.include_excluded) {
                for (const TableClass* c : {h, w})
                    for (const Note& n : c->notes) left_out.push_back(&n);
                continue;
            }
            pairs.push_back({h, w, &f.mark});
        }
    } else {
        holes = side_classes(table.holes, s.basis == SearchBasis::hole ? "H" : "", s, left_out);
        shafts = side_classes(table.shafts, s.basis == SearchBasis::shaft ? "h" : "", s, left_out);
    }
    if (const std::string remark = left_out_remark(left_out); !remark.empty()) r.remarks.push_back(remark);

    // The one loop over every pair: two subtractions and two comparisons
    // each, so that a quarter of a million pairs cost less than reading the file.
    std::vector<Pair> admitted;
    admitted.reserve(1024);
    // Feeds both kinds of search to one callback. ISO pairs arrive with a null mark, which the
    // callback or a later step must look up.
    const auto visit = [&](auto&& each) {
        if (s.catalogue_only) {
            for (const Pair& p : pairs) each(*p.hole, *p.shaft, p.mark);
            return;
        }
        for (const TableClass* h : holes)
            for (const TableClass* w : shafts) each(*h, *w, nullptr);
    };
    // No spread can satisfy a minimum above the maximum, so the scan is skipped and control falls
    // through to the explanation.
    const bool contradictory = b.has_min && b.has_max && b.min > b.max;
    // The one loop over every pair: two subtractions and two comparisons
    // each, so that a quarter of a million pairs cost little beside reading the file.
    if (!contradictory) {
        visit([&](const TableClass& h, const TableClass& w, const CatalogueMark* mark) {
            // Least clearance first, then largest: a hole 0 to 21000 with a shaft -20000 to -7000
            // gives 7000 and 41000.
            if (b.admits(h.lower_nm - w.upper_nm, h.upper_nm - w.lower_nm)) admitted.push_back({&h, &w, mark});
        });
    }
    r.pairs_tried = s.catalogue_only ? pairs.size() : holes.size() * shafts.size();
    // mark_of walks the catalogue, so it runs for admitted pairs only, and before scoring, because
    // a preferred mark changes the rank.
    for (Pair& p : admitted)
        if (!p.mark) p.mark = mark_of(catalogue, p.hole->key, p.shaft->key);

    const auto build = [&](const std::vector<Scored>& order, std::vector<FitCandidate>& out) {
        out.reserve(order.size());
        for (const Scored& sc : order) out.push_back(candidate(*sc.pair->hole, *sc.pair->shaft, sc.pair->mark, b));
    };
    if (!admitted.empty()) {
        std::vector<Scored> order;
        order.reserve(admitted.size());
        for (const Pair& p : admitted) order.push_back(scored(p, b));
        // Sorting moves the scores, not the pairs they point to. The tuples refer to temporaries
        // of rank_key, which live just until the comparison ends, so they must not be stored.
        std::sort(order.begin(), order.end(), [](const Scored& x, const Scored& y) {
            return std::forward_as_tuple(rank_key(x.figures), x.name) < std::forward_as_tuple(rank_key(y.figures), y.name);
        });
        build(order, r.fits);
        return r;
    }

    // None meets it. A first pass keeps the n smallest total misses (and
    // the narrowest fit, for saying why); a second takes every pair that
    // misses by no more than the n-th, to be ordered and cut to n. Nothing
    // the size of all pairs is built.
    std::priority_queue<Nanometres> smallest;
    Nanometres narrowest = kOpen;
    const std::size_t n = s.nearest_count;
    visit([&](const TableClass& h, const TableClass& w, const CatalogueMark*) {
        // Stands before the early return because why_none needs it even when no nearest fits are
        // asked for.
        narrowest = std::min(narrowest, h.tolerance_nm() + w.tolerance_nm());
        if (n == 0) return;
        const Nanometres miss = b.total_miss(h.lower_nm - w.upper_nm, h.upper_nm - w.lower_nm);
        // The top is the largest miss kept. With n = 2 and misses 9000, 4000, 6000, the last
        // replaces 9000 and the cut becomes 6000.
        if (smallest.size() < n) {
            smallest.push(miss);
        } else if (miss < smallest.top()) {
            smallest.pop();
            smallest.push(miss);
        }
    });
    r.why_none = why_none(b, r.pairs_tried, narrowest, r.interference);
    // The queue is empty when n is 0 or there are no pairs, and top() must not be called then.
    if (smallest.empty() || contradictory) return r;
    const Nanometres cut = smallest.top();
    std::vector<Pair> close;
    visit([&](const TableClass& h, const TableClass& w, const CatalogueMark* mark) {
        // Ties with the n-th miss are all taken, so `close` can exceed n; the full ordering then
        // decides which stay.
        if (b.total_miss(h.lower_nm - w.upper_nm, h.upper_nm - w.lower_nm) <= cut)
            close.push_back({&h, &w, mark ? mark : mark_of(catalogue, h.key, w.key)});
    });
    std::vector<Scored> order;
    order.reserve(close.size());
    for (const Pair& p : close) order.push_back(scored(p, b));
    const std::size_t listed = std::min(n, order.size());
    // Only the first `listed` scores end up in order; the rest are cut off by the resize.
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(listed), order.end(),
                      [](const Scored& x, const Scored& y) {
                          return std::forward_as_tuple(nearer_key(x.figures), x.name) < std::forward_as_tuple(nearer_key(y.figures), y.name);
                      });
    order.resize(listed);
    build(order, r.nearest);
    return r;
}

} // namespace galvora
