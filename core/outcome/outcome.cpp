#include "outcome/outcome.h"

namespace galvora {

std::string_view outcome_code_name(OutcomeCode code)
{
    switch (code) {
    case OutcomeCode::not_a_number: return "not_a_number";
    case OutcomeCode::empty: return "empty";
    case OutcomeCode::size_out_of_range: return "size_out_of_range";
    case OutcomeCode::no_class_chosen: return "no_class_chosen";
    case OutcomeCode::no_value: return "no_value";
    case OutcomeCode::file_failed: return "file_failed";
    case OutcomeCode::malformed_designation: return "malformed_designation";
    case OutcomeCode::malformed_requirement: return "malformed_requirement";
    case OutcomeCode::malformed_call: return "malformed_call";
    case OutcomeCode::catalogue_unread: return "catalogue_unread";
    }
    return "unknown";
}

std::string_view outcome_reason_name(const Outcome& outcome)
{
    switch (outcome.no_value_why) {
    case NoValueWhy::none: break;
    case NoValueWhy::not_at_this_size: return "not_at_this_size";
    case NoValueWhy::excluded_small: return "excluded_small";
    case NoValueWhy::not_in_file: return "not_in_file";
    }
    switch (outcome.file_fault) {
    case FileFault::none: break;
    case FileFault::not_found: return "not_found";
    case FileFault::access_denied: return "access_denied";
    case FileFault::read_beyond_end: return "read_beyond_end";
    case FileFault::io_error: return "io_error";
    case FileFault::invalid_float: return "invalid_float";
    case FileFault::damaged: return "damaged";
    }
    return {};
}

} // namespace galvora
