#include "files/data_file_location.h"

#include <system_error>

namespace galvora {

namespace {

// An entry that cannot be examined (no permission on a folder on the way)
// counts as absent: the search goes on to the next place.
bool has_entry(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

} // namespace

std::filesystem::path locate_data_file(const std::filesystem::path& name,
                                       const std::filesystem::path& executable_dir)
{
    if (has_entry(name)) return name;
    if (!executable_dir.empty()) {
        const std::filesystem::path candidates[] = {
            executable_dir / name,
            executable_dir / ".." / "share" / "galvora" / name,
        };
        for (const std::filesystem::path& candidate : candidates)
            if (has_entry(candidate)) return candidate;
    }
    return name;
}

} // namespace galvora
