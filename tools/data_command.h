// The command line of galvora-data, callable without a process so that tests
// see its output and exit status directly.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace galvora::data {

/// Exit status: 0 done and sound, 1 a check found faults, 2 a usage error or
/// a file or source that could not be used.
inline constexpr int kExitSound = 0;
inline constexpr int kExitFaults = 1;
inline constexpr int kExitUnusable = 2;
/// The output could not be written (a full disk, a closed pipe): nothing
/// the command printed can be trusted to be whole.
inline constexpr int kExitWriteFailed = 3;

/// Runs one command; `args` excludes the program name. Results go to `out`,
/// usage and errors to `err`.
///
///   build-tolerances DATA_DIR OUT_FILE   the tolerance file from DATA_DIR/*.csv
///   build-fits CATALOGUE_CSV OUT_FILE    the fits file from its CSV source
///   dump FILE                            a tolerance file as CSV (µm)
///   dump-fits FILE                       a fits file as CSV, in the source's format
///   check FILE                           the format rules of a tolerance file
///   check-fits FITS_FILE TOLERANCE_FILE  the format of a fits file, its classes,
///                                        and where its kind words do not hold
int run_data_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace galvora::data
