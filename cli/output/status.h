// What galvora-cli tells a script besides the answer: its exit status and,
// where something went wrong or is missing, the message for standard error.
// Every status and every such message of the program is made here, from
// what the core returned, so that a single call, a batch line and the help
// say the same.
#pragma once

#include "command/command.h"
#include "answer/answers.h"
#include "answer/catalogue_listing.h"
#include "answer/general_tolerances.h"
#include "selection/class_selection.h"
#include "selection/fit_selection.h"
#include "selection/size_check.h"
#include "press_fit/load_search.h"
#include "press_fit/press_fit.h"
#include "press_fit/working_temperature.h"

#include <string>
#include <vector>

namespace galvora::cli {

enum ExitStatus : int {
    kAnswered = 0,
    kNoAnswer = 1,          ///< size out of range, a class without a value, nothing meets a requirement
    kUsage = 2,             ///< words that name no command
    kFileFailed = 3,        ///< a data file that cannot be read or is damaged
    kOutsideTolerance = 4,  ///< sprawdz: a measured size outside its limits
    kWriteFailed = 5,       ///< the answer could not be written out whole
};

struct Status {
    int code = kAnswered;
    /// For standard error, without the final line break: a line for each
    /// outcome, reason included ("Brak wartosci dla walka: cd7 ma odchyłki
    /// tylko dla wymiarów do 50 mm.").
    std::string message;
    /// The answer is there to be written (a fit with one side without a
    /// value shows the other); otherwise only the message.
    bool answered = true;
    /// A malformed call: a person is pointed to the help.
    bool see_help = false;
    /// The outcome's code and reason for programs ("no_value",
    /// "not_at_this_size"); empty where nothing stopped the answer.
    std::string outcome;
    std::string reason;
};

Status status_of(const command::Refusal& refusal);
/// A query of a class or a fit.
Status status_of(const Answer& answer);
/// The general tolerances of the classes asked.
Status status_of(const std::vector<GeneralAnswer>& classes);
Status status_of(const FitSelection& result);
Status status_of(const ClassSelection& result);
Status status_of(const SizeCheckResult& result);
Status status_of(const FitCheckResult& result);
/// wcisk, temperatura, dobierz-wcisk: 2 for an input that makes no sense.
Status status_of(const PressFitAnswer& answer);
Status status_of(const TemperatureAnswer& answer);
Status status_of(const PressFitSelection& result);
/// katalog: the list, or the fits file's failure.
Status status_of(const CatalogueListing& listing);

/// The message as standard error takes it: its lines, then the pointer to
/// the help where the call is malformed; empty when there is none.
std::string error_text(const Status& status);

/// The message on one line, as a line of a batch gives it.
std::string one_line(const Status& status);

/// The message for standard error when the answer could not be written
/// out, with why: `code` is the errno of the failed write (0: unknown).
std::string write_failure_text(int code);

/// Whether a batch line's status `a` outranks `b` for the batch's exit
/// status: a failed file (3), then a malformed line (2), then a line
/// without an answer (1), then a measured size outside its tolerance (4),
/// then an answer (0).
bool outranks(int a, int b);

} // namespace galvora::cli
