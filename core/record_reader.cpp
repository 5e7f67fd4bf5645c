#include "record_reader.h"

#include "run_error.h"

#include <cerrno>
#include <cstring>

namespace galvora {

namespace {

RunError error_from_errno(int code)
{
    switch (code) {
    case ENOENT:
        return RunError::file_not_found();
    case EACCES:
    case EPERM:
    case EISDIR:  // a directory in place of the file, as Windows reports it
        return RunError::access_denied();
    default:
        return RunError::io_error(code);
    }
}

} // namespace

RecordReader::RecordReader(const std::filesystem::path& file, std::size_t record_size)
    : record_size_(record_size)
{
    errno = 0;
    file_.reset(std::fopen(file.c_str(), "rb"));
    if (!file_) throw error_from_errno(errno);
    // Records are handed out of our own buffer; stdio's would only copy twice.
    std::setvbuf(file_.get(), nullptr, _IONBF, 0);
    // The buffer is not zeroed (every byte handed out was read first), and
    // after the first lookup the allocator serves it from the heap again, so
    // a lookup costs little more than the read itself.
    buffer_size_ = kRecordReaderBufferBytes - kRecordReaderBufferBytes % record_size_;
    buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(buffer_size_);
}

void RecordReader::refill()
{
    const std::size_t left = filled_ - pos_;
    std::memmove(buffer_.get(), buffer_.get() + pos_, left);
    pos_ = 0;
    filled_ = left;
    while (!at_eof_ && filled_ < buffer_size_) {
        errno = 0;
        const std::size_t got = std::fread(buffer_.get() + filled_, 1, buffer_size_ - filled_, file_.get());
        filled_ += got;
        if (got == 0) {
            if (std::ferror(file_.get())) throw error_from_errno(errno);
            at_eof_ = true;
        }
    }
}

std::span<const std::uint8_t> RecordReader::next_block()
{
    if (filled_ - pos_ < record_size_) {
        refill();
        if (filled_ == 0) return {};
        if (filled_ < record_size_) throw RunError::read_beyond_end();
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
        if (filled_ < record_size_) throw RunError::read_beyond_end();
    }
    const std::uint8_t* record = buffer_.get() + pos_;
    pos_ += record_size_;
    return record;
}

} // namespace galvora
