// SPDX-License-Identifier: GPL-3.0-or-later
// A program's arguments as UTF-8 words, the text the grammar and the file
// names of the core take on every system.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace galvora {

/// The words after the program's name. On Linux `argv` as it is (UTF-8
/// under any UTF-8 locale); on Windows the wide command line converted to
/// UTF-8, since `argv` there is in the ANSI code page, which has no "ł" on
/// a Western system and no "Ø" on a Polish one.
std::vector<std::string> program_arguments(int argc, char** argv);

/// A path named by UTF-8 text. On Windows a path built from a plain
/// std::string is read in the ANSI code page instead.
std::filesystem::path path_from_utf8(std::string_view text);

} // namespace galvora
