// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/record_reader.h"

#include "files/run_error.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace galvora {

namespace {

#ifdef _WIN32

RunError error_from_win32(const std::filesystem::path& file, DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return RunError::file_not_found(file);
    case ERROR_ACCESS_DENIED:  // also a directory opened as a file
        return RunError::access_denied(file);
    default:
        return RunError::io_error(file, static_cast<int>(code));
    }
}

// Opens `file` for reading only when it is a file on a disk. Another
// program may hold the data file open, write it or replace it meanwhile
// (an editor, an installer, an antivirus scan), as on Linux: every sharing
// mode is granted. A device (NUL, CON, COM1), a pipe or a directory is
// refused like a directory, never read or waited on.
HANDLE open_regular_file(const std::filesystem::path& file, std::size_t& size)
{
    const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw error_from_win32(file, ::GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    DWORD error = 0;
    bool regular = false;
    if (::GetFileType(handle) == FILE_TYPE_DISK) {
        if (::GetFileInformationByHandle(handle, &info))
            regular = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        else
            error = ::GetLastError();
    }
    if (error != 0 || !regular) {
        ::CloseHandle(handle);
        throw error != 0 ? error_from_win32(file, error) : RunError::access_denied(file);
    }
    const std::uint64_t bytes = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    size = bytes;  // std::size_t has 64 bits on 64-bit Windows, the only Windows target
    return handle;
}

#else

RunError error_from_errno(const std::filesystem::path& file, int code)
{
    switch (code) {
    case ENOENT:
        return RunError::file_not_found(file);
    case EACCES:
    case EPERM:
    case EISDIR:  // a directory in place of the file, as Windows reports it
    case ENXIO:   // a socket in place of the file
        return RunError::access_denied(file);
    default:
        return RunError::io_error(file, code);
    }
}

// Opens `file` for reading only when it is a regular file. A FIFO without a
// writer would stop the program in open() and a device such as /dev/zero
// would never end, so O_NONBLOCK lets open() return and anything but a
// regular file is refused like a directory. Regular files ignore
// O_NONBLOCK, so reading them is unchanged. The descriptor is read
// directly: a stdio stream over it would cost a system call more per
// lookup and only copy the bytes twice.
int open_regular_file(const std::filesystem::path& file, std::size_t& size)
{
    errno = 0;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw error_from_errno(file, errno);
    struct stat status;
    const int stat_error = ::fstat(fd, &status) != 0 ? errno : 0;
    if (stat_error != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw stat_error != 0 ? error_from_errno(file, stat_error) : RunError::access_denied(file);
    }
    size = static_cast<std::size_t>(status.st_size);
    return fd;
}

#endif

} // namespace

RecordReader::Descriptor::~Descriptor()
{
#ifdef _WIN32
    if (fd_ != kNone) ::CloseHandle(fd_);
#else
    if (fd_ >= 0) ::close(fd_);
#endif
}

RecordReader::RecordReader(const std::filesystem::path& file, std::size_t record_size)
    : file_(file), record_size_(record_size)
{
    std::size_t size = 0;
    fd_.reset(open_regular_file(file, size));
    file_size_ = size;
    // The whole file in one read where it is no larger than the cap: its
    // size is known from the fstat above, and one record more makes that
    // read a short one, which finds the end, or lets it see that the file
    // grew. A small
    // file gets a small buffer, so a lookup in it allocates next to
    // nothing. The buffer is not zeroed: every byte handed out was read
    // first.
    const std::size_t wanted = std::min(size, kRecordReaderBufferBytes) + record_size_;
    buffer_size_ = std::max(record_size_, wanted - wanted % record_size_);
    buffer_.reset(new std::uint8_t[buffer_size_]);  // default-initialised: not zeroed
}

void RecordReader::refill()
{
    const std::size_t left = filled_ - pos_;
    std::memmove(buffer_.get(), buffer_.get() + pos_, left);
    pos_ = 0;
    filled_ = left;
    while (!at_eof_ && filled_ < buffer_size_) {
        const std::size_t asked = buffer_size_ - filled_;
#ifdef _WIN32
        // The buffer is at most 4 MiB and a record: its size fits a DWORD.
        DWORD got = 0;
        if (!::ReadFile(fd_.get(), buffer_.get() + filled_, static_cast<DWORD>(asked), &got, nullptr)) {
            const DWORD error = ::GetLastError();
            if (error != ERROR_HANDLE_EOF) throw error_from_win32(file_, error);
            got = 0;
        }
#else
        const ssize_t got = ::read(fd_.get(), buffer_.get() + filled_, asked);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw error_from_errno(file_, errno);
        }
#endif
        filled_ += static_cast<std::size_t>(got);
        read_so_far_ += static_cast<std::size_t>(got);
        // A regular file reads short only at its end, so a short read that
        // brings the bytes read to the size fstat gave spares the read that
        // would return nothing. A file that changed size meanwhile, or one
        // that failed part-way, is read on until a read says so.
        if (got == 0 || (static_cast<std::size_t>(got) < asked && read_so_far_ == file_size_)) at_eof_ = true;
    }
}

std::span<const std::uint8_t> RecordReader::next_block()
{
    if (filled_ - pos_ < record_size_) {
        refill();
        if (filled_ == 0) return {};
        if (filled_ < record_size_) throw RunError::read_beyond_end(file_);
    }
    const std::size_t whole = (filled_ - pos_) / record_size_ * record_size_;
    std::span<const std::uint8_t> block(buffer_.get() + pos_, whole);
    pos_ += whole;
    return block;
}

const std::uint8_t* RecordReader::next()
{
    if (filled_ - pos_ < record_size_) {
        refill();
        if (filled_ == 0) return nullptr;
        if (filled_ < record_size_) throw RunError::read_beyond_end(file_);
    }
    const std::uint8_t* record = buffer_.get() + pos_;
    pos_ += record_size_;
    return record;
}

} // namespace galvora
