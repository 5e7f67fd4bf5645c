// Measured values as pasted: a column of sizes, a pair HOLE:SHAFT and lines
// of pairs. Every value taken is a size a part can have, and judging it
// against limits gives figures that add up, in whole nanometres.
#include "fuzz_check.h"
#include "selection/class_table.h"
#include "selection/requirement_text.h"
#include "selection/size_check.h"

#include <cmath>
#include <string_view>

using namespace galvora;

namespace {

bool measured(const std::optional<double>& mm)
{
    return !mm || (std::isfinite(*mm) && *mm > 0 && *mm <= kLargestMeasuredSize);
}

// Against the limits of 25 H7: every figure is finite, and the distances
// to both limits add up to the tolerance.
void judge(double value)
{
    const SizeLimits limits{25.021, 25.0};
    const SizeVerdict v = judge_size(value, limits);
    FUZZ_CHECK(std::isfinite(v.to_upper) && std::isfinite(v.to_lower) && std::isfinite(v.share));
    FUZZ_CHECK(to_nanometres(v.to_upper) + to_nanometres(v.to_lower) == 21'000);
    FUZZ_CHECK((v.verdict == Verdict::inside) == (v.to_upper >= 0 && v.to_lower >= 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const Parsed<std::vector<double>> sizes = parse_measured_sizes(text);
    FUZZ_CHECK(sizes.value.has_value() == sizes.error.empty());
    if (sizes.value)
        for (const double v : *sizes.value) {
            FUZZ_CHECK(measured(v));
            judge(v);
        }

    const Parsed<MeasuredPair> pair = parse_measured_pair(text);
    FUZZ_CHECK(pair.value.has_value() == pair.error.empty());
    if (pair.value)
        FUZZ_CHECK((pair.value->hole || pair.value->shaft) && measured(pair.value->hole) && measured(pair.value->shaft));

    const Parsed<std::vector<MeasuredPair>> pairs = parse_measured_pairs(text);
    FUZZ_CHECK(pairs.value.has_value() == pairs.error.empty());
    if (pairs.value)
        for (const MeasuredPair& p : *pairs.value) {
            FUZZ_CHECK(measured(p.hole) && measured(p.shaft));
            if (p.hole) judge(*p.hole);
        }
    return 0;
}
