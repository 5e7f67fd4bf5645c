// SPDX-License-Identifier: GPL-3.0-or-later
// Buffered, sequential reading of a data file of fixed-size records. The file
// is opened read-only by the constructor and closed by the destructor, so it
// is closed on every path, errors included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace galvora {

/// The most bytes read from a file at a time. A file no larger is read
/// whole in one call (the tolerance file is some 700 KB); a larger one in
/// blocks of this size.
inline constexpr std::size_t kRecordReaderBufferBytes = 4 * 1024 * 1024;

class RecordReader {
public:
    /// Opens `file`, which must be a regular file (or a link to one); throws
    /// RunError "File not found", "File access denied" (also for a
    /// directory, a FIFO, a device or a socket, which it never waits on) or
    /// "I/O error N" when it cannot be opened.
    RecordReader(const std::filesystem::path& file, std::size_t record_size);

    /// The next record's bytes, or nullptr at the end of the file. Throws
    /// RunError "Read beyond end of file" on a partial last record and
    /// "I/O error N" (or "File access denied" for a directory) when reading fails.
    const std::uint8_t* next();

    /// All whole records read ahead at once (a multiple of the record size),
    /// or an empty span at the end of the file; same errors as next(). Lets a
    /// scan test its key in a tight loop instead of a call per record.
    std::span<const std::uint8_t> next_block();

    /// The file's size in bytes as it was on opening.
    std::size_t file_size() const { return file_size_; }

private:
    // Closes the descriptor (on Windows the handle) it holds, if any.
    class Descriptor {
    public:
#ifdef _WIN32
        using Native = void*;  // a HANDLE, without <windows.h> in every includer
        static constexpr Native kNone = nullptr;
#else
        using Native = int;
        static constexpr Native kNone = -1;
#endif
        Descriptor() = default;
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        ~Descriptor();
        void reset(Native fd) { fd_ = fd; }
        Native get() const { return fd_; }

    private:
        Native fd_ = kNone;
    };
    void refill();

    std::filesystem::path file_;  // named in the errors it raises
    Descriptor fd_;
    std::size_t record_size_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t buffer_size_ = 0;
    std::size_t pos_ = 0;
    std::size_t filled_ = 0;
    std::size_t file_size_ = 0;    // as fstat gave it on opening
    std::size_t read_so_far_ = 0;  // bytes read from the file
    bool at_eof_ = false;
};

} // namespace galvora
