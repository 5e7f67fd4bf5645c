// SPDX-License-Identifier: GPL-3.0-or-later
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

// "-", digits, one point and exactly three decimals: the shape of every
// finite value the output boxes show.
inline bool is_three_decimal_text(const std::string& s)
{
    std::size_t i = s.empty() || s[0] != '-' ? 0 : 1;
    const std::size_t int_start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == int_start || i >= s.size() || s[i] != '.') return false;
    ++i;
    const std::size_t frac_start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i == s.size() && i - frac_start == 3;
}
