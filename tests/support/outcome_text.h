// Outcomes in test output: gtest prints them by code, subject and detail,
// and a failure's run-time text is read in one step.
#pragma once

#include "outcome/outcome.h"

#include <optional>
#include <ostream>
#include <string>

namespace galvora {

inline void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << outcome_code_name(o.code) << " „" << o.subject << "” " << o.detail;
}

namespace testing {

/// The detail of an outcome that may be missing; empty without one.
inline std::string detail_of(const std::optional<Outcome>& o)
{
    return o ? o->detail : std::string();
}

} // namespace testing
} // namespace galvora
