#include "selection/class_table.h"

#include "iso/class_restrictions.h"
#include "files/fits_file.h"
#include "files/record_reader.h"
#include "iso/tolerance_letters.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace galvora {

namespace {

template <std::size_t N>
int letter_index(const std::array<std::string_view, N>& list, std::string_view letter)
{
    const auto it = std::find(list.begin(), list.end(), letter);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::string side_title(const ClassKey& key)
{
    return std::string(key.side == Side::hole ? "Otwór " : "Wałek ") + key.text();
}

} // namespace

std::string left_out_remark(const std::vector<const Note*>& left_out)
{
    std::string sentences;
    for (const ClassRule& rule : kClassRules) {
        const bool broken = std::any_of(left_out.begin(), left_out.end(),
                                        [&](const Note* n) { return n->code == rule.code; });
        if (!broken) continue;
        sentences += (sentences.empty() ? "" : "; ") + class_rule_sentence(rule);
    }
    if (sentences.empty()) return {};
    return "Pominięto klasy, których ISO 286-1 nie stosuje przy tym wymiarze (" + sentences + ").";
}

Nanometres to_nanometres(double mm)
{
    // The parsers let no figure near this through; past it llround has no
    // value to give, and a difference of two would overflow.
    constexpr double kFarthest = 1e9;  // mm
    if (std::isnan(mm)) return 0;
    return std::llround(std::clamp(mm, -kFarthest, kFarthest) * 1e6);
}

const TableClass* ClassTable::find(const ClassKey& key) const
{
    for (const TableClass& c : of(key.side))
        if (c.key.letter == key.letter && c.key.grade == key.grade) return &c;
    return nullptr;
}

ClassTable read_class_table(const DataFiles& files, const SizeAnswer& size)
{
    // Which keys have had their first record, by side, letter and grade.
    std::array<std::array<std::array<bool, 19>, 28>, 2> seen{};
    ClassTable table;
    for (const TToleranceRec& rec : read_range_records(files, size.range_no)) {
        const Side side = rec.kind == kHoleKind ? Side::hole : Side::shaft;
        const int order = side == Side::hole ? letter_index(kHoleLetterList, rec.letter.view())
                                             : letter_index(kShaftLetterList, rec.letter.view());
        if (order < 0) continue;
        bool& taken = seen[static_cast<std::size_t>(side)][static_cast<std::size_t>(order)][rec.grade];
        if (taken) continue;
        taken = true;
        const ClassKey key{side, rec.letter, rec.grade};
        // The lookup's own judgement: undefined is no entry, damaged throws.
        const ToleranceLookup t = judge_lookup(files.tolerance_file, {rec.range_no, rec.letter, rec.grade, side}, rec);
        if (!t.found()) continue;
        TableClass c;
        c.key = key;
        c.upper = t.upper;
        c.lower = t.lower;
        c.upper_nm = to_nanometres(t.upper);
        c.lower_nm = to_nanometres(t.lower);
        c.letter_order = static_cast<std::uint8_t>(order);
        for (const ClassRule* rule : broken_class_rules(rec.letter.view(), rec.grade, size.nominal))
            c.notes.push_back({rule->code, side_title(key) + ": " + class_rule_sentence(*rule) + "."});
        (side == Side::hole ? table.holes : table.shafts).push_back(std::move(c));
    }
    for (auto* list : {&table.holes, &table.shafts})
        std::sort(list->begin(), list->end(), [](const TableClass& a, const TableClass& b) {
            return a.letter_order != b.letter_order ? a.letter_order < b.letter_order : a.key.grade < b.key.grade;
        });
    return table;
}

std::vector<CatalogueFit> read_catalogue(const DataFiles& files)
{
    std::vector<CatalogueFit> fits;
    for (const TFitRec& rec : read_fit_records(files)) {
        const BasisChoice basis = rec.basis == kHoleBasis ? BasisChoice::hole : BasisChoice::shaft;
        const Parsed<TDesignationParts> parts = split_designation(rec.designation.view(), basis);
        if (!parts.value || parts.value->grade_o == 0) continue;
        const ClassKey hole{Side::hole, parts.value->letter_o, parts.value->grade_o};
        const ClassKey shaft{Side::shaft, parts.value->letter_w, parts.value->grade_w};
        auto it = std::find_if(fits.begin(), fits.end(), [&](const CatalogueFit& f) {
            return f.hole.letter == hole.letter && f.hole.grade == hole.grade && f.shaft.letter == shaft.letter &&
                   f.shaft.grade == shaft.grade;
        });
        if (it == fits.end()) it = fits.insert(fits.end(), CatalogueFit{hole, shaft, {}});
        it->mark.listed = true;
        it->mark.preferred |= rec.preferred == 1;
        (basis == BasisChoice::hole ? it->mark.hole_basis : it->mark.shaft_basis) = true;
    }
    return fits;
}

} // namespace galvora
