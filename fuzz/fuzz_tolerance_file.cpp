// The tolerance file: any content, looked up by find_tolerance for both
// sides with a key taken from the input.
#include "fuzz_check.h"
#include "fuzz_temp_file.h"
#include "files/run_error.h"
#include "files/tolerance_file.h"

#include <cmath>

using namespace galvora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4) return 0;
    // The first bytes choose the key; the rest is the file.
    const std::uint8_t range_no = data[0];
    const std::uint8_t grade = data[1];
    const char chars[2] = {static_cast<char>(data[2]), static_cast<char>(data[3])};
    const Letter letter = Letter::from(std::string_view(chars, 1 + (data[0] & 1)));
    const auto& file = fuzz_file("galvora-fuzz-tolerance");
    write_fuzz_file(file, data + 4, size - 4);

    for (const Side side : {Side::shaft, Side::hole}) {
        try {
            // The lookup agrees with the first record of the key and side, whatever the file holds.
            const auto rec = find_tolerance_record(file, range_no, letter, grade, side);
            FUZZ_CHECK(!rec || rec->kind == static_cast<std::uint8_t>(side));
            const ToleranceLookup t = find_tolerance(file, range_no, letter, grade, side);
            // A value is finite and below 90 mm on both sides; the rest is
            // the no-value mark or a damaged file, which throws.
            const bool usable = rec && std::isfinite(rec->upper) && std::isfinite(rec->lower) &&
                                std::fabs(rec->upper) < 90.0 && std::fabs(rec->lower) < 90.0;
            FUZZ_CHECK(t.found() == (usable && letter.length != 0 && grade != 0));
            if (t.found()) FUZZ_CHECK(t.upper == rec->upper && t.lower == rec->lower);
            if (!t.found()) FUZZ_CHECK(t.upper == 0.0 && t.lower == 0.0);
        } catch (const RunError&) {
            // Only a file that is not whole records, has none, or holds one
            // that cannot be a record or a value fails.
        }
    }
    return 0;
}
