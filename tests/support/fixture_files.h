// Small data files written by the tests themselves, in a temporary folder
// that is removed again, so that each test shows its rule on a few records.
#pragma once

#include "files/fits_file.h"
#include "files/tolerance_file.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace galvora::testing {

// Owns its folder for the lifetime of the object. Copying is deleted because two owners would both
// remove the same folder.
class TempDir {
public:
    TempDir()
    {
        std::random_device rd;
        // Two random draws in the name keep test processes running side by side out of each
        // other's folders.
        path_ = std::filesystem::temp_directory_path() / ("galvora-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        // The error_code overloads keep the destructor from throwing; a folder that cannot be
        // removed simply stays.
        std::error_code ec;
        // A test may have taken away rights on the folder, and without them its entries could not
        // be listed or deleted.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Only joins the path; nothing is created.
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline TToleranceRec tol(std::uint8_t kind, std::uint8_t range_no, std::string_view letter, std::uint8_t grade,
                         double upper, double lower)
{
    TToleranceRec r;
    r.kind = kind;
    r.range_no = range_no;
    r.letter = Letter::from(letter);
    r.grade = grade;
    r.upper = upper;
    r.lower = lower;
    return r;
}

inline TFitRec fit(std::uint8_t basis, std::string_view kind_text, std::string_view designation, std::uint8_t preferred)
{
    return {basis, FitText::from(kind_text), FitText::from(designation), preferred};
}

inline void write_bytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    // Binary mode stops Windows from turning a byte 0x0A into two bytes, which would shift the
    // records after it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> tolerance_bytes(const std::vector<TToleranceRec>& records)
{
    // Records follow one another in the order given, unsorted and unchecked, so a test can also
    // write duplicates or a wrong order. An empty list gives an empty file.
    std::vector<std::uint8_t> bytes;
    for (const auto& r : records) {
        const auto b = encode_tolerance_rec(r);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

inline void write_tolerance_file(const std::filesystem::path& file, const std::vector<TToleranceRec>& records)
{
    write_bytes(file, tolerance_bytes(records));
}

inline void write_fits_file(const std::filesystem::path& file, const std::vector<TFitRec>& records)
{
    std::vector<std::uint8_t> bytes;
    for (const auto& r : records) {
        const auto b = encode_fit_rec(r);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    write_bytes(file, bytes);
}

/// Number of file descriptors (on Windows, handles) this process holds, to
/// prove none is leaked.
inline std::size_t open_descriptor_count()
{
#ifdef _WIN32
    DWORD n = 0;
    ::GetProcessHandleCount(::GetCurrentProcess(), &n);
    return n;
#else
    // The listing itself holds a descriptor open and is counted, so compare a count before with
    // one after, not with a fixed number.
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
#endif
}

} // namespace galvora::testing
