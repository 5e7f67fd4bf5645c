// One thing a check found in a data file.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace galvora::data {

struct Finding {
    std::size_t record = 0;  ///< record number counted from 1; 0 for the file as a whole
    std::string what;

    friend bool operator==(const Finding&, const Finding&) = default;
};

/// "1 byte", "2 bytes": a count with its noun.
inline std::string count_of(std::size_t n, const std::string& noun)
{
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

/// "record 7: grade 19 is outside 1..18", or "file: ..." for record 0.
inline std::ostream& operator<<(std::ostream& out, const Finding& f)
{
    if (f.record == 0) return out << "file: " << f.what;
    return out << "record " << f.record << ": " << f.what;
}

} // namespace galvora::data
