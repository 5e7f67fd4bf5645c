/*
 * Turns a command line into one call of a tool function and the result into an exit status.
 * run_data_command looks the first argument up in a fixed table, checks the number of operands,
 * and calls the function with the operands alone. The functions read files into records or bytes,
 * leave the building, listing and checking to the other sources, print to the streams they are
 * given, and return kExitSound or kExitFaults. Unusable input travels as a DataError and becomes
 * kExitUnusable in one place, and the output stream is tested last, after the command has run.
 */
#include "data_command.h"

#include "data_error.h"
#include "fit_catalogue.h"
#include "iso286_tables.h"
#include "output_file.h"
#include "tolerance_build.h"
#include "tolerance_check.h"
#include "command/program_arguments.h"
#include "files/tolerance_file.h"

#include <functional>
#include <map>

namespace galvora::data {

namespace {

// The text is separate from the table in commands(): a new command or a changed operand count has
// to be entered in both.
constexpr const char* kUsage =
    "usage: galvora-data COMMAND ARGS\n"
    "  build-tolerances DATA_DIR OUT_FILE   build the tolerance file from DATA_DIR/*.csv\n"
    "  build-fits CATALOGUE_CSV OUT_FILE    build the fits file from its CSV source\n"
    "  dump FILE                            list a tolerance file as CSV (deviations in um)\n"
    "  dump-fits FILE                       list a fits file as CSV, in the source's format\n"
    "  check FILE                           check a tolerance file; exit 1 on faults\n"
    "  check-fits FITS_FILE TOLERANCE_FILE  check a fits file; exit 1 on faults\n"
    "                                       (kind warnings are listed, exit stays 0)\n"
    "exit status: 0 sound, 1 faults found, 2 unusable call or input,\n"
    "             3 the output could not be written\n";

using Args = std::vector<std::string>;

int build_tolerances(const Args& a, std::ostream& out, std::ostream&)
{
    // The records are complete before the output path is touched, so a DataError from the sources
    // leaves an existing OUT_FILE as it was.
    const std::vector<TToleranceRec> records = derive_tolerances(Iso286Tables::read(path_from_utf8(a[0])));
    write_tolerance_records(path_from_utf8(a[1]), records);
    out << a[1] << ": " << records.size() << " tolerance classes\n";
    return kExitSound;
}

int build_fits(const Args& a, std::ostream& out, std::ostream&)
{
    const std::vector<TFitRec> records = read_fit_catalogue(path_from_utf8(a[0]));
    write_fit_records(path_from_utf8(a[1]), records);
    out << a[1] << ": " << records.size() << " fits\n";
    return kExitSound;
}

// Makes the exit status of a dump from the bytes left past its last whole record. The notice goes
// to `err`, so `out` holds nothing but CSV even when the file ends in a partial record.
int report_partial(std::size_t extra, const std::string& file, std::ostream& err)
{
    if (extra == 0) return kExitSound;
    err << file << ": " << count_of(extra, "byte") << " after the last whole record not listed\n";
    return kExitFaults;
}

int dump(const Args& a, std::ostream& out, std::ostream& err)
{
    return report_partial(dump_tolerance_bytes(read_file_bytes(path_from_utf8(a[0])), out), a[0], err);
}

int dump_fits(const Args& a, std::ostream& out, std::ostream& err)
{
    return report_partial(dump_fits_bytes(read_file_bytes(path_from_utf8(a[0])), out), a[0], err);
}

int check(const Args& a, std::ostream& out, std::ostream&)
{
    const std::vector<std::uint8_t> bytes = read_file_bytes(path_from_utf8(a[0]));
    const std::vector<Finding> findings = check_tolerance_bytes(bytes);
    for (const Finding& f : findings) out << f << '\n';
    // The integer division counts whole records only; a partial record at the end is not in this
    // number.
    out << a[0] << ": " << count_of(bytes.size() / kToleranceRecSize, "record") << ", " << count_of(findings.size(), "fault")
        << '\n';
    return findings.empty() ? kExitSound : kExitFaults;
}

// Kind exceptions do not fail the check: the catalogue keeps the kind a fit
// has at most of its sizes, and the standard's own deviations make some fits
// change kind at the ends of the size span (H7/p6 is a transition fit up to
// 3 mm). They are facts to know, listed apart; faults are what make the file
// wrong for the program.
int check_fits(const Args& a, std::ostream& out, std::ostream&)
{
    const std::vector<std::uint8_t> fits = read_file_bytes(path_from_utf8(a[0]));
    // Both files are read and checked before the first line is printed, so a DataError from either
    // leaves no half report on `out`.
    const FitsCheck result = check_fits_bytes(fits, read_file_bytes(path_from_utf8(a[1])));
    out << "Faults of " << a[0] << " (" << count_of(fits.size() / kFitRecSize, "record") << "):\n";
    for (const Finding& f : result.faults) out << "  " << f << '\n';
    if (result.faults.empty()) out << "  none\n";
    out << "Kind words that do not hold at some sizes, by " << a[1] << " (warnings; the exit status ignores them):\n";
    for (const KindException& f : result.kind_exceptions) out << "  " << f << '\n';
    if (result.kind_exceptions.empty()) out << "  none\n";
    out << a[0] << ": " << count_of(result.faults.size(), "fault") << ", "
        << count_of(result.kind_exceptions.size(), "kind warning") << '\n';
    return result.faults.empty() ? kExitSound : kExitFaults;
}

// `arg_count` is the exact number of operands without the command name; the functions index `a`
// without a test of their own and rely on it.
struct Command {
    std::size_t arg_count;
    std::function<int(const Args&, std::ostream&, std::ostream&)> run;
};

// Built on the first call and kept for the life of the process, so the iterator found in one call
// stays valid against end() of the next.
const std::map<std::string, Command, std::less<>>& commands()
{
    static const std::map<std::string, Command, std::less<>> table = {
        {"build-tolerances", {2, build_tolerances}},
        {"build-fits", {2, build_fits}},
        {"dump", {1, dump}},
        {"dump-fits", {1, dump_fits}},
        {"check", {1, check}},
        {"check-fits", {2, check_fits}},
    };
    return table;
}

} // namespace

int run_data_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << kUsage;
        return kExitUnusable;
    }
    const auto it = commands().find(args[0]);
    // The end() test must come first, since the second half dereferences `it`. For "check-fits F
    // T" args.size() is 3, and 3 - 1 matches the 2 in the table.
    if (it == commands().end() || args.size() - 1 != it->second.arg_count) {
        err << kUsage;
        return kExitUnusable;
    }
    int status = kExitUnusable;
    try {
        status = it->second.run(Args(args.begin() + 1, args.end()), out, err);
    } catch (const DataError& e) {
        // Only DataError is turned into a status here; any other exception passes on to the
        // caller.
        err << "galvora-data: " << e.what() << '\n';
        return kExitUnusable;
    }
    // A listing cut short by a full disk must not pass for a whole one.
    if (!out.flush()) {
        // A stream that failed during an earlier write stays failed, so this one test covers the
        // whole listing. Status 3 replaces the 0 or 1 the command returned.
        err << "galvora-data: the output could not be written\n";
        return kExitWriteFailed;
    }
    return status;
}

} // namespace galvora::data
