#include "selection/fit_selection.h"

#include "iso/tolerance_letters.h"

#include "iso/class_restrictions.h"
#include "text/number_text.h"
#include "files/run_error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <tuple>

namespace galvora {

namespace {

constexpr Nanometres kOpen = std::numeric_limits<Nanometres>::max();

std::string micrometres(Nanometres nm)
{
    return format_number(static_cast<double>(nm) / 1e6, {NumberStyle::Unit::micrometre});
}

// The requirement in nanometres; an open end is unlimited.
struct Bounds {
    Nanometres min = std::numeric_limits<Nanometres>::min();
    Nanometres max = std::numeric_limits<Nanometres>::max();
    bool has_min = false;
    bool has_max = false;

    bool admits(Nanometres lmin, Nanometres lmax) const { return lmin >= min && lmax <= max; }
    Nanometres total_miss(Nanometres lmin, Nanometres lmax) const
    {
        return (has_min && lmin < min ? min - lmin : 0) + (has_max && lmax > max ? lmax - max : 0);
    }
};

Bounds bounds_of(const FitSearch& s)
{
    Bounds b;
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

const CatalogueMark* mark_of(const std::vector<CatalogueFit>& catalogue, const ClassKey& hole, const ClassKey& shaft)
{
    // Grades first: they rule out nearly every entry without comparing letters.
    for (const CatalogueFit& f : catalogue)
        if (f.hole.grade == hole.grade && f.shaft.grade == shaft.grade && f.hole.letter == hole.letter &&
            f.shaft.letter == shaft.letter)
            return &f.mark;
    return nullptr;
}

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
        if (!basic_letter.empty() && c.key.letter.view() != basic_letter) continue;
        if (!grade_in(s.grades, c.key.grade)) continue;
        if (!s.include_rare && is_rarely_used_letter(c.key.letter.view())) continue;
        if (c.excluded() && !s.include_excluded) {
            for (const Note& n : c.notes) left_out.push_back(&n);
            continue;
        }
        out.push_back(&c);
    }
    return out;
}

struct Pair {
    const TableClass* hole;
    const TableClass* shaft;
    const CatalogueMark* mark;
};

// The ranking's figures in ascending order of preference: preferred, then
// customary grades (the hole equal to the shaft or one grade coarser), the
// larger tolerance sum, the larger least margin, the coarser hole.
std::array<Nanometres, 5> rank_key(const RankFigures& f)
{
    return {f.preferred ? 0 : 1, f.customary_grades ? 0 : 1, -f.tolerance_sum, -f.least_margin, -f.hole_tolerance};
}

bool customary_grades(std::uint8_t hole, std::uint8_t shaft)
{
    return hole == shaft || hole == shaft + 1;
}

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
    f.customary_grades = customary_grades(p.hole->key.grade, p.shaft->key.grade);
    f.hole_tolerance = p.hole->tolerance_nm();
    f.tolerance_sum = f.hole_tolerance + p.shaft->tolerance_nm();
    const Nanometres lo = b.has_min ? p.hole->lower_nm - p.shaft->upper_nm - b.min : kOpen;
    const Nanometres hi = b.has_max ? b.max - (p.hole->upper_nm - p.shaft->lower_nm) : kOpen;
    f.least_margin = std::min(lo, hi);
    const Nanometres miss_lo = lo < 0 ? -lo : 0;
    const Nanometres miss_hi = hi < 0 ? -hi : 0;
    f.total_miss = miss_lo + miss_hi;
    f.worst_miss = std::max(miss_lo, miss_hi);
    return f;
}

// A class's designation as one number in the order of its text: the
// characters big-endian, zero-padded, so that a prefix sorts first ("H1"
// before "H10") as it does in text. A letter has at most 2 characters and
// a grade at most 3 digits. Since "/" sorts before every letter and digit,
// (hole code, shaft code) orders fits as their names "H7/g6" do.
std::uint64_t name_code(const ClassKey& key)
{
    char text[8] = {};
    const std::string_view letter = key.letter.view();
    std::size_t n = letter.copy(text, 2);
    const auto [end, error] = std::to_chars(text + n, text + 5, key.grade);
    (void)error;  // 3 digits always fit
    n = static_cast<std::size_t>(end - text);
    std::uint64_t code = 0;
    for (std::size_t i = 0; i < 8; ++i) code = code << 8 | static_cast<unsigned char>(text[i]);
    return code;
}

// A pair as the ranking reads it: rank_key and the misses worked out once,
// then the name codes; no string and no heap. A search may rank
// thousands; the fat FitCandidate, with clearances and notes, is made only
// for the rows it returns.
struct Scored {
    std::array<Nanometres, 5> rank{};
    Nanometres total_miss = 0;
    Nanometres worst_miss = 0;
    std::uint64_t hole_name = 0;
    std::uint64_t shaft_name = 0;
    Pair pair;
};

Scored scored(const Pair& p, const Bounds& b)
{
    const RankFigures f = pair_figures(p, b);
    return {rank_key(f), f.total_miss, f.worst_miss, name_code(p.hole->key), name_code(p.shaft->key), p};
}

// As ranks_before orders the candidates these pairs make; written out, as
// the sort of thousands of pairs is where a search spends its time.
bool ranked_before(const Scored& x, const Scored& y)
{
    for (std::size_t i = 0; i < x.rank.size(); ++i)
        if (x.rank[i] != y.rank[i]) return x.rank[i] < y.rank[i];
    if (x.hole_name != y.hole_name) return x.hole_name < y.hole_name;
    return x.shaft_name < y.shaft_name;
}

// As nearer_than orders them.
bool nearer(const Scored& x, const Scored& y)
{
    if (x.total_miss != y.total_miss) return x.total_miss < y.total_miss;
    if (x.worst_miss != y.worst_miss) return x.worst_miss < y.worst_miss;
    return ranked_before(x, y);
}

// A class's deviations in nanometres, as the loop over every pair reads them.
struct Zone {
    Nanometres upper = 0;
    Nanometres lower = 0;
};

std::vector<Zone> zones_of(const std::vector<const TableClass*>& classes)
{
    std::vector<Zone> zones;
    zones.reserve(classes.size());
    for (const TableClass* c : classes) zones.push_back({c->upper_nm, c->lower_nm});
    return zones;
}

// Which classes of a side some catalogue fit names, by their place in the
// side's list: a pair is looked for in the catalogue only when both are.
std::vector<bool> named_in(const std::vector<CatalogueFit>& catalogue, const std::vector<const TableClass*>& classes,
                           Side side)
{
    std::vector<std::uint64_t> codes;
    codes.reserve(catalogue.size());
    for (const CatalogueFit& f : catalogue) codes.push_back(name_code(side == Side::hole ? f.hole : f.shaft));
    std::sort(codes.begin(), codes.end());
    std::vector<bool> named(classes.size(), false);
    for (std::size_t i = 0; i < classes.size(); ++i)
        named[i] = std::binary_search(codes.begin(), codes.end(), name_code(classes[i]->key));
    return named;
}

// The pairs a search tries: the catalogue's fits of the scope, listed; or
// every hole with every shaft of the scope, walked over the classes'
// deviations side by side in memory without being listed, a pair looked
// for in the catalogue only when both of its classes are named there.
class PairSet {
public:
    PairSet(const FitSearch& s, const std::vector<CatalogueFit>& catalogue) : s_(s), catalogue_(catalogue) {}

    std::size_t size() const { return s_.catalogue_only ? listed_.size() : holes_.size() * shafts_.size(); }

    /// Calls each(hole index, shaft index, lmin, lmax) for every pair; at()
    /// gives the pair itself, mark included, for the indices.
    template <typename Each>
    void visit(Each&& each) const
    {
        if (s_.catalogue_only) {
            for (std::size_t k = 0; k < listed_.size(); ++k) {
                const Pair& p = listed_[k];
                each(k, std::size_t{0}, p.hole->lower_nm - p.shaft->upper_nm, p.hole->upper_nm - p.shaft->lower_nm);
            }
            return;
        }
        for (std::size_t i = 0; i < hole_zones_.size(); ++i) {
            const Zone h = hole_zones_[i];
            for (std::size_t j = 0; j < shaft_zones_.size(); ++j)
                each(i, j, h.lower - shaft_zones_[j].upper, h.upper - shaft_zones_[j].lower);
        }
    }

    Pair at(std::size_t i, std::size_t j) const
    {
        if (s_.catalogue_only) return listed_[i];
        const TableClass& h = *holes_[i];
        const TableClass& w = *shafts_[j];
        return {&h, &w, hole_named_[i] && shaft_named_[j] ? mark_of(catalogue_, h.key, w.key) : nullptr};
    }

    /// The smallest sum of the two tolerances over the pairs, nm; kOpen for none.
    Nanometres narrowest() const
    {
        Nanometres narrowest = kOpen;
        if (s_.catalogue_only) {
            for (const Pair& p : listed_) narrowest = std::min(narrowest, p.hole->tolerance_nm() + p.shaft->tolerance_nm());
        } else if (!holes_.empty() && !shafts_.empty()) {
            // Over every pair of two lists, the narrowest is the narrowest of each.
            const auto least = [](const std::vector<const TableClass*>& side) {
                Nanometres t = kOpen;
                for (const TableClass* c : side) t = std::min(t, c->tolerance_nm());
                return t;
            };
            narrowest = least(holes_) + least(shafts_);
        }
        return narrowest;
    }

private:
    friend PairSet gather(const ClassTable&, const std::vector<CatalogueFit>&, const FitSearch&,
                          std::vector<const Note*>&);

    const FitSearch& s_;
    const std::vector<CatalogueFit>& catalogue_;
    std::vector<Pair> listed_;  // the catalogue's
    std::vector<const TableClass*> holes_;
    std::vector<const TableClass*> shafts_;
    std::vector<Zone> hole_zones_;
    std::vector<Zone> shaft_zones_;
    std::vector<bool> hole_named_;
    std::vector<bool> shaft_named_;
};

// Gather: the pairs of the search's scope at the size, and in `left_out`
// the notes of the classes ISO leaves out there, unless asked for.
PairSet gather(const ClassTable& table, const std::vector<CatalogueFit>& catalogue, const FitSearch& s,
               std::vector<const Note*>& left_out)
{
    PairSet set(s, catalogue);
    if (s.catalogue_only) {
        for (const CatalogueFit& f : catalogue) {
            const bool basis = s.basis == SearchBasis::any || (s.basis == SearchBasis::hole && f.mark.hole_basis) ||
                               (s.basis == SearchBasis::shaft && f.mark.shaft_basis);
            if (!basis || (s.preferred_only && !f.mark.preferred)) continue;
            const TableClass* h = table.find(f.hole);
            const TableClass* w = table.find(f.shaft);
            if (!h || !w) continue;
            if (!s.include_rare &&
                (is_rarely_used_letter(h->key.letter.view()) || is_rarely_used_letter(w->key.letter.view())))
                continue;
            if ((h->excluded() || w->excluded()) && !s.include_excluded) {
                for (const TableClass* c : {h, w})
                    for (const Note& n : c->notes) left_out.push_back(&n);
                continue;
            }
            set.listed_.push_back({h, w, &f.mark});
        }
        return set;
    }
    set.holes_ = side_classes(table.holes, s.basis == SearchBasis::hole ? "H" : "", s, left_out);
    set.shafts_ = side_classes(table.shafts, s.basis == SearchBasis::shaft ? "h" : "", s, left_out);
    set.hole_zones_ = zones_of(set.holes_);
    set.shaft_zones_ = zones_of(set.shafts_);
    set.hole_named_ = named_in(catalogue, set.holes_, Side::hole);
    set.shaft_named_ = named_in(catalogue, set.shafts_, Side::shaft);
    return set;
}

// Admit and rank: the one loop over every pair, two subtractions and two
// comparisons each, so that a quarter of a million pairs cost little beside
// reading the file. What it admits is scored at once, one compact record
// each, and the records are sorted in the engineer's order.
std::vector<Scored> admit_and_rank(const PairSet& pairs, const Bounds& b)
{
    std::vector<Scored> order;
    pairs.visit([&](std::size_t i, std::size_t j, Nanometres lmin, Nanometres lmax) {
        if (b.admits(lmin, lmax)) order.push_back(scored(pairs.at(i, j), b));
    });
    std::sort(order.begin(), order.end(), ranked_before);
    return order;
}

// Nearest, when none is admitted: one more pass keeps the n nearest as a
// heap, the farthest on top. A pair is scored only when its total miss is
// no larger than the farthest kept one's, so nearly every pair costs its
// miss alone.
std::vector<Scored> nearest(const PairSet& pairs, const Bounds& b, std::size_t n)
{
    std::vector<Scored> order;
    Nanometres farthest = kOpen;  // the total miss of the farthest kept, once n are kept
    const auto consider = [&](std::size_t i, std::size_t j) {
        const Scored sc = scored(pairs.at(i, j), b);
        if (order.size() < n) {
            order.push_back(sc);
            std::push_heap(order.begin(), order.end(), nearer);
        } else if (nearer(sc, order.front())) {
            std::pop_heap(order.begin(), order.end(), nearer);
            order.back() = sc;
            std::push_heap(order.begin(), order.end(), nearer);
        }
        if (order.size() == n) farthest = order.front().total_miss;
    };
    pairs.visit([&](std::size_t i, std::size_t j, Nanometres lmin, Nanometres lmax) {
        if (b.total_miss(lmin, lmax) <= farthest) consider(i, j);
    });
    std::sort_heap(order.begin(), order.end(), nearer);
    return order;
}

// `pairs` were tried, the narrowest of them `narrowest` wide (nm).
std::string why_none(const Bounds& b, std::size_t pairs, Nanometres narrowest, bool interference)
{
    const std::string what = interference ? "wcisku" : "luzu";
    if (pairs == 0) return "W wybranym zakresie nie ma przy tym wymiarze żadnego pasowania.";
    if (b.has_min && b.has_max && b.min > b.max) return "Najmniejszy wymagany luz jest większy od największego.";
    if (b.has_min && b.has_max && narrowest > b.max - b.min)
        return "Wymagany przedział " + what + " ma " + micrometres(b.max - b.min) +
               " µm, a najwęższe pasowania w wybranym zakresie mają rozrzut " + micrometres(narrowest) +
               " µm: żadne się w nim nie zmieści. Najbliższe podano z tym, o ile wychodzą poza wymaganie.";
    return "Żadne pasowanie w wybranym zakresie nie leży całym rozrzutem " + what +
           " w wymaganym przedziale. Najbliższe podano z tym, o ile wychodzą poza wymaganie.";
}

} // namespace

std::string FitCandidate::name() const
{
    return hole.text() + "/" + shaft.text();
}

RankFigures rank_figures(const FitCandidate& c)
{
    RankFigures f;
    f.preferred = c.catalogue.preferred;
    f.customary_grades = customary_grades(c.hole.grade, c.shaft.grade);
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

bool nearer_than(const FitCandidate& a, const FitCandidate& b)
{
    return std::tuple(nearer_key(rank_figures(a)), a.name()) < std::tuple(nearer_key(rank_figures(b)), b.name());
}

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

FitSelection select_fits(const DataFiles& files, const FitSearch& s)
{
    FitSelection r;
    r.size = read_size(s.size_text);
    r.interference = s.max_clearance && to_nanometres(*s.max_clearance) <= 0;
    if (!r.size.accepted()) return r;

    ClassTable table;
    try {
        table = read_class_table(files, r.size);
    } catch (const RunError& e) {
        r.failure = e.outcome();
        return r;
    }
    std::vector<CatalogueFit> catalogue;
    try {
        catalogue = read_catalogue(files);
    } catch (const RunError& e) {
        if (s.catalogue_only) {
            r.failure = e.outcome();
            return r;
        }
        r.remarks.push_back("Nie odczytano katalogu pasowań normalnych (" + std::string(e.what()) +
                            "), więc pasowania nie mają jego oznaczeń.");
    }

    std::vector<const Note*> left_out;
    const PairSet pairs = gather(table, catalogue, s, left_out);
    if (const std::string remark = left_out_remark(left_out); !remark.empty()) r.remarks.push_back(remark);
    r.pairs_tried = pairs.size();

    const Bounds b = bounds_of(s);
    const auto build = [&](const std::vector<Scored>& ranked, std::vector<FitCandidate>& out) {
        out.reserve(ranked.size());
        for (const Scored& sc : ranked) out.push_back(candidate(*sc.pair.hole, *sc.pair.shaft, sc.pair.mark, b));
    };
    const bool contradictory = b.has_min && b.has_max && b.min > b.max;
    if (!contradictory) {
        const std::vector<Scored> ranked = admit_and_rank(pairs, b);
        if (!ranked.empty()) {
            // Only the fits listed are made: a search over every pair may
            // admit tens of thousands.
            r.found = ranked.size();
            const std::size_t listed = s.limit > 0 ? std::min(s.limit, ranked.size()) : ranked.size();
            build({ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(listed)}, r.fits);
            return r;
        }
    }
    r.why_none = why_none(b, r.pairs_tried, pairs.narrowest(), r.interference);
    if (contradictory || s.nearest_count == 0 || r.pairs_tried == 0) return r;
    build(nearest(pairs, b, s.nearest_count), r.nearest);
    return r;
}

} // namespace galvora
