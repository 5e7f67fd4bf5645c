// The typed size: parsing, the span test, the range and the display text.
#include "fuzz_check.h"
#include "text/number_text.h"
#include "iso/size_ranges.h"

#include <cmath>
#include <cstring>
#include <string_view>

using namespace galvora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double size_mm = parse_dimension(text);

    if (size_accepted(size_mm)) {
        // An accepted size lands in exactly one range, and that range holds it.
        const std::uint8_t range_no = classify_range(size_mm);
        FUZZ_CHECK(range_no >= 1 && range_no <= 41);
        const SizeRange& r = kSizeRanges[range_no - 1];
        FUZZ_CHECK(size_mm > r.above_mm && size_mm <= r.up_to_mm);
        int holding = 0;
        for (const SizeRange& each : kSizeRanges) holding += size_mm > each.above_mm && size_mm <= each.up_to_mm;
        FUZZ_CHECK(holding == 1);
        FUZZ_CHECK(is_mm_text(format_mm(size_mm)));
    } else {
        FUZZ_CHECK(!(size_mm > 0.0 && size_mm <= 3150.0));
    }

    // Any finite double, read straight from the input, formats to the same shape.
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        if (std::isfinite(value)) FUZZ_CHECK(is_mm_text(format_mm(value)));
    }
    (void)whole_number_8bit(text);
    return 0;
}
