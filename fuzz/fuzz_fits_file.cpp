// The fits file and designations: any content, listed, searched and taken
// apart as the normal-fits page does.
#include "fits_file.h"
#include "fuzz_check.h"
#include "fuzz_temp_file.h"
#include "run_error.h"

#include <string_view>

using namespace galvora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The designation is taken apart whatever the file holds.
    const std::string_view text(reinterpret_cast<const char*>(data), size < 12 ? size : 12);
    for (BasisChoice basis : {BasisChoice::none, BasisChoice::hole, BasisChoice::shaft}) {
        const TDesignationParts p = split_designation(text, basis);
        FUZZ_CHECK(p.letter_o.length <= 2 && p.letter_w.length <= 2);
        if (basis == BasisChoice::none || text.size() < 5 || text.size() > 7)
            FUZZ_CHECK(p.letter_o.length == 0 && p.letter_w.length == 0 && p.grade_o == 0 && p.grade_w == 0);
    }

    const auto& file = fuzz_file("galvora-fuzz-fits");
    write_fuzz_file(file, data, size);
    try {
        std::size_t all = 0;
        for (BasisChoice basis : {BasisChoice::hole, BasisChoice::shaft}) {
            const auto list = load_fit_list(file, basis, false);
            const auto preferred = load_fit_list(file, basis, true);
            FUZZ_CHECK(preferred.size() <= list.size());
            for (const auto& d : list) {
                FUZZ_CHECK(d.size() <= 8);
                FUZZ_CHECK(find_fit_kind(file, d).size() <= 8);
                (void)split_designation(d, basis);
            }
            all += list.size();
        }
        FUZZ_CHECK(all <= size / kFitRecSize);
        FUZZ_CHECK(load_fit_list(file, BasisChoice::none, false).empty());
    } catch (const RunError&) {
        FUZZ_CHECK(size % kFitRecSize != 0);
    }
    return 0;
}
