// The tolerance file held in memory with an index of its first records, for
// many queries at one moment (a batch of the command line): the file is
// read once, and each query or search is answered as a scan of that content
// would answer it, errors included. Reached through files/data_files.h.
#pragma once

#include "files/tolerance_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace galvora {

class ToleranceIndex {
public:
    /// Reads `file` whole. Throws RunError as a lookup would when it cannot
    /// be opened or read ("File not found" and the like); what it holds is
    /// judged by each query, as a scan judges it.
    static ToleranceIndex load(const std::filesystem::path& file);

    /// The same over a file's bytes handed in whole (a page that fetched
    /// them); `file` names it in the errors a query meets.
    static ToleranceIndex from_bytes(const std::filesystem::path& file, std::vector<std::uint8_t> bytes);

    /// As find_tolerance_records on the file's content at load time: the
    /// first record of each key, and the same error where a scan would meet
    /// one (a damaged record before a key's record, a partial last record,
    /// no record at all), with the entries found before it kept.
    void find(std::span<const ToleranceKey> keys, std::span<std::optional<TToleranceRec>> found) const;

    /// As read_range_records on the file's content at load time: every
    /// record of the range in file order, or the error a scan to the end
    /// of the content meets.
    std::vector<TToleranceRec> range_records(std::uint8_t range_no) const;

    const std::filesystem::path& file() const { return file_; }

private:
    static std::uint64_t key_of(std::uint8_t kind, std::uint8_t range_no, const Letter& letter, std::uint8_t grade);
    [[noreturn]] void fail() const;
    // Keys the whole records read since the last call, up to a damaged one.
    void index_whole_records();
    // Sorts the keys and keeps each key's first record.
    void finish_index();

    std::filesystem::path file_;
    std::vector<std::uint8_t> bytes_;
    std::size_t records_ = 0;                 // whole records
    std::optional<std::size_t> first_bad_;     // the first record that cannot be one
    bool partial_ = false;                     // bytes after the last whole record
    // (key, record) of every whole record before first_bad_, then, once read,
    // sorted with only each key's first record kept: a flat table is built
    // without an allocation a record, which the browser's first answer waits on.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> first_;
};

} // namespace galvora
