// What galvora-cli's help says after the grammar's own lines: examples, the
// batch, the searches, and what each exit status means.
#pragma once

#include "command/grammar.h"

namespace galvora::cli {

command::HelpFooters help_footers();

} // namespace galvora::cli
