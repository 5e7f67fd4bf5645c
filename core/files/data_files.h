// The two data files, bound once at start-up by the program and the command
// line alike. Each is looked for in the working directory, then beside the
// executable, then in ../share/galvora from it (locate_data_file); the first
// place that has it wins, and a file found nowhere keeps its bare name, so a
// lookup reports it missing. Only the path is kept: every lookup opens its
// file afresh, so a file replaced while the program runs is used from the
// next action on.
#pragma once

#include "files/data_file_location.h"

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

namespace galvora {

class ToleranceIndex;

struct DataFiles {
    std::filesystem::path tolerance_file = "dravimor.dan";
    std::filesystem::path fits_file = "pas_vek.dan";
    /// For many queries at one moment (a batch): the tolerance file read
    /// once, or the error its reading met. Empty: every query reads the
    /// file afresh, as the window's actions do.
    std::shared_ptr<const std::variant<ToleranceIndex, std::string>> tolerance_loaded = nullptr;
};

/// `files` with the tolerance file read once, for a batch of queries.
DataFiles with_tolerances_loaded(DataFiles files);

/// The data files as found when the executable lies in `executable_dir`.
inline DataFiles locate_data_files(const std::filesystem::path& executable_dir)
{
    const DataFiles names;
    return {locate_data_file(names.tolerance_file, executable_dir), locate_data_file(names.fits_file, executable_dir),
            nullptr};
}

} // namespace galvora
