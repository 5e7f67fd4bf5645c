// SPDX-License-Identifier: GPL-3.0-or-later
// The error a lookup raises when a data file cannot be read or holds a value
// that cannot be compared. Its text is the one the user sees in the error box
// (the box adds the full stop).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace galvora {

class RunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    static RunError file_not_found() { return RunError("File not found"); }
    static RunError access_denied() { return RunError("File access denied"); }
    static RunError read_beyond_end() { return RunError("Read beyond end of file"); }
    static RunError io_error(int code) { return RunError("I/O error " + std::to_string(code)); }
    static RunError invalid_float_operation() { return RunError("Invalid floating point operation"); }
    /// A file that opens and reads but cannot be the data file it is named
    /// as: the install is broken, which the user must not take for a fact
    /// about the standard.
    static RunError damaged_file(const std::filesystem::path& file, const std::string& why)
    {
        return RunError("Plik danych „" + file.string() + "” jest uszkodzony: " + why);
    }
};

} // namespace galvora
