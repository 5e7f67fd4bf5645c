// Where a data file is opened from. The program and the command line are
// started from anywhere (a launcher, a terminal in the home folder), so a
// data file is looked for in the working directory first, as it always was,
// then beside the executable (a build's bin/ folder), then in the installed
// data folder share/galvora next to the executable's bin/.
#pragma once

#include <filesystem>

namespace galvora {

/// The path by which to open the data file `name` (a bare file name such as
/// "dravimor.dan"). The first of these places that has an entry of that name
/// wins: the working directory (the bare name is returned, so the file is
/// opened relative to it), `executable_dir`, then
/// `executable_dir`/../share/galvora (returned as absolute paths when
/// `executable_dir` is absolute). When none has it, the bare name is
/// returned, so opening it fails as a missing file in the working directory
/// always did ("File not found"). Only looks: nothing is opened or kept.
std::filesystem::path locate_data_file(const std::filesystem::path& name,
                                       const std::filesystem::path& executable_dir);

} // namespace galvora
