// SPDX-License-Identifier: GPL-3.0-or-later
// The error a lookup raises when a data file cannot be read or holds a value
// that cannot be compared. Its text is the one the user sees in the error box
// (the box adds the full stop); it also carries what happened and to which
// file, for the fuller message where there is room for it.
#pragma once

#include "outcome/outcome.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace galvora {

class RunError : public std::runtime_error {
public:
    RunError(FileFault fault, std::filesystem::path file, const std::string& text)
        : std::runtime_error(text), fault_(fault), file_(std::move(file))
    {
    }

    static RunError file_not_found(const std::filesystem::path& file)
    {
        return {FileFault::not_found, file, "File not found"};
    }
    static RunError access_denied(const std::filesystem::path& file)
    {
        return {FileFault::access_denied, file, "File access denied"};
    }
    static RunError read_beyond_end(const std::filesystem::path& file)
    {
        return {FileFault::read_beyond_end, file, "Read beyond end of file"};
    }
    static RunError io_error(const std::filesystem::path& file, int code)
    {
        return {FileFault::io_error, file, "I/O error " + std::to_string(code)};
    }
    static RunError invalid_float_operation(const std::filesystem::path& file)
    {
        return {FileFault::invalid_float, file, "Invalid floating point operation"};
    }
    /// A file that opens and reads but cannot be the data file it is named
    /// as: the install is broken, which the user must not take for a fact
    /// about the standard.
    static RunError damaged_file(const std::filesystem::path& file, const std::string& why)
    {
        return {FileFault::damaged, file, "Plik danych „" + file.string() + "” jest uszkodzony: " + why};
    }

    FileFault fault() const { return fault_; }
    const std::filesystem::path& file() const { return file_; }

    /// The outcome of the failed lookup: the file, what happened, the text.
    Outcome outcome() const
    {
        Outcome o(OutcomeCode::file_failed, file_.string(), what());
        o.file_fault = fault_;
        return o;
    }

private:
    FileFault fault_;
    std::filesystem::path file_;
};

} // namespace galvora
