// Buffered, sequential reading of a data file of fixed-size records. The file
// is opened read-only by the constructor and closed by the destructor, so it
// is closed on every path, errors included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace galvora {

class RecordReader {
public:
    /// Opens `file`; throws RunError ("File not found", "File access denied",
    /// "I/O error N") when it cannot be opened.
    RecordReader(const std::filesystem::path& file, std::size_t record_size);

    /// The next record's bytes, or nullptr at the end of the file. Throws
    /// RunError "Read beyond end of file" on a partial last record and
    /// "I/O error N" (or "File access denied" for a directory) when reading fails.
    const std::uint8_t* next();

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    void refill();

    std::unique_ptr<std::FILE, Closer> file_;
    std::size_t record_size_;
    std::vector<std::uint8_t> buffer_;
    std::size_t pos_ = 0;
    std::size_t filled_ = 0;
    bool at_eof_ = false;
};

} // namespace galvora
