// The requirement as typed: a range of micrometres, a grade window and one
// value of a window's box. What is taken is finite, in order and within the
// bounds; what is refused says why.
#include "fuzz_check.h"
#include "selection/requirement_text.h"

#include <cmath>
#include <string_view>

using namespace galvora;

namespace {

bool plausible(const std::optional<double>& um)
{
    return !um || (std::isfinite(*um) && std::fabs(*um) <= kLargestRequirementMicrometres);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const Parsed<MicrometreRange> range = parse_micrometre_range(text);
    FUZZ_CHECK(range.value.has_value() == range.error.empty());
    if (range.value) {
        FUZZ_CHECK(plausible(range.value->from) && plausible(range.value->to));
        FUZZ_CHECK(!range.value->from || !range.value->to || *range.value->from <= *range.value->to);
        FUZZ_CHECK(text.find("...") == std::string_view::npos);
    }

    const Parsed<GradeWindow> grades = parse_grade_window(text);
    FUZZ_CHECK(grades.value.has_value() == grades.error.empty());
    if (grades.value)
        FUZZ_CHECK(grades.value->first >= 1 && grades.value->first <= grades.value->last && grades.value->last <= 18);

    const Parsed<std::optional<double>> one = parse_micrometres(text);
    FUZZ_CHECK(one.value.has_value() == one.error.empty());
    if (one.value) FUZZ_CHECK(plausible(*one.value));
    return 0;
}
