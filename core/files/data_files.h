// The two data files, bound once at start-up by the program and the command
// line alike, and the one way every query reads them. Each is looked for in
// the working directory, then beside the executable, then in
// ../share/galvora from it (locate_data_file); the first place that has it
// wins, and a file found nowhere keeps its bare name, so a lookup reports it
// missing.
//
// Two ways to read, the same answers and the same errors: by default every
// lookup opens its file afresh, so a file replaced while the program runs is
// used from the next action on (the window); read_files_once reads both now
// and answers every later query from memory (a batch: one moment, whatever
// happens to the files meanwhile).
#pragma once

#include "files/data_file_location.h"
#include "files/fits_file.h"
#include "files/tolerance_file.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace galvora {

struct FilesReadOnce;

struct DataFiles {
    std::filesystem::path tolerance_file = "dravimor.dan";
    std::filesystem::path fits_file = "pas_vek.dan";
    /// Both files as read_files_once found them; empty: each lookup reads
    /// its file afresh.
    std::shared_ptr<const FilesReadOnce> read_once = nullptr;
};

/// `files` with both files read now, for many queries at one moment. What
/// a reading meets (a missing file, a damaged record) is kept and raised
/// by each query that reaches it, as a scan of the file would raise it.
DataFiles read_files_once(DataFiles files);

/// Both files from bytes already read (a web page fetches them): the same
/// answers and errors as read_files_once on files of these bytes. A file
/// not handed in (nullopt) is one not found.
DataFiles files_from_bytes(std::optional<std::vector<std::uint8_t>> tolerance_bytes,
                           std::optional<std::vector<std::uint8_t>> fits_bytes);

/// The data files as found when the executable lies in `executable_dir`.
inline DataFiles locate_data_files(const std::filesystem::path& executable_dir)
{
    const DataFiles names;
    return {locate_data_file(names.tolerance_file, executable_dir), locate_data_file(names.fits_file, executable_dir),
            nullptr};
}

// --- the tolerance file ----------------------------------------------------

/// find_tolerance_records on the files' tolerance file.
void find_tolerance_records(const DataFiles& files, std::span<const ToleranceKey> keys,
                            std::span<std::optional<TToleranceRec>> found);

/// read_range_records on the files' tolerance file.
std::vector<TToleranceRec> read_range_records(const DataFiles& files, std::uint8_t range_no);

// --- the fits file ---------------------------------------------------------

/// load_fit_list on the files' catalogue.
std::vector<std::string> load_fit_list(const DataFiles& files, BasisChoice basis, bool preferred_only);

/// find_fit_kind on the files' catalogue.
std::string find_fit_kind(const DataFiles& files, std::string_view designation);

/// The same, scanning the fits file at `fits_file` afresh.
std::vector<std::string> load_fit_list(const std::filesystem::path& fits_file, BasisChoice basis, bool preferred_only);
std::string find_fit_kind(const std::filesystem::path& fits_file, std::string_view designation);

/// Every record of the catalogue in file order. Throws RunError where
/// reading the file fails, as a scan to its end would.
std::vector<TFitRec> read_fit_records(const DataFiles& files);

} // namespace galvora
