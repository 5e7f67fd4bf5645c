// The tolerance file: any content, looked up by find_tolerance and
// find_basis_tolerance with a key taken from the input.
#include "fits_file.h"
#include "fuzz_check.h"
#include "fuzz_temp_file.h"
#include "run_error.h"
#include "tolerance_file.h"

#include <cmath>

using namespace galvora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4) return 0;
    // The first bytes choose the key; the rest is the file.
    TWorkValues work;
    work.range_no = data[0];
    work.grade = data[1];
    const char letter[2] = {static_cast<char>(data[2]), static_cast<char>(data[3])};
    work.letter = Letter::from(std::string_view(letter, 1 + (data[0] & 1)));
    work.nominal = 25.0;
    const auto& file = fuzz_file("galvora-fuzz-tolerance");
    write_fuzz_file(file, data + 4, size - 4);

    try {
        // The lookup agrees with the first record of the key, whatever the file holds.
        const auto rec = find_tolerance_record(file, work.range_no, work.letter, work.grade);
        find_tolerance(work, file);
        const bool usable = rec && std::isfinite(rec->upper) && std::isfinite(rec->lower) && rec->upper <= 90.0 &&
                            rec->lower <= 90.0;
        FUZZ_CHECK(work.found == usable);
        if (work.found && rec->kind == kHoleKind) FUZZ_CHECK(work.ES == rec->upper && work.EI == rec->lower);
        if (work.found && rec->kind != kHoleKind) FUZZ_CHECK(work.es == rec->upper && work.ei == rec->lower);
    } catch (const RunError&) {
        FUZZ_CHECK(work.found == 0);
    }
    for (std::uint8_t kind : {kShaftKind, kHoleKind}) {
        try {
            const BasisTolerance t = find_basis_tolerance(file, work.range_no, work.letter, work.grade, kind);
            if (t.found) FUZZ_CHECK(std::isfinite(t.upper) && std::isfinite(t.lower) && t.upper <= 90.0 && t.lower <= 90.0);
        } catch (const RunError&) {
        }
    }
    return 0;
}
