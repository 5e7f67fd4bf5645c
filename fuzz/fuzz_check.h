// A failed property ends the fuzz run with a crash, which libFuzzer saves.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition)                                                   \
    do {                                                                        \
        if (!(condition)) {                                                     \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition,   \
                         __FILE__, __LINE__);                                   \
            std::abort();                                                       \
        }                                                                       \
    } while (0)

// "-", digits, one point and three to six decimals, the last of them not a
// zero beyond the third: the shape of every finite value the output boxes show.
inline bool is_mm_text(const std::string& s)
{
    std::size_t i = s.empty() || s[0] != '-' ? 0 : 1;
    const std::size_t int_start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == int_start || i >= s.size() || s[i] != '.') return false;
    ++i;
    const std::size_t frac_start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    const std::size_t decimals = i - frac_start;
    return i == s.size() && decimals >= 3 && decimals <= 6 && (decimals == 3 || s.back() != '0');
}
