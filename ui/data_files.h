// The two data files, bound by name once at start-up. Only the names are
// kept: every lookup opens its file afresh in the working directory, so a
// file replaced while the program runs is used from the next action on.
#pragma once

#include <filesystem>

struct DataFiles {
    std::filesystem::path tolerance_file = "dravimor.dan";
    std::filesystem::path fits_file = "pas_vek.dan";
};
