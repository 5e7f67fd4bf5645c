#include "answers.h"

#include "number_text.h"
#include "run_error.h"
#include "size_ranges.h"

namespace galvora {

namespace {

SideAnswer answer_side(const std::filesystem::path& file, const SizeAnswer& size, Side side, const Letter& letter,
                       std::uint8_t grade)
{
    SideAnswer a;
    a.side = side;
    a.letter = letter;
    a.grade = grade;
    const ToleranceLookup found = find_tolerance(file, size.range_no, letter, grade, side);
    a.no_value = found.no_value;
    if (found.found()) {
        a.upper = found.upper;
        a.lower = found.lower;
        a.limits = size_limits(size.nominal, found.upper, found.lower);
    }
    return a;
}

FitAnswer answer_fit_parts(const std::filesystem::path& file, std::string_view size_text, const Letter& letter_o,
                           std::uint8_t grade_o, const Letter& letter_w, std::uint8_t grade_w)
{
    FitAnswer a;
    a.size = read_size(size_text);
    a.hole.letter = letter_o;
    a.hole.grade = grade_o;
    a.shaft.side = Side::shaft;
    a.shaft.letter = letter_w;
    a.shaft.grade = grade_w;
    if (!a.size.accepted()) return a;
    try {
        a.hole = answer_side(file, a.size, Side::hole, letter_o, grade_o);
        a.shaft_looked_up = true;
        a.shaft = answer_side(file, a.size, Side::shaft, letter_w, grade_w);
    } catch (const RunError& e) {
        a.failure = e.what();
        return a;
    }
    if (a.hole.found() && a.shaft.found())
        a.clearances = compute_clearances(a.hole.upper, a.hole.lower, a.shaft.upper, a.shaft.lower);
    return a;
}

Letter letter_of(const ClassChoice& c) { return Letter::from(c.letter); }
std::uint8_t grade_of(const ClassChoice& c) { return whole_number_8bit(c.grade); }

} // namespace

SizeAnswer read_size(std::string_view text)
{
    SizeAnswer size;
    size.nominal = parse_dimension(text);
    if (size_accepted(size.nominal)) size.range_no = classify_range(size.nominal);
    return size;
}

ClassAnswer answer_class(const std::filesystem::path& tolerance_file, std::string_view size_text, Side side,
                         const ClassChoice& choice)
{
    ClassAnswer a;
    a.size = read_size(size_text);
    a.side.side = side;
    a.side.letter = letter_of(choice);
    a.side.grade = grade_of(choice);
    if (!a.size.accepted()) return a;
    try {
        a.side = answer_side(tolerance_file, a.size, side, a.side.letter, a.side.grade);
    } catch (const RunError& e) {
        a.failure = e.what();
    }
    return a;
}

FitAnswer answer_fit(const std::filesystem::path& tolerance_file, std::string_view size_text,
                     const ClassChoice& hole, const ClassChoice& shaft)
{
    return answer_fit_parts(tolerance_file, size_text, letter_of(hole), grade_of(hole), letter_of(shaft),
                            grade_of(shaft));
}

FitAnswer answer_normal_fit(const std::filesystem::path& tolerance_file, std::string_view size_text,
                            std::string_view designation, BasisChoice basis)
{
    const TDesignationParts p = split_designation(designation, basis);
    return answer_fit_parts(tolerance_file, size_text, p.letter_o, p.grade_o, p.letter_w, p.grade_w);
}

} // namespace galvora
